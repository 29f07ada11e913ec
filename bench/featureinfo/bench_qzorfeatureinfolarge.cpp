// Features far larger than a view shows, in a shown feature view: one of 100,000 attributes and
// an aggregate nested 4,000 levels deep, opened down to its last level. For each, the longest
// pass of the GUI thread (showing the feature, then every pass of the event loop until the
// attribute names are sorted, or one level's expansion) is max_block_ms and held to 50 ms, with
// the GUI thread's CPU time in that pass as max_block_cpu_ms. The most heap in use over the run,
// sampled between passes, is peak_mb, set against the same rows built as bare QStandardItems in
// a QTreeView (the attributes: every one of them; the aggregate: one item per level), so that it
// shows that memory grows with what is shown.
#include "featureinfo/qzorfeatureinfowidget.h"
#include "featureinfo/qzorfeatureitemmodel.h"
#include "qzorbench.h"

#include <qzorcore/qzorsession.h>
#include <zor/features/izorfeature.h>
#include <zor/geometry/izoraggregate.h>
#include <zor/geometry/izorgeometrytools.h>
#include <zor/geometry/izorpoint.h>
#include <zor/izorsession.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QStandardItemModel>
#include <QTreeView>

#include <benchmark/benchmark.h>

#include <algorithm>

#include <malloc.h>
#include <time.h>

namespace {

const int kAttributes = 100000;
const int kLevels = 4000;

// The heap in use, and its most since start() at the points where sample() was called: between
// passes of the event loop, where a view holds what it shows.
class HeapPeak
{
public:
    HeapPeak() : start_(inUse()) {}
    void sample() { peak_ = std::max(peak_, inUse() - start_); }
    double peakMb() const { return peak_ / (1024.0 * 1024.0); }

private:
    static double inUse() { return double(mallinfo2().uordblks); }
    double start_;
    double peak_ = 0;
};

// The first shown view of a process pays for fonts, styles and the platform; a small feature
// shown once keeps that out of the figures.
void warmUp()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    IZORFeature *feature = QZORGetSession()->createFeature();
    feature->setGeometry(QZORGetSession()->getGeometryTools()->createPoint(1, 2));
    feature->setAttribute("a", ZOR_Int32(1));
    {
        QZORFeatureInfoWidget widget(nullptr, QZORGetSession());
        widget.resize(800, 600);
        widget.show();
        widget.display(feature);
        QElapsedTimer settle;
        settle.start();
        while (settle.elapsed() < 200)
            QApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    QZORGetSession()->destroyFeature(feature);
}

double threadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// The longest pass of the GUI thread by the clock, and the thread's CPU time in it: a long pass
// with little CPU time was spent waiting (here: the settings file being written to disk).
class Passes
{
public:
    void start()
    {
        clock_.start();
        cpuStart_ = threadCpuMs();
    }
    void stop()
    {
        const double wall = double(clock_.nsecsElapsed()) / 1e6;
        if (wall > maxMs_) {
            maxMs_ = wall;
            maxCpuMs_ = threadCpuMs() - cpuStart_;
        }
    }
    void report(benchmark::State &state) const
    {
        state.counters["max_block_ms"] = maxMs_;
        state.counters["max_block_cpu_ms"] = maxCpuMs_;
    }

private:
    QElapsedTimer clock_;
    double cpuStart_ = 0;
    double maxMs_ = 0;
    double maxCpuMs_ = 0;
};

// Runs the event loop until done() holds, timing each pass.
template <class Done>
void pumpUntil(Done done, Passes &passes, HeapPeak &heap)
{
    QElapsedTimer timeout;
    timeout.start();
    while (!done() && timeout.elapsed() < 60000) {
        passes.start();
        QApplication::processEvents(QEventLoop::AllEvents, 5);
        passes.stop();
        heap.sample();
    }
}

IZORFeature *wideFeature()
{
    IZORFeature *feature = QZORGetSession()->createFeature();
    feature->setFeatureType("wide");
    feature->setGeometry(QZORGetSession()->getGeometryTools()->createPoint(1, 2));
    for (int i = 0; i < kAttributes; ++i)
        feature->setAttribute(QStringLiteral("attribute_%1").arg(i).toUtf8().constData(), ZOR_Int32(i));
    return feature;
}

IZORFeature *deepFeature()
{
    IZORGeometryTools *tools = QZORGetSession()->getGeometryTools();
    IZORGeometry *nested = tools->createPoint(1, 2);
    for (int i = 0; i < kLevels; ++i) {
        auto *outer = static_cast<IZORAggregate *>(tools->createCollection(ZOR_GEOM_AGGREGATE));
        outer->appendPart(nested);
        nested = outer;
    }
    IZORFeature *feature = QZORGetSession()->createFeature();
    feature->setFeatureType("deep");
    feature->setGeometry(nested);
    return feature;
}

QModelIndex attributesIndex(const QAbstractItemModel &model)
{
    return model.index(6, 0);
}

// Shows the wide feature with its attributes open until their names are sorted and shown.
void showWide(benchmark::State &state)
{
    warmUp();
    IZORFeature *feature = wideFeature();
    for (auto _ : state) {
        HeapPeak heap;
        QZORFeatureInfoWidget widget(nullptr, QZORGetSession());
        widget.resize(800, 600);
        widget.show();
        QApplication::processEvents();
        Passes passes;
        passes.start();
        widget.display(feature);
        widget.treeView()->expand(attributesIndex(*widget.model()));
        passes.stop();
        QAbstractItemModel *model = widget.model();
        heap.sample();
        pumpUntil(
            [model] { return !model->index(0, 0, attributesIndex(*model)).data().toString().startsWith("Loading"); },
            passes, heap);
        QApplication::processEvents();
        heap.sample();
        passes.report(state);
        state.counters["peak_mb"] = heap.peakMb();
    }
    QZORGetSession()->destroyFeature(feature);
}

void BM_FeatureViewWideLongestBlock(benchmark::State &state)
{
    showWide(state);
    qzorbench::require(state, "max_block_ms", qzorbench::Target::AtMost, 50);
}
BENCHMARK(BM_FeatureViewWideLongestBlock)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_FeatureViewWideMemory(benchmark::State &state)
{
    showWide(state);
    qzorbench::compareWith(state, "BM_BareAttributeRows", "peak_mb");
}
BENCHMARK(BM_FeatureViewWideMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_BareAttributeRows(benchmark::State &state)
{
    for (auto _ : state) {
        HeapPeak heap;
        QStandardItemModel model;
        auto *attributes = new QStandardItem(QStringLiteral("Attributes"));
        model.appendRow(attributes);
        for (int i = 0; i < kAttributes; ++i)
            attributes->appendRow({new QStandardItem(QStringLiteral("attribute_%1 (32 bit integer)").arg(i)),
                                   new QStandardItem(QString::number(i))});
        QTreeView view;
        view.setModel(&model);
        view.resize(800, 600);
        view.show();
        view.expand(model.index(0, 0));
        QApplication::processEvents();
        heap.sample();
        state.counters["peak_mb"] = heap.peakMb();
    }
}
BENCHMARK(BM_BareAttributeRows)->Iterations(1)->Unit(benchmark::kMillisecond);

// Opens the deep aggregate one level at a time, as a user clicking down the tree would.
void openDeep(benchmark::State &state)
{
    warmUp();
    IZORFeature *feature = deepFeature();
    for (auto _ : state) {
        HeapPeak heap;
        Passes passes;
        {
            QZORFeatureInfoWidget widget(nullptr, QZORGetSession());
            widget.resize(800, 600);
            widget.show();
            QApplication::processEvents();
            passes.start();
            widget.display(feature);
            passes.stop();
            QZORFeatureItemModel *model = widget.model();
            QTreeView *view = widget.treeView();
            view->setAnimated(false);
            QModelIndex level = model->index(model->rowCount() - 1, 0);
            for (int depth = 0; depth < kLevels && level.isValid(); ++depth) {
                passes.start();
                view->expand(level);
                level = model->index(0, 0, level);
                benchmark::DoNotOptimize(level.data());
                QApplication::processEvents();
                passes.stop();
                heap.sample();
            }
            state.counters["peak_mb"] = heap.peakMb();
        }
        passes.report(state);
    }
    QZORGetSession()->destroyFeature(feature);
}

void BM_FeatureViewDeepLongestBlock(benchmark::State &state)
{
    openDeep(state);
    qzorbench::require(state, "max_block_ms", qzorbench::Target::AtMost, 50);
}
BENCHMARK(BM_FeatureViewDeepLongestBlock)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_FeatureViewDeepMemory(benchmark::State &state)
{
    openDeep(state);
    qzorbench::compareWith(state, "BM_BareDeepTree", "peak_mb");
}
BENCHMARK(BM_FeatureViewDeepMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_BareDeepTree(benchmark::State &state)
{
    for (auto _ : state) {
        HeapPeak heap;
        QStandardItemModel model;
        QStandardItem *level = model.invisibleRootItem();
        for (int i = 0; i < kLevels; ++i) {
            auto *part = new QStandardItem(QStringLiteral("IZORAggregate (1 Part)"));
            level->appendRow({part, new QStandardItem(QStringLiteral("Part 0"))});
            level = part;
        }
        QTreeView view;
        view.setModel(&model);
        view.setAnimated(false);
        view.resize(800, 600);
        view.show();
        for (QModelIndex index = model.index(0, 0); index.isValid(); index = model.index(0, 0, index)) {
            view.expand(index);
            QApplication::processEvents();
            heap.sample();
        }
        state.counters["peak_mb"] = heap.peakMb();
    }
}
BENCHMARK(BM_BareDeepTree)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return qzorbench::runBenchmarks(argc, argv);
}
