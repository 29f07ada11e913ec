// Sorting a long list of generated names ("layer" plus a number, in shuffled order) through
// the natural-sort proxy. Baseline: a plain sort-filter proxy whose comparison uses a collator
// in numeric mode, sorting the same names in the same run. Only the sort is timed; filling the
// source and attaching the proxy are not.
#include "models/qzornaturalsortproxymodel.h"
#include "qzorbench.h"

#include <QCollator>
#include <QCoreApplication>
#include <QRandomGenerator>
#include <QStringListModel>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

namespace {

constexpr int kNames = 1000000;

QStringList shuffledNames()
{
    QStringList names;
    names.reserve(kNames);
    for (int i = 0; i < kNames; ++i)
        names << QStringLiteral("Layer %1 part%2").arg(i % 5000).arg(i / 5000);
    std::shuffle(names.begin(), names.end(), *QRandomGenerator::global());
    return names;
}

class CollatorProxy : public QSortFilterProxyModel
{
public:
    CollatorProxy() { collator_.setNumericMode(true); }

protected:
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override
    {
        return collator_.compare(left.data().toString(), right.data().toString()) < 0;
    }

private:
    QCollator collator_;
};

template <class Proxy>
void sortNames(benchmark::State &state)
{
    const QStringList names = shuffledNames();
    for (auto _ : state) {
        state.PauseTiming();
        auto source = std::make_unique<QStringListModel>(names);
        auto proxy = std::make_unique<Proxy>();
        proxy->setDynamicSortFilter(false);
        proxy->setSourceModel(source.get());
        state.ResumeTiming();
        proxy->sort(0);
        benchmark::DoNotOptimize(proxy->index(0, 0));
        state.PauseTiming();
        proxy.reset();
        source.reset();
        state.ResumeTiming();
    }
}

void BM_CollatorNumericProxy(benchmark::State &state)
{
    sortNames<CollatorProxy>(state);
}
BENCHMARK(BM_CollatorNumericProxy)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_NaturalSortProxy(benchmark::State &state)
{
    sortNames<QZORNaturalSortProxyModel>(state);
}
BENCHMARK(BM_NaturalSortProxy)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    return qzorbench::runBenchmarks(argc, argv);
}
