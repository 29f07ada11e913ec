// A log view takes floods of lines: appending with colouring, counting and level filtering must
// stay close to appending plain lines to a bare QPlainTextEdit (the baseline), and switching the
// level filter must not rebuild text. Lines are posted in bursts as a busy engine would; the
// longest time one pass of the GUI thread's event loop took is reported as max_block_ms (for the
// bare widget, whose appends are synchronous, the whole burst is one block), and the longest
// switch of the filter as max_switch_ms; both are held to 50 ms. scripts/bench runs each of these
// benchmarks in a process of its own (see ISOLATED there).
#include "editors/log/qzorlogdisplaywidget.h"
#include "editors/log/qzorlogfilewidget.h"

#include "qzorbench.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QPlainTextEdit>

#include <benchmark/benchmark.h>

#include <algorithm>

#include <time.h>

namespace {

constexpr int kBurst = 2000;

QString lineText(int i)
{
    return QStringLiteral("2026-12-27 09:14:%1 reader: feature %2 of 'parcels' read, 12 attributes")
        .arg(i % 60, 2, 10, QLatin1Char('0'))
        .arg(i);
}

// Mostly information, with runs of warnings and errors.
QZORLogLevel levelOf(int i)
{
    const int slot = (i / 5) % 20;
    return slot == 7 ? QZORLogLevel::WARN : slot == 13 ? QZORLogLevel::ERROR : QZORLogLevel::INFORM;
}

void BM_BarePlainTextEditAppend(benchmark::State &state)
{
    const int lines = int(state.range(0));
    for (auto _ : state) {
        QPlainTextEdit edit;
        edit.setReadOnly(true);
        edit.document()->setUndoRedoEnabled(false);
        double maxBlock = 0;
        for (int from = 0; from < lines; from += kBurst) {
            QElapsedTimer burst;
            burst.start();
            for (int i = from; i < std::min(lines, from + kBurst); ++i)
                edit.appendPlainText(lineText(i));
            QApplication::processEvents();
            maxBlock = std::max(maxBlock, double(burst.elapsed()));
        }
        state.counters["max_block_ms"] = maxBlock;
        benchmark::DoNotOptimize(edit.document()->blockCount());
    }
}
BENCHMARK(BM_BarePlainTextEditAppend)->Arg(100000)->Arg(1000000)->Iterations(1)->Unit(benchmark::kMillisecond);

double threadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// The longest pass by the clock, the GUI thread's CPU time in it, and the most CPU time any pass
// took: a long pass with little CPU time was the machine's doing (the thread was not running).
struct Passes
{
    double maxBlockMs = 0;
    double maxBlockCpuMs = 0;
    double maxPassCpuMs = 0;
};

// Posting a burst costs the poster; showing it costs the GUI thread: both are in the time. The
// widget shows what arrived in slices, one per pass of the event loop; each pass is timed until
// the burst is on screen (the document keeps at most a million blocks).
void fillLog(QZORLogFileWidget &widget, int lines, Passes *passes)
{
    for (int from = 0; from < lines; from += kBurst) {
        const int to = std::min(lines, from + kBurst);
        for (int i = from; i < to; ++i)
            widget.log(lineText(i), levelOf(i));
        while (widget.document()->blockCount() < std::min(to, 1000000)) {
            QElapsedTimer pass;
            const double cpuStart = threadCpuMs();
            pass.start();
            QApplication::processEvents();
            const double wall = double(pass.nsecsElapsed()) / 1e6;
            const double cpu = threadCpuMs() - cpuStart;
            if (wall > passes->maxBlockMs) {
                passes->maxBlockMs = wall;
                passes->maxBlockCpuMs = cpu;
            }
            passes->maxPassCpuMs = std::max(passes->maxPassCpuMs, cpu);
        }
    }
}

void appendToLogWidget(benchmark::State &state, bool shown = false)
{
    const int lines = int(state.range(0));
    for (auto _ : state) {
        QZORLogFileWidget widget{QString()};
        widget.disableForceShow();
        if (shown) {
            widget.resize(900, 600);
            widget.show();
        }
        Passes passes;
        fillLog(widget, lines, &passes);
        state.counters["max_block_ms"] = passes.maxBlockMs;
        state.counters["max_block_cpu_ms"] = passes.maxBlockCpuMs;
        state.counters["max_pass_cpu_ms"] = passes.maxPassCpuMs;
        benchmark::DoNotOptimize(widget.document()->blockCount());
    }
}

void BM_LogFileWidgetAppend(benchmark::State &state)
{
    appendToLogWidget(state);
    qzorbench::compareWith(state, "BM_BarePlainTextEditAppend", "real_time", qzorbench::Target::AtMost, 2);
}
BENCHMARK(BM_LogFileWidgetAppend)->Arg(100000)->Arg(1000000)->Iterations(1)->Unit(benchmark::kMillisecond);

// The same run, held to the longest time the GUI thread may be kept from input and painting.
void BM_LogFileWidgetLongestBlock(benchmark::State &state)
{
    appendToLogWidget(state);
    qzorbench::require(state, "max_block_ms", qzorbench::Target::AtMost, 50);
}
BENCHMARK(BM_LogFileWidgetLongestBlock)->Arg(100000)->Arg(1000000)->Iterations(1)->Unit(benchmark::kMillisecond);

// The same in a shown window: each pass also paints, and a new width of the viewport (the
// line-number gutter widening) lays the document out again.
void BM_LogFileWidgetLongestBlockShown(benchmark::State &state)
{
    appendToLogWidget(state, true);
    qzorbench::require(state, "max_block_ms", qzorbench::Target::AtMost, 50);
}
BENCHMARK(BM_LogFileWidgetLongestBlockShown)->Arg(1000000)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_LogLevelFilterSwitch(benchmark::State &state)
{
    const int lines = int(state.range(0));
    QZORLogFileWidget widget{QString()};
    widget.disableForceShow();
    Passes unused;
    fillLog(widget, lines, &unused);
    double maxSwitch = 0;
    for (auto _ : state) {
        for (QAction *toggle : {widget.infoToggleAction(), widget.warningToggleAction(), widget.errorToggleAction()}) {
            QElapsedTimer timer;
            timer.start();
            toggle->toggle();
            QApplication::processEvents();
            maxSwitch = std::max(maxSwitch, double(timer.elapsed()));
        }
    }
    state.counters["max_switch_ms"] = maxSwitch;
    qzorbench::require(state, "max_switch_ms", qzorbench::Target::AtMost, 50);
}
BENCHMARK(BM_LogLevelFilterSwitch)->Arg(100000)->Arg(1000000)->Iterations(2)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return qzorbench::runBenchmarks(argc, argv);
}
