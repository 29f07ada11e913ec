/*
 * Runs real shell children and compares what a log watcher makes of their output with what a
 * collector receives from the log manager. One collector is registered for the whole run, while
 * each test gets a new process and a watcher of its own, in all but the last test configured here
 * and then moved to a shared log thread. Output goes from the child to the watcher, which finds
 * tags and levels and buffers lines, and on through the manager to the collector. Expected entries
 * read level, bar, text: "6|P> careful" is level 6 with the watcher's prefix.
 */
#include "commands/log/qzorlogwatcher.h"
#include "logcollector.h"

#include <qzorcore/qzorsettingsmgr.h>
#include <qzorlog/qzorlogmanager.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <atomic>

namespace {

// The log level, the collector's registration and the watchers all use this one context, which
// ties the watchers' lines to collector_.
const QString kContext = QStringLiteral("wtest");
const QString kPrefix = QStringLiteral("P> ");

// A 33-column timestamp as a child writes it in front of the tag.
const QString kStamp = QStringLiteral("2026-12-27 16:00:00.000|   0.123|");

} // namespace

class tst_QZORLogWatcher : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void standardOutput_data();
    void standardOutput();
    void statusLinesAreSignalledNotLogged();
    void readEndingMidLineKeepsTheLineWhole();
    void tailIsLoggedWhenTheProcessEnds();
    void errorOutputFlushesBufferedOutputFirst();
    void bufferIsFlushedByTimer();
    void contextIsReadWhileAnotherThreadSetsIt();

private:
    // Starts `sh -c script` with a watcher on the log thread and waits until it has ended.
    void run(const QString &script, bool split = false, bool allowTimestamps = false);

    // Runs an event loop from initTestCase() to cleanupTestCase(). The watchers moved to it depend
    // on that loop for queued calls, including their own deletion.
    QThread logThread_;
    LogCollector *collector_ = nullptr;
    QProcess *process_ = nullptr;
    // Stays null in the test that builds its watcher on the stack, which is why cleanup() checks
    // it.
    QZORLogWatcher *watcher_ = nullptr;
};

void tst_QZORLogWatcher::initTestCase()
{
    // 23 columns of date and time, a bar, 8 columns of padded number and a bar make 33. The
    // timestamp rows depend on this width.
    QCOMPARE(kStamp.size(), 33);
    logThread_.start();
    collector_ = new LogCollector;
    // The lowest level these tests expect is 2, from a TRACE tag, so the context has to let trace
    // lines through.
    QZORLogManager::instance()->setLogLevel(QZORLogLevel::TRACE, kContext);
    QZORLogManager::instance()->registerLogWidget(collector_, kContext);
}

void tst_QZORLogWatcher::cleanupTestCase()
{
    // Unregistered before it is deleted, so the manager is not left with a pointer to a dead
    // collector.
    QZORLogManager::instance()->unregisterLogWidget(collector_);
    delete collector_;
    logThread_.quit();
    logThread_.wait();
}

void tst_QZORLogWatcher::init()
{
    collector_->clear();
    process_ = new QProcess;
}

void tst_QZORLogWatcher::cleanup()
{
    delete process_;
    process_ = nullptr;
    if (watcher_) {
        // The watcher lives on the log thread, so it is deleted there. The blocking call returns
        // only after the deletion, and it would deadlock if made from the log thread itself.
        QMetaObject::invokeMethod(
            watcher_, [w = watcher_] { delete w; }, Qt::BlockingQueuedConnection);
        watcher_ = nullptr;
    }
    QSettings *settings = QZORSettingsMgr::getZORSettings();
    // standardOutput() turns this setting on for every row. It is removed from the stored settings
    // and the cache is cleared, so that later tests do not inherit it.
    settings->remove(QStringLiteral("Log Timestamp Information"));
    delete settings;
    QZORSettingsMgr::instance()->clearCache();
}

void tst_QZORLogWatcher::run(const QString &script, bool split, bool allowTimestamps)
{
    // Made and configured before the process starts, so that no output comes before the watcher
    // and no setting changes in the middle of a run.
    watcher_ = new QZORLogWatcher(*process_, kPrefix);
    watcher_->setLogContext(kContext);
    if (!allowTimestamps)
        watcher_->disallowTimestampLogging();
    watcher_->setSplitMessagesEnabled(split);
    // The watcher must not share the process's thread: its reads arrive blocking.
    watcher_->moveToThread(&logThread_);
    process_->start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), script});
    QVERIFY(process_->waitForFinished(20000));
    watcher_->flushPendingMessages();
}

void tst_QZORLogWatcher::standardOutput_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<bool>("split");
    QTest::addColumn<bool>("timestamps"); // the setting on, and the watcher allowed to read it
    QTest::addColumn<QStringList>("expected");

    // The doubled backslash leaves \n for the shell's printf, which turns it into the line feed.
    // Tags are padded to six columns before the bar.
    QTest::newRow("warning tag is dropped")
        << "printf 'WARN  |careful\\n'" << false << false << QStringList{"6|P> careful"};
    QTest::newRow("bold warning") << "printf 'WARNT |loud\\n'" << false << false << QStringList{"5|P> loud"};
    QTest::newRow("each tag's level") << "printf 'TRACE |t\\nDEBUG |d\\nFATAL |f\\nSTATS |s\\n'" << true << false
                                      << QStringList{"2|P> t", "3|P> d", "8|P> f", "9|P> s"};
    QTest::newRow("lower-case tag is no tag")
        << "printf 'warn  |x\\n'" << false << false << QStringList{"4|P> warn  |x"};
    QTest::newRow("untagged line before any tag is information")
        << "printf 'plain\\n'" << false << false << QStringList{"4|P> plain"};
    // Neighbouring lines of one level become one message with the prefix on each line; the change
    // from 4 to 7 starts a new message.
    QTest::newRow("lines of one level are grouped")
        << "printf 'INFORM|a\\nINFORM|b\\nERROR |c\\n'" << false << false << QStringList{"4|P> a\nP> b", "7|P> c"};
    QTest::newRow("split messages log line by line")
        << "printf 'INFORM|a\\nINFORM|b\\nINFORM|c\\n'" << true << false << QStringList{"4|P> a", "4|P> b", "4|P> c"};
    QTest::newRow("untagged line continues the last level")
        << "printf 'ERROR |x\\ncontinued\\n'" << false << false << QStringList{"7|P> x\nP> continued"};
    QTest::newRow("carriage returns belong to the line end")
        << "printf 'a\\r\\nb\\r\\n'" << false << false << QStringList{"4|P> a\nP> b"};
    QTest::newRow("two line feeds are two empty lines")
        << "printf '\\n\\n'" << true << false << QStringList{"4|P> ", "4|P> "};
    QTest::newRow("text ending without line feed ends a line")
        << "printf 'INFORM|a\\nb'" << false << false << QStringList{"4|P> a\nP> b"};
    // With timestamps in use the tag is found behind the 33 columns. It sets level 7, but stamp
    // and tag both stay in the text.
    QTest::newRow("timestamped tag is logged whole")
        << QStringLiteral("printf '%1ERROR |boom\\n'").arg(kStamp) << false << true
        << QStringList{QStringLiteral("7|P> %1ERROR |boom").arg(kStamp)};
    // The line has 21 characters, fewer than the stamp alone, so there is no column 33 to look at
    // and the level stays 4.
    QTest::newRow("short line holds no timestamped tag")
        << "printf 'ERROR |not a tag here\\n'" << false << true << QStringList{"4|P> ERROR |not a tag here"};
    // The same line as in the timestamped row, but the text now starts with the stamp instead of a
    // tag, so it is logged at level 4.
    QTest::newRow("timestamps ignored when disallowed")
        << QStringLiteral("printf '%1ERROR |boom\\n'").arg(kStamp) << false << false
        << QStringList{QStringLiteral("4|P> %1ERROR |boom").arg(kStamp)};
    // Long enough to have a column 33, but that column falls inside the stamp, so the ERROR at the
    // start does not count.
    QTest::newRow("tag at column 0 is no tag with timestamps")
        << QStringLiteral("printf 'ERROR |%1 longer than the stamp\\n'").arg(kStamp) << false << true
        << QStringList{QStringLiteral("4|P> ERROR |%1 longer than the stamp").arg(kStamp)};
}

void tst_QZORLogWatcher::standardOutput()
{
    QFETCH(QString, script);
    QFETCH(bool, split);
    QFETCH(bool, timestamps);
    QFETCH(QStringList, expected);

    // The setting is on in every row; only the rows marked allow the watcher to read it.
    QZORSettingsMgr::instance()->setValue(2, QStringLiteral("Log Timestamp Information"), true);
    run(script, split, timestamps);
    // Polls because the lines are logged from another thread. The whole list is compared, so an
    // extra or differently grouped message fails too.
    QTRY_COMPARE(collector_->lines(), expected);
}

void tst_QZORLogWatcher::statusLinesAreSignalledNotLogged()
{
    watcher_ = new QZORLogWatcher(*process_, kPrefix);
    QStringList statuses;
    // With this object as the receiver, a signal emitted on the log thread is queued to the test's
    // thread, so the list is changed on that thread only and needs no lock.
    connect(watcher_, &QZORLogWatcher::statusUpdate, this, [&statuses](const QString &s) { statuses << s; });
    watcher_->setLogContext(kContext);
    watcher_->disallowTimestampLogging();
    watcher_->moveToThread(&logThread_);
    process_->start(QStringLiteral("/bin/sh"),
                    {QStringLiteral("-c"), QStringLiteral("printf 'WARN  |w\\nSTATRP|50%%\\nnext\\n'")});
    QVERIFY(process_->waitForFinished(20000));
    watcher_->flushPendingMessages();
    QTRY_COMPARE(statuses, QStringList{"50%"});
    // The status line changed no level: "next" continues the warning.
    QTRY_COMPARE(collector_->lines(), QStringList{"6|P> w\nP> next"});
}

void tst_QZORLogWatcher::readEndingMidLineKeepsTheLineWhole()
{
    // The child writes the second half only once the first has been read and held back, so the
    // halves are two reads however loaded the machine is; a flush while the line is still open
    // logs what there is.
    QTemporaryDir dir;
    const QString go = dir.filePath(QStringLiteral("go"));
    watcher_ = new QZORLogWatcher(*process_, kPrefix);
    watcher_->setLogContext(kContext);
    watcher_->disallowTimestampLogging();
    watcher_->setSplitMessagesEnabled(true);
    watcher_->moveToThread(&logThread_);
    // The argument after the script becomes $0 in the shell, which is how the child learns the
    // path of the file it waits for.
    process_->start(QStringLiteral("/bin/sh"),
                    {QStringLiteral("-c"),
                     QStringLiteral("printf 'WARN  |hal'; while [ ! -e \"$0\" ]; do sleep 0.05; done; "
                                    "printf 'ves\\nINFORM|open'; sleep 30"),
                     go});
    QVERIFY(process_->waitForReadyRead(10000));
    // Three times the 100 ms of the flush timer, so a half line let out by the timer would show up
    // in the next check.
    QTest::qWait(300);
    QCOMPARE(collector_->lines(), QStringList());
    // Opening for writing creates the file, and its existence is all that the child's loop tests.
    QFile(go).open(QIODevice::WriteOnly);
    QTRY_COMPARE_WITH_TIMEOUT(collector_->lines(), QStringList{"6|P> halves"}, 10000);
    // "open" has no line feed and the child sleeps on, so neither a line end nor the end of the
    // process can log it; this flush has to.
    watcher_->flushPendingMessages();
    QTRY_COMPARE(collector_->lines(), (QStringList{"6|P> halves", "4|P> open"}));
    process_->kill();
    process_->waitForFinished(5000);
}

void tst_QZORLogWatcher::tailIsLoggedWhenTheProcessEnds()
{
    // The only line has no line feed, yet it must be logged with its tag dropped and its level 7
    // kept.
    run(QStringLiteral("printf 'ERROR |no line end'"));
    QTRY_COMPARE(collector_->lines(), QStringList{"7|P> no line end"});
}

void tst_QZORLogWatcher::errorOutputFlushesBufferedOutputFirst()
{
    // The pause sets the order of the two channels. Error lines come out one by one at level 4
    // without the prefix, although the last tag was a warning, and the lone quote passes
    // unchanged.
    run(QStringLiteral("printf 'WARN  |first\\n'; sleep 0.4; printf 'oops \"quoted\\nsecond\\n' >&2"));
    QTRY_COMPARE(collector_->lines(), (QStringList{"6|P> first", "4|oops \"quoted", "4|second"}));
}

void tst_QZORLogWatcher::bufferIsFlushedByTimer()
{
    watcher_ = new QZORLogWatcher(*process_, kPrefix);
    watcher_->setLogContext(kContext);
    watcher_->disallowTimestampLogging();
    watcher_->moveToThread(&logThread_);
    process_->start(QStringLiteral("/bin/sh"),
                    {QStringLiteral("-c"), QStringLiteral("printf 'INFORM|soon\\n'; sleep 5")});
    // Nobody flushes: the 100 ms timer has to.
    QTRY_COMPARE_WITH_TIMEOUT(collector_->lines(), QStringList{"4|P> soon"}, 4000);
    // A child still running proves that the line did not come from the flush at its end; the 4 s
    // limit above is shorter than the child's 5 s sleep.
    QCOMPARE(process_->state(), QProcess::Running);
    process_->kill();
    process_->waitForFinished(5000);
}

void tst_QZORLogWatcher::contextIsReadWhileAnotherThreadSetsIt()
{
    // The owner reads the context while a command's thread sets it: each read is a whole
    // context, never the text of one being freed (the address sanitizer sees that).
    QZORLogWatcher watcher(*process_, kPrefix);
    std::atomic<bool> stop{false};
    QThread *writer = QThread::create([&watcher, &stop] {
        for (int i = 0; !stop.load(); ++i)
            watcher.setLogContext(QStringLiteral("context %1").arg(i));
    });
    writer->start();
    // Bad reads are counted and checked at the end, because a failing check inside the loop would
    // return while the writer still used the local watcher and flag.
    int torn = 0;
    for (int i = 0; i < 20000; ++i) {
        const QString context = watcher.logContext();
        // An empty context is allowed, since a read may come before the writer's first call.
        if (!context.isEmpty() && !context.startsWith(QLatin1String("context ")))
            ++torn;
    }
    stop = true;
    // The writer must have ended before this function returns, as its lambda refers to locals.
    QVERIFY(writer->wait(5000));
    delete writer;
    QCOMPARE(torn, 0);
}

QTEST_MAIN(tst_QZORLogWatcher)
#include "tst_qzorlogwatcher.moc"
