// A trivial command through one reserved worker process, beside a bare QLocalSocket ping-pong
// of the same payload with a child process of this program (run with "--echo <server>"), and
// the commands one reserved process finishes per second.
#include "commands/process/qzorframereader_p.h"
#include "commands/qzorcommand.h"
#include "commands/qzorcommanddispatcher.h"
#include "commands/qzorcommandtyperegistry.h"

#include "qzorbench.h"

#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QDataStream>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QUuid>

#include <algorithm>
#include <atomic>
#include <string>
#include <vector>

namespace {

QSharedPointer<QZORCommand> trivialCommand()
{
    return QSharedPointer<QZORCommand>(QZORCommandFactory::instance()->create(QStringLiteral("QZORMacroCommand")));
}

// What the pool sends for the trivial command, so both sides move the same bytes.
QByteArray commandPayload()
{
    const QSharedPointer<QZORCommand> command = trivialCommand();
    QByteArray payload;
    QBuffer buffer(&payload);
    buffer.open(QIODevice::WriteOnly);
    QDataStream out(&buffer);
    out.setVersion(QZORFrameReader::kStreamVersion);
    out << QString::fromLatin1(command->metaObject()->className());
    command->saveConfiguration(out);
    return payload;
}

void setPercentiles(benchmark::State &state, const std::string &prefix, std::vector<double> &micros)
{
    if (micros.empty())
        return;
    std::sort(micros.begin(), micros.end());
    state.counters[prefix + "p50_us"] = micros[micros.size() / 2];
    state.counters[prefix + "p99_us"] = micros[std::min(micros.size() - 1, micros.size() * 99 / 100)];
}

int echo(const QString &server)
{
    QLocalSocket socket;
    socket.connectToServer(server);
    if (!socket.waitForConnected(10000))
        return 1;
    QZORFrameReader reader;
    while (socket.state() == QLocalSocket::ConnectedState) {
        if (!socket.waitForReadyRead(1000))
            continue;
        reader.feed(socket.readAll(), [&socket](const QByteArray &payload) {
            socket.write(QZORFrameReader::encode(payload));
            return true;
        });
        socket.flush();
    }
    return 0;
}

// The bare ping-pong: a child of this program ("--echo") sends every frame straight back, and
// this side waits for it blocking on the socket.
class EchoPeer
{
public:
    EchoPeer()
    {
        server_.listen(QUuid::createUuid().toString());
        child_.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--echo"), server_.serverName()});
        if (server_.waitForNewConnection(10000))
            socket_ = server_.nextPendingConnection();
    }
    ~EchoPeer()
    {
        if (socket_)
            socket_->abort();
        child_.waitForFinished(5000);
    }
    bool isConnected() const { return socket_ != nullptr; }

    double roundTripMicros(const QByteArray &frame)
    {
        QElapsedTimer timer;
        timer.start();
        socket_->write(frame);
        socket_->flush();
        QByteArray payload;
        while (reader_.next(&payload) != QZORFrameReader::Frame) {
            socket_->waitForReadyRead(1000);
            reader_.append(socket_->readAll());
        }
        return timer.nsecsElapsed() / 1000.0;
    }

private:
    QLocalServer server_;
    QProcess child_;
    QLocalSocket *socket_ = nullptr;
    QZORFrameReader reader_;
};

// One command at a time through the dispatcher to a reserved process and back, each followed by
// one bare ping-pong of the same bytes: the two take turns, so that both meet the same load on
// the machine, and the ratio of their medians is what the target is about.
void BM_PoolRoundTrip(benchmark::State &state)
{
    EchoPeer peer;
    if (!peer.isConnected()) {
        state.SkipWithError("echo child did not connect");
        return;
    }
    const QByteArray frame = QZORFrameReader::encode(commandPayload());
    QZORCommandDispatcher *dispatcher = QZORCommandDispatcher::instance();
    const QUuid process = dispatcher->reserveProcess();
    std::vector<double> micros;
    std::vector<double> bareMicros;
    bool warmed = false;
    for (auto _ : state) {
        const QSharedPointer<QZORCommand> command = trivialCommand();
        // The poster sleeps in an event loop until the reply, as a GUI thread does (a loop of
        // processEvents calls would spin with a time limit, and without one would sleep on
        // after the reply under the non-glib event dispatcher).
        QEventLoop loop;
        QObject::connect(command.data(), &QZORCommand::finished, &loop, &QEventLoop::quit);
        QElapsedTimer timer;
        timer.start();
        dispatcher->postCommand(command, process);
        // The first command also waits for the program to start.
        loop.exec();
        if (warmed)
            micros.push_back(timer.nsecsElapsed() / 1000.0);
        warmed = true;
        if (command->status() != ZOR_SUCCESS) {
            state.SkipWithError(
                qPrintable(QStringLiteral("the command failed: %1").arg(command->getLastErrorMessage())));
            break;
        }
        bareMicros.push_back(peer.roundTripMicros(frame));
    }
    setPercentiles(state, "", micros);
    setPercentiles(state, "bare_", bareMicros);
    dispatcher->releaseProcess(process);
    qzorbench::compareCounters(state, {{"p50_us", "bare_p50_us", qzorbench::Target::AtMost, 1.5},
                                       {"p99_us", "bare_p99_us", qzorbench::Target::AtMost, 2}});
}
BENCHMARK(BM_PoolRoundTrip)->UseRealTime();

// Commands posted back to back to one reserved process: how many finish per second.
void BM_PoolThroughput(benchmark::State &state)
{
    QZORCommandDispatcher *dispatcher = QZORCommandDispatcher::instance();
    const QUuid process = dispatcher->reserveProcess();
    {
        // Start-up is not part of the throughput.
        const QSharedPointer<QZORCommand> first = trivialCommand();
        QEventLoop loop;
        QObject::connect(first.data(), &QZORCommand::finished, &loop, &QEventLoop::quit);
        dispatcher->postCommand(first, process);
        loop.exec();
    }
    const int batch = int(state.range(0));
    qint64 total = 0;
    for (auto _ : state) {
        int remaining = batch;
        QEventLoop loop;
        QList<QSharedPointer<QZORCommand>> commands;
        for (int i = 0; i < batch; ++i) {
            commands << trivialCommand();
            QObject::connect(commands.last().data(), &QZORCommand::finished, &loop, [&remaining, &loop] {
                if (--remaining == 0)
                    loop.quit();
            });
        }
        for (const auto &command : qAsConst(commands))
            dispatcher->postCommand(command, process);
        loop.exec();
        total += batch;
    }
    state.counters["commands_per_s"] = benchmark::Counter(double(total), benchmark::Counter::kIsRate);
    dispatcher->releaseProcess(process);
    qzorbench::require(state, "commands_per_s", qzorbench::Target::AtLeast, 10000);
}
BENCHMARK(BM_PoolThroughput)->Arg(2000)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc == 3 && QByteArray(argv[1]) == "--echo")
        return echo(QString::fromLocal8Bit(argv[2]));
    if (qEnvironmentVariableIsEmpty("QZOR_WORKER_PROGRAM"))
        qputenv("QZOR_WORKER_PROGRAM", WORKER_PROGRAM);
    return qzorbench::runBenchmarks(argc, argv);
}
