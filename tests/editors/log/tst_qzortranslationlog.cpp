/*
 * Tests the window that shows messages from the log manager for a fixed set of contexts. The
 * window registers its contexts while it exists; the manager then hands it matching messages,
 * which pass through the embedded log widget and its buffer. The manager is one shared instance,
 * so the window's lifetime decides whether a context is wanted.
 */
#include "editors/log/qzorlogdisplaywidget.h"
#include "editors/log/qzorlogfilewidget.h"
#include "editors/log/qzorlogtoolbar.h"
#include "editors/log/qzortranslationlog.h"

#include <qzorlog/qzorlogmanager.h>

#include <QAction>
#include <QTextBlock>
#include <QtTest>

namespace {

// Events are delivered for every receiver first, since a message may be posted to an object other
// than the widget. Flushing the widget then shows what has reached its buffer.
void flush(QZORLogFileWidget *widget)
{
    QCoreApplication::sendPostedEvents();
    widget->flush();
}

} // namespace

class tst_QZORTranslationLog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void showsItsContextsOnly()
    {
        // Declared before the log so that the action outlives the tool bar showing it.
        QAction extra(QStringLiteral("Extra"), nullptr);
        QZORTranslationLog log(QStringLiteral("help"), nullptr, nullptr, &extra);
        QCOMPARE(log.objectName(), QStringLiteral("ZORTranslationLog"));
        QCOMPARE(log.windowTitle(), QStringLiteral("Translation Log"));
        QCOMPARE(log.dialog()->objectName(), QStringLiteral("ZOR Loomstead Log Widget"));
        QCOMPARE(log.dialog()->parentWidget(), &log);
        QCOMPARE(log.toolBar()->actions().last(), &extra);
        for (const char *context : {"ls", "", "zorobj", "vt", "render"})
            QVERIFY(QZORLogManager::instance()->contextWanted(QString::fromLatin1(context)));
        QZORLogManager::instance()->logInfo(QStringLiteral("from engine"), QStringLiteral("zorobj"));
        // A null context is treated like the empty one, which is in the list above, so this
        // message is shown. "other" is not in the list and its message is left out.
        QZORLogManager::instance()->logInfo(QStringLiteral("from host"), QString());
        QZORLogManager::instance()->logInfo(QStringLiteral("elsewhere"), QStringLiteral("other"));
        flush(log.dialog());
        QCOMPARE(log.dialog()->display()->visibleText(), QStringLiteral("from engine\nfrom host"));
    }

    // The first log receives a null action, the second a real one. A difference of exactly one
    // shows that null adds neither an entry nor a separator.
    void nullActionAddsNothing()
    {
        QZORTranslationLog withAction(QString(), nullptr, nullptr, nullptr);
        QAction extra(nullptr);
        QZORTranslationLog other(QString(), nullptr, nullptr, &extra);
        QCOMPARE(withAction.toolBar()->actions().size() + 1, other.toolBar()->actions().size());
    }

    void qtMessagesArriveWhileTheEmptyContextIsWanted()
    {
        // The handler is global to the process, so the previous one is kept and put back at the
        // end.
        QtMessageHandler previous = qInstallMessageHandler(qZORMessageHandler);
        {
            QZORTranslationLog log{QString()};
            // Qt's own messages carry no context of the manager and arrive under the empty one. A
            // warning keeps its level, a critical message becomes an error, and tags in the text
            // stay literal.
            qWarning("careful <b>%d</b>", 1);
            qCritical("broken");
            flush(log.dialog());
            const QTextDocument *document = log.dialog()->display()->document();
            QCOMPARE(log.dialog()->display()->visibleText(), QStringLiteral("careful <b>1</b>\nbroken"));
            QCOMPARE(document->firstBlock().userState(), int(QZORLogLevel::WARN));
            QCOMPARE(document->lastBlock().userState(), int(QZORLogLevel::ERROR));
        }
        QVERIFY(!QZORLogManager::instance()->contextWanted(QString()));
        // Sent while the handler is still installed, so it also runs the path on which no receiver
        // wants the message.
        qWarning("dropped while nobody listens");
        qInstallMessageHandler(previous);
    }
};

QTEST_MAIN(tst_QZORTranslationLog)
#include "tst_qzortranslationlog.moc"
