// End to end through the dispatcher: commands run on the engine thread and in real worker
// programs (the program's own code with a test command registered), the pool grows and
// shrinks, processes are reserved, killed, missing or misbehaving.
#include "logcollector.h"
#include "pooltestcommand.h"

#include "commands/qzorcommanddispatcher.h"
#include "commands/qzorcommandtyperegistry.h"
#include "commands/readers/qzorreadercommand.h"

#include <qzorcore/qzorsession.h>
#include <qzorlog/qzorlogmanager.h>

#include <QDir>
#include <QElapsedTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <limits>
#include <thread>

#include <signal.h>
#include <sys/types.h>
#include <time.h>

namespace {

// Upper bound in milliseconds for one wait. The waits return as soon as their condition holds, so
// a generous value costs time only when a test fails.
constexpr int kTimeout = 20000;
// The response time-out, in milliseconds, given to programs that never connect. Tests then wait
// three times as long to see that the report is not repeated.
constexpr int kNotRespondingMs = 100;

// Builds a command whose expected result is value * 3 + 1, and whose expected status is a failure
// for a negative value. The caller keeps its shared pointer to read the outputs after the finish.
QSharedPointer<PoolTestCommand> makeCommand(int value, int sleepMs = 0)
{
    QSharedPointer<PoolTestCommand> command(new PoolTestCommand);
    command->value = value;
    command->sleepMs = sleepMs;
    return command;
}

// Chooses what later started processes run. The environment belongs to the whole test program, so
// the choice holds until the next call; without a peer mode the variable is removed, or a mode set
// by an earlier test would reach later peers.
void useProgram(const char *program, const char *peerMode = nullptr)
{
    qputenv("QZOR_WORKER_PROGRAM", program);
    if (peerMode)
        qputenv("QZOR_TEST_PEER_MODE", peerMode);
    else
        qunsetenv("QZOR_TEST_PEER_MODE");
}

// A file whose appearance ends the sleep of the commands that name it; opened at the latest
// when the test function ends, so that a failing test leaves no program busy.
struct Gate
{
    // A fresh random name keeps gates apart and makes sure that the file does not exist yet.
    explicit Gate(const QTemporaryDir &dir) : path(dir.filePath(QUuid::createUuid().toString(QUuid::Id128))) {}
    ~Gate() { open(); }
    // Creating the file is the whole signal; its content stays empty. The temporary QFile closes
    // at the end of the statement. Opening twice does no harm, which matters because the
    // destructor opens the gate again after a test has done so.
    void open() { QFile(path).open(QIODevice::WriteOnly); }
    const QString path;
};

} // namespace

// The test functions share one dispatcher and run in the order of their declaration. That order
// counts: the first one expects an empty pool, and the last one takes the dispatcher away. A test
// that changes the pool limits, the log level or log watching therefore sets them back for those
// that follow.
class tst_QZORWorkerPool : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void firstPoolCommandStartsTheMinimum();
    void roundTripMatchesEngineThread_data();
    void roundTripMatchesEngineThread();
    void poolGrowsToMaximumAndShrinksWhenIdle();
    void abortInFlight();
    void reservedProcessRunsItsQueue();
    void releasedProcessFinishesLaterCommands();
    void killedWorkerFailsItsCommandAndPoolRecovers();
    void missingProgramIsReported();
    void reservedProcessNotResponding_data();
    void reservedProcessNotResponding();
    void poolProcessNotRespondingIsOnlyLogged();
    void workerOutputIsLoggedBeforeFinished_data();
    void workerOutputIsLoggedBeforeFinished();
    void outputIsDroppedWhileWatchingIsOff();
    void reservedProcessOutputUnderItsLogContext();
    void misbehavingPeer_data();
    void misbehavingPeer();
    void bytesAvailableLine_data();
    void bytesAvailableLine();
    void socketIsTheChildsAlone_data();
    void socketIsTheChildsAlone();
    void socketGoesWhereItsPathFits_data();
    void socketGoesWhereItsPathFits();
    void programRefusesAPidThatIsNotItsParent_data();
    void programRefusesAPidThatIsNotItsParent();
    void truncatedFinalStateFailsTheCommand_data();
    void truncatedFinalStateFailsTheCommand();
    void globalStateChangeRetiresProcesses();
    void postFunctionRunsOnEngineThread();
    void postingFromOtherThreads();
    void realWorkerProgramRunsLibraryCommands();
    void programExitsWhenItsSocketCloses();
    void programExitsWhenItsParentDies();
    void heldWorkerThreadLeavesThePosterIdle();
    void commandsReachAProgramInPostingOrder();
    void commandsWaitingInAProgramRunInOrder();
    void largeCommandsWaitWhileTheProgramDoesNotRead();
    void dispatcherOutlivingTheApplicationFinishesItsCommands();
    // Last: it destroys the dispatcher.
    void destroyingDispatcherFinishesEverything();

private:
    // Records, on this thread, each command's finish and how many log lines had arrived by then.
    void watch(const QSharedPointer<QZORCommand> &command);
    // True once the finished signal has been delivered to this thread, which can be later than the
    // moment the command itself counts as finished.
    bool waitFinished(const QSharedPointer<QZORCommand> &command, int ms = kTimeout);
    // The pid a running command reports from its partial state, 0 when none came in time.
    qint64 waitRunning(const QSharedPointer<PoolTestCommand> &command);
    // Records the pid from a partial state and counts the final results; call it before posting,
    // as with watch.
    void watchRunning(const QSharedPointer<PoolTestCommand> &command);
    // Posts a watched command that runs until the gate opens and reports its pid once running.
    QSharedPointer<PoolTestCommand> postHeldCommand(int value, const Gate &gate, const QUuid &target);
    // Starts programs that never connect, with a short response time-out; returns the file
    // their pids go to.
    QString useSilentStarter();
    // The pids the peer noted in pidFile, once there are `count` of them (fewer after the time-out).
    QList<qint64> waitStarted(const QString &pidFile, int count);
    // Counts the reports for any process id logged since init last cleared the collector.
    int notRespondingLines() const;

    // Holds gate files, pid files and socket folders, and removes them with the test object.
    QTemporaryDir scratchDir_;

    // Pid by command id, filled from partial states. It is cleared before each test because one
    // test waits for its size to reach eight.
    QHash<QUuid, qint64> running_;
    // How many times each command announced a final result, so that a doubled delivery can be
    // noticed.
    QHash<QUuid, int> results_;

    QZORCommandDispatcher *dispatcher_ = nullptr;
    LogCollector collector_;
    // Status by command id. It is not cleared between tests, so look commands up by id and do not
    // rely on its size.
    QHash<QUuid, ZOR_Status> finished_;
    // The log as it stood when each finish was delivered. Comparing against this copy, not the
    // current log, is what proves that output came before the finish.
    QHash<QUuid, QStringList> logAtFinish_;
};

void tst_QZORWorkerPool::initTestCase()
{
    // Set before the dispatcher exists, so that no process can be started with another program.
    useProgram(POOL_WORKER);
    // The worker program has an engine session; so must this side for identical results.
    QVERIFY(QZORGetSession());
    // The tests read the dispatcher's messages and the worker output from this context, and some
    // raise its level to DEBUG for a while.
    QZORLogManager::instance()->registerLogWidget(&collector_, QStringLiteral("zorobj"));
    dispatcher_ = QZORCommandDispatcher::instance();
    QVERIFY(dispatcher_);
    QCOMPARE(QZORCommandDispatcher::instance(), dispatcher_);
    // Several tests are written for these limits: two processes started at once and at most eight.
    QCOMPARE(dispatcher_->minProcessPoolSize(), 2);
    QCOMPARE(dispatcher_->maxProcessPoolSize(), 8);
}

void tst_QZORWorkerPool::cleanupTestCase()
{
    QZORLogManager::instance()->unregisterLogWidget(&collector_);
}

// Runs before each test function and each data row. A failed check returns from a test at once, so
// a test's own clean-up may be skipped; resetting the environment here keeps its silent or
// misbehaving program from reaching the next test.
void tst_QZORWorkerPool::init()
{
    useProgram(POOL_WORKER);
    qunsetenv("QZOR_WORKER_RESPONSE_TIMEOUT_MS");
    qunsetenv("QZOR_TEST_PEER_PIDFILE");
    collector_.clear();
    running_.clear();
}

void tst_QZORWorkerPool::watch(const QSharedPointer<QZORCommand> &command)
{
    // With this object as context the lambda runs on the test's thread even when another thread
    // emits the signal, so the hashes need no lock. Connect before posting, or a quick command may
    // finish unseen.
    connect(command.data(), &QZORCommand::finished, this, [this](ZOR_Status status, QUuid id) {
        finished_.insert(id, status);
        logAtFinish_.insert(id, collector_.lines());
    });
}

bool tst_QZORWorkerPool::waitFinished(const QSharedPointer<QZORCommand> &command, int ms)
{
    // The wait processes events while it polls; without that the queued finished signal would
    // never be delivered here.
    return QTest::qWaitFor([&] { return finished_.contains(command->id()); }, ms);
}

void tst_QZORWorkerPool::watchRunning(const QSharedPointer<PoolTestCommand> &command)
{
    // notify runs where the state is loaded; hear of it here, queued.
    const QUuid id = command->id();
    // The signal carries only a pid, so the command's id is captured along with it.
    connect(command.data(), &PoolTestCommand::running, this, [this, id](qint64 pid) { running_.insert(id, pid); });
    // A missing entry starts at zero, so the first result makes it one.
    connect(command.data(), &PoolTestCommand::resultReady, this, [this, id] { results_[id] += 1; });
}

QSharedPointer<PoolTestCommand> tst_QZORWorkerPool::postHeldCommand(int value, const Gate &gate, const QUuid &target)
{
    // The sleep of 80 seconds is four times the usual wait, so within a test it is the gate that
    // ends the command, not the clock.
    auto command = makeCommand(value, 4 * kTimeout);
    command->gateFile = gate.path;
    command->publishPid = true;
    // Both connections are made before the post, since the command may start right away.
    watch(command);
    watchRunning(command);
    dispatcher_->postCommand(command, target);
    return command;
}

qint64 tst_QZORWorkerPool::waitRunning(const QSharedPointer<PoolTestCommand> &command)
{
    // Zero when it never started; the caller checks.
    (void)QTest::qWaitFor([&] { return running_.contains(command->id()); }, kTimeout);
    return running_.value(command->id());
}

QString tst_QZORWorkerPool::useSilentStarter()
{
    // Each call gets its own file, so pids noted for an earlier test are not counted again.
    const QString pidFile = scratchDir_.filePath(QUuid::createUuid().toString(QUuid::Id128));
    qputenv("QZOR_TEST_PEER_PIDFILE", QFile::encodeName(pidFile));
    // Shortened so that a program which never connects is reported after 100 ms; init removes the
    // setting before the next test.
    qputenv("QZOR_WORKER_RESPONSE_TIMEOUT_MS", QByteArray::number(kNotRespondingMs));
    useProgram(POOL_PEER, "sleeper");
    return pidFile;
}

QList<qint64> tst_QZORWorkerPool::waitStarted(const QString &pidFile, int count)
{
    QList<qint64> pids;
    // The callers compare how many came.
    static_cast<void>(QTest::qWaitFor(
        [&] {
            // Every poll reads the whole file anew, so the pids of the previous poll must go first
            // or they would be counted twice.
            pids.clear();
            QFile file(pidFile);
            if (file.open(QIODevice::ReadOnly | QIODevice::Text)) {
                for (const QByteArray &line : file.readAll().split('\n')) {
                    // Each pid ends with a newline, so splitting "12\n34\n" leaves an empty last
                    // piece, which is skipped.
                    if (!line.isEmpty())
                        pids << line.toLongLong();
                }
            }
            return pids.size() >= count;
        },
        kTimeout));
    return pids;
}

int tst_QZORWorkerPool::notRespondingLines() const
{
    // Anchored at both ends and tied to level 4, with any process id between the quotes; a longer
    // message that merely contains the words does not count.
    const QRegularExpression line(
        QStringLiteral("^4\\|QZORCommandDispatcher: Process '\\{[-0-9a-f]+\\}' is not responding$"));
    return collector_.lines().filter(line).size();
}

void tst_QZORWorkerPool::firstPoolCommandStartsTheMinimum()
{
    // Nothing has been posted to the pool so far, and creating the dispatcher alone starts no
    // process.
    QCOMPARE(dispatcher_->processPoolSize(), 0);
    // The enqueueing line has level 3, below what is logged otherwise. The level goes back right
    // after the post, so the line has to be written by then.
    QZORLogManager::instance()->setLogLevel(QZORLogLevel::DEBUG, QStringLiteral("zorobj"));
    auto first = makeCommand(1);
    watch(first);
    dispatcher_->postCommand(first, QZORCommandDispatcher::processPoolId);
    QZORLogManager::instance()->setLogLevel(QZORLogLevel::INFORM, QStringLiteral("zorobj"));
    // One command starts two processes, because the minimum is two.
    QCOMPARE(dispatcher_->processPoolSize(), 2);
    QVERIFY(collector_.lines().contains(
        QStringLiteral("3|QZORCommandDispatcher: Enqueueing command '%1'").arg(first->id().toString())));
    QVERIFY(waitFinished(first));
    QCOMPARE(finished_.value(first->id()), ZOR_SUCCESS);

    // A lower maximum takes effect on growth only.
    dispatcher_->setMaxProcessPoolSize(1);
    QCOMPARE(dispatcher_->processPoolSize(), 2);
    // Restored for the later tests, which expect the pool to grow to eight.
    dispatcher_->setMaxProcessPoolSize(8);
}

void tst_QZORWorkerPool::roundTripMatchesEngineThread_data()
{
    // Only the status is listed. Result and text are compared between the two runs, for example 16
    // and "v5:xxxxx" for value 5, or 370369 and "v123456:xxxx" for 123456.
    QTest::addColumn<int>("value");
    QTest::addColumn<ZOR_Status>("status");
    QTest::newRow("zero") << 0 << ZOR_SUCCESS;
    QTest::newRow("small") << 5 << ZOR_SUCCESS;
    QTest::newRow("large") << 123456 << ZOR_SUCCESS;
    QTest::newRow("failing") << -4 << ZOR_FAILURE;
}

void tst_QZORWorkerPool::roundTripMatchesEngineThread()
{
    QFETCH(int, value);
    QFETCH(ZOR_Status, status);

    auto onThread = makeCommand(value);
    auto inProcess = makeCommand(value);
    watch(onThread);
    watch(inProcess);
    watchRunning(inProcess);
    // A null target id means the engine thread of this program; the pool id means some worker
    // program.
    dispatcher_->postCommand(onThread, QUuid());
    dispatcher_->postCommand(inProcess, QZORCommandDispatcher::processPoolId);
    QVERIFY(waitFinished(onThread));
    QVERIFY(waitFinished(inProcess));

    QCOMPARE(finished_.value(inProcess->id()), status);
    QCOMPARE(inProcess->status(), onThread->status());
    QCOMPARE(inProcess->result, onThread->result);
    QCOMPARE(inProcess->text, onThread->text);
    QCOMPARE(inProcess->getLastErrorMessage(), onThread->getLastErrorMessage());
    // The engine thread lives in this program, so its command reports this pid, while the other
    // one has to report a different pid that is not zero.
    QCOMPARE(onThread->pid, QCoreApplication::applicationPid());
    QVERIFY(inProcess->pid != 0);
    QVERIFY(inProcess->pid != QCoreApplication::applicationPid());
    // The state came back through notify.
    QCOMPARE(results_.value(inProcess->id()), 1);
}

void tst_QZORWorkerPool::poolGrowsToMaximumAndShrinksWhenIdle()
{
    // The commands hold their processes until the gate opens, so the pool must reach eight
    // processes, each with one command, while the rest wait.
    Gate gate(scratchDir_);
    QList<QSharedPointer<PoolTestCommand>> commands;
    // Twelve commands for at most eight processes, so four of them have to wait.
    for (int i = 0; i < 12; ++i) {
        commands << makeCommand(i, 4 * kTimeout);
        commands.last()->gateFile = gate.path;
        commands.last()->publishPid = true;
        watch(commands.last());
        watchRunning(commands.last());
        dispatcher_->postCommand(commands.last(), QZORCommandDispatcher::processPoolId);
    }
    int largest = 0;
    // The largest size is noted at each poll, so that growth beyond eight is caught even if the
    // pool has shrunk again by the end. Eight programs have to start, hence the longer wait.
    QVERIFY(QTest::qWaitFor(
        [&] {
            largest = qMax(largest, dispatcher_->processPoolSize());
            return running_.size() >= 8;
        },
        4 * kTimeout));
    // With eight busy, the waiting commands start no ninth process.
    QTest::qWait(100);
    largest = qMax(largest, dispatcher_->processPoolSize());
    QCOMPARE(largest, 8);
    // Eight commands run while the other four have not begun, so no process has taken a second
    // command.
    QCOMPARE(running_.size(), 8);

    gate.open();
    for (const auto &c : commands)
        QVERIFY(waitFinished(c, 4 * kTimeout));
    QSet<qint64> pids;
    for (const auto &c : commands) {
        // The default is a failure, so a missing entry cannot pass as a success.
        QCOMPARE(finished_.value(c->id(), ZOR_FAILURE), ZOR_SUCCESS);
        pids << c->pid;
    }
    // Twelve commands with eight different pids: the four that waited ran in processes that were
    // already there.
    QCOMPARE(pids.size(), 8);
    // Each process that falls idle beyond the minimum goes again.
    QTRY_COMPARE_WITH_TIMEOUT(dispatcher_->processPoolSize(), 2, kTimeout);
}

void tst_QZORWorkerPool::abortInFlight()
{
    auto command = makeCommand(1, 60000);
    command->publishPid = true;
    watch(command);
    watchRunning(command);
    dispatcher_->postCommand(command, QZORCommandDispatcher::processPoolId);
    // Waits for the partial state, so that the abort meets a command already running in the other
    // program and not one still in a queue.
    QVERIFY(waitRunning(command) > 0);
    QElapsedTimer timer;
    timer.start();
    command->abort();
    QVERIFY(waitFinished(command));
    // The command would sleep for 60 seconds; ending within 15 shows that the abort reached it and
    // cut the sleep short.
    QVERIFY(timer.elapsed() < 15000);
    QCOMPARE(finished_.value(command->id()), ZOR_FAILURE);
    QVERIFY(command->isAborted());
    // The process is fine afterwards.
    auto next = makeCommand(2);
    watch(next);
    dispatcher_->postCommand(next, QZORCommandDispatcher::processPoolId);
    QVERIFY(waitFinished(next));
    // Value 2 gives 2 * 3 + 1 = 7.
    QCOMPARE(next->result, 7);
}

void tst_QZORWorkerPool::reservedProcessRunsItsQueue()
{
    const int poolSize = dispatcher_->processPoolSize();
    const QUuid id = dispatcher_->reserveProcess();
    QVERIFY(!id.isNull());
    // A reserved process is counted apart from the pool and does not use up one of its places.
    QCOMPARE(dispatcher_->processPoolSize(), poolSize);
    // Posted before the program has connected: queued, then all handed over at once.
    QList<QSharedPointer<PoolTestCommand>> commands;
    for (int i = 0; i < 3; ++i) {
        commands << makeCommand(10 + i, 100);
        watch(commands.last());
        dispatcher_->postCommand(commands.last(), id);
    }
    for (const auto &c : commands) {
        QVERIFY(waitFinished(c));
        QCOMPARE(finished_.value(c->id()), ZOR_SUCCESS);
        // The same pid throughout shows that a reserved process runs its whole queue itself.
        QCOMPARE(c->pid, commands.first()->pid);
    }
    dispatcher_->releaseProcess(id);
    QCOMPARE(dispatcher_->processPoolSize(), poolSize);
}

void tst_QZORWorkerPool::releasedProcessFinishesLaterCommands()
{
    const QUuid id = dispatcher_->reserveProcess();
    // Released before anything is posted, so the id no longer leads to a process when the command
    // arrives.
    dispatcher_->releaseProcess(id);
    auto late = makeCommand(3);
    watch(late);
    dispatcher_->postCommand(late, id);
    QVERIFY(waitFinished(late, 5000));
    // A command for a released process must still finish, or its poster would wait forever. It
    // ends as a failure with a message, and pid 0 shows that it was not run anywhere.
    QCOMPARE(finished_.value(late->id()), ZOR_FAILURE);
    QVERIFY(!late->getLastErrorMessage().isEmpty());
    QCOMPARE(late->pid, qint64(0));
}

void tst_QZORWorkerPool::killedWorkerFailsItsCommandAndPoolRecovers()
{
    auto victim = makeCommand(1, 60000);
    victim->publishPid = true;
    watch(victim);
    watchRunning(victim);
    dispatcher_->postCommand(victim, QZORCommandDispatcher::processPoolId);
    const qint64 pid = waitRunning(victim);
    // Checked before the signal is sent: kill with pid 0 would hit this test's whole process
    // group, and with the own pid it would end the test itself.
    QVERIFY(pid > 0 && pid != QCoreApplication::applicationPid());
    QCOMPARE(::kill(pid_t(pid), SIGKILL), 0);
    QVERIFY(waitFinished(victim));
    QCOMPARE(finished_.value(victim->id()), ZOR_FAILURE);
    QVERIFY(victim->getLastErrorMessage().contains(QStringLiteral("zorobjectsworker")));
    // The lost process is replaced, which brings the pool back to its minimum of two.
    QTRY_VERIFY_WITH_TIMEOUT(dispatcher_->processPoolSize() >= 2, kTimeout);

    auto after = makeCommand(4);
    watch(after);
    dispatcher_->postCommand(after, QZORCommandDispatcher::processPoolId);
    QVERIFY(waitFinished(after));
    QCOMPARE(after->result, 13);
    // The answer 13 for value 4 has to come from another process than the killed one.
    QVERIFY(after->pid != pid);
}

void tst_QZORWorkerPool::missingProgramIsReported()
{
    const QByteArray missing = QByteArray(QZOR_BINARY_DIR) + "/no-such-folder/zorobjectsworker";
    useProgram(missing.constData());
    // The spy is in place before the reservation, so that a failure reported early is not missed.
    QSignalSpy failed(dispatcher_, &QZORCommandDispatcher::processFailedToStart);
    const QUuid id = dispatcher_->reserveProcess();
    auto queued = makeCommand(5);
    watch(queued);
    dispatcher_->postCommand(queued, id);
    QTRY_VERIFY_WITH_TIMEOUT(failed.count() > 0, kTimeout);
    // The signal names the process that could not start, so that a client with several
    // reservations can tell them apart.
    QCOMPARE(failed.first().first().value<QUuid>(), id);
    QVERIFY(collector_.lines().contains(
        QStringLiteral("7|Failed to launch the zorobjectsworker program: %1").arg(QString::fromLocal8Bit(missing))));
    // The command was queued for a process that never came up; it is finished as a failure and not
    // kept.
    QVERIFY(waitFinished(queued));
    QCOMPARE(finished_.value(queued->id()), ZOR_FAILURE);

    // The pool, emptied first, cannot start either: its queue is not left waiting.
    dispatcher_->notifyGlobalStateChanged();
    QTRY_COMPARE_WITH_TIMEOUT(dispatcher_->processPoolSize(), 0, kTimeout);
    auto pooled = makeCommand(6);
    watch(pooled);
    dispatcher_->postCommand(pooled, QZORCommandDispatcher::processPoolId);
    QVERIFY(waitFinished(pooled));
    QCOMPARE(finished_.value(pooled->id()), ZOR_FAILURE);
    // The failed start leaves no entries behind in the pool, so the next command makes it try
    // again.
    QCOMPARE(dispatcher_->processPoolSize(), 0);

    // With the program back, the pool serves again.
    useProgram(POOL_WORKER);
    auto again = makeCommand(7);
    watch(again);
    dispatcher_->postCommand(again, QZORCommandDispatcher::processPoolId);
    QVERIFY(waitFinished(again));
    QCOMPARE(finished_.value(again->id()), ZOR_SUCCESS);
}

void tst_QZORWorkerPool::reservedProcessNotResponding_data()
{
    QTest::addColumn<bool>("killProgram");
    // In this row the silent program is still alive when it is released; in the other it has died
    // before it ever connected.
    QTest::newRow("released") << false;
    QTest::newRow("program killed") << true;
}

void tst_QZORWorkerPool::reservedProcessNotResponding()
{
    QFETCH(bool, killProgram);
    const QString pidFile = useSilentStarter();
    QSignalSpy notResponding(dispatcher_, &QZORCommandDispatcher::processNotResponding);
    QSignalSpy failed(dispatcher_, &QZORCommandDispatcher::processFailedToStart);
    QSignalSpy disappeared(dispatcher_, &QZORCommandDispatcher::processDisappeared);
    const int poolSize = dispatcher_->processPoolSize();
    const QUuid id = dispatcher_->reserveProcess();
    // The pid in the file proves that the program did start, so what follows is about a running
    // program that stays silent and not about a failed launch.
    const QList<qint64> pids = waitStarted(pidFile, 1);
    QCOMPARE(pids.size(), 1);
    QTRY_VERIFY_WITH_TIMEOUT(notResponding.count() > 0, kTimeout);
    QCOMPARE(notResponding.first().first().value<QUuid>(), id);
    QVERIFY(collector_.lines().contains(
        QStringLiteral("4|QZORCommandDispatcher: Process '%1' is not responding").arg(id.toString())));

    // The manager stays: a command posted now waits for the process, and the report is not
    // repeated.
    auto waiting = makeCommand(1);
    watch(waiting);
    dispatcher_->postCommand(waiting, id);
    // Three further time-outs pass, enough for a repeated report to show up.
    QTest::qWait(3 * kNotRespondingMs);
    QVERIFY(!finished_.contains(waiting->id()));
    QCOMPARE(notResponding.count(), 1);
    QCOMPARE(notRespondingLines(), 1);
    QCOMPARE(dispatcher_->processPoolSize(), poolSize);

    if (killProgram) {
        // The program dies before it has connected, which counts as a failed start;
        // processDisappeared stays silent, as checked at the end.
        QCOMPARE(::kill(pid_t(pids.first()), SIGKILL), 0);
        QTRY_VERIFY_WITH_TIMEOUT(failed.count() > 0, kTimeout);
        QCOMPARE(failed.first().first().value<QUuid>(), id);
    }
    dispatcher_->releaseProcess(id);
    QVERIFY(waitFinished(waiting));
    QCOMPARE(finished_.value(waiting->id()), ZOR_FAILURE);
    QVERIFY(!waiting->getLastErrorMessage().isEmpty());
    // The command was still queued when the process was released, so no program ever ran it.
    QCOMPARE(waiting->pid, qint64(0));
    // Releasing ends the program.
    QTRY_VERIFY_WITH_TIMEOUT(::kill(pid_t(pids.first()), 0) != 0, kTimeout);
    QCOMPARE(notResponding.count(), 1);
    // The release itself reports neither a failed start nor a disappearance, so the only failure
    // comes from the kill.
    QCOMPARE(failed.count(), killProgram ? 1 : 0);
    QCOMPARE(disappeared.count(), 0);
    QCOMPARE(dispatcher_->processPoolSize(), poolSize);
}

void tst_QZORWorkerPool::poolProcessNotRespondingIsOnlyLogged()
{
    // Retire the pool's processes so that the next pool command starts silent ones.
    dispatcher_->notifyGlobalStateChanged();
    QTRY_COMPARE_WITH_TIMEOUT(dispatcher_->processPoolSize(), 0, kTimeout);
    const QString pidFile = useSilentStarter();
    QSignalSpy notResponding(dispatcher_, &QZORCommandDispatcher::processNotResponding);
    QSignalSpy failed(dispatcher_, &QZORCommandDispatcher::processFailedToStart);
    QSignalSpy disappeared(dispatcher_, &QZORCommandDispatcher::processDisappeared);
    auto queued = makeCommand(2);
    // Watched before the post, because the command fails as soon as both silent programs are gone.
    watch(queued);
    dispatcher_->postCommand(queued, QZORCommandDispatcher::processPoolId);
    QCOMPARE(dispatcher_->processPoolSize(), 2);
    const QList<qint64> pids = waitStarted(pidFile, 2);
    QCOMPARE(pids.size(), 2);
    // The pool starts its minimum of two programs and each is reported once, so two lines are
    // expected even though there is one command.
    QTRY_COMPARE_WITH_TIMEOUT(notRespondingLines(), 2, kTimeout);
    QTest::qWait(3 * kNotRespondingMs);
    QCOMPARE(notRespondingLines(), 2);
    QVERIFY(!finished_.contains(queued->id()));
    // Being reported does not remove a process: both still count while their programs live.
    QCOMPARE(dispatcher_->processPoolSize(), 2);

    // Once the programs end, the command waiting for the pool is not left hanging.
    for (qint64 pid : pids)
        QCOMPARE(::kill(pid_t(pid), SIGKILL), 0);
    QVERIFY(waitFinished(queued));
    QCOMPARE(finished_.value(queued->id()), ZOR_FAILURE);
    QTRY_COMPARE_WITH_TIMEOUT(dispatcher_->processPoolSize(), 0, kTimeout);
    // Nobody reserved these processes, so no signal speaks of them, neither for the missing
    // response nor for their end.
    QCOMPARE(notResponding.count(), 0);
    QCOMPARE(failed.count(), 0);
    QCOMPARE(disappeared.count(), 0);
}

void tst_QZORWorkerPool::workerOutputIsLoggedBeforeFinished_data()
{
    QTest::addColumn<int>("level");
    // The level travels with the output, so it is checked from plain information at 4 up to
    // statistics at 9.
    QTest::newRow("information") << 4;
    QTest::newRow("bold warning") << 5;
    QTest::newRow("warning") << 6;
    QTest::newRow("error") << 7;
    QTest::newRow("fatal") << 8;
    QTest::newRow("statistics") << 9;
}

void tst_QZORWorkerPool::workerOutputIsLoggedBeforeFinished()
{
    QFETCH(int, level);
    auto command = makeCommand(8);
    // The line break is deliberate: each line of one message has to appear as an entry of its own,
    // with the same level and the same worker prefix.
    command->logText = QStringLiteral("line at level %1\nand its second line").arg(level);
    command->logLevel = level;
    watch(command);
    dispatcher_->postCommand(command, QZORCommandDispatcher::processPoolId);
    QVERIFY(waitFinished(command));
    QCOMPARE(finished_.value(command->id()), ZOR_SUCCESS);
    const QString prefix = QStringLiteral("Worker %1 > ").arg(command->pid);
    // Uses the log as copied at the finish, since a line that arrived later would be too late for
    // a client reading the log in its finished handler.
    const QStringList seen = logAtFinish_.value(command->id());
    QVERIFY2(seen.contains(QStringLiteral("%1|%2line at level %1").arg(level).arg(prefix)), qPrintable(seen.join('|')));
    QVERIFY2(seen.contains(QStringLiteral("%1|%2and its second line").arg(level).arg(prefix)),
             qPrintable(seen.join('|')));
}

void tst_QZORWorkerPool::outputIsDroppedWhileWatchingIsOff()
{
    // Switching off watching stops the logging, but the output still has to be read away, or a
    // program with much to say would block.
    dispatcher_->setLogWatchingEnabled(false);
    QList<QSharedPointer<PoolTestCommand>> commands;
    // More output than a pipe holds: the program must not block on it.
    for (int i = 0; i < 4; ++i) {
        commands << makeCommand(i);
        // Four commands write 160000 characters in all, while a pipe usually holds 64 KiB.
        commands.last()->logText = QString(40000, QLatin1Char('w'));
        watch(commands.last());
        dispatcher_->postCommand(commands.last(), QZORCommandDispatcher::processPoolId);
    }
    for (const auto &c : commands) {
        QVERIFY(waitFinished(c));
        QCOMPARE(finished_.value(c->id()), ZOR_SUCCESS);
    }
    // Gives late output time to arrive, so that the check below does not pass merely because it
    // looked too early.
    QTest::qWait(300);
    const QStringList lines = collector_.lines();
    // The " > " belongs to the prefix put before worker output, so not one such line may be in the
    // log.
    for (const QString &line : lines)
        QVERIFY2(!line.contains(QStringLiteral(" > ")), qPrintable(line.left(80)));

    dispatcher_->setLogWatchingEnabled(true);
    auto watched = makeCommand(5);
    watched->logText = QStringLiteral("seen again");
    watch(watched);
    dispatcher_->postCommand(watched, QZORCommandDispatcher::processPoolId);
    QVERIFY(waitFinished(watched));
    // Output written after watching is back on is logged before the finish again.
    QVERIFY(logAtFinish_.value(watched->id()).contains(QStringLiteral("4|Worker %1 > seen again").arg(watched->pid)));
}

void tst_QZORWorkerPool::reservedProcessOutputUnderItsLogContext()
{
    LogCollector own;
    QZORLogManager::instance()->registerLogWidget(&own, QStringLiteral("reserved job"));
    const QUuid id = dispatcher_->reserveProcess();
    // Set before the post, so that the command's output already finds the new context.
    dispatcher_->setLogContext(id, QStringLiteral("reserved job"));
    auto command = makeCommand(3);
    command->logText = QStringLiteral("labelled");
    watch(command);
    dispatcher_->postCommand(command, id);
    QVERIFY(waitFinished(command));
    // Polled, because this test is about where the line goes and not about whether it precedes the
    // finish.
    QTRY_VERIFY_WITH_TIMEOUT(own.lines().contains(QStringLiteral("4|Worker %1 > labelled").arg(command->pid)),
                             kTimeout);
    // The output moves to the other context; it is not written to both.
    QVERIFY(!collector_.lines().contains(QStringLiteral("4|Worker %1 > labelled").arg(command->pid)));
    dispatcher_->releaseProcess(id);
    QZORLogManager::instance()->unregisterLogWidget(&own);
}

void tst_QZORWorkerPool::misbehavingPeer_data()
{
    QTest::addColumn<QByteArray>("mode");
    QTest::addColumn<ZOR_Status>("status");
    // Whether the process can still be used afterwards. Bad content in a well-formed frame costs
    // at most its own command, but after a bad length the start of the next frame is unknown, so
    // the process is given up.
    QTest::addColumn<bool>("survives");
    QTest::newRow("split frames") << QByteArray("split") << ZOR_SUCCESS << true;
    QTest::newRow("two frames in one write") << QByteArray("twoinone") << ZOR_SUCCESS << true;
    QTest::newRow("frame for an unknown id") << QByteArray("unknownid") << ZOR_SUCCESS << true;
    QTest::newRow("garbage frames") << QByteArray("garbage") << ZOR_SUCCESS << true;
    QTest::newRow("state that does not load") << QByteArray("badstate") << ZOR_FAILURE << true;
    QTest::newRow("oversized length") << QByteArray("oversized") << ZOR_FAILURE << false;
    QTest::newRow("negative length") << QByteArray("negative") << ZOR_FAILURE << false;
    QTest::newRow("stranger connects first") << QByteArray("stranger") << ZOR_SUCCESS << true;
}

void tst_QZORWorkerPool::misbehavingPeer()
{
    QFETCH(QByteArray, mode);
    QFETCH(ZOR_Status, status);
    QFETCH(bool, survives);

    useProgram(POOL_PEER, mode.constData());
    QSignalSpy disappeared(dispatcher_, &QZORCommandDispatcher::processDisappeared);
    const QUuid id = dispatcher_->reserveProcess();
    // A second round goes to the same process to show that it still takes commands. A process that
    // does not survive gets one.
    for (int round = 0; round < (survives ? 2 : 1); ++round) {
        auto command = makeCommand(20 + round);
        watch(command);
        dispatcher_->postCommand(command, id);
        QVERIFY(waitFinished(command));
        QCOMPARE(finished_.value(command->id()), status);
        // The right answers are 61 in the first round and 64 in the second; a failed command has
        // to say why.
        if (status == ZOR_SUCCESS)
            QCOMPARE(command->result, (20 + round) * 3 + 1);
        else
            QVERIFY(!command->getLastErrorMessage().isEmpty());
    }
    if (survives) {
        QCOMPARE(disappeared.count(), 0);
        dispatcher_->releaseProcess(id);
    } else {
        // The loss is reported exactly once, and the reservation needs no release after it.
        QTRY_COMPARE_WITH_TIMEOUT(disappeared.count(), 1, kTimeout);
    }
    useProgram(POOL_WORKER);
    // A misbehaving reserved process must not harm the pool, which still has to serve a normal
    // command.
    auto pooled = makeCommand(9);
    watch(pooled);
    dispatcher_->postCommand(pooled, QZORCommandDispatcher::processPoolId);
    QVERIFY(waitFinished(pooled));
    QCOMPARE(finished_.value(pooled->id()), ZOR_SUCCESS);
}

void tst_QZORWorkerPool::bytesAvailableLine_data()
{
    QTest::addColumn<QByteArray>("mode");
    // The empty mode stands for the normal worker program; the other row uses the peer.
    QTest::newRow("the final state alone") << QByteArray();
    QTest::newRow("a partial and the final state in one write") << QByteArray("twoinone");
}

void tst_QZORWorkerPool::bytesAvailableLine()
{
    // Each frame's line counts what has arrived from its payload on: its own payload and
    // whatever came after it.
    QFETCH(QByteArray, mode);
    if (mode.isEmpty())
        useProgram(POOL_WORKER);
    else
        useProgram(POOL_PEER, mode.constData());
    const QUuid id = dispatcher_->reserveProcess();
    auto command = makeCommand(3);
    watch(command);
    // The byte counts are logged at level 3, so DEBUG is needed while the command runs. The
    // outcome is stored and checked only after the level is back, because a failed check would
    // return first.
    QZORLogManager::instance()->setLogLevel(QZORLogLevel::DEBUG, QStringLiteral("zorobj"));
    dispatcher_->postCommand(command, id);
    const bool finished = waitFinished(command);
    QZORLogManager::instance()->setLogLevel(QZORLogLevel::INFORM, QStringLiteral("zorobj"));
    QVERIFY(finished);
    dispatcher_->releaseProcess(id);

    QList<qint64> counts;
    const QString prefix = QStringLiteral("3|QZORSingleProcessWorker: Byte Available = ");
    for (const QString &line : logAtFinish_.value(command->id())) {
        if (line.startsWith(prefix))
            counts << line.mid(prefix.size()).toLongLong();
    }
    // The last payload is the command's id followed by its final state. The command has loaded
    // that state, so writing both again gives the expected size.
    QByteArray state;
    {
        QDataStream out(&state, QIODevice::WriteOnly);
        out << command->id();
        command->saveState(out);
    }
    QCOMPARE(counts.size(), mode.isEmpty() ? 1 : 2);
    QCOMPARE(counts.last(), qint64(state.size()));
    // The first count covers the partial payload, the 8 length bytes of the second frame and the
    // final payload. It therefore exceeds the last count plus 8 by the size of the partial
    // payload.
    if (counts.size() == 2)
        QVERIFY(counts.first() > counts.last() + 8);
}

void tst_QZORWorkerPool::socketIsTheChildsAlone_data()
{
    QTest::addColumn<QByteArray>("mode");
    QTest::addColumn<QString>("seen");
    // Only this user may reach the socket at all.
    QTest::newRow("file mode") << QByteArray("socketmode") << QStringLiteral("^socket 0700$");
    // Once the child is connected nobody else gets in.
    QTest::newRow("client after the child") << QByteArray("latecomer") << QStringLiteral("^late client exit [03]$");
}

void tst_QZORWorkerPool::socketIsTheChildsAlone()
{
    QFETCH(QByteArray, mode);
    QFETCH(QString, seen);
    useProgram(POOL_PEER, mode.constData());
    const QUuid id = dispatcher_->reserveProcess();
    auto command = makeCommand(4);
    watch(command);
    dispatcher_->postCommand(command, id);
    QVERIFY(waitFinished(command));
    dispatcher_->releaseProcess(id);
    QCOMPARE(finished_.value(command->id()), ZOR_SUCCESS);
    // The peer replaces only the text with its finding, so the result is still the computed 13.
    QCOMPARE(command->result, 13);
    QVERIFY2(QRegularExpression(seen).match(command->text).hasMatch(), qPrintable(command->text));
}

void tst_QZORWorkerPool::socketGoesWhereItsPathFits_data()
{
    QTest::addColumn<bool>("shortRuntimeFolder");
    // In this row the runtime folder is short enough to take the socket; in the other there is
    // nowhere left for it to go.
    QTest::newRow("temporary folder too deep") << true;
    QTest::newRow("temporary and runtime folders too deep") << false;
}

void tst_QZORWorkerPool::socketGoesWhereItsPathFits()
{
    QFETCH(bool, shortRuntimeFolder);
    // Deeper than a local socket's path may be.
    const QString deep = scratchDir_.filePath(QString(110, QLatin1Char('d')).replace(50, 1, QLatin1Char('/')));
    const QString shallow = scratchDir_.filePath(QStringLiteral("r"));
    // Both folders are open to their owner alone, and both have to exist before the environment
    // points to them.
    for (const QString &folder : {deep, shallow}) {
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }
    const QByteArray tmp = qgetenv("TMPDIR");
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    // The deep path has 110 characters below the scratch folder, in two parts of 50 and 59 with a
    // slash between; a Unix socket address on Linux has room for 108 bytes.
    qputenv("TMPDIR", QFile::encodeName(deep));
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(shortRuntimeFolder ? shallow : deep));
    QSignalSpy failed(dispatcher_, &QZORCommandDispatcher::processFailedToStart);
    const QUuid id = dispatcher_->reserveProcess();
    auto command = makeCommand(5);
    watch(command);
    dispatcher_->postCommand(command, id);
    // Only stored here: the folders are put back before the first check that could leave the
    // function.
    const bool finished = waitFinished(command);
    qputenv("TMPDIR", tmp);
    qputenv("XDG_RUNTIME_DIR", runtime);
    QVERIFY(finished);
    if (shortRuntimeFolder) {
        QCOMPARE(finished_.value(command->id()), ZOR_SUCCESS);
        QCOMPARE(failed.count(), 0);
        dispatcher_->releaseProcess(id);
        return;
    }
    QCOMPARE(finished_.value(command->id()), ZOR_FAILURE);
    QCOMPARE(failed.count(), 1);
    const QStringList why = collector_.linesContaining(QStringLiteral("too long for a local socket"));
    // One line is enough for one failed start, and it has to name the folder, so that a user knows
    // which path is too long.
    QCOMPARE(why.size(), 1);
    QVERIFY2(why.first().startsWith(QStringLiteral("7|QZORSingleProcessWorker: ")), qPrintable(why.first()));
    QVERIFY2(why.first().contains(deep), qPrintable(why.first()));
}

void tst_QZORWorkerPool::programRefusesAPidThatIsNotItsParent_data()
{
    QTest::addColumn<qint64>("pid");
    QTest::addColumn<QByteArray>("said");
    QTest::newRow("no such process") << qint64(std::numeric_limits<qint32>::max())
                                     << QByteArray("zorobjectsworker: the parent process 2147483647 does not exist\n");
    QTest::newRow("another process") << qint64(1)
                                     << QByteArray("zorobjectsworker: process 1 is not the parent of this program\n");
}

void tst_QZORWorkerPool::programRefusesAPidThatIsNotItsParent()
{
    QFETCH(qint64, pid);
    QFETCH(QByteArray, said);
    QLocalServer server;
    QVERIFY(server.listen(QUuid::createUuid().toString()));
    QProcess program;
    // Started directly and not through the dispatcher, so that a wrong parent pid can be passed
    // along with a server that really listens.
    program.start(QStringLiteral(REAL_WORKER),
                  {QStringLiteral("-s"), server.serverName(), QStringLiteral("-p"), QString::number(pid)});
    QVERIFY(program.waitForFinished(kTimeout));
    // The refusal is an orderly exit with a code other than zero, not a crash.
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QVERIFY(program.exitCode() != 0);
    // A build with the leak checker may add its report behind.
    QVERIFY(program.readAllStandardError().contains(said));
    // It never got as far as the server.
    QVERIFY(!server.hasPendingConnections());
}

void tst_QZORWorkerPool::truncatedFinalStateFailsTheCommand_data()
{
    QTest::addColumn<QString>("className");
    QTest::newRow("reader command") << QStringLiteral("QZORReaderCommand");
    QTest::newRow("macro") << QStringLiteral("QZORMacroCommand");
}

void tst_QZORWorkerPool::truncatedFinalStateFailsTheCommand()
{
    // The base fields of the state (finished, status 0) load, the rest does not: that must
    // not read as a success, nor leave the command unfinished or its process busy.
    QFETCH(QString, className);
    useProgram(POOL_PEER, "truncated");
    // The line saying that the process is available is logged at level 3, and it is the mark this
    // test waits for twice.
    QZORLogManager::instance()->setLogLevel(QZORLogLevel::DEBUG, QStringLiteral("zorobj"));
    const QUuid id = dispatcher_->reserveProcess();
    const QString available =
        QStringLiteral("3|QZORCommandDispatcher: Reserved process '%1' is available for commands").arg(id.toString());
    // The first such line means that the program has connected and is free, before anything is
    // posted to it.
    QTRY_COMPARE_WITH_TIMEOUT(collector_.lines().count(available), 1, kTimeout);
    QSharedPointer<QZORCommand> command(QZORCommandFactory::instance()->create(className));
    QVERIFY(command);
    // Without a reader to create the reader command runs, and succeeds, on its own.
    if (auto *reader = qobject_cast<QZORReaderCommand *>(command.data()))
        reader->setCreateReaderEnabled(ZOR_FALSE);
    watch(command);
    dispatcher_->postCommand(command, id);
    // Kept until the log level is back, since a failing check would leave it at DEBUG.
    const bool finished = waitFinished(command);
    QZORLogManager::instance()->setLogLevel(QZORLogLevel::INFORM, QStringLiteral("zorobj"));
    QVERIFY(finished);
    // The delivered status and the command's own status both have to be failures, although the
    // part that was read said otherwise.
    QCOMPARE(finished_.value(command->id()), ZOR_FAILURE);
    QCOMPARE(command->status(), ZOR_FAILURE);
    QCOMPARE(command->getLastErrorMessage(),
             QStringLiteral("The state of the command sent back by the zorobjectsworker process could not be read"));
    // The process no longer counts the command as in flight.
    QTRY_COMPARE_WITH_TIMEOUT(collector_.lines().count(available), 2, kTimeout);
    dispatcher_->releaseProcess(id);
}

void tst_QZORWorkerPool::globalStateChangeRetiresProcesses()
{
    // An earlier test may have left the pool empty, so a first command makes sure that there are
    // processes to retire.
    auto warmUp = makeCommand(1);
    watch(warmUp);
    dispatcher_->postCommand(warmUp, QZORCommandDispatcher::processPoolId);
    QVERIFY(waitFinished(warmUp));
    QTRY_VERIFY_WITH_TIMEOUT(dispatcher_->processPoolSize() >= 1, kTimeout);

    Gate gate(scratchDir_);
    auto busy = postHeldCommand(2, gate, QZORCommandDispatcher::processPoolId);
    // The command has to be running before the state changes, otherwise its process could be taken
    // for an idle one.
    QVERIFY(waitRunning(busy) > 0);
    dispatcher_->notifyGlobalStateChanged();
    // The idle ones go at once; the busy one, marked stale, when it is done.
    QTRY_COMPARE_WITH_TIMEOUT(dispatcher_->processPoolSize(), 1, kTimeout);
    QVERIFY(!finished_.contains(busy->id()));
    // The process marked stale may finish its work: its command succeeds, and then the pool falls
    // to zero, below its usual minimum of two.
    gate.open();
    QVERIFY(waitFinished(busy));
    QCOMPARE(finished_.value(busy->id()), ZOR_SUCCESS);
    QTRY_COMPARE_WITH_TIMEOUT(dispatcher_->processPoolSize(), 0, kTimeout);
}

void tst_QZORWorkerPool::postFunctionRunsOnEngineThread()
{
    QVariant received;
    // The function returns the name of the thread it runs on, and the callback brings that name
    // back here. It arrives later, so the check has to poll.
    dispatcher_->postFunction([] { return QVariant(QThread::currentThread()->objectName()); }, true, this,
                              [&received](const QVariant &value) { received = value; });
    QTRY_COMPARE_WITH_TIMEOUT(received.toString(), QStringLiteral("ZORObjectsCommandThread"), kTimeout);
}

void tst_QZORWorkerPool::postingFromOtherThreads()
{
    QList<QSharedPointer<PoolTestCommand>> commands;
    for (int i = 0; i < 12; ++i) {
        // Created and watched here before the threads start, so that the threads do nothing but
        // post.
        commands << makeCommand(30 + i);
        watch(commands.last());
    }
    // Threads without an event loop post at the same time, to every kind of target.
    std::vector<std::thread> posters;
    // Each thread takes every fourth command: thread 1 posts 1, 5 and 9. Indices divisible by
    // three go to the engine thread, so of these 9 goes there and 1 and 5 go to the pool.
    for (int t = 0; t < 4; ++t) {
        posters.emplace_back([this, &commands, t] {
            for (int i = t; i < commands.size(); i += 4)
                QZORCommandDispatcher::instance()->postCommand(
                    commands.at(i), i % 3 == 0 ? QUuid() : QZORCommandDispatcher::processPoolId);
        });
    }
    // Joined before the waits, because the threads hold a reference to the local list.
    for (std::thread &poster : posters)
        poster.join();
    for (const auto &c : commands) {
        QVERIFY(waitFinished(c));
        QCOMPARE(finished_.value(c->id()), ZOR_SUCCESS);
        QCOMPARE(c->result, c->value * 3 + 1);
    }
}

void tst_QZORWorkerPool::realWorkerProgramRunsLibraryCommands()
{
    useProgram(REAL_WORKER);
    const QUuid id = dispatcher_->reserveProcess();
    // An empty macro needs no input, so it tests the way to the installed program and back with
    // little else involved.
    QSharedPointer<QZORCommand> macro(QZORCommandFactory::instance()->create(QStringLiteral("QZORMacroCommand")));
    QVERIFY(macro);
    watch(macro);
    dispatcher_->postCommand(macro, id);
    QVERIFY(waitFinished(macro));
    QCOMPARE(finished_.value(macro->id()), ZOR_SUCCESS);

    // The installed program knows only the library's commands: a test command is refused,
    // finished with status 1 and the reason among its messages.
    auto unknown = makeCommand(1);
    watch(unknown);
    dispatcher_->postCommand(unknown, id);
    QVERIFY(waitFinished(unknown));
    // A refused command leaves the process running: the refusal came from the same reservation
    // that had just run the macro.
    QCOMPARE(finished_.value(unknown->id()), ZOR_FAILURE);
    QCOMPARE(unknown->messages().size(), 1);
    QCOMPARE(unknown->messages().first().getMessage(),
             QStringLiteral("zorobjectsworker: no command is registered as 'PoolTestCommand'"));
    dispatcher_->releaseProcess(id);
}

void tst_QZORWorkerPool::programExitsWhenItsSocketCloses()
{
    QLocalServer server;
    QVERIFY(server.listen(QUuid::createUuid().toString()));
    QProcess program;
    // This test is the real parent of the program, so its own pid is passed and accepted.
    program.start(QStringLiteral(REAL_WORKER), {QStringLiteral("-s"), server.serverName(), QStringLiteral("-p"),
                                                QString::number(QCoreApplication::applicationPid())});
    QVERIFY(server.waitForNewConnection(kTimeout));
    QLocalSocket *socket = server.nextPendingConnection();
    QVERIFY(socket);
    // The program has to stay while the connection is open, or the exit seen below would prove
    // nothing.
    QVERIFY(!program.waitForFinished(300));
    // Closes the connection at once from this side, which is the sign for the program to end.
    socket->abort();
    QVERIFY(program.waitForFinished(kTimeout));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
}

void tst_QZORWorkerPool::programExitsWhenItsParentDies()
{
    // A shell starts the program as its own child and, once the program has connected, goes
    // (its read ends when its input is closed); the program is left connected.
    QLocalServer server;
    QVERIFY(server.listen(QUuid::createUuid().toString()));
    QProcess shell;
    // The shell's own pid is passed as the parent, which is true since the shell starts the
    // program in the background. The program reads from /dev/null, and the shell waits at its read
    // until this test closes the input.
    shell.start(QStringLiteral("/bin/sh"),
                {QStringLiteral("-c"), QStringLiteral("\"$0\" -s \"$1\" -p $$ </dev/null & read line"),
                 QStringLiteral(REAL_WORKER), server.serverName()});
    QVERIFY(server.waitForNewConnection(kTimeout));
    QLocalSocket *socket = server.nextPendingConnection();
    QVERIFY(socket);
    // The read in the shell now ends and the shell goes, while this test still holds its end of
    // the socket open. A closed socket can therefore not be the reason for the program's exit.
    shell.closeWriteChannel();
    QVERIFY(shell.waitForFinished(kTimeout));
    // Its parent gone, the program ends, and its end closes the socket.
    QTRY_COMPARE_WITH_TIMEOUT(socket->state(), QLocalSocket::UnconnectedState, kTimeout);
}

void tst_QZORWorkerPool::dispatcherOutlivingTheApplicationFinishesItsCommands()
{
    const QString pidFile = scratchDir_.filePath(QUuid::createUuid().toString(QUuid::Id128));
    // The settings go to the started program through its own environment, so this test's
    // environment stays as it is.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QZOR_WORKER_PROGRAM"), QStringLiteral(POOL_PEER));
    environment.insert(QStringLiteral("QZOR_TEST_PEER_MODE"), QStringLiteral("silent"));
    environment.insert(QStringLiteral("QZOR_TEST_PEER_PIDFILE"), pidFile);
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(POOL_AFTER_APP), QStringList());
    QVERIFY(program.waitForFinished(kTimeout));
    const QByteArray errors = program.readAllStandardError();
    // The command has to be finished, with the failure status 1, even though the application
    // object went first. The whole output is compared, so nothing else may be printed.
    QCOMPARE(program.readAllStandardOutput(), QByteArray("finished 1\n"));
    // The worker program was closed by its worker, not left to the process object's destructor,
    // and nothing of the worker or its log watcher is left over (checked when built with the
    // leak sanitizer).
    QVERIFY2(!errors.contains("QProcess: Destroyed while process"), errors.constData());
    QVERIFY2(!errors.contains("LeakSanitizer"), errors.constData());
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
    // The peer notes its pid for each command it reads, which gives this test a handle on a
    // process that it did not start itself.
    const QList<qint64> pids = waitStarted(pidFile, 1);
    QCOMPARE(pids.size(), 1);
    // Signal 0 only asks whether the pid exists; the call fails once the peer is gone.
    QTRY_VERIFY_WITH_TIMEOUT(::kill(pid_t(pids.first()), 0) != 0, kTimeout);
}

void tst_QZORWorkerPool::destroyingDispatcherFinishesEverything()
{
    // Two kinds of unfinished command are set up: one that a program has received but does not
    // answer, and one still queued for a program that never connects.
    useProgram(POOL_PEER, "silent");
    QZORLogManager::instance()->setLogLevel(QZORLogLevel::DEBUG, QStringLiteral("zorobj"));
    const QUuid silent = dispatcher_->reserveProcess();
    auto sent = makeCommand(1);
    watch(sent);
    dispatcher_->postCommand(sent, silent);
    // In flight in the silent program before the next program is chosen.
    const QString handedOver =
        QStringLiteral("3|QZORSingleProcessWorker: configuration saved for command '%1' to data stream")
            .arg(sent->id().toString());
    // The program is chosen through the environment, so the first process has to be running before
    // the variable changes. This line shows that its command has been handed over.
    QTRY_VERIFY_WITH_TIMEOUT(collector_.lines().contains(handedOver), kTimeout);
    QZORLogManager::instance()->setLogLevel(QZORLogLevel::INFORM, QStringLiteral("zorobj"));
    useProgram(POOL_PEER, "sleeper");
    const QUuid sleeper = dispatcher_->reserveProcess();
    auto queued = makeCommand(2);
    watch(queued);
    dispatcher_->postCommand(queued, sleeper);

    // The slot is called by its name through the meta object.
    QVERIFY(QMetaObject::invokeMethod(dispatcher_, "destroy"));
    QVERIFY(waitFinished(sent, 5000));
    QVERIFY(waitFinished(queued, 5000));
    // Neither command could get an answer, so both have to be finished as failures, within the
    // shorter limit of 5 seconds.
    QCOMPARE(finished_.value(sent->id()), ZOR_FAILURE);
    QCOMPARE(finished_.value(queued->id()), ZOR_FAILURE);
    // A later caller gets a fresh dispatcher.
    QVERIFY(QZORCommandDispatcher::instance());
    // The old object is on its way out, so the pointer is not kept.
    dispatcher_ = nullptr;
}

void tst_QZORWorkerPool::heldWorkerThreadLeavesThePosterIdle()
{
    // The final state arrives while the host's worker thread is still held in the partial
    // state's notify, and stays unread: the poster's thread, woken by it, may wait a moment
    // for the worker thread, but must then rest instead of waiting again at every turn.
    constexpr int kHoldMs = 600;
    // Measures the processor time of the calling thread alone, in microseconds. Time spent asleep
    // does not count, so a thread that rests uses almost nothing and one that spins uses nearly
    // the whole hold.
    const auto cpuMicros = [] {
        timespec now = {};
        ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return qint64(now.tv_sec) * 1000000 + now.tv_nsec / 1000;
    };
    const QUuid id = dispatcher_->reserveProcess();
    // A first command gets the start and connection of the program out of the way, so that they
    // are not part of the measurement.
    auto warm = makeCommand(1);
    watch(warm);
    dispatcher_->postCommand(warm, id);
    QVERIFY(waitFinished(warm));

    // The program publishes its partial state and then sleeps 100 ms, so the final state arrives
    // well within the 600 ms during which the thread is held.
    auto command = makeCommand(6, 100);
    command->publishPid = true;
    watch(command);
    std::atomic<bool> held{false};
    // The direct connection runs the lambda on the thread that emits the signal and holds that
    // thread. A queued one would run on the poster's thread and block the very thread being
    // measured.
    connect(
        command.data(), &PoolTestCommand::running, command.data(),
        [&held] {
            held = true;
            QThread::msleep(kHoldMs);
        },
        Qt::DirectConnection);
    // Waited for in an event loop, as a GUI thread does: a test wait sleeps between its turns.
    QEventLoop loop;
    // The finish ends the loop; the timer below ends it as well, so that a lost finish fails the
    // test and does not hang it.
    connect(command.data(), &QZORCommand::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(kTimeout, &loop, &QEventLoop::quit);
    const qint64 before = cpuMicros();
    dispatcher_->postCommand(command, id);
    loop.exec();
    const qint64 used = cpuMicros() - before;
    QVERIFY(command->isFinished());
    // Without a hold the small processor time would prove nothing.
    QVERIFY(held);
    QCOMPARE(command->result, 19);
    // The limit is a third of the hold: 600 ms is 600000 us, so less than 200000 us may be used.
    QVERIFY2(used < kHoldMs * 1000 / 3, qPrintable(QStringLiteral("%1 us of CPU while held").arg(used)));
    dispatcher_->releaseProcess(id);
}

void tst_QZORWorkerPool::commandsReachAProgramInPostingOrder()
{
    // The first ones wait for the program to connect, the rest are written as they are posted.
    const QUuid id = dispatcher_->reserveProcess();
    QList<QSharedPointer<PoolTestCommand>> commands;
    // Three hundred commands for one program give a wrong order plenty of chances to show.
    for (int i = 0; i < 300; ++i) {
        commands << makeCommand(i);
        watch(commands.last());
        dispatcher_->postCommand(commands.last(), id);
        // After the third post the test waits for the first command, so from then on the program
        // is known to be connected.
        if (i == 2)
            QVERIFY(waitFinished(commands.first()));
    }
    for (const auto &c : commands) {
        QVERIFY(waitFinished(c));
        QCOMPARE(finished_.value(c->id()), ZOR_SUCCESS);
    }
    // Each program counts the commands it runs, so the numbers have to rise by one from each
    // command to the next. A swapped, lost or repeated command breaks the row.
    for (int i = 1; i < commands.size(); ++i)
        QCOMPARE(commands.at(i)->ranAs, commands.at(i - 1)->ranAs + 1);
    dispatcher_->releaseProcess(id);
}

void tst_QZORWorkerPool::commandsWaitingInAProgramRunInOrder()
{
    // Commands that reach the program while it runs another wait there, and the free program
    // runs them in the order they came: the last one read must not run first for want of others
    // behind it.
    const QUuid id = dispatcher_->reserveProcess();
    Gate gate(scratchDir_);
    auto busy = postHeldCommand(1, gate, id);
    // The program has to be inside the first command before the others are posted, or they would
    // not have to wait there.
    QVERIFY(waitRunning(busy) > 0);
    QList<QSharedPointer<PoolTestCommand>> waiting;
    for (int i = 0; i < 3; ++i) {
        waiting << makeCommand(10 + i);
        watch(waiting.last());
        // Written straight to the connected program, so in its socket before the gate opens.
        dispatcher_->postCommand(waiting.last(), id);
    }
    gate.open();
    QVERIFY(waitFinished(busy));
    for (int i = 0; i < waiting.size(); ++i) {
        QVERIFY(waitFinished(waiting.at(i)));
        QCOMPARE(finished_.value(waiting.at(i)->id()), ZOR_SUCCESS);
        // If the held command ran as number 1, the three waiting ones have to be 2, 3 and 4.
        QCOMPARE(waiting.at(i)->ranAs, busy->ranAs + 1 + i);
    }
    dispatcher_->releaseProcess(id);
}

void tst_QZORWorkerPool::largeCommandsWaitWhileTheProgramDoesNotRead()
{
    const QUuid id = dispatcher_->reserveProcess();
    // A small command first shows that the program is connected and tells its pid, which is needed
    // to stop it.
    auto first = makeCommand(1);
    watch(first);
    dispatcher_->postCommand(first, id);
    QVERIFY(waitFinished(first));
    const pid_t program = pid_t(first->pid);
    QVERIFY(program > 0);

    // Far more than the socket holds: posting must return all the same, and nothing may be
    // lost or reordered once the program reads again.
    QCOMPARE(::kill(program, SIGSTOP), 0);
    QList<QSharedPointer<PoolTestCommand>> commands;
    for (int i = 0; i < 4; ++i) {
        commands << makeCommand(100 + i);
        // Each command differs in size, from 8388608 to 8388611 bytes, and in its fill letter,
        // from 'a' to 'd'. A mixed-up or shortened one therefore shows in its size or checksum.
        commands.last()->ballast = QByteArray(8 * 1024 * 1024 + i, char('a' + i));
        // A different byte at 0, 1000, 2000 or 3000 makes the content uneven, so that the checksum
        // notices shifted data as well.
        commands.last()->ballast[i * 1000] = 'Z';
        watch(commands.last());
        dispatcher_->postCommand(commands.last(), id);
    }
    // The posts have returned although nothing could be read, and no command may have been
    // finished in the meantime, not even as a failure.
    for (const auto &c : commands)
        QVERIFY(!finished_.contains(c->id()));
    // The program goes on where it stopped and reads the waiting bytes.
    QCOMPARE(::kill(program, SIGCONT), 0);
    for (const auto &c : commands) {
        QVERIFY(waitFinished(c));
        QCOMPARE(finished_.value(c->id()), ZOR_SUCCESS);
        QCOMPARE(c->ballastSize, c->ballast.size());
        // The program sends back the size and checksum of what it received, which are compared
        // with the ballast kept here; the ballast itself does not travel back.
        QCOMPARE(c->ballastSum, qChecksum(c->ballast.constData(), uint(c->ballast.size())));
        QCOMPARE(c->pid, first->pid);
    }
    // The order is checked by the program's own count, since the finishes alone would not show
    // which command ran first.
    for (int i = 1; i < commands.size(); ++i)
        QCOMPARE(commands.at(i)->ranAs, commands.at(i - 1)->ranAs + 1);
    dispatcher_->releaseProcess(id);
}

QTEST_MAIN(tst_QZORWorkerPool)
#include "tst_qzorworkerpool.moc"
