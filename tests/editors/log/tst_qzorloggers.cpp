/*
 * Tests the loggers that pass a message on to several receivers: other loggers, a session log
 * file, the log widget and a message box. They share one log(text, level) call, and a level
 * threshold or an enabled flag decides whether a message goes through. The later tests call log()
 * from worker threads, where the box has to be opened by the GUI thread after the call has
 * returned.
 */
#include "editors/log/qzorlogdisplaywidget.h"
#include "editors/log/qzorlogfilewidget.h"
#include "editors/log/qzorloggers.h"

#include <zor/izorlogfile.h>
#include <zor/zorsession.h>

#include <QMessageBox>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QThread>
#include <QtTest>

#include "modaldriver.h"

namespace {

// Writes each call as "name:text:level" into a list owned by the test. Two recorders given the
// same list reveal the order in which they were called; the pointer also lets the const log()
// append to it.
class RecordingLogger : public QZORAbstractLogger
{
public:
    RecordingLogger(const QString &name, QStringList *calls) : name_(name), calls_(calls) {}
    void log(const QString &text, int level) const override
    {
        calls_->append(QStringLiteral("%1:%2:%3").arg(name_, text).arg(level));
    }

private:
    QString name_;
    QStringList *calls_;
};

} // namespace

class tst_QZORLoggers : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void aggregateLogsToEachInOrder()
    {
        QStringList calls;
        RecordingLogger first(QStringLiteral("a"), &calls);
        RecordingLogger second(QStringLiteral("b"), &calls);
        // Null entries are left out both here and in addLogger(), so two loggers remain. They are
        // local variables declared before the aggregate and therefore outlive it.
        QZORAggregateLogger aggregate({&first, nullptr, &second});
        aggregate.addLogger(nullptr);
        QCOMPARE(aggregate.loggers().size(), 2);
        aggregate.log(QStringLiteral("m"), 1);
        QCOMPARE(calls, (QStringList{"a:m:1", "b:m:1"}));
    }

    void logFileLoggerAppendsToTheFile()
    {
        QTemporaryDir dir;
        // The inner scope closes the file, so "kept" is on disk before the logger opens the same
        // path. Finding it first in the file later proves that the logger appends.
        const QString path = dir.filePath(QStringLiteral("session.log"));
        {
            QFile existing(path);
            QVERIFY(existing.open(QIODevice::WriteOnly));
            existing.write("kept\n");
        }
        ZORSession session;
        QZORLogFileLogger logger(&session, path);
        logger.log(QStringLiteral("written line"), ZOR_WARN);
        // Without a session this logger writes nothing, even though its path is valid.
        QZORLogFileLogger none(nullptr, path);
        none.log(QStringLiteral("nothing"), ZOR_WARN);
        // Read while the logger still exists, so the line must have reached the file by the time
        // log() returned.
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromLocal8Bit(file.readAll());
        QVERIFY(text.startsWith(QStringLiteral("kept\n")));
        QVERIFY(text.contains(QStringLiteral("written line")));
        QVERIFY(!text.contains(QStringLiteral("nothing")));
    }

    void widgetLoggerPostsOnlyWhileEnabled()
    {
        QZORLogFileWidget widget{QString()};
        QZORLogFileWidgetLogger logger(&widget);
        // A message logged while disabled is dropped, not kept for later: enabling the logger
        // again does not bring it back.
        logger.setEnabled(false);
        logger.log(QStringLiteral("hidden"), ZOR_ERROR);
        logger.setEnabled(true);
        logger.log(QStringLiteral("shown"), ZOR_ERROR);
        widget.flush();
        QCOMPARE(widget.display()->visibleText(), QStringLiteral("shown"));
        // Each block stores its level in userState(), which shows that the plain severity was
        // translated to the widget's own level.
        QCOMPARE(widget.display()->document()->firstBlock().userState(), int(QZORLogLevel::ERROR));
    }

    void popupShowsLevelsFromTheThreshold()
    {
        QStringList titles;
        // Plain text format keeps "<b>w</b>" from being rendered as markup. Accepting the box is
        // what lets a log() call on the GUI thread return.
        auto read = [&titles](QDialog *dialog) {
            auto *box = qobject_cast<QMessageBox *>(dialog);
            QVERIFY(box);
            QCOMPARE(box->textFormat(), Qt::PlainText);
            titles << box->windowTitle() + QLatin1Char('|') + box->text();
            box->accept();
        };
        // One handler for each box expected: two opened directly and one posted from the worker.
        // The message at level 0 is below the threshold and uses none.
        ModalDriver driver({read, read, read});
        QZORUserPopupLogger logger(ZOR_WARN);
        logger.log(QStringLiteral("ignored"), 0);
        logger.log(QStringLiteral("<b>w</b>"), 1);
        logger.log(QStringLiteral("e"), 2);
        QCOMPARE(titles, (QStringList{"Warning|<b>w</b>", "Error|e"}));

        // The GUI thread waits for the worker, as a host waits for a task to end: the worker
        // must not wait for the box in turn.
        QThread *worker = QThread::create([&logger] { logger.log(QStringLiteral("from thread"), 2); });
        worker->start();
        // The result is kept and checked last. Had the worker been blocked, the polling below
        // would run the event loop and release it, so the thread can be joined and deleted before
        // the failure is reported.
        const bool finished = worker->wait(5000);
        QTRY_COMPARE(titles.last(), QStringLiteral("Error|from thread"));
        QVERIFY(worker->wait());
        delete worker;
        QVERIFY2(finished, "the worker waited for the GUI thread that waited for it");
    }

    void popupPostedFromAThreadOutlivesTheLogger()
    {
        QStringList titles;
        ModalDriver driver({[&titles](QDialog *dialog) {
            titles << dialog->windowTitle();
            dialog->accept();
        }});
        {
            // The logger is a child of this widget and is deleted with it at the end of the block,
            // before the event loop has had a chance to open the box. The posted request must
            // therefore work without either of them.
            QWidget parent;
            auto *logger = new QZORUserPopupLogger(ZOR_WARN, &parent);
            QThread *worker = QThread::create([logger] { logger->log(QStringLiteral("late"), 1); });
            worker->start();
            // Joining here keeps the worker from using the logger after its deletion.
            QVERIFY(worker->wait(5000));
            delete worker;
        }
        QTRY_COMPARE(titles, QStringList{QStringLiteral("Warning")});
    }
};

QTEST_MAIN(tst_QZORLoggers)
#include "tst_qzorloggers.moc"
