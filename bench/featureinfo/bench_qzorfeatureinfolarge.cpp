// Features far larger than a view shows, in a shown feature view: one of 100,000 attributes and
// an aggregate nested 4,000 levels deep, opened down to its last level. For each, the longest
// pass of the GUI thread (showing the feature, then every pass of the event loop until the
// attribute names are sorted, or one level's expansion) is max_block_ms and held to 50 ms; the
// growth of the process's peak resident memory over the run is peak_mb, set against the same
// rows built as bare QStandardItems in a QTreeView (the attributes: every one of them; the
// aggregate: one item per level), so that it shows that memory grows with what is shown.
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

// Runs the event loop until done() holds, timing each pass; the longest pass in ms.
template <class Done>
double pumpUntil(Done done, double longest, HeapPeak &heap)
{
    QElapsedTimer timeout;
    timeout.start();
    while (!done() && timeout.elapsed() < 60000) {
        QElapsedTimer pass;
        pass.start();
        QApplication::processEvents(QEventLoop::AllEvents, 5);
        longest = std::max(longest, double(pass.nsecsElapsed()) / 1e6);
        heap.sample();
    }
    return longest;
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
        QElapsedTimer display;
        display.start();
        widget.display(feature);
        widget.treeView()->expand(attributesIndex(*widget.model()));
        double longest = double(display.nsecsElapsed()) / 1e6;
        QAbstractItemModel *model = widget.model();
        heap.sample();
        longest = pumpUntil(
            [model] { return !model->index(0, 0, attributesIndex(*model)).data().toString().startsWith("Loading"); },
            longest, heap);
        QApplication::processEvents();
        heap.sample();
        state.counters["max_block_ms"] = longest;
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
        double longest = 0;
        {
            QZORFeatureInfoWidget widget(nullptr, QZORGetSession());
            widget.resize(800, 600);
            widget.show();
            QApplication::processEvents();
            QElapsedTimer display;
            display.start();
            widget.display(feature);
            longest = double(display.nsecsElapsed()) / 1e6;
            QZORFeatureItemModel *model = widget.model();
            QTreeView *view = widget.treeView();
            view->setAnimated(false);
            QModelIndex level = model->index(model->rowCount() - 1, 0);
            for (int depth = 0; depth < kLevels && level.isValid(); ++depth) {
                QElapsedTimer pass;
                pass.start();
                view->expand(level);
                level = model->index(0, 0, level);
                benchmark::DoNotOptimize(level.data());
                QApplication::processEvents();
                longest = std::max(longest, double(pass.nsecsElapsed()) / 1e6);
                heap.sample();
            }
            state.counters["peak_mb"] = heap.peakMb();
        }
        state.counters["max_block_ms"] = longest;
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
