// Opening a feature whose line has a million vertices must cost only the rows a view shows: the
// model reads the vertices in one call and pages the list, so it shows its first rows long
// before building as many plain QStandardItems would take, which the baseline does.
#include "featureinfo/qzorfeatureitemmodel.h"
#include "qzorbench.h"

#include <qzorcore/qzorsession.h>
#include <zor/features/izorfeature.h>
#include <zor/geometry/izorgeometrytools.h>
#include <zor/geometry/izorline.h>
#include <zor/izorsession.h>

#include <QApplication>
#include <QStandardItemModel>
#include <QVector>

#include <benchmark/benchmark.h>

namespace {

const int kVertices = 1000000;

IZORFeature *millionVertexLine()
{
    IZORSession *session = QZORGetSession();
    QVector<double> x(kVertices);
    QVector<double> y(kVertices);
    for (int i = 0; i < kVertices; ++i) {
        x[i] = i;
        y[i] = i * 0.5;
    }
    IZORFeature *feature = session->createFeature();
    feature->setFeatureType("long_line");
    feature->setGeometry(session->getGeometryTools()->createLine(kVertices, x.constData(), y.constData()));
    return feature;
}

// Set the feature and read every shown row of the coordinates list, as a view opening it would.
void BM_OpenMillionVertexLine(benchmark::State &state)
{
    IZORFeature *feature = millionVertexLine();
    QZORFeatureItemModel model(QZORGetSession());
    for (auto _ : state) {
        model.setFeature(feature);
        const QModelIndex line = model.index(model.rowCount() - 1, 0);
        const QModelIndex coordinates = model.index(0, 0, line);
        const int rows = model.rowCount(coordinates);
        for (int row = 0; row < rows; ++row)
            benchmark::DoNotOptimize(model.index(row, 1, coordinates).data());
    }
    model.setFeature(nullptr);
    QZORGetSession()->destroyFeature(feature);
}
BENCHMARK(BM_OpenMillionVertexLine)->Unit(benchmark::kMillisecond);

void BM_MillionBareStandardItems(benchmark::State &state)
{
    for (auto _ : state) {
        QStandardItemModel model;
        auto *parent = new QStandardItem(QStringLiteral("Coordinates"));
        model.appendRow(parent);
        for (int i = 0; i < kVertices; ++i)
            parent->appendRow(new QStandardItem(QString::number(i)));
        benchmark::DoNotOptimize(model.rowCount());
    }
}
BENCHMARK(BM_MillionBareStandardItems)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return qzorbench::runBenchmarks(argc, argv);
}
