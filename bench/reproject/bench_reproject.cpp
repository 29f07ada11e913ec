// Reprojecting 1,000,000 points through the engine against PROJ's own proj_trans_generic on
// the same points, in the same run. Target: the engine within 2x of the bare call.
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
    PJ *op = proj_normalize_for_visualization(ctx, raw);
    proj_destroy(raw);
    std::vector<double> x, y;
    for (auto _ : state) {
        state.PauseTiming();
        fill(x, y);
        state.ResumeTiming();
        proj_trans_generic(op, PJ_FWD, x.data(), sizeof(double), kPoints, y.data(), sizeof(double), kPoints, nullptr,
                           0, 0, nullptr, 0, 0);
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
        feature->setGeometry(tools->createLine(kPoints, x.data(), y.data()));
        feature->setCoordSys("LL-WGS84");
        state.ResumeTiming();
        if (feature->reproject("UTM84-33N") != ZOR_SUCCESS)
            state.SkipWithError("reprojection failed");
    }
    state.SetItemsProcessed(state.iterations() * kPoints);
    session->destroyFeature(feature);
    ZOR_destroySession(session);
    qzorbench::compareWith(state, "BM_ProjTransGeneric", "real_time", qzorbench::Target::AtMost, 2);
}

} // namespace

BENCHMARK(BM_ProjTransGeneric)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EngineManager)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EngineFeature)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
