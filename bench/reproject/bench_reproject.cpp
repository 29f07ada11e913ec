// Reprojecting 1,000,000 points through the engine against PROJ's own proj_trans_generic on
// the same points, in the same run. Target: the engine within 2x of the bare call.
//
// Reprojecting 100,000 polygons of 50 vertices through the geometry reprojection command on
// the engine worker thread, against proj_trans_generic over the same coordinates. Target: the
// command at 50% of the bare rate or better.
#include "commands/coordsys/qzorreprojectgeometrycommand.h"
#include "commands/qzorsingleworkerthreadcommandmanager_p.h"

#include <QCoreApplication>
#include <QPolygonF>
#include <QSharedPointer>
#include <cmath>
#include <zor/coordsys/izorcoordsysmanager.h>
#include <zor/features/izorfeature.h>
#include <zor/geometry/izorgeometrytools.h>
#include <zor/geometry/izorline.h>
#include <zor/izorsession.h>
#include <zor/zor.h>

#include "qzorbench.h"

#include <benchmark/benchmark.h>
#include <proj.h>

#include <vector>

namespace {

constexpr int kPoints = 1000000;
constexpr int kPolygons = 100000;
constexpr int kVertices = 50;

// Polygon i is a star of kVertices points around a centre on a grid over Europe.
QPolygonF polygon(int i)
{
    // 400 columns and, for 100,000 polygons, 250 rows: polygon 401 sits in column 1, row 1, so its
    // centre is 12.015, 40.08. Raising kPolygons adds rows beyond 60 degrees north instead of
    // making the grid denser.
    const double cx = 12.0 + 6.0 * (i % 400) / 400.0;
    const double cy = 40.0 + 20.0 * (i / 400) / 250.0;
    QPolygonF p(kVertices);
    for (int v = 0; v < kVertices; ++v) {
        // Odd vertices lie at half the radius of even ones. The alternation closes cleanly only
        // because kVertices is even: vertex 49 is an inner point next to outer vertex 0. The first
        // vertex isn't repeated at the end.
        const double a = 2 * M_PI * v / kVertices, r = v % 2 ? 0.01 : 0.02;
        p[v] = QPointF(cx + r * std::cos(a), cy + r * std::sin(a));
    }
    return p;
}

// Lays the points out as a 1000 by 1000 grid, x as longitude and y as latitude: point 1001 gets
// 12.006, 40.02. The longitudes stay from 12 up to just below 18, the span of UTM zone 33.
void fill(std::vector<double> &x, std::vector<double> &y)
{
    x.resize(kPoints);
    y.resize(kPoints);
    for (int i = 0; i < kPoints; ++i) {
        x[i] = 12.0 + 6.0 * (i % 1000) / 1000.0;
        y[i] = 40.0 + 20.0 * (i / 1000) / 1000.0;
    }
}

void BM_ProjTransGeneric(benchmark::State &state)
{
    PJ_CONTEXT *ctx = proj_context_create();
    PJ *raw = proj_create_crs_to_crs(ctx, "EPSG:4326", "EPSG:32633", nullptr);
    // EPSG:4326 is defined latitude first, while fill() gives longitude in x. The normalized copy
    // takes longitude, latitude and returns easting, northing. It is a separate object, so raw can
    // be destroyed at once.
    PJ *op = proj_normalize_for_visualization(ctx, raw);
    proj_destroy(raw);
    std::vector<double> x, y;
    for (auto _ : state) {
        state.PauseTiming();
        // The transformation overwrites x and y in place, so without a refill the second pass
        // would feed metres in as degrees.
        fill(x, y);
        state.ResumeTiming();
        proj_trans_generic(op, PJ_FWD, x.data(), sizeof(double), kPoints, y.data(), sizeof(double), kPoints, nullptr, 0,
                           0, nullptr, 0, 0);
        benchmark::DoNotOptimize(x.data());
    }
    state.SetItemsProcessed(state.iterations() * kPoints);
    proj_destroy(op);
    proj_context_destroy(ctx);
}

void BM_EngineManager(benchmark::State &state)
{
    IZORSession *session = nullptr;
    ZOR_createSession(session);
    IZORCoordSysManager *manager = session->coordSysManager();
    std::vector<double> x, y;
    for (auto _ : state) {
        state.PauseTiming();
        fill(x, y);
        state.ResumeTiming();
        if (manager->reprojectCoordinates("LL-WGS84", "UTM84-33N", kPoints, x.data(), y.data(), nullptr) != ZOR_SUCCESS)
            state.SkipWithError("reprojection failed");
        benchmark::DoNotOptimize(x.data());
    }
    state.SetItemsProcessed(state.iterations() * kPoints);
    ZOR_destroySession(session);
    // Both sides handle kPoints per iteration, so their times compare directly: if the bare call
    // takes 50 ms, the engine may take up to 100 ms.
    qzorbench::compareWith(state, "BM_ProjTransGeneric", "real_time", qzorbench::Target::AtMost, 2);
}

void BM_EngineFeature(benchmark::State &state)
{
    IZORSession *session = nullptr;
    ZOR_createSession(session);
    IZORGeometryTools *tools = session->getGeometryTools();
    IZORFeature *feature = session->createFeature();
    std::vector<double> x, y;
    for (auto _ : state) {
        state.PauseTiming();
        fill(x, y);
        // Geometry and coordinate system are both set again outside the timing, so that each
        // reprojection starts from degrees in LL-WGS84.
        feature->setGeometry(tools->createLine(kPoints, x.data(), y.data()));
        feature->setCoordSys("LL-WGS84");
        state.ResumeTiming();
        if (feature->reproject("UTM84-33N") != ZOR_SUCCESS)
            state.SkipWithError("reprojection failed");
    }
    state.SetItemsProcessed(state.iterations() * kPoints);
    // The feature came from this session, so it is given back before the session goes.
    session->destroyFeature(feature);
    ZOR_destroySession(session);
    qzorbench::compareWith(state, "BM_ProjTransGeneric", "real_time", qzorbench::Target::AtMost, 2);
}

void BM_ProjTransGenericPolygons(benchmark::State &state)
{
    PJ_CONTEXT *ctx = proj_context_create();
    PJ *raw = proj_create_crs_to_crs(ctx, "EPSG:4326", "EPSG:32633", nullptr);
    PJ *op = proj_normalize_for_visualization(ctx, raw);
    proj_destroy(raw);
    std::vector<double> x(size_t(kPolygons) * kVertices), y(x.size());
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < kPolygons; ++i) {
            const QPolygonF p = polygon(i);
            for (int v = 0; v < kVertices; ++v) {
                // All polygons share one flat array, with vertex v of polygon i at i * 50 + v:
                // vertex 3 of polygon 2 is at 103. One call then transforms all 5,000,000 points.
                x[size_t(i) * kVertices + size_t(v)] = p[v].x();
                y[size_t(i) * kVertices + size_t(v)] = p[v].y();
            }
        }
        state.ResumeTiming();
        proj_trans_generic(op, PJ_FWD, x.data(), sizeof(double), x.size(), y.data(), sizeof(double), y.size(), nullptr,
                           0, 0, nullptr, 0, 0);
        benchmark::DoNotOptimize(x.data());
    }
    state.SetItemsProcessed(state.iterations() * kPolygons * kVertices);
    proj_destroy(op);
    proj_context_destroy(ctx);
}

void BM_ReprojectCommandPolygons(benchmark::State &state)
{
    QZORSingleWorkerThreadCommandManager manager;
    for (auto _ : state) {
        state.PauseTiming();
        // Each pass gets a new command, filled while the clock is stopped. The timed part is
        // posting it and waiting for it to finish, so the handover between threads counts.
        QSharedPointer<QZORReprojectGeometryCommand> command(new QZORReprojectGeometryCommand);
        command->setSourceCoordSys(QStringLiteral("LL-WGS84"));
        command->setDestCoordSys(QStringLiteral("UTM84-33N"));
        for (int i = 0; i < kPolygons; ++i)
            command->addPolygon(polygon(i));
        state.ResumeTiming();
        manager.postCommand(command);
        command->waitForFinished();
        // Checking the status and dropping the command with its polygons stay out of the time. The
        // clock must run again before the pass ends, because the next one starts by pausing it.
        state.PauseTiming();
        if (command->status() != ZOR_SUCCESS)
            state.SkipWithError("reprojection failed");
        command.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kPolygons * kVertices);
    // The rate counts vertices: against a bare 10 million per second, the command needs at least 5
    // million.
    qzorbench::compareWith(state, "BM_ProjTransGenericPolygons", "items_per_second", qzorbench::Target::AtLeast, 0.5);
}

} // namespace

BENCHMARK(BM_ProjTransGeneric)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EngineManager)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EngineFeature)->Unit(benchmark::kMillisecond);
// The command works on another thread, whose CPU time the benchmark thread doesn't show, so its
// rate has to come from wall time. The baseline uses the same clock to keep the two rates
// comparable.
BENCHMARK(BM_ProjTransGenericPolygons)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ReprojectCommandPolygons)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char **argv)
{
    // Qt's event delivery needs an application object, so it is built first and outlives the
    // benchmarks.
    QCoreApplication app(argc, argv);
    return qzorbench::runBenchmarks(argc, argv);
}
