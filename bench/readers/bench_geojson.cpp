// Reading a large GeoJSON file through the engine's reader: two million point features
// (about 200 MB), opened and read to the end once. Reports features per second and the
// process's peak resident memory, which must stay under 300 MB: the reader keeps an index
// of the features, never the features themselves. A program of its own, so that nothing
// else raises the peak it reports.
#include "qzorbench.h"

#include <zor/features/izorfeature.h>
#include <zor/readers/izoruniversalreader.h>
#include <zor/zor.h>
#include <zor/zorstring.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <cstdio>

namespace {

constexpr int kFeatures = 2000000;
constexpr double kTargetPeakMb = 300;

double peakRssMb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
}

// Written feature by feature, so making it costs no memory of note.
bool writeFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write("{\"type\":\"FeatureCollection\",\"features\":[\n");
    char line[256];
    for (int i = 0; i < kFeatures; ++i) {
        const int n = std::snprintf(line, sizeof line,
                                    "%s{\"type\":\"Feature\",\"properties\":{\"id\":%d,\"name\":\"p%d\"},"
                                    "\"geometry\":{\"type\":\"Point\",\"coordinates\":[%.4f,%.4f]}}",
                                    i ? ",\n" : "", i, i, (i % 3600) * 0.1 - 180, (i / 3600) * 0.0003 - 90);
        if (file.write(line, n) != n)
            return false;
    }
    file.write("\n]}\n");
    return file.flush();
}

void BM_GeoJsonReadAll(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("points.geojson"));
    if (!dir.isValid() || !writeFile(path)) {
        state.SkipWithError("the file could not be written");
        return;
    }
    IZORSession *session = nullptr;
    ZOR_createSession(session);
    const double before = peakRssMb();
    qint64 read = 0;
    for (auto _ : state) {
        IZORUniversalReader *reader = session->createReader("GEOJSON", ZOR_FALSE, nullptr);
        IZORFeature *feature = session->createFeature();
        ZOR_Boolean end = ZOR_FALSE;
        if (reader->open(path.toUtf8().constData(), ZORStringArray()) != ZOR_SUCCESS) {
            state.SkipWithError(session->getLastErrorMsg());
            break;
        }
        while (reader->read(*feature, end) == ZOR_SUCCESS && !end)
            ++read;
        session->destroyFeature(feature);
        session->destroyReader(reader);
    }
    ZOR_destroySession(session);
    if (read != qint64(kFeatures) * state.iterations())
        state.SkipWithError("not every feature was read");
    state.counters["features_per_s"] = benchmark::Counter(double(read), benchmark::Counter::kIsRate);
    state.counters["file_mb"] = double(QFileInfo(path).size()) / (1024.0 * 1024.0);
    state.counters["rss_before_mb"] = before;
    state.counters["peak_rss_mb"] = peakRssMb();
    state.counters["target_peak_mb"] = kTargetPeakMb;
    qzorbench::require(state, "peak_rss_mb", qzorbench::Target::AtMost, kTargetPeakMb);
}

} // namespace

BENCHMARK(BM_GeoJsonReadAll)->Iterations(1)->Unit(benchmark::kSecond);

BENCHMARK_MAIN();
