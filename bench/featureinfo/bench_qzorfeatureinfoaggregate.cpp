// Expanding every node of an aggregate of 10,000 lines of 100 vertices: every part, its rows and
// its vertices are built on the way, each part's node from a copy of the part. The baseline builds
// the same tree as plain QStandardItems.
#include "featureinfo/qzorfeatureitemmodel.h"
#include "qzorbench.h"

#include <qzorcore/qzorsession.h>
#include <zor/features/izorfeature.h>
#include <zor/geometry/izoraggregate.h>
#include <zor/geometry/izorgeometrytools.h>
#include <zor/geometry/izorline.h>
#include <zor/izorsession.h>

#include <QApplication>
#include <QStandardItemModel>
#include <QVector>

#include <benchmark/benchmark.h>

namespace {

const int kLines = 10000;
// With 10,000 lines this makes a million vertices in all, which the baseline's loops have to
// match.
const int kVertices = 100;

// The caller owns the returned feature and hands it back through the session's destroyFeature.
IZORFeature *aggregateOfLines()
{
    IZORSession *session = QZORGetSession();
    IZORGeometryTools *tools = session->getGeometryTools();
    QVector<double> x(kVertices);
    QVector<double> y(kVertices);
    auto *aggregate = static_cast<IZORAggregate *>(tools->createCollection(ZOR_GEOM_AGGREGATE));
    for (int line = 0; line < kLines; ++line) {
        for (int i = 0; i < kVertices; ++i) {
            x[i] = line + i * 0.01;
            y[i] = i;
        }
        aggregate->appendPart(tools->createLine(kVertices, x.constData(), y.constData()));
    }
    IZORFeature *feature = session->createFeature();
    feature->setFeatureType("lines");
    feature->setGeometry(aggregate);
    return feature;
}

// Every row below the index, its own long lists shown in full, both cells read.
int expandAll(QZORFeatureItemModel &model, const QModelIndex &parent)
{
    // Comes before rowCount, so that the count includes the rows this call brings in.
    model.showAllSkippedItems(parent);
    const int rows = model.rowCount(parent);
    // Counts these rows plus all rows beneath them: two rows, one of them with three leaf
    // children, give 5.
    int visited = rows;
    for (int row = 0; row < rows; ++row) {
        const QModelIndex index = model.index(row, 0, parent);
        benchmark::DoNotOptimize(index.data());
        benchmark::DoNotOptimize(model.index(row, 1, parent).data());
        if (model.hasChildren(index))
            visited += expandAll(model, index);
    }
    return visited;
}

void BM_ExpandAggregateOfLines(benchmark::State &state)
{
    IZORFeature *feature = aggregateOfLines();
    QZORFeatureItemModel model(QZORGetSession());
    for (auto _ : state) {
        model.setFeature(feature);
        // The geometry is taken from the last top-level row, so the rows above it are not
        // expanded.
        const QModelIndex aggregate = model.index(model.rowCount() - 1, 0);
        benchmark::DoNotOptimize(expandAll(model, aggregate));
    }
    // The model outlives the feature here, so it lets go of it before the feature is destroyed.
    model.setFeature(nullptr);
    QZORGetSession()->destroyFeature(feature);
    // The limit is a ratio: a baseline of 2,000 ms allows 3,000 ms. The name must match the
    // benchmark registered below.
    qzorbench::compareWith(state, "BM_AggregateTreeOfBareStandardItems", "real_time", qzorbench::Target::AtMost, 1.5);
}
BENCHMARK(BM_ExpandAggregateOfLines)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_AggregateTreeOfBareStandardItems(benchmark::State &state)
{
    for (auto _ : state) {
        // Built inside the loop, so freeing the whole tree counts towards the measured time.
        QStandardItemModel model;
        auto *aggregate = new QStandardItem(QStringLiteral("IZORAggregate"));
        // Attached before it has children, so each later appendRow also notifies the model; the
        // model owns the items.
        model.appendRow(aggregate);
        for (int line = 0; line < kLines; ++line) {
            auto *part = new QStandardItem(QStringLiteral("Part %1: IZORLine").arg(line));
            aggregate->appendRow(part);
            part->appendRow(new QStandardItem(QStringLiteral("Closed")));
            auto *coordinates = new QStandardItem(QStringLiteral("Coordinates"));
            part->appendRow(coordinates);
            // Each line adds 103 rows (the part, two rows under it and 100 vertices), about 1.03
            // million in total.
            for (int i = 0; i < kVertices; ++i)
                coordinates->appendRow(
                    {new QStandardItem(QString::number(i)), new QStandardItem(QString::number(line + i * 0.01))});
        }
        benchmark::DoNotOptimize(model.rowCount());
    }
}
BENCHMARK(BM_AggregateTreeOfBareStandardItems)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    // Must be set before QApplication is constructed, which loads the platform plugin; no display
    // is then needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return qzorbench::runBenchmarks(argc, argv);
}
