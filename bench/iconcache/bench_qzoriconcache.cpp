// Widgets built often (table rows, tool buttons) ask for the same icons again and again; a cache
// hit must cost a hash lookup and an icon copy, far below asking the resource library and the
// file system, which the baseline does.
#include "core/qzoriconcache.h"

#include <qzorres/qzorresourcemanager.h>

#include <QGuiApplication>
#include <QIcon>

#include "qzorbench.h"

#include <benchmark/benchmark.h>

namespace {

const QString kName = QStringLiteral(":/images/icontype/search.svg");

void BM_BuildIconFromResources(benchmark::State &state)
{
    for (auto _ : state) {
        QIcon icon;
        for (const QString &file : QZORResourceManager::getResources(kName))
            icon.addFile(file, QSize(), QIcon::Normal, QIcon::Off);
        benchmark::DoNotOptimize(icon);
    }
}
BENCHMARK(BM_BuildIconFromResources);

void BM_ThemedIconCacheHit(benchmark::State &state)
{
    QZORThemedIcon(kName);
    for (auto _ : state) {
        QIcon icon = QZORThemedIcon(kName);
        benchmark::DoNotOptimize(icon);
    }
    // A hit is to cost far below the baseline; no figure is set for it, so the ratio is only shown.
    qzorbench::compareWith(state, "BM_BuildIconFromResources", "real_time");
}
BENCHMARK(BM_ThemedIconCacheHit);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    return qzorbench::runBenchmarks(argc, argv);
}
