// Without a usable interpreter (here: the environment asks for a Python version that is not
// the embedded one) the library carries on without Python, after trying once.
#include "pythontesthelpers.h"

#include "core/python/qzorpython.h"
#include "core/python/qzorpythonmodule.h"
#include "core/python/qzorpythontaskmanager.h"

#include <qzorcore/qzorsession.h>
#include <zor/izorlogfile.h>
#include <zor/izorsession.h>

#include <QtTest>

namespace {

struct LogLine
{
    ZOR_MsgLevel level;
    QString text;
};
// Filled by collect() and never emptied, so its size counts every message since initTestCase()
// installed the callback.
QList<LogLine> g_sessionLog;

void collect(ZOR_MsgLevel level, const char *text)
{
    g_sessionLog.append({level, QString::fromUtf8(text)});
}

} // namespace

class tst_QZORPythonUnavailable : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        // Set before any test asks for the interpreter. Qt Test runs initTestCase() ahead of the
        // other slots, so the first attempt already sees "2.7".
        qputenv("ZOR_PYTHON_VERSION", "2.7");
        IZORSession *session = QZORGetSession();
        QVERIFY(session && session->logFile());
        session->logFile()->setCallback(&collect);
    }

    void creationIsTriedOnceAndLoggedOnce()
    {
        PythonLogCapture qtLog;
        QVERIFY(!QZORPython::instance());
        QVERIFY(!QZORPython::instance());
        QVERIFY(!QZORPythonTaskManager::instance());
        // Three requests came before this, two for QZORPython and one for the task manager, yet
        // one line is expected: later requests must not repeat the failed attempt.
        QCOMPARE(g_sessionLog.size(), 1);
        QCOMPARE(g_sessionLog.first().level, ZOR_FATAL);
        // The error's own text, nothing added.
        const QString text = g_sessionLog.first().text;
        QVERIFY2(
            QRegularExpression("^PythonVersionError: Python 2\\.7 was requested, but the embedded Python is 3\\.\\d+$")
                .match(text)
                .hasMatch(),
            qPrintable(text));
        // The failure belongs in the session log alone, so nothing may have reached the Qt log
        // capture.
        QVERIFY(qtLog.lines().isEmpty());
    }

    void modulesWorkWithoutPython()
    {
        const auto module = QZORPythonModule::createInstance("markdownparser", QVariant());
        QVERIFY(module);
        QCOMPARE(module->status(), QZORPythonModule::Ok);
        QVERIFY(module->lastError().isNull());
        QVERIFY(!module->pythonObject());
        QVERIFY(!module->execute("parseMarkdown", QVariantMap{{"MARKDOWN", "# x"}}).isValid());

        QSignalSpy spy(module.get(), &QZORPythonModule::taskComplete);
        // The refusal shows only in spawn()'s return value; status() stays Ok afterwards.
        QCOMPARE(module->spawn("parseMarkdown", QVariant(), "tag"), QZORPythonModule::Error);
        QCOMPARE(module->status(), QZORPythonModule::Ok);
        // qWait() keeps the event loop running, so a taskComplete queued by the refused spawn()
        // would still arrive and be counted.
        QTest::qWait(250);
        QCOMPARE(spy.count(), 0);
    }
};

QTEST_GUILESS_MAIN(tst_QZORPythonUnavailable)
#include "tst_qzorpythonunavailable.moc"
