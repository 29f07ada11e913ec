// A parameter table grows row by row as a host fills it and is then scrolled through; the
// blank-row proxy and the table widget's row hooks sit between every insertion and the view.
// Baseline: a bare standard item model in a plain table view, taking turns with the widget in
// the same run, showing the same rows (same viewport, row height and column widths across the
// whole view, no row numbers). Argument 0 times the insertion of the rows, 1 the scrolling from
// top to bottom.
#include "models/qzorblankrowmodel.h"
#include "qzorbench.h"
#include "widgets/itemviews/qzortableview.h"
#include "widgets/itemviews/qzortablewidget.h"

#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>

#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

namespace {

constexpr int kRows = 100000;
constexpr int kScrollSteps = 200;

void insertRows(QAbstractItemModel &model)
{
    for (int row = 0; row < kRows; ++row)
        model.insertRow(row);
}

void scrollTopToBottom(QAbstractItemView &view)
{
    QScrollBar *bar = view.verticalScrollBar();
    for (int step = 0; step <= kScrollSteps; ++step) {
        bar->setValue(bar->minimum() + (bar->maximum() - bar->minimum()) * step / kScrollSteps);
        view.viewport()->repaint();
    }
}

struct Table
{
    std::unique_ptr<QStandardItemModel> source = std::make_unique<QStandardItemModel>(0, 3);
    std::unique_ptr<QZORBlankRowModel> blankRows;
    std::unique_ptr<QWidget> widget;
    QAbstractItemModel *model = nullptr;
    QAbstractItemView *view = nullptr;
};

std::unique_ptr<Table> bareTable()
{
    auto table = std::make_unique<Table>();
    const QZORTableView reference;
    auto *view = new QTableView;
    view->setModel(table->source.get());
    view->verticalHeader()->hide();
    view->verticalHeader()->setDefaultSectionSize(reference.verticalHeader()->defaultSectionSize());
    view->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    view->resize(600, 400);
    table->widget.reset(view);
    table->model = table->source.get();
    table->view = view;
    return table;
}

std::unique_ptr<Table> widgetTable()
{
    auto table = std::make_unique<Table>();
    table->blankRows = std::make_unique<QZORBlankRowModel>();
    table->blankRows->setSourceModel(table->source.get());
    auto *widget = new QZORTableWidget;
    widget->setModel(table->blankRows.get());
    widget->show();
    widget->resize(600, 400 + widget->height() - widget->view()->height());
    table->widget.reset(widget);
    table->model = table->blankRows.get();
    table->view = widget->view();
    return table;
}

// Milliseconds of one insertion (scrolling: false) or scrolling (true) through a new table;
// building it, filling it before scrolling and tearing it down are not timed.
double timedRun(const std::function<std::unique_ptr<Table>()> &build, bool scrolling)
{
    std::unique_ptr<Table> table = build();
    table->widget->show();
    QApplication::processEvents();
    if (scrolling)
        insertRows(*table->model);
    const auto started = std::chrono::steady_clock::now();
    if (scrolling)
        scrollTopToBottom(*table->view);
    else
        insertRows(*table->model);
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    benchmark::DoNotOptimize(table->model->rowCount());
    return ms;
}

// The widget and the bare pair take turns, each going first in every other round, so that both
// meet the same load on a shared machine; the medians of their times are compared.
void BM_TableWidgetWithBlankRow(benchmark::State &state)
{
    const bool scrolling = state.range(0) == 1;
    std::vector<double> ours;
    std::vector<double> bare;
    for (auto _ : state) {
        const bool bareFirst = ours.size() % 2 == 0;
        if (bareFirst)
            bare.push_back(timedRun(bareTable, scrolling));
        ours.push_back(timedRun(widgetTable, scrolling));
        if (!bareFirst)
            bare.push_back(timedRun(bareTable, scrolling));
    }
    state.counters["ms"] = qzorbench::median(ours);
    state.counters["bare_ms"] = qzorbench::median(bare);
    qzorbench::compareCounters(state, "ms", "bare_ms", qzorbench::Target::AtMost, 1.0);
}
BENCHMARK(BM_TableWidgetWithBlankRow)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(15);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return qzorbench::runBenchmarks(argc, argv);
}
