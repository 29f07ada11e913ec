// The feature store against bare SQLite on the same rows, in the same run:
//   writing and reading 1,000,000 points with five attributes and 100,000 polygons of 50
//   vertices, as features per second, beside a plain SELECT of the same rows taking turns with
//   the reader; and an envelope search that answers about 100 of the million points.
#include <zor/features/izorfeature.h>
#include <zor/geometry/izorgeometrytools.h>
#include <zor/geometry/zorgeometrykinds.h>
#include <zor/readers/izoruniversalreader.h>
#include <zor/readers/izoruniversalwriter.h>
#include <zor/zor.h>
#include <zor/zorstring.h>

#include <QTemporaryDir>

#include "qzorbench.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr int kPoints = 1000000;
constexpr int kPolygons = 100000;
constexpr int kVertices = 50;
constexpr int kGrid = 1000; // points on a 1000 x 1000 grid, one unit apart

IZORSession &session()
{
    static IZORSession *s = [] {
        IZORSession *made = nullptr;
        ZOR_createSession(made);
        return made;
    }();
    return *s;
}

QTemporaryDir &dir()
{
    static QTemporaryDir d;
    return d;
}

void fillPoint(IZORFeature &f, int i)
{
    f.reset();
    f.setFeatureType("points");
    f.setCoordSys("LL-WGS84");
    f.setAttribute("id", ZOR_Int32(i));
    f.setAttribute("name", "a point of the grid");
    f.setAttribute("value", ZOR_Real64(i * 0.5));
    f.setAttribute("big", ZOR_Int64(i) * 1000000);
    f.setBooleanAttribute("even", i % 2 == 0 ? ZOR_TRUE : ZOR_FALSE);
    f.setGeometry(session().getGeometryTools()->createPoint(i % kGrid, i / kGrid));
}

void fillPolygon(IZORFeature &f, int i)
{
    static double x[kVertices], y[kVertices];
    const double cx = (i % 300) * 10.0, cy = (i / 300) * 10.0;
    for (int k = 0; k < kVertices - 1; ++k) {
        const double a = 2 * M_PI * k / (kVertices - 1);
        x[k] = cx + 4 * std::cos(a);
        y[k] = cy + 4 * std::sin(a);
    }
    x[kVertices - 1] = x[0];
    y[kVertices - 1] = y[0];
    f.reset();
    f.setFeatureType("polygons");
    f.setAttribute("id", ZOR_Int32(i));
    f.setAttribute("name", "a ring");
    f.setAttribute("area", ZOR_Real64(50.0));
    f.setAttribute("code", ZOR_Int64(i));
    f.setBooleanAttribute("odd", i % 2 ? ZOR_TRUE : ZOR_FALSE);
    IZORGeometryTools &t = *session().getGeometryTools();
    f.setGeometry(t.createPolygonFromCurve(t.createLine(kVertices, x, y)));
}

typedef void (*Fill)(IZORFeature &, int);

void write(const QString &path, int count, Fill fill)
{
    IZORUniversalWriter *w = session().createWriter("PVQ", nullptr);
    IZORFeature *f = session().createFeature();
    if (w->open(path.toUtf8().constData(), ZORStringArray()) != ZOR_SUCCESS)
        std::abort();
    for (int i = 0; i < count; ++i) {
        fill(*f, i);
        w->write(*f);
    }
    if (w->close() != ZOR_SUCCESS)
        std::abort();
    session().destroyFeature(f);
    session().destroyWriter(w);
}

const QString &store(bool points)
{
    static const QString p = [] {
        const QString path = dir().filePath("points.pvq");
        write(path, kPoints, fillPoint);
        return path;
    }();
    static const QString q = [] {
        const QString path = dir().filePath("polygons.pvq");
        write(path, kPolygons, fillPolygon);
        return path;
    }();
    return points ? p : q;
}

void BM_WriteStore(benchmark::State &state)
{
    const bool points = state.range(0) == 0;
    const int count = points ? kPoints : kPolygons;
    for (auto _ : state)
        write(dir().filePath("written.pvq"), count, points ? fillPoint : fillPolygon);
    state.SetItemsProcessed(state.iterations() * count);
}

// Every feature of the store through the engine's reader; the rows read.
qint64 readThroughReader(const QString &path, IZORFeature &f)
{
    IZORUniversalReader *r = session().createReader("PVQ", ZOR_FALSE, nullptr);
    if (r->open(path.toUtf8().constData(), ZORStringArray()) != ZOR_SUCCESS)
        std::abort();
    qint64 n = 0;
    ZOR_Boolean end = ZOR_FALSE;
    while (r->read(f, end) == ZOR_SUCCESS && !end)
        ++n;
    session().destroyReader(r);
    return n;
}

// The baseline: the same rows through a plain prepared SELECT on a connection opened as the
// reader opens its own, every column and blob touched.
qint64 readBareSqlite(const QString &path)
{
    sqlite3 *db = nullptr;
    sqlite3_stmt *s = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_prepare_v2(db, "SELECT fid, type_id, cs_id, attrs, geom FROM pvq_features ORDER BY fid", -1, &s, nullptr);
    qint64 n = 0;
    qint64 bytes = 0;
    while (sqlite3_step(s) == SQLITE_ROW) {
        bytes += sqlite3_column_int64(s, 0) + sqlite3_column_int64(s, 1) + sqlite3_column_int64(s, 2);
        const char *a = static_cast<const char *>(sqlite3_column_blob(s, 3));
        const char *g = static_cast<const char *>(sqlite3_column_blob(s, 4));
        bytes += sqlite3_column_bytes(s, 3) + sqlite3_column_bytes(s, 4) + (a ? a[0] : 0) + (g ? g[0] : 0);
        ++n;
    }
    benchmark::DoNotOptimize(bytes);
    sqlite3_finalize(s);
    sqlite3_close(db);
    return n;
}

// Rows per second of one full read.
template <typename Read>
double timedRate(const Read &read)
{
    const auto started = std::chrono::steady_clock::now();
    const qint64 rows = read();
    return double(rows) / std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
}

// The reader and the bare SELECT take turns on the same rows, each going first in every other
// round, so that both meet the same load on a shared machine; the medians of their rates are
// compared (a machine whose speed drifts over seconds would otherwise decide the ratio).
void BM_ReadStore(benchmark::State &state)
{
    const QString &path = store(state.range(0) == 0);
    IZORFeature *f = session().createFeature();
    std::vector<double> rates;
    std::vector<double> bareRates;
    const auto reader = [&] { return readThroughReader(path, *f); };
    const auto bare = [&] { return readBareSqlite(path); };
    for (auto _ : state) {
        const bool readerFirst = rates.size() % 2 == 0;
        if (!readerFirst)
            bareRates.push_back(timedRate(bare));
        rates.push_back(timedRate(reader));
        if (readerFirst)
            bareRates.push_back(timedRate(bare));
    }
    session().destroyFeature(f);
    state.counters["rows_per_s"] = qzorbench::median(rates);
    state.counters["bare_rows_per_s"] = qzorbench::median(bareRates);
    qzorbench::compareCounters(state, "rows_per_s", "bare_rows_per_s", qzorbench::Target::AtLeast, 0.7);
}

// A 10 x 10 window of the grid: 100 of the million points.
void BM_EnvelopeSearch(benchmark::State &state)
{
    const QString &path = store(true);
    IZORUniversalReader *r = session().createReader("PVQ", ZOR_FALSE, nullptr);
    if (r->open(path.toUtf8().constData(), ZORStringArray()) != ZOR_SUCCESS)
        std::abort();
    IZORFeature *c = session().createFeature();
    IZORFeature *f = session().createFeature();
    int i = 0;
    qint64 found = 0;
    for (auto _ : state) {
        const double x = (i * 97) % 900 + 0.5, y = (i * 31) % 900 + 0.5;
        ++i;
        c->reset();
        c->setAttribute("zor_search_type", "zor_envelope_intersects");
        c->addCoordinate(x, y, 0);
        c->addCoordinate(x + 9.9, y + 9.9, 0);
        r->setConstraints(*c);
        ZOR_Boolean end = ZOR_FALSE;
        while (r->read(*f, end) == ZOR_SUCCESS && !end)
            ++found;
    }
    state.counters["features per search"] = double(found) / double(state.iterations());
    session().destroyFeature(c);
    session().destroyFeature(f);
    session().destroyReader(r);
}

} // namespace

BENCHMARK(BM_WriteStore)->Arg(0)->Arg(1)->ArgName("polygons")->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ReadStore)->Arg(0)->Arg(1)->ArgName("polygons")->Unit(benchmark::kMillisecond)->MinTime(6);
BENCHMARK(BM_EnvelopeSearch)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
