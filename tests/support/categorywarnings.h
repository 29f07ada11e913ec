#pragma once

// Counts the warnings of one logging category, so that a test can pin "one warning, not one
// per read". Install it in initTestCase: the test library installs its own handler when the
// run starts, and this one passes every message on to it.
#include <QAtomicInt>
#include <QByteArray>
#include <QtGlobal>

class CategoryWarnings
{
public:
    static void install(const char *category)
    {
        category_() = category;
        previous_() = qInstallMessageHandler(&CategoryWarnings::handle);
    }
    static int count() { return counter_().loadRelaxed(); }
    static void reset() { counter_() = 0; }

private:
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &msg)
    {
        if (type == QtWarningMsg && context.category && category_() == context.category)
            counter_().fetchAndAddRelaxed(1);
        previous_()(type, context, msg);
    }
    static QByteArray &category_()
    {
        static QByteArray c;
        return c;
    }
    static QtMessageHandler &previous_()
    {
        static QtMessageHandler h = nullptr;
        return h;
    }
    static QAtomicInt &counter_()
    {
        static QAtomicInt n;
        return n;
    }
};
