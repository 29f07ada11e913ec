// The engine thread: commands posted to it run there one at a time in priority order, each
// timed when detailed diagnostics are on, and the engine's log lines reach the command that
// captures them and no other.
#include "commands/qzorcommandmanagerregistry.h"
#include "commands/qzorcommandworker.h"
#include "commands/qzorsingleworkerthreadcommandmanager_p.h"
#include "logcollector.h"
#include "testcommands.h"

#include <QDeadlineTimer>
#include <QMutex>
#include <QRegularExpression>
#include <QSemaphore>
#include <QThread>
#include <QtTest>
#include <qzorcore/qzorcore.h>
#include <qzorcore/qzorsession.h>
#include <zor/izorlogfile.h>
#include <zor/izorsession.h>

namespace {

// Records the order in which commands ran, from the engine thread.
class RunLog
{
public:
    // Called from inside command work on the engine thread, while the test thread may read through
    // labels(); hence the lock around the append.
    void add(const QString &label)
    {
        QMutexLocker locker(&mutex_);
        labels_.append(label);
    }
    // Hands out a copy made while the lock is held, so the caller can compare it without a lock
    // even if add() runs again.
    QStringList labels() const
    {
        QMutexLocker locker(&mutex_);
        return labels_;
    }

private:
    // Mutable so that the const labels() can lock it.
    mutable QMutex mutex_;
    QStringList labels_;
};

// Builds a command that writes its label into the log when it runs. The label is captured by value
// but the log by reference, so the log has to stay alive until the command has run or been
// dropped.
QSharedPointer<TestCommand> labelled(RunLog &log, const QString &label,
                                     Qt::EventPriority priority = Qt::NormalEventPriority)
{
    auto command = QSharedPointer<TestCommand>::create();
    command->setPriority(priority);
    command->setWork([&log, label] { log.add(label); });
    return command;
}

// A command that holds the engine thread until released.
QSharedPointer<TestCommand> gate(QSemaphore &started, QSemaphore &release)
{
    auto command = QSharedPointer<TestCommand>::create();
    // Both semaphores are captured by reference and must outlive the run of this command.
    command->setWork([&started, &release] {
        // Signalling comes before blocking: the test waits on started and only then calls
        // release.release(). The other way round both threads would wait for each other.
        started.release();
        release.acquire();
    });
    return command;
}

// Sends one line through the session's log file on whichever thread calls it. Tests use it inside
// command work, and also from the test thread to write a line while no command runs.
void writeEngineLine(const char *text)
{
    QZORGetSession()->logFile()->logMessageString(text, ZOR_INFORM);
}

// Reduces messages to their texts, in order, so that a whole capture can be compared with a
// QStringList in one step.
QStringList texts(const QList<QZORLogMessage> &messages)
{
    QStringList result;
    for (const QZORLogMessage &message : messages)
        result.append(message.getMessage());
    return result;
}

} // namespace

// Each test function builds its own manager, so no queue or engine thread carries over between
// them. The detailed diagnostics switch is the setting they share, and cleanup() resets it.
class tst_QZORCommandWorker : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QtTest calls this after each test function and each data row, even when a check has returned
    // early, so the row that turns diagnostics on cannot leak into later tests.
    void cleanup() { QZORLogManager::instance()->setDetailedDiagnostics(false); }

    void runsOnTheEngineThread()
    {
        QZORSingleWorkerThreadCommandManager manager;
        auto command = QSharedPointer<TestCommand>::create(TestCommand::Succeed, 9);
        QString threadName;
        command->setWork([&threadName] { threadName = QThread::currentThread()->objectName(); });

        // Received on this thread: the status crosses as a queued call.
        QList<QPair<ZOR_Status, QUuid>> received;
        // The receiver lives on the test thread and serves as the connection's context, so the
        // lambda appends to the list here and not on the engine thread. No lock is needed for that
        // list.
        QObject receiver;
        connect(command.data(), &QZORCommand::finished, &receiver, [&](ZOR_Status status, QUuid id) {
            received.append({status, id});
        });

        manager.postCommand(command);
        // QTRY_COMPARE runs the event loop while it polls, which the queued call needs to be
        // delivered. Once it has arrived the work is over, so threadName can be read below.
        QTRY_COMPARE(received.size(), 1);
        QCOMPARE(received.first().first, ZOR_Status(0));
        QCOMPARE(received.first().second, command->id());
        QCOMPARE(threadName, QStringLiteral("ZORObjectsCommandThread"));
        QCOMPARE(command->result(), 9);

        // The thread is recognised by its object name: this QThread is never started and belongs
        // to no manager, yet it is accepted as soon as it carries the name.
        QThread other;
        QVERIFY(!manager.isCommandThread(&other));
        other.setObjectName(QStringLiteral("ZORObjectsCommandThread"));
        QVERIFY(manager.isCommandThread(&other));
        QVERIFY(!manager.isCommandThread(QThread::currentThread()));
        QCOMPARE(manager.name(), QStringLiteral("Single Worker Thread Command System"));
    }

    void priorityOrder()
    {
        QZORSingleWorkerThreadCommandManager manager;
        QSemaphore started, release;
        RunLog log;
        // Given the engine thread busy,
        manager.postCommand(gate(started, release));
        // Waiting here proves the gate has left the queue and occupies the thread. Otherwise the
        // "higher" and "high" commands could overtake the gate itself.
        QVERIFY(started.tryAcquire(1, 5000));
        // when commands of mixed priority queue up behind it,
        const QList<QSharedPointer<TestCommand>> commands = {
            labelled(log, "normal 1"),
            labelled(log, "low", Qt::LowEventPriority),
            labelled(log, "high", Qt::HighEventPriority),
            labelled(log, "normal 2"),
            labelled(log, "higher", Qt::EventPriority(5)),
        };
        for (const auto &command : commands)
            manager.postCommand(command);
        // Only now may the thread go on. Released earlier, it could run "normal 1" before "higher"
        // had even been posted, and the order would depend on timing.
        release.release();
        // then they run by priority, and in posting order within one.
        for (const auto &command : commands)
            QVERIFY(command->waitForFinished(5000));
        // Qt's values are 1 for high, 0 for normal and -1 for low, so the priorities sort as 5, 1,
        // 0, 0, -1. The two at 0 keep their posting order, "normal 1" before "normal 2".
        QCOMPARE(log.labels(), QStringList({"higher", "high", "normal 1", "normal 2", "low"}));
    }

    void oneCommandAtATime()
    {
        QZORSingleWorkerThreadCommandManager manager;
        // Atomic because a failure of the rule under test would mean two threads changing the
        // counters at once.
        std::atomic<int> running{0};
        std::atomic<int> overlaps{0};
        QList<QSharedPointer<TestCommand>> commands;
        for (int i = 0; i < 20; ++i) {
            auto command = QSharedPointer<TestCommand>::create();
            // A command alone in its work sees running go from 0 to 1. If a second entered before
            // the first left, it would see 2 and count an overlap.
            command->setWork([&] {
                if (++running > 1)
                    ++overlaps;
                // Keeps each command inside the counted section long enough for an overlap to
                // show. The 20 commands sleep at least 4 ms in total.
                QThread::usleep(200);
                --running;
            });
            commands.append(command);
            manager.postCommand(command);
        }
        for (const auto &command : commands)
            QVERIFY(command->waitForFinished(5000));
        // Converted to a plain int because QCOMPARE works on values and an atomic cannot be
        // copied.
        QCOMPARE(int(overlaps), 0);
    }

    void timingLines_data()
    {
        QTest::addColumn<bool>("detailed");
        QTest::newRow("detailed diagnostics on") << true;
        QTest::newRow("detailed diagnostics off") << false;
    }

    void timingLines()
    {
        QFETCH(bool, detailed);
        // Set before the manager exists and anything is posted, so both commands run under the
        // same setting.
        QZORLogManager::instance()->setDetailedDiagnostics(detailed);
        // Created ahead of the first post, so that the lines of the first command are collected
        // too.
        LogCollector zorobj(QStringLiteral("zorobj"));
        QZORSingleWorkerThreadCommandManager manager;
        auto first = QSharedPointer<TestCommand>::create();
        auto second = QSharedPointer<TestCommand>::create();
        // Gives the first command a known minimum duration for the check on the reported
        // milliseconds. The second one does no extra work.
        first->setWork([] { QThread::msleep(30); });
        QObject receiver;
        int finishedHere = 0;
        for (const auto &command : {first, second}) {
            // With the receiver as context the increment happens on this thread, which is why a
            // plain int is enough.
            connect(command.data(), &QZORCommand::finished, &receiver, [&] { ++finishedHere; });
            manager.postCommand(command);
        }
        QTRY_COMPARE(finishedHere, 2);
        // Delivers events still pending for this thread after the second finish, before the
        // collected lines are read.
        QCoreApplication::processEvents();

        const QStringList completed = zorobj.linesContaining(QStringLiteral("completed in"));
        // With diagnostics off neither kind of line may appear. The row ends here because the
        // checks below need lines to match.
        if (!detailed) {
            QVERIFY2(completed.isEmpty(), qPrintable(completed.join('\n')));
            QVERIFY(zorobj.linesContaining(QStringLiteral("Executing")).isEmpty());
            return;
        }
        QCOMPARE(completed.size(), 2);
        // Anchored at both ends, so extra text fails the match. Group 1 takes the id with its
        // braces, the form QUuid::toString() gives, and group 2 the digits of the duration.
        const QRegularExpression line(QStringLiteral(
            "^3\\|QZORSingleWorkerThreadCommandManager: TestCommand '(\\{[-0-9a-f]+\\})' completed in (\\d+) msec$"));
        const QRegularExpressionMatch m1 = line.match(completed.at(0));
        const QRegularExpressionMatch m2 = line.match(completed.at(1));
        QVERIFY2(m1.hasMatch(), qPrintable(completed.at(0)));
        QVERIFY2(m2.hasMatch(), qPrintable(completed.at(1)));
        // Comparing the ids also fixes the order: the line of the command posted first comes
        // first.
        QCOMPARE(m1.captured(1), first->id().toString());
        QCOMPARE(m2.captured(1), second->id().toString());
        // The work sleeps for 30 ms; accepting 25 leaves 5 ms for coarse timers and rounding.
        QVERIFY(m1.captured(2).toInt() >= 25);

        const QStringList executing = zorobj.linesContaining(QStringLiteral("Executing"));
        QCOMPARE(executing.size(), 2);
        // This line quotes the readable name "Test Command", while the timing line uses the class
        // name TestCommand. The thread address varies from run to run, so only its hexadecimal
        // form is checked.
        QVERIFY2(QRegularExpression(
                     QStringLiteral("^3\\|ZORObjects: Executing \"Test Command\" on thread 0x[0-9a-f]+\\.\\.\\.$"))
                     .match(executing.first())
                     .hasMatch(),
                 qPrintable(executing.first()));
    }

    void logLinesReachTheCapturingCommandOnly()
    {
        // writeEngineLine() dereferences the session, so the test has to stop here if there is
        // none.
        QVERIFY(QZORGetSession());
        QVERIFY(QZORCore::gSession);
        // The additional parentheses matter: without them the line would declare a function named
        // general instead of creating a collector.
        LogCollector general((QString()));
        QZORSingleWorkerThreadCommandManager manager;

        auto capturingA = QSharedPointer<TestCommand>::create();
        auto plain = QSharedPointer<TestCommand>::create();
        auto capturingB = QSharedPointer<TestCommand>::create();
        // Capturing is asked for per command and before posting. The plain command never asks, so
        // its line has to take the general route.
        capturingA->captureLog();
        capturingB->captureLog();
        capturingA->setWork([] {
            writeEngineLine("A one");
            writeEngineLine("A two");
        });
        plain->setWork([] { writeEngineLine("plain one"); });
        capturingB->setWork([] {
            writeEngineLine("B one");
            writeEngineLine("B two");
        });

        // Interleaved: capturing, plain, capturing, then capturing A's kind again.
        auto capturingA2 = QSharedPointer<TestCommand>::create();
        capturingA2->captureLog();
        capturingA2->setWork([] { writeEngineLine("A2 one"); });
        for (const auto &command : {capturingA, plain, capturingB, capturingA2})
            manager.postCommand(command);
        // This only proves that the work is over. The captured lines travel separately and may
        // still be waiting as events.
        for (const auto &command : {capturingA, plain, capturingB, capturingA2})
            QVERIFY(command->waitForFinished(5000));
        // The lines come as low-priority events to each command on this thread.
        QTRY_COMPARE(capturingA2->messages().size(), 1);
        // One more pass lets a misrouted extra line arrive before the lists are compared. Stopping
        // at the first line of the last command could miss it.
        QCoreApplication::processEvents();

        QCOMPARE(texts(capturingA->messages()), QStringList({"A one", "A two"}));
        QCOMPARE(texts(capturingB->messages()), QStringList({"B one", "B two"}));
        QCOMPARE(texts(capturingA2->messages()), QStringList({"A2 one"}));
        QVERIFY(plain->messages().isEmpty());
        // writeEngineLine() logs with ZOR_INFORM, so the captured message must carry the level
        // that value maps to.
        QCOMPARE(capturingA->messages().first().getLevel().level(), QZORLogLevel::fromZORMsgLevel(ZOR_INFORM).level());

        // Lines of a command that does not capture, and lines between runs, go to the log manager.
        writeEngineLine("between runs");
        // The line written last serves as a marker: once it has arrived, the checks below for
        // lines that must be absent are not merely made too early.
        QTRY_VERIFY(!general.linesContaining(QStringLiteral("between runs")).isEmpty());
        // Exactly one: the line of the plain command is neither lost nor delivered twice, although
        // capturing commands ran before and after it.
        QCOMPARE(general.linesContaining(QStringLiteral("plain one")).size(), 1);
        QVERIFY(general.linesContaining(QStringLiteral("A one")).isEmpty());
        QVERIFY(general.linesContaining(QStringLiteral("B two")).isEmpty());
    }

    void linesAfterTheCommandFinishedAreNotItsOwn()
    {
        LogCollector general((QString()));
        QZORSingleWorkerThreadCommandManager manager;
        auto command = QSharedPointer<TestCommand>::create();
        command->captureLog();
        command->setWork([] { writeEngineLine("during"); });
        // Written on the engine thread as the command reports finished, while it is still the
        // running one: whoever reacts to the end of a command must not log into it.
        connect(
            command.data(), &QZORCommand::finished, command.data(), [] { writeEngineLine("after finishing"); },
            Qt::DirectConnection);
        manager.postCommand(command);
        // The direct connection runs its lambda on the thread that emits finished, so "after
        // finishing" is written there and not from this test thread.
        QVERIFY(command->waitForFinished(5000));
        QTRY_VERIFY(!general.linesContaining(QStringLiteral("after finishing")).isEmpty());
        QTRY_COMPARE(command->messages().size(), 1);
        // The size can be 1 for a moment even if a second line is on its way. Draining the events
        // first makes the comparison below meaningful.
        QCoreApplication::processEvents();
        QCOMPARE(texts(command->messages()), QStringList({"during"}));
        QVERIFY(general.linesContaining(QStringLiteral("during")).isEmpty());
    }

    void destroyingTheManagerWaitsForTheRunningCommand()
    {
        // Declared outside the inner block, so it outlives the manager and the work that refers to
        // it.
        QSemaphore started;
        auto command = QSharedPointer<TestCommand>::create(TestCommand::Succeed, 1);
        command->setWork([&started] {
            started.release();
            QThread::msleep(100);
        });
        {
            QZORSingleWorkerThreadCommandManager manager;
            manager.postCommand(command);
            // Makes sure that the command is running and no longer queued. A command still queued
            // when the manager goes away is finished without being run, which is a different case.
            QVERIFY(started.tryAcquire(1, 5000));
        }
        // Checked without any wait: the 100 ms sleep was still under way when the block ended, so
        // the destructor must have waited for it.
        QVERIFY(command->isFinished());
        QCOMPARE(command->result(), 1);
    }

    void destroyingTheManagerFinishesTheQueuedCommands()
    {
        // The running command lasts until the manager asks its thread to stop.
        QSemaphore started;
        auto running = QSharedPointer<TestCommand>::create(TestCommand::Succeed, 1);
        running->setWork([&started] {
            started.release();
            // An upper limit of 20 seconds, so that a missing interruption request makes the work
            // end late instead of hanging the test for good.
            const QDeadlineTimer patience(20000);
            while (!QThread::currentThread()->isInterruptionRequested() && !patience.hasExpired())
                QThread::msleep(1);
        });
        QList<QSharedPointer<TestCommand>> queued;
        for (int i = 0; i < 3; ++i)
            queued << QSharedPointer<TestCommand>::create(TestCommand::Succeed, 2);
        {
            QZORSingleWorkerThreadCommandManager manager;
            manager.postCommand(running);
            QVERIFY(started.tryAcquire(1, 5000));
            // The thread is held by the running command, so none of these can start before the
            // manager is destroyed at the end of the block.
            for (const auto &command : queued)
                manager.postCommand(command);
        }
        QVERIFY(running->isFinished());
        // The interruption request only ends the loop in the work. The command itself completes
        // normally and reports success, unlike the queued ones.
        QCOMPARE(running->status(), ZOR_Status(0));
        for (const auto &command : queued) {
            // A timeout of 0 demands that the command is finished already. Whoever waits for a
            // queued command is thus not left hanging when its manager goes away.
            QVERIFY(command->waitForFinished(0));
            // No run and status 1 belong together: the command is reported as failed, with a
            // message, and its work is never started.
            QCOMPARE(command->runs(), 0);
            QCOMPARE(command->status(), ZOR_Status(1));
            QCOMPARE(command->getLastErrorMessage(),
                     QStringLiteral("The engine thread was stopped before the command ran"));
        }
    }

    void managersAreFoundByName()
    {
        QZORCommandManagerRegistry *registry = QZORCommandManagerRegistry::instance();
        QCOMPARE(registry, QZORCommandManagerRegistry::instance());
        // As a child of the application object the registry is deleted together with it, so nobody
        // else has to delete it.
        QCOMPARE(registry->parent(), QCoreApplication::instance());
        // A QPointer turns null when its object is deleted, which lets the test see at the end
        // whether the registry destroyed either manager.
        QPointer<QZORSingleWorkerThreadCommandManager> first = new QZORSingleWorkerThreadCommandManager;
        QPointer<QZORSingleWorkerThreadCommandManager> second = new QZORSingleWorkerThreadCommandManager;

        QVERIFY(!registry->getCommandManager("engine"));
        registry->registerCommandManager("engine", first);
        QCOMPARE(registry->getCommandManager("engine"), first.data());
        registry->registerCommandManager("engine", second); // replaces
        QCOMPARE(registry->getCommandManager("engine"), second.data());

        // Removal hands back the manager that was registered. With the name gone, a further
        // removal returns null instead of failing.
        QCOMPARE(registry->unregisterCommandManager("engine"), second.data());
        QVERIFY(!registry->getCommandManager("engine"));
        QVERIFY(!registry->unregisterCommandManager("engine"));
        QVERIFY(first && second); // the registry never deletes a manager
        // Ownership stays with whoever created the managers, both for the one that was replaced
        // and for the one that was unregistered.
        delete first;
        delete second;
    }

    void abortCommandsEndsTheRunningAndQueuedWork()
    {
        QSemaphore started, release;
        // Created on the heap because the test deletes it at a chosen moment, while the pointer to
        // its thread is still being watched.
        auto *manager = new QZORSingleWorkerThreadCommandManager;
        auto running = gate(started, release);
        auto queued = QSharedPointer<TestCommand>::create();
        manager->postCommand(running);
        QVERIFY(started.tryAcquire(1, 5000));
        manager->postCommand(queued);

        manager->abortCommands();
        QVERIFY(manager->isTerminated());
        // Both flags are set by the time abortCommands() returns, although the gate is still
        // blocked in its work.
        QVERIFY(running->isAborted());
        QVERIFY(queued->isAborted());
        // The gate does not look at the abort flag, so it must be let go before the thread can
        // reach the queued command.
        release.release();
        QVERIFY(queued->waitForFinished(5000));
        // An aborted command is still taken from the queue and finished, but with status 1 and
        // without running its work.
        QCOMPARE(queued->runs(), 0);
        QCOMPARE(queued->status(), ZOR_Status(1));

        // The thread still serves commands posted afterwards.
        auto later = QSharedPointer<TestCommand>::create(TestCommand::Succeed, 4);
        manager->postCommand(later);
        QVERIFY(later->waitForFinished(5000));
        QCOMPARE(later->status(), ZOR_Status(0));

        // A terminated manager does not wait for its thread; the thread ends on its own.
        QPointer<QThread> thread;
        auto probe = QSharedPointer<TestCommand>::create();
        // Stored from inside the work because only there is the current thread the engine thread.
        // It is read after the probe has finished, so the two accesses do not overlap.
        probe->setWork([&thread] { thread = QThread::currentThread(); });
        manager->postCommand(probe);
        QVERIFY(probe->waitForFinished(5000));
        delete manager;
        // The thread object may outlive the delete above, so this polls with events running until
        // the QPointer turns null.
        QTRY_VERIFY(thread.isNull());
    }
};

// Supplies a main() with an application object, which the registry test compares with its parent
// and the queued deliveries depend on. The .moc include is needed because the Q_OBJECT class is
// defined in a source file.
QTEST_MAIN(tst_QZORCommandWorker)
#include "tst_qzorcommandworker.moc"
