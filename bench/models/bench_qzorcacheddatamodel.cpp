// Filling the cached-values model with the distinct values of 1,000,000 cached features,
// through the dispatcher and the engine worker thread, beside the same distinct read straight
// through the engine's reader on the calling thread; the two take turns in every iteration, so
// that both meet the same load. While the model fills, a timer on the GUI thread measures the
// longest time the thread went without serving its event loop.
#include "models/qzorcacheddatamodel.h"

#include "qzorbench.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QSet>
#include <QTemporaryDir>
#include <QTimer>
#include <qzorcore/qzorsession.h>
#include <qzorcore/qzorsettingsmgr.h>
#include <zor/features/izorfeature.h>
#include <zor/izorsession.h>
#include <zor/readers/izoruniversalreader.h>
#include <zor/readers/izoruniversalwriter.h>
#include <zor/zorstring.h>

#include <chrono>

namespace {

constexpr int kFeatures = 1000000;
constexpr int kDistinct = 5000;
constexpr int kTickMs = 5;

class Cache
{
public:
    static Cache &instance()
    {
        static Cache cache;
        return cache;
    }
    bool isValid() const { return valid_; }
    QString path() const { return dir_.filePath(QStringLiteral("cache.pvq")); }

private:
    Cache() { valid_ = dir_.isValid() && write(); }

    bool write()
    {
        IZORSession *session = QZORGetSession();
        IZORUniversalWriter *w = session ? session->createWriter("PVQ", nullptr) : nullptr;
        if (!w || w->open(path().toUtf8().constData(), ZORStringArray()) != ZOR_SUCCESS)
            return false;
        IZORFeature *f = session->createFeature();
        bool ok = true;
        for (int i = 0; ok && i < kFeatures; ++i) {
            f->reset();
            f->setFeatureType("parcels");
            f->setAttribute("id", ZOR_Int32(i));
            const QByteArray kind = QByteArray("zone ").append(QByteArray::number(i % kDistinct));
            f->setAttribute("kind", kind.constData());
            ok = w->write(*f) == ZOR_SUCCESS;
        }
        ok = w->close() == ZOR_SUCCESS && ok;
        session->destroyFeature(f);
        session->destroyWriter(w);
        return ok;
    }

    QTemporaryDir dir_;
    bool valid_ = false;
};

// The model filled until its proxy shows the sorted rows; the longest gap between timer ticks
// goes into maxGapMs.
int fillModel(const QString &path, double &maxGapMs)
{
    QEventLoop loop;
    QElapsedTimer sinceTick;
    QTimer ticks;
    ticks.setInterval(kTickMs);
    QObject::connect(&ticks, &QTimer::timeout, [&] {
        maxGapMs = std::max(maxGapMs, sinceTick.nsecsElapsed() / 1e6 - kTickMs);
        sinceTick.restart();
    });
    QZORCachedDataModel model({{QZORCachedDataModel::FeatureCache::Fresh, QStringLiteral("cache"), path}},
                              QStringLiteral("@Value(kind)"), true);
    QZORSortedCachedDataProxyModel sorted(model);
    QObject::connect(&sorted, &QZORSortedCachedDataProxyModel::loadingComplete, &loop, &QEventLoop::quit);
    sinceTick.start();
    ticks.start();
    loop.exec();
    return sorted.rowCount();
}

// The baseline: the same values straight from the engine's reader, on this thread.
int readDistinct(const QString &path)
{
    IZORSession *session = QZORGetSession();
    IZORUniversalReader *r = session->createReader("PVQ", ZOR_FALSE, nullptr);
    IZORFeature *f = session->createFeature();
    QSet<QByteArray> values;
    if (r->open(path.toUtf8().constData(), ZORStringArray()) == ZOR_SUCCESS) {
        ZOR_Boolean end = ZOR_FALSE;
        ZORString text;
        while (r->read(*f, end) == ZOR_SUCCESS && !end) {
            if (f->getAttributeInEncoding("kind", text, "utf-8") && !text.isEmpty())
                values.insert(text.bytes());
        }
    }
    session->destroyFeature(f);
    session->destroyReader(r);
    return values.size();
}

void BM_FillCachedValuesModel(benchmark::State &state)
{
    if (!Cache::instance().isValid()) {
        state.SkipWithError("the cache could not be written");
        return;
    }
    const QString path = Cache::instance().path();
    double seconds = 0, bareSeconds = 0, maxGapMs = 0;
    qint64 features = 0;
    for (auto _ : state) {
        auto started = std::chrono::steady_clock::now();
        const int rows = fillModel(path, maxGapMs);
        auto done = std::chrono::steady_clock::now();
        seconds += std::chrono::duration<double>(done - started).count();
        const int bareRows = readDistinct(path);
        bareSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - done).count();
        if (rows != kDistinct || bareRows != kDistinct) {
            state.SkipWithError("a read did not give every value");
            return;
        }
        features += kFeatures;
    }
    state.counters["features_per_s"] = double(features) / seconds;
    state.counters["bare_features_per_s"] = double(features) / bareSeconds;
    state.counters["max_gui_block_ms"] = maxGapMs;
    if (state.range(0) == 0)
        qzorbench::compareCounters(state, "features_per_s", "bare_features_per_s", qzorbench::Target::AtLeast, 0.5);
    else
        qzorbench::require(state, "max_gui_block_ms", qzorbench::Target::AtMost, 50);
}
// Run 0 holds the rate against its baseline, run 1 the GUI thread's longest block.
BENCHMARK(BM_FillCachedValuesModel)->Arg(0)->Arg(1)->ArgName("gui")->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // Every feature of the cache is read, and all its values fit.
    QZORSettingsMgr::instance()->setValue(1, QStringLiteral("DataAware Maximum Features to Read"), kFeatures);
    return qzorbench::runBenchmarks(argc, argv);
}
