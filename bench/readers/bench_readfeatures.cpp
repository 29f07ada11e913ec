// Reading one feature store of 100,000 points through the feature-reading commands, on the
// engine worker thread and in a worker process, beside the engine's bare read loop over the
// same file. Each reports features per second; the bare loop is the baseline. From the worker
// process every feature comes back to the host, all attributes and the geometry, and is rebuilt
// there, which is what a host reading through a process pays.
#include "featurebatchreadcommand.h"
#include "qzorbench.h"

#include "commands/qzorcommanddispatcher.h"
#include "commands/readers/qzorreadfeaturecommand.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>
#include <cmath>
#include <qzorcore/qzorsession.h>
#include <zor/features/izorfeature.h>
#include <zor/izorsession.h>
#include <zor/readers/izoruniversalreader.h>
#include <zor/readers/izoruniversalwriter.h>
#include <zor/zorstring.h>

namespace {

constexpr int kFeatureCount = 100000;
constexpr int kColumns = 400;

// The store every benchmark reads, written once by the engine's own writer.
class Store
{
public:
    static Store &instance()
    {
        static Store store;
        return store;
    }
    bool isValid() const { return valid_; }
    QString path() const { return dir_.filePath(QStringLiteral("points.pvq")); }
    // The last point lies on the far corner of the grid.
    static double maxX() { return double(kColumns - 1); }
    static double maxY() { return double((kFeatureCount - 1) / kColumns); }

private:
    Store() { valid_ = dir_.isValid() && write(); }

    bool write()
    {
        IZORSession *session = QZORGetSession();
        IZORUniversalWriter *writer = session ? session->createWriter("PVQ", nullptr) : nullptr;
        if (!writer)
            return false;
        bool ok = writer->open(path().toUtf8().constData(), ZORStringArray()) == ZOR_SUCCESS;
        IZORFeature *feature = session->createFeature();
        for (int i = 0; ok && i < kFeatureCount; ++i) {
            feature->reset();
            feature->setFeatureType("points");
            feature->setCoordSys("LL-WGS84");
            feature->setAttribute("id", ZOR_Int32(i));
            feature->setAttribute("height", ZOR_Real64(i * 0.25));
            feature->setAttribute("name", QByteArray("point ").append(QByteArray::number(i)).constData());
            feature->addCoordinate(i % kColumns, i / kColumns, std::nan(""));
            ok = writer->write(*feature) == ZOR_SUCCESS;
        }
        ok = writer->close() == ZOR_SUCCESS && ok;
        session->destroyFeature(feature);
        session->destroyWriter(writer);
        return ok;
    }

    QTemporaryDir dir_;
    bool valid_ = false;
};

// Counts on the engine thread; read by the poster only after the command finished.
class CountingReadCommand : public QZORReadFeatureCommand
{
    Q_OBJECT

public:
    int count = 0;

protected:
    void beginRead() override { count = 0; }
    bool processFeature(const IZORFeature &) override
    {
        ++count;
        return true;
    }
};

void configure(QZORReaderCommand &command)
{
    command.setFormatName(QStringLiteral("PVQ"));
    command.setDatasetName(Store::instance().path());
    command.setOneTimeUse();
}

// Posts the command and sleeps in an event loop until it finishes, as a host's GUI thread would
// (a loop of processEvents calls with a time limit would spin rather than wait).
bool run(const QSharedPointer<QZORCommand> &command, const QUuid &target, int timeoutMs)
{
    QEventLoop loop;
    QObject::connect(command.data(), &QZORCommand::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    QZORCommandDispatcher::instance()->postCommand(command, target);
    loop.exec();
    return command->isFinished() && command->status() == ZOR_SUCCESS;
}

bool storeWritten(benchmark::State &state)
{
    if (Store::instance().isValid())
        return true;
    state.SkipWithError("the store could not be written");
    return false;
}

void setRate(benchmark::State &state, qint64 features)
{
    state.counters["features_per_s"] = benchmark::Counter(double(features), benchmark::Counter::kIsRate);
}

bool isFarCorner(const IZORFeature *feature)
{
    ZOR_Int32 id = -1;
    ZOR_Real64 minX = 0, maxX = 0, minY = 0, maxY = 0;
    if (!feature || !feature->getAttribute("id", id) || !feature->hasGeometry())
        return false;
    feature->boundingBox(minX, maxX, minY, maxY);
    return id == kFeatureCount - 1 && maxX == Store::maxX() && maxY == Store::maxY();
}

void BM_BareReadLoop(benchmark::State &state)
{
    if (!storeWritten(state))
        return;
    IZORSession *session = QZORGetSession();
    IZORFeature *feature = session->createFeature();
    qint64 total = 0;
    for (auto _ : state) {
        IZORUniversalReader *reader = session->createReader("PVQ", ZOR_FALSE, nullptr);
        if (!reader || reader->open(Store::instance().path().toUtf8().constData(), ZORStringArray()) != ZOR_SUCCESS) {
            state.SkipWithError("the store does not open");
            break;
        }
        int count = 0;
        ZOR_Boolean endOfData = ZOR_FALSE;
        while (reader->read(*feature, endOfData) == ZOR_SUCCESS && !endOfData)
            ++count;
        reader->close();
        session->destroyReader(reader);
        if (count != kFeatureCount) {
            state.SkipWithError("the loop did not read every feature");
            break;
        }
        total += count;
    }
    session->destroyFeature(feature);
    setRate(state, total);
}
BENCHMARK(BM_BareReadLoop)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_ReadFeatureCommandOnEngineThread(benchmark::State &state)
{
    if (!storeWritten(state))
        return;
    qint64 total = 0;
    for (auto _ : state) {
        QSharedPointer<CountingReadCommand> command(new CountingReadCommand);
        configure(*command);
        if (!run(command, QUuid(), 60000) || command->count != kFeatureCount) {
            state.SkipWithError("the command did not read every feature");
            break;
        }
        total += command->count;
    }
    setRate(state, total);
    qzorbench::compareWith(state, "BM_BareReadLoop", "features_per_s");
}
BENCHMARK(BM_ReadFeatureCommandOnEngineThread)->UseRealTime()->Unit(benchmark::kMillisecond);

// Every feature crosses back from the process and is rebuilt on the host; the last one must be
// the far corner of the grid, with its own id.
void BM_FeaturesBackFromWorkerProcess(benchmark::State &state)
{
    if (!storeWritten(state))
        return;
    QZORCommandDispatcher *dispatcher = QZORCommandDispatcher::instance();
    const QUuid process = dispatcher->reserveProcess();
    {
        // The program's start-up is not part of the rate.
        QSharedPointer<FeatureBatchReadCommand> first(new FeatureBatchReadCommand);
        configure(*first);
        first->setMaxNumFeatures(1, false);
        if (!run(first, process, 30000)) {
            state.SkipWithError("the worker process did not answer");
            dispatcher->releaseProcess(process);
            return;
        }
    }
    qint64 total = 0;
    for (auto _ : state) {
        QSharedPointer<FeatureBatchReadCommand> command(new FeatureBatchReadCommand);
        configure(*command);
        if (!run(command, process, 60000) || command->received() != kFeatureCount
            || !isFarCorner(command->lastReceived())) {
            state.SkipWithError("the features did not all come back");
            break;
        }
        total += command->received();
    }
    setRate(state, total);
    dispatcher->releaseProcess(process);
    qzorbench::compareWith(state, "BM_BareReadLoop", "features_per_s", qzorbench::Target::AtLeast, 0.4);
}
BENCHMARK(BM_FeaturesBackFromWorkerProcess)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // The real program's code with the benchmark's command registered beside the library's.
    qputenv("QZOR_WORKER_PROGRAM", WORKER_PROGRAM);
    return qzorbench::runBenchmarks(argc, argv);
}

#include "bench_readfeatures.moc"
