// The installed worker program, sent configuration frames that claim more than they carry: it
// answers each with a failed state (status 1 and the reason) and goes on serving.
#include "../../commands/forgedframes.h"

#include "commands/process/qzorframereader_p.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QtTest>

#include <memory>

namespace {

// Milliseconds. The limit for starting the worker, for its connection, for a final reply and for
// its exit.
constexpr int kTimeout = 20000;

// The part of a state message the tests look at. The defaults stand for no answer: -1 matches
// neither expected status, so a worker that stays silent fails the comparison.
struct Reply
{
    bool finished = false;
    qint32 status = -1;
    QList<QZORLogMessage> messages;
};

} // namespace

// Each test or data row starts a worker process of its own, talks to it over a local socket and
// has cleanup end it, so a worker damaged by one frame cannot affect the next row.
class tst_ZorObjectsWorkerFrames : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup();
    void forgedConfigurationsFailTheirCommandOnly_data();
    void forgedConfigurationsFailTheirCommandOnly();
    void runningOutOfMemoryFailsTheCommandOnly();
    void commandsLetGoWhenFinishedStayAnswerable();

private:
    void start(const QString &program);
    // A command that needs nothing runs and succeeds, and the program ends normally when the
    // host goes.
    void nextCommandRunsAndProgramEndsNormally();
    void send(const QString &className, const QByteArray &configuration);
    // The final state the program sends for the command, or a reply with status -1.
    Reply finalStateOf(const QUuid &id);

    std::unique_ptr<QLocalServer> server_;
    std::unique_ptr<QProcess> program_;
    QLocalSocket *socket_ = nullptr;
    QZORFrameReader reader_;
};

// A failed QVERIFY returns from this function only, so callers must check currentTestFailed before
// they use the socket.
void tst_ZorObjectsWorkerFrames::start(const QString &program)
{
    server_ = std::make_unique<QLocalServer>();
    // A fresh UUID as server name keeps test runs on the same machine from meeting each other. The
    // server listens before the worker starts, so there is something to connect to.
    QVERIFY(server_->listen(QUuid::createUuid().toString(QUuid::Id128)));
    program_ = std::make_unique<QProcess>();
    program_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program_->start(program, {QStringLiteral("-s"), server_->serverName(), QStringLiteral("-p"),
                              QString::number(QCoreApplication::applicationPid())});
    QVERIFY(program_->waitForStarted(kTimeout));
    QVERIFY(server_->waitForNewConnection(kTimeout));
    // The socket belongs to the server, which deletes it; this is a plain pointer that cleanup
    // clears before it drops the server.
    socket_ = server_->nextPendingConnection();
    QVERIFY(socket_);
    // Bytes left from an earlier worker would otherwise be read as the start of this one's first
    // frame.
    reader_.clear();
}

// QtTest calls this after every test and data row, failed ones included. Closing the connection
// asks the worker to end, and it is killed only if it is still running when the wait runs out.
void tst_ZorObjectsWorkerFrames::cleanup()
{
    if (socket_)
        socket_->abort();
    socket_ = nullptr;
    if (program_ && program_->state() != QProcess::NotRunning && !program_->waitForFinished(kTimeout))
        program_->kill();
    program_.reset();
    server_.reset();
}

void tst_ZorObjectsWorkerFrames::send(const QString &className, const QByteArray &configuration)
{
    QByteArray payload;
    {
        QDataStream out(&payload, QIODevice::WriteOnly);
        forgedframes::versioned(out);
        out << className;
        // Written raw, because streaming a QByteArray would put its length in front, and the
        // configuration has to follow the class name directly.
        out.writeRawData(configuration.constData(), configuration.size());
    }
    socket_->write(QZORFrameReader::encode(payload));
    // Pushes the frame out now, as no event loop is running here to do it.
    socket_->flush();
}

Reply tst_ZorObjectsWorkerFrames::finalStateOf(const QUuid &id)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < kTimeout && socket_->state() == QLocalSocket::ConnectedState) {
        QByteArray payload;
        // One read can bring several frames or part of one: complete frames are taken in turn, and
        // an unfinished one waits in the reader for more bytes.
        while (reader_.next(&payload) == QZORFrameReader::Frame) {
            QDataStream in(payload);
            forgedframes::versioned(in);
            QUuid replyId;
            QUuid stateId;
            bool aborted = false;
            Reply reply;
            in >> replyId >> stateId >> aborted >> reply.finished >> reply.status >> reply.messages;
            // States of other commands, states that are not final and replies that could not be
            // read in full are dropped.
            if (replyId == id && reply.finished && in.status() == QDataStream::Ok)
                return reply;
        }
        // A short wait, so the time limit and the connection are looked at again about ten times a
        // second.
        if (socket_->waitForReadyRead(100))
            reader_.append(socket_->readAll());
    }
    return Reply();
}

void tst_ZorObjectsWorkerFrames::forgedConfigurationsFailTheirCommandOnly_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<QByteArray>("configuration");
    QTest::addColumn<QUuid>("id");
    const QUuid id = QUuid::createUuid();
    for (const forgedframes::Frame &frame : forgedframes::frames(id)) {
        // Frames marked as states are left out; the worker is sent configurations.
        if (!frame.state)
            QTest::newRow(frame.name) << frame.className << frame.bytes << id;
    }
}

void tst_ZorObjectsWorkerFrames::forgedConfigurationsFailTheirCommandOnly()
{
    QFETCH(QString, className);
    QFETCH(QByteArray, configuration);
    QFETCH(QUuid, id);

    start(QStringLiteral(REAL_WORKER));
    if (QTest::currentTestFailed())
        return;
    send(className, configuration);
    const Reply refused = finalStateOf(id);
    QCOMPARE(refused.status, qint32(ZOR_FAILURE));
    QVERIFY(!refused.messages.isEmpty());
    // The reason must name the refused class, so the host can tell which command failed.
    QVERIFY2(refused.messages.first().getMessage().contains(className),
             qPrintable(refused.messages.first().getMessage()));
    QCOMPARE(program_->state(), QProcess::Running);
    nextCommandRunsAndProgramEndsNormally();
}

void tst_ZorObjectsWorkerFrames::runningOutOfMemoryFailsTheCommandOnly()
{
    // Qt's list operator reserves 0x7fffffff texts for this count and throws std::bad_alloc.
    start(QStringLiteral(GREEDY_WORKER));
    if (QTest::currentTestFailed())
        return;
    const QUuid id = QUuid::createUuid();
    QByteArray configuration;
    {
        QDataStream out(&configuration, QIODevice::WriteOnly);
        forgedframes::versioned(out);
        // GreedyCommand reads the base part before its list, so the id is known by the time the
        // list fails and the failure can be reported under it.
        forgedframes::writeBaseConfiguration(out, id);
        // A serialized string list begins with its count. This one claims 2147483647 texts and the
        // frame ends right there.
        out << quint32(0x7fffffff);
    }
    send(QStringLiteral("GreedyCommand"), configuration);
    const Reply refused = finalStateOf(id);
    QCOMPARE(refused.status, qint32(ZOR_FAILURE));
    QVERIFY(!refused.messages.isEmpty());
    QCOMPARE(program_->state(), QProcess::Running);
    nextCommandRunsAndProgramEndsNormally();
}

void tst_ZorObjectsWorkerFrames::commandsLetGoWhenFinishedStayAnswerable()
{
    // The program forgets and deletes a command as soon as it has finished: an abort of it that
    // arrives afterwards, and a second message under the same id, must find nothing stale.
    start(QStringLiteral(REAL_WORKER));
    if (QTest::currentTestFailed())
        return;
    const QUuid id = QUuid::createUuid();
    QByteArray macro;
    {
        QDataStream out(&macro, QIODevice::WriteOnly);
        forgedframes::versioned(out);
        forgedframes::writeBaseConfiguration(out, id);
    }
    // The second round sends the same id after the first round's abort, so a command still
    // remembered under that id would be met by both messages.
    for (int round = 0; round < 2; ++round) {
        send(QStringLiteral("QZORMacroCommand"), macro);
        QCOMPARE(finalStateOf(id).status, qint32(ZOR_SUCCESS));
        QByteArray abort;
        {
            QDataStream out(&abort, QIODevice::WriteOnly);
            forgedframes::versioned(out);
            out << id;
        }
        // No answer to the abort is awaited. The socket keeps the order, so the next command's
        // success shows that the worker got past it.
        send(QStringLiteral("ABORT"), abort);
    }
    nextCommandRunsAndProgramEndsNormally();
}

void tst_ZorObjectsWorkerFrames::nextCommandRunsAndProgramEndsNormally()
{
    // A new id, so a late reply to an earlier command cannot be taken for this one's.
    const QUuid next = QUuid::createUuid();
    QByteArray macro;
    {
        QDataStream out(&macro, QIODevice::WriteOnly);
        forgedframes::versioned(out);
        forgedframes::writeBaseConfiguration(out, next);
    }
    send(QStringLiteral("QZORMacroCommand"), macro);
    QCOMPARE(finalStateOf(next).status, qint32(ZOR_SUCCESS));
    QCOMPARE(program_->state(), QProcess::Running);

    // And it ends as it always does when the host goes, not by a signal.
    socket_->abort();
    // The worker has to end by itself; cleanup then finds it stopped and neither waits nor kills.
    QVERIFY(program_->waitForFinished(kTimeout));
    // Checked before the exit code, which has a meaning only when the process did not crash.
    QCOMPARE(program_->exitStatus(), QProcess::NormalExit);
    QCOMPARE(program_->exitCode(), 0);
}

QTEST_MAIN(tst_ZorObjectsWorkerFrames)
#include "tst_zorobjectsworkerframes.moc"
