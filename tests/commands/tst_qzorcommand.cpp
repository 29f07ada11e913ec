// The command base: its run protocol and the configuration and state frames that carry a
// command to a worker process and its result back. Frames are compared with bytes written
// out by hand, so that a change of layout cannot pass by changing both sides at once.
#include "commands/log/qzorlogevent.h"
#include "commands/qzorcommand.h"
#include "commands/qzorcommandevent_p.h"
#include "testcommands.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QThread>
#include <QtTest>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The same id as text and as the 16 bytes a stream writes for it, in the order of the text.
const QUuid kId("{00112233-4455-6677-8899-aabbccddeeff}");
const QByteArray kIdBytes = QByteArray::fromHex("00112233445566778899aabbccddeeff");

// Shifts the value out high byte first, the default order of QDataStream: 42 becomes 0000002a.
QByteArray u32(quint32 value)
{
    QByteArray bytes(4, '\0');
    bytes[0] = char(value >> 24);
    bytes[1] = char(value >> 16);
    bytes[2] = char(value >> 8);
    bytes[3] = char(value);
    return bytes;
}

// A string as its byte count followed by UTF-16, big end first; all ones for a null string.
QByteArray str(const char *text)
{
    // Null and empty differ in a frame: null is ffffffff with nothing after it, while "" is a
    // count of 00000000.
    if (!text)
        return QByteArray::fromHex("ffffffff");
    QByteArray utf16;
    // The high byte of each unit is fixed at zero, so this suits plain ASCII text only.
    for (const char *c = text; *c; ++c) {
        utf16.append('\0');
        utf16.append(*c);
    }
    // The count is in bytes, not characters: "ab" gives 00000004 00610062.
    return u32(quint32(utf16.size())) + utf16;
}

// A waiter thread that records its kernel id, then blocks in waitForFinished().
class Waiter
{
public:
    template <typename Wait>
    explicit Waiter(Wait wait)
        : thread_(QThread::create([this, wait] {
            // The kernel id is what /proc lists threads by. It is stored before the wait starts,
            // since a blocked thread could no longer report it.
            tid_ = pid_t(syscall(SYS_gettid));
            wait();
        }))
    {
        thread_->start();
    }
    ~Waiter()
    {
        // A waiter left blocked by a failed check is leaked rather than destroyed while it runs.
        if (thread_->isFinished())
            delete thread_;
    }

    // Asleep in the kernel once it has its id: nothing but the wait blocks it, so it is waiting.
    bool isBlocked() const
    {
        // Zero means the thread has not yet stored its id, so there is no entry to look up.
        if (tid_ == 0)
            return false;
        QFile stat(QStringLiteral("/proc/self/task/%1/stat").arg(tid_));
        if (!stat.open(QIODevice::ReadOnly))
            return false;
        const QByteArray line = stat.readAll();
        // The thread name stands in parentheses and may hold spaces or a ')' itself, so the last
        // ')' ends it. The state letter follows after one space: in "12 (a) b) S 1" the index
        // lands on S, the kernel's mark for sleeping.
        const int nameEnd = line.lastIndexOf(')');
        return nameEnd > 0 && line.size() > nameEnd + 2 && line.at(nameEnd + 2) == 'S';
    }
    QThread *thread() const { return thread_; }

private:
    // Written by the waiter thread and polled by the test thread, hence atomic.
    std::atomic<pid_t> tid_{0};
    QThread *thread_;
};

// A bool takes one byte in a stream, 00 or 01.
QByteArray flag(bool value)
{
    return QByteArray(1, value ? '\1' : '\0');
}

// Sets the id by loading a hand-made configuration frame. The frame also carries a null log file
// name and capture off, so call this before setting either of them.
void giveId(QZORCommand &command, const QUuid &id)
{
    QByteArray config;
    QDataStream out(&config, QIODevice::WriteOnly);
    out << id << QString() << false;
    QDataStream in(config);
    command.loadConfiguration(in);
}

// Goes through saveState(), so on a command that was not aborted each call also raises
// stateSaves(). Tests that compare that count must do so before calling this again.
QByteArray stateOf(const QZORCommand &command)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    command.saveState(out);
    return bytes;
}

// sendEvent() handles the event before it returns, so the event may live on the stack and the
// message is in place for the next line.
void deliverLogLine(QZORCommand &command, const QString &text, int level)
{
    QZORLogEvent event(text, QZORLogLevel(level));
    QCoreApplication::sendEvent(&command, &event);
}

// The error text of a command that has not run, and of one aborted before its run. Success clears
// it; failure replaces it with a text naming the command.
const char kDefaultError[] = "Application Error: ZORObjects operation failed to execute.";

} // namespace

// Qt Test runs each slot by itself, and a slot ending in _data supplies the rows for the slot it
// is named after, which then runs once per row. The slots build their own commands, so they share
// no state. A failed QVERIFY or QCOMPARE returns from its function at once, so later lines may
// rely on earlier checks.
class tst_QZORCommand : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void statusIsRegisteredAsA32BitMetaType()
    {
        TestCommand command;
        // The lookup is by name at run time. It has to resolve to plain UInt, so that signal
        // arguments of this type can be stored in a QVariant and read back, as the signal spies
        // below do.
        QCOMPARE(QMetaType::type("ZOR_Status"), int(QMetaType::UInt));
        QCOMPARE(int(sizeof(ZOR_Status)), 4);
    }

    void freshCommand()
    {
        TestCommand a;
        TestCommand b;
        QVERIFY(!a.id().isNull());
        QVERIFY(a.id() != b.id());
        // A command that has not run already reports 1, the same value as a failed one; only
        // isFinished() tells the two apart.
        QCOMPARE(a.status(), ZOR_Status(1));
        QVERIFY(!a.isFinished());
        QVERIFY(!a.isAborted());
        QCOMPARE(a.getLastErrorMessage(), QString::fromLatin1(kDefaultError));
        QCOMPARE(a.getPriority(), Qt::NormalEventPriority);
        // setProperty() returns true only for a property declared in the class, so this also
        // checks that "priority" is one and not merely a dynamic property made on the spot.
        QVERIFY(a.setProperty("priority", QVariant::fromValue(Qt::HighEventPriority)));
        QCOMPARE(a.getPriority(), Qt::HighEventPriority);
        a.resetPriority();
        QCOMPARE(a.getPriority(), Qt::NormalEventPriority);
    }

    void idsAreDistinctRandomIds()
    {
        // Enough commands, on two threads, to renew each thread's store of random bytes.
        QSet<QUuid> ids;
        // Each thread fills a list of its own, so no lock is needed; the lists are joined only
        // after the thread has ended.
        const auto make = [](QList<QUuid> &into) {
            for (int i = 0; i < 1000; ++i)
                into << TestCommand().id();
        };
        QList<QUuid> here;
        QList<QUuid> there;
        make(here);
        QScopedPointer<QThread> thread(QThread::create([&] { make(there); }));
        thread->start();
        QVERIFY(thread->wait(20000));
        for (const QUuid &id : here + there) {
            QCOMPARE(id.version(), QUuid::Random);
            QCOMPARE(id.variant(), QUuid::DCE);
            ids.insert(id);
        }
        // A set drops duplicates, so it holds 2000 ids only if none was repeated within a thread
        // or between the two.
        QCOMPARE(ids.size(), here.size() + there.size());
    }

    void forkedChildMakesOtherIds()
    {
        // A child forked from a thread with ids in store must not hand out those same ids.
        const QUuid before = TestCommand().id();
        int fds[2];
        QCOMPARE(::pipe(fds), 0);
        // The id made above comes first on purpose: it makes sure this thread has used its store
        // before the child inherits a copy of it.
        const pid_t child = ::fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            const QByteArray id = TestCommand().id().toRfc4122();
            // The id goes back through the pipe as 16 raw bytes. The child leaves by _exit(), so
            // that it does not run the exit handlers and go on with the tests as a second process.
            const bool written = ::write(fds[1], id.constData(), size_t(id.size())) == id.size();
            ::_exit(written ? 0 : 1);
        }
        ::close(fds[1]);
        // Taken after the fork, from the same point in the store where the child's copy stood, so
        // a shared store would give both the same id.
        const QUuid parent = TestCommand().id();
        char bytes[16];
        // The parent has closed its own write end by now, so if the child dies without writing,
        // this read meets the end of the pipe instead of blocking for good.
        const bool read = ::read(fds[0], bytes, sizeof(bytes)) == ssize_t(sizeof(bytes));
        ::close(fds[0]);
        int status = 0;
        // The child is reaped before the result of the read is checked, so a failed check leaves
        // no zombie.
        QCOMPARE(::waitpid(child, &status, 0), child);
        QVERIFY(read);
        const QUuid inChild = QUuid::fromRfc4122(QByteArray(bytes, sizeof(bytes)));
        QVERIFY(inChild != parent);
        QVERIFY(inChild != before);
    }

    void configurationFrame_data()
    {
        QTest::addColumn<QString>("logFile");
        QTest::addColumn<bool>("capture");
        QTest::addColumn<QByteArray>("expected");

        // Layout: id, log file name, capture flag. With a null name that makes 16 + 4 + 1 = 21
        // bytes.
        QTest::newRow("defaults") << QString() << false << kIdBytes + str(nullptr) + flag(false);
        // Twelve characters give a byte count of 24, so this frame has 16 + 4 + 24 + 1 = 45 bytes.
        QTest::newRow("log file and capture")
            << QStringLiteral("/tmp/run.log") << true << kIdBytes + str("/tmp/run.log") + flag(true);
    }

    void configurationFrame()
    {
        QFETCH(QString, logFile);
        QFETCH(bool, capture);
        QFETCH(QByteArray, expected);

        TestCommand command;
        // Comes before the settings below, because the frame it loads carries values for them too.
        giveId(command, kId);
        command.setLogFileName(logFile);
        if (capture)
            command.captureLog();

        QByteArray written;
        {
            QDataStream out(&written, QIODevice::WriteOnly);
            command.saveConfiguration(out);
        }
        // Compared as hex so that a mismatch can be read in the test log.
        QCOMPARE(written.toHex(), expected.toHex());

        // Rebuilt elsewhere, the command answers under the writer's id.
        TestCommand rebuilt;
        // Reads the hand-written bytes rather than those just saved, so the reader is checked
        // independently of the writer.
        QDataStream in(expected);
        rebuilt.loadConfiguration(in);
        QCOMPARE(rebuilt.id(), kId);
        QCOMPARE(rebuilt.logFileName(), logFile);
        QCOMPARE(rebuilt.captureLogEnabled(), capture);
    }

    // Layout of a state frame: id, aborted flag, finished flag, status, message count, then text
    // and level of each message. The error text and the command's own result follow only when the
    // command was not aborted.
    void stateFrame_data()
    {
        QTest::addColumn<int>("outcome");
        QTest::addColumn<bool>("run");
        QTest::addColumn<bool>("abortFirst");
        QTest::addColumn<bool>("withMessages");
        QTest::addColumn<QByteArray>("expected");

        const QByteArray noMessages = u32(0);
        QTest::newRow("fresh") << int(TestCommand::Succeed) << false << false << false
                               << kIdBytes + flag(false) + flag(false) + u32(1) + noMessages + str(kDefaultError)
                                      + u32(0);
        // Success leaves a null error text and the preset result, 42, as the last four bytes.
        QTest::newRow("finished") << int(TestCommand::Succeed) << true << false << false
                                  << kIdBytes + flag(false) + flag(true) + u32(0) + noMessages + str(nullptr) + u32(42);
        // The result stays 0 although 42 was preset, as a failed run never copies it.
        QTest::newRow("failed") << int(TestCommand::Fail) << true << false << false
                                << kIdBytes + flag(false) + flag(true) + u32(1) + noMessages
                                       + str("An error occurred during execution of command Test Command") + u32(0);
        // The frame stops after the messages: no error text and no result. It is marked finished
        // as well, since execute() ends an aborted command without doing its work.
        QTest::newRow("aborted") << int(TestCommand::Succeed) << true << true << false
                                 << kIdBytes + flag(true) + flag(true) + u32(1) + noMessages;
        // Two messages, each with its own level, 4 and 7, in the order they arrived.
        QTest::newRow("captured messages") << int(TestCommand::Succeed) << true << false << true
                                           << kIdBytes + flag(false) + flag(true) + u32(0) + u32(2) + str("first line")
                                                  + u32(4) + str("second line") + u32(7) + str(nullptr) + u32(42);
        QTest::newRow("aborted with messages") << int(TestCommand::Succeed) << true << true << true
                                               << kIdBytes + flag(true) + flag(true) + u32(1) + u32(2)
                                                      + str("first line") + u32(4) + str("second line") + u32(7);
    }

    void stateFrame()
    {
        QFETCH(int, outcome);
        QFETCH(bool, run);
        QFETCH(bool, abortFirst);
        QFETCH(bool, withMessages);
        QFETCH(QByteArray, expected);

        TestCommand command(TestCommand::Outcome(outcome), 42);
        giveId(command, kId);
        if (withMessages) {
            deliverLogLine(command, QStringLiteral("first line"), 4);
            deliverLogLine(command, QStringLiteral("second line"), 7);
        }
        // The abort comes before the run, so that execute() finds it already set.
        if (abortFirst)
            command.abort();
        if (run)
            command.execute();

        QCOMPARE(stateOf(command).toHex(), expected.toHex());

        // Loaded into the poster's copy, the frame gives back what it carries.
        TestCommand poster;
        giveId(poster, kId);
        QDataStream in(expected);
        QVERIFY(poster.loadState(in));
        QCOMPARE(in.status(), QDataStream::Ok);
        // Nothing may be left over: the reader must take exactly the bytes the frame holds, and
        // for an aborted one must not look for the parts that were left out.
        QVERIFY(in.atEnd());
        QCOMPARE(poster.isFinished(), command.isFinished());
        QCOMPARE(poster.status(), command.status());
        QCOMPARE(poster.messages(), command.messages());
        QVERIFY(!poster.isAborted()); // loading never aborts the poster's copy
        // An aborted frame carries neither of these, so there is nothing to compare.
        if (!abortFirst) {
            QCOMPARE(poster.getLastErrorMessage(), command.getLastErrorMessage());
            QCOMPARE(poster.result(), command.result());
        }
    }

    // The two commands have different random ids, and loadState() must refuse a frame whose id is
    // not its own before it alters anything.
    void foreignStateChangesNothing()
    {
        TestCommand other(TestCommand::Succeed, 42);
        deliverLogLine(other, QStringLiteral("not yours"), 7);
        other.execute();
        const QByteArray foreign = stateOf(other);

        TestCommand command(TestCommand::Succeed, 5);
        deliverLogLine(command, QStringLiteral("mine"), 4);
        const QByteArray before = stateOf(command);

        QDataStream in(foreign);
        QVERIFY(!command.loadState(in));
        QVERIFY(!command.isFinished());
        QCOMPARE(command.messages().size(), 1);
        QCOMPARE(command.messages().first().getMessage(), QStringLiteral("mine"));
        QCOMPARE(command.status(), ZOR_Status(1));
        QCOMPARE(command.getLastErrorMessage(), QString::fromLatin1(kDefaultError));
        // Comparing whole frames also covers what the checks above do not name, such as the
        // result.
        QCOMPARE(stateOf(command).toHex(), before.toHex());
    }

    void damagedStateFrame_data()
    {
        QTest::addColumn<QByteArray>("frame");
        // A well-formed start: matching id, not aborted, finished, status 0. The damage in the
        // first two rows lies in the message list that follows.
        const QByteArray head = kIdBytes + flag(false) + flag(true) + u32(0);
        // Claims 2147483632 messages but holds one. The reader has to stop where the data ends,
        // not make room for the number claimed.
        QTest::newRow("huge message count") << head + u32(0x7ffffff0u) + str("only one") + u32(4);
        // The second message breaks off after two of the four bytes of its length.
        QTest::newRow("cut inside a message")
            << head + u32(2) + str("first line") + u32(4) + QByteArray::fromHex("0000");
        // Only 17 bytes: the finished flag, the status and the list are all absent.
        QTest::newRow("cut before the messages") << kIdBytes + flag(false);
    }

    void damagedStateFrame()
    {
        QFETCH(QByteArray, frame);
        TestCommand command;
        giveId(command, kId);
        // The id matches here, so unlike a foreign frame this one is taken in, and the message
        // already held must give way.
        deliverLogLine(command, QStringLiteral("kept only if the frame has none"), 4);
        QDataStream in(frame);
        command.loadState(in);
        QVERIFY(in.status() != QDataStream::Ok);
        QVERIFY(command.messages().isEmpty()); // Qt's rule: a damaged list reads as empty
    }

    void runAnnouncesTheEnd()
    {
        TestCommand command(TestCommand::Succeed, 3);
        QSignalSpy finished(&command, &QZORCommand::finished);
        // This spy is also what makes the command write its state at the end of the run, as that
        // happens only for a receiver.
        QSignalSpy state(&command, &QZORCommand::stateChanged);

        QCOMPARE(command.execute(), ZOR_Status(0));

        QCOMPARE(command.runs(), 1);
        QVERIFY(command.isFinished());
        QVERIFY(command.getLastErrorMessage().isEmpty());
        QCOMPARE(finished.count(), 1);
        QCOMPARE(finished.first().at(0).value<ZOR_Status>(), ZOR_Status(0));
        QCOMPARE(finished.first().at(1).toUuid(), command.id());
        QCOMPARE(state.count(), 1);
        // The bytes sent equal those saved after the run, so the state was already complete when
        // the signal went out.
        QCOMPARE(state.first().at(0).toByteArray(), stateOf(command));
        QCOMPARE(state.first().at(1).toUuid(), command.id());
    }

    void noStateIsWrittenWithoutAListener()
    {
        TestCommand command;
        command.execute();
        QVERIFY(command.isFinished());
        // Writing the state can be skipped when nobody receives stateChanged.
        QCOMPARE(command.stateSaves(), 0);
    }

    // A receiver of stateReady writes the state itself, while it is current: the command
    // writes it only for receivers of stateChanged.
    void stateReadyComesAfterTheStateAndWritesNothing_data()
    {
        QTest::addColumn<bool>("withChanged");
        QTest::newRow("alone") << false;
        QTest::newRow("with stateChanged") << true;
    }

    void stateReadyComesAfterTheStateAndWritesNothing()
    {
        QFETCH(bool, withChanged);
        TestCommand command(TestCommand::Succeed, 3);
        QStringList order;
        QByteArray written;
        if (withChanged)
            connect(&command, &QZORCommand::stateChanged, this, [&order] { order << QStringLiteral("changed"); });
        // The direct connection runs the receiver inside the emit, while the state it writes is
        // the one being announced.
        connect(
            &command, &QZORCommand::stateReady, this,
            [&](QUuid id) {
                QCOMPARE(id, command.id());
                order << QStringLiteral("ready");
                written = stateOf(command);
            },
            Qt::DirectConnection);
        const int savesBefore = command.stateSaves();
        QCOMPARE(command.execute(), ZOR_Status(0));
        // The receiver's own write, and one for stateChanged where it has a receiver.
        QCOMPARE(command.stateSaves() - savesBefore, (withChanged ? 1 : 0) + 1);
        // The order holds whatever order the receivers were connected in: stateChanged goes out
        // first.
        QCOMPARE(order, withChanged ? QStringList({"changed", "ready"}) : QStringList({"ready"}));
        // Comes after the count was checked, because stateOf() saves once more.
        QCOMPARE(written, stateOf(command));
    }

    void abortBeforeRun()
    {
        TestCommand command;
        QSignalSpy aborted(&command, &QZORCommand::aborted);
        QSignalSpy finished(&command, &QZORCommand::finished);

        command.abort();
        QCOMPARE(aborted.count(), 1);
        QCOMPARE(aborted.first().at(0).toUuid(), command.id());

        // The work is skipped, as runs() shows, yet the command still finishes and emits finished,
        // so whoever waits for the end gets one.
        QCOMPARE(command.execute(), ZOR_Status(1));
        QCOMPARE(command.runs(), 0);
        QVERIFY(command.isAborted());
        QVERIFY(command.isFinished());
        QCOMPARE(finished.count(), 1);
        QCOMPARE(finished.first().at(0).value<ZOR_Status>(), ZOR_Status(1));
        QCOMPARE(command.getLastErrorMessage(), QString::fromLatin1(kDefaultError));
    }

    void waitForFinished_data()
    {
        QTest::addColumn<bool>("finishFirst");
        QTest::addColumn<quint32>("limit");
        QTest::addColumn<bool>("expected");

        // A finished command answers at once, even with a limit of zero.
        QTest::newRow("already finished, no time") << true << 0u << true;
        QTest::newRow("unfinished, limit passes") << false << 50u << false;
    }

    void waitForFinished()
    {
        QFETCH(bool, finishFirst);
        QFETCH(quint32, limit);
        QFETCH(bool, expected);

        TestCommand command;
        if (finishFirst)
            command.execute();
        QElapsedTimer clock;
        clock.start();
        QCOMPARE(command.waitForFinished(limit), expected);
        // One millisecond is allowed for rounding: a wait of 49.9 ms reads as 49 and still passes
        // a limit of 50. The upper bound of a second only tells an immediate answer from a real
        // wait.
        if (!expected)
            QVERIFY(clock.elapsed() >= qint64(limit) - 1);
        else
            QVERIFY(clock.elapsed() < 1000);
    }

    void waitWithoutLimitIsWokenByTheRun()
    {
        auto command = QSharedPointer<TestCommand>::create();
        std::atomic<bool> result{false};
        Waiter waiter([&] { result = command->waitForFinished(QZORCommand::kWaitForever); });
        // Running the command sooner could finish it before the wait began, and the test would
        // then pass without any wake-up.
        QTRY_VERIFY(waiter.isBlocked());
        QVERIFY(!waiter.thread()->isFinished());
        command->execute();
        // The bounded wait turns a missed wake-up into a failed check instead of a hung test. It
        // also makes sure the thread has stored its result before that is read.
        QVERIFY(waiter.thread()->wait(5000));
        QVERIFY(result);
    }

    void waitWithoutLimitIsWokenByTheDestructor()
    {
        auto *command = new TestCommand;
        // Starts at -1 so that a wait that never returned is not mistaken for one that returned
        // false.
        std::atomic<int> result{-1};
        Waiter waiter([&] { result = command->waitForFinished(0xFFFFFFFFu) ? 1 : 0; });
        // Deleted only once the waiter is inside the wait: a call that starts later would use a
        // deleted object.
        QTRY_VERIFY(waiter.isBlocked());
        QVERIFY(!waiter.thread()->isFinished());
        // No run will ever end this wait, so the wake-up has to come from the destructor.
        delete command;
        QVERIFY(waiter.thread()->wait(5000));
        QCOMPARE(int(result), 0); // woken, but the command never finished
    }

    void logEventsAreCaptured()
    {
        TestCommand command;
        // Posted events belong to Qt's queue, which deletes them, hence the heap. They are
        // delivered in posting order by sendPostedEvents(), without an event loop.
        QCoreApplication::postEvent(&command, new QZORLogEvent(QStringLiteral("one"), QZORLogLevel(4)));
        QCoreApplication::postEvent(&command, new QZORLogEvent(QStringLiteral("two"), QZORLogLevel(6)));
        QCoreApplication::sendPostedEvents(&command);
        QCOMPARE(command.messages().size(), 2);
        QCOMPARE(command.messages().at(0), QZORLogMessage(QStringLiteral("one"), QZORLogLevel(4)));
        QCOMPARE(command.messages().at(1), QZORLogMessage(QStringLiteral("two"), QZORLogLevel(6)));
    }

    void commandEventKeepsItsCommandAlive()
    {
        QWeakPointer<QZORCommand> weak;
        QZORCommandEvent *event = nullptr;
        {
            QSharedPointer<QZORCommand> command(new TestCommand);
            weak = command;
            event = new QZORCommandEvent(command);
        }
        // The block's own pointer is gone, so only the event still holds the command. The strong
        // reference taken for this check is a temporary and does not prolong its life.
        QVERIFY(weak.toStrongRef());
        QCOMPARE(event->type(), QZORCommandEvent::registeredEventType());
        // A receiver tells the two events apart by type, so the types must differ, and both must
        // stay clear of the range Qt keeps for itself below QEvent::User.
        QVERIFY(event->type() != QZORLogEvent::registeredEventType());
        QVERIFY(event->type() >= QEvent::User);
        // The copy takes a reference of its own, so deleting the first event must not release the
        // command.
        QZORCommandEvent copy(*event);
        delete event;
        QVERIFY(weak.toStrongRef());
        QCOMPARE(copy.getCommand(), weak.toStrongRef());
    }

    void engineValueStreams()
    {
        QByteArray bytes;
        {
            QDataStream out(&bytes, QIODevice::WriteOnly);
            ZORCoord2D c2;
            c2.x = 1.0;
            c2.y = -2.0;
            ZORCoord3D c3;
            c3.x = 0.5;
            c3.y = 0.0;
            c3.z = 2.0;
            out << c2 << c3;
            qzorcommand::writeBoolean(out, ZOR_TRUE);
            qzorcommand::writeBoolean(out, 7); // only 1 is true
            qzorcommand::writeEnum(out, ZOR_FATAL);
            // Written as UTF-16 like any QString: six characters give a count of 12 (0c), with ü
            // as 00fc.
            out << QZORString(QString::fromUtf8("Zürich"));
        }
        // Coordinates are 8-byte doubles in the order x, y, z, so 1.0 is 3ff0 followed by zeros. A
        // boolean takes one byte and an enum four.
        const QByteArray expected = QByteArray::fromHex("3ff0000000000000"
                                                        "c000000000000000"
                                                        "3fe0000000000000"
                                                        "0000000000000000"
                                                        "4000000000000000"
                                                        "01"
                                                        "00"
                                                        "00000003"
                                                        "0000000c005a00fc0072006900630068");
        QCOMPARE(bytes.toHex(), expected.toHex());

        QDataStream in(expected);
        ZORCoord2D c2;
        ZORCoord3D c3;
        // Neither true nor false at the start, so the checks below prove that reading sets both.
        ZOR_Boolean b1 = 5, b2 = 5;
        ZOR_MsgLevel level = ZOR_INFORM;
        in >> c2 >> c3;
        qzorcommand::readBoolean(in, b1);
        qzorcommand::readBoolean(in, b2);
        qzorcommand::readEnum(in, level);
        // The stream carries no codec, so the reading string keeps the one given here and turns
        // the text into its own bytes: six characters become seven, as ü takes two in UTF-8.
        QZORString place(QZORString::utf8Codec());
        in >> place;
        QCOMPARE(in.status(), QDataStream::Ok);
        QCOMPARE(place.toQString(), QString::fromUtf8("Zürich"));
        QCOMPARE(place.codec(), QZORString::utf8Codec());
        QCOMPARE(place.bytes(), QByteArray("Z\xc3\xbcrich"));
        QCOMPARE(c2.y, -2.0);
        QCOMPARE(c3.z, 2.0);
        QCOMPARE(b1, ZOR_TRUE);
        QCOMPARE(b2, ZOR_FALSE);
        QCOMPARE(level, ZOR_FATAL);
    }
};

// Because the Q_OBJECT class is defined in this source file and not in a header, its moc code has
// to be included here, after the class.
QTEST_MAIN(tst_QZORCommand)
#include "tst_qzorcommand.moc"
