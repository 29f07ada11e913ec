#pragma once

// How a benchmark tells scripts/bench what its figure is held against. The call labels the
// benchmark's run; scripts/bench reads the label from the JSON output, finds the baseline run of
// the same program and arguments, and prints figure, baseline, ratio (figure / baseline of the
// metric) and target in its table. A run without such a label is measured but not tabled.
//
// The metric is a counter's name (state.counters), "items_per_second" (SetItemsProcessed) or
// "real_time" (time per iteration).
//
// Adding a benchmark: a folder under bench/ whose CMakeLists.txt calls qzor_add_benchmark (which
// puts the program in the "benchmarks" target and in the list scripts/bench runs), a baseline
// benchmark in the same program (or a baseline counter of its own), and one compareWith,
// compareCounters or require call in the figure's benchmark, after its loop.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

namespace qzorbench {

enum class Target { None, AtLeast, AtMost };

namespace detail {

// Between the comparisons of one label.
constexpr const char *kSeparator = "|";

inline std::string label(const char *metric, const char *baseline, const char *baselineMetric, Target target,
                         double value)
{
    std::string text = std::string("qzor:metric=") + metric;
    if (baseline)
        text += std::string(";baseline=") + baseline;
    if (baselineMetric)
        text += std::string(";baseline_metric=") + baselineMetric;
    if (target == Target::AtLeast)
        text += ";atleast=" + std::to_string(value);
    else if (target == Target::AtMost)
        text += ";atmost=" + std::to_string(value);
    return text;
}

} // namespace detail

// The ratio of this run's metric to the baseline benchmark's (named by its function, run with
// the same arguments) must meet the target; with Target::None the ratio is only reported.
inline void compareWith(benchmark::State &state, const char *baseline, const char *metric, Target target = Target::None,
                        double value = 0)
{
    state.SetLabel(detail::label(metric, baseline, nullptr, target, value));
}

// The baseline measured inside the same benchmark, taking turns with the figure (so that both
// meet the same load): the ratio of two of this run's counters.
inline void compareCounters(benchmark::State &state, const char *metric, const char *baselineMetric,
                            Target target = Target::None, double value = 0)
{
    state.SetLabel(detail::label(metric, nullptr, baselineMetric, target, value));
}

// Several figures of one run, each against a baseline counter of the same run (a median and a
// tail of the same samples, say): one row each in scripts/bench's table.
struct CounterComparison
{
    const char *metric;
    const char *baselineMetric;
    Target target;
    double value;
};

inline void compareCounters(benchmark::State &state, std::initializer_list<CounterComparison> comparisons)
{
    std::string text;
    for (const CounterComparison &c : comparisons) {
        if (!text.empty())
            text += detail::kSeparator;
        text += detail::label(c.metric, nullptr, c.baselineMetric, c.target, c.value);
    }
    state.SetLabel(text);
}

// A figure with no baseline: the metric itself must meet the target.
inline void require(benchmark::State &state, const char *metric, Target target, double value)
{
    state.SetLabel(detail::label(metric, nullptr, nullptr, target, value));
}

// The median of a benchmark's per-round figures (the upper one of an even count); at least one.
inline double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The body of a benchmark program's main, once its Qt application object exists: runs the
// benchmarks its command line selects (Google Benchmark's flags) and returns main's exit code.
inline int runBenchmarks(int &argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace qzorbench
