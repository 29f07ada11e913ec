// Setting and reading many attributes of one engine feature, against the bare containers the
// feature is built on, filled and read with the same names and values in the same run:
//   each of N attributes set by name and read back by name, N = 100,000 and 1,000,000, as
//   attributes per second. The rate stays flat as N grows (the feature finds a name in constant
//   time), and its ratio to the baseline's is the cost of the feature's own bookkeeping.
#include <zor/features/izorfeature.h>
#include <zor/zor.h>

#include <QByteArray>
#include <QHash>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <utility>
#include <vector>

namespace {

// One session for the whole run, destroyed at exit.
struct Engine
{
    Engine() { ZOR_createSession(session); }
    ~Engine() { ZOR_destroySession(session); }
    IZORSession *session = nullptr;
};

IZORSession &session()
{
    static Engine engine;
    return *engine.session;
}

const std::vector<QByteArray> &names(int count)
{
    static std::vector<QByteArray> all;
    while (int(all.size()) < count)
        all.push_back("attribute_" + QByteArray::number(int(all.size())));
    return all;
}

void BM_FeatureAttributes(benchmark::State &state)
{
    const int count = int(state.range(0));
    const std::vector<QByteArray> &n = names(count);
    IZORFeature *f = session().createFeature();
    for (auto _ : state) {
        f->reset();
        for (int i = 0; i < count; ++i)
            f->setAttribute(n[size_t(i)].constData(), ZOR_Int64(i));
        qint64 sum = 0;
        for (int i = 0; i < count; ++i) {
            ZOR_Int64 v = 0;
            if (!f->getAttribute(n[size_t(i)].constData(), v))
                std::abort();
            sum += v;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * count);
    session().destroyFeature(f);
}

// The baseline: the ordered list of named values and a hash of the names beside it, filled and
// read the same way (names copied in, each value found by its name).
void BM_BareHashAndList(benchmark::State &state)
{
    const int count = int(state.range(0));
    const std::vector<QByteArray> &n = names(count);
    for (auto _ : state) {
        std::vector<std::pair<QByteArray, qint64>> list;
        QHash<QByteArray, int> index;
        for (int i = 0; i < count; ++i) {
            const char *name = n[size_t(i)].constData();
            const QByteArray key = QByteArray::fromRawData(name, int(qstrlen(name)));
            if (index.contains(key))
                std::abort();
            list.emplace_back(QByteArray(name), qint64(i));
            index.insert(list.back().first, int(list.size()) - 1);
        }
        qint64 sum = 0;
        for (int i = 0; i < count; ++i) {
            const char *name = n[size_t(i)].constData();
            const auto it = index.constFind(QByteArray::fromRawData(name, int(qstrlen(name))));
            if (it == index.cend())
                std::abort();
            sum += list[size_t(*it)].second;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * count);
}

} // namespace

BENCHMARK(BM_FeatureAttributes)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareHashAndList)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
