// A parameter table grows row by row as a host fills it and is then scrolled through; the
// blank-row proxy and the table widget's row hooks sit between every insertion and the view.
// Baseline: a bare standard item model in a plain table view, in the same run, showing the
// same rows (same viewport, row height and column widths across the whole view, no row
// numbers). Argument 0 times the insertion of the rows, 1 the scrolling from top to bottom;
// building and tearing down are not timed.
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

#include <functional>
#include <memory>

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

void run(benchmark::State &state, const std::function<void(Table &)> &build)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto table = std::make_unique<Table>();
        build(*table);
        table->widget->show();
        QApplication::processEvents();
        if (state.range(0) == 0) {
            state.ResumeTiming();
            insertRows(*table->model);
            state.PauseTiming();
        } else {
            insertRows(*table->model);
            state.ResumeTiming();
            scrollTopToBottom(*table->view);
            state.PauseTiming();
        }
        benchmark::DoNotOptimize(table->model->rowCount());
        table.reset();
        state.ResumeTiming();
    }
}

void BM_BareTableView(benchmark::State &state)
{
    run(state, [](Table &table) {
        const QZORTableView reference;
        auto *view = new QTableView;
        view->setModel(table.source.get());
        view->verticalHeader()->hide();
        view->verticalHeader()->setDefaultSectionSize(reference.verticalHeader()->defaultSectionSize());
        view->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
        view->resize(600, 400);
        table.widget.reset(view);
        table.model = table.source.get();
        table.view = view;
    });
}
BENCHMARK(BM_BareTableView)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_TableWidgetWithBlankRow(benchmark::State &state)
{
    run(state, [](Table &table) {
        table.blankRows = std::make_unique<QZORBlankRowModel>();
        table.blankRows->setSourceModel(table.source.get());
        auto *widget = new QZORTableWidget;
        widget->setModel(table.blankRows.get());
        widget->show();
        widget->resize(600, 400 + widget->height() - widget->view()->height());
        table.widget.reset(widget);
        table.model = table.blankRows.get();
        table.view = widget->view();
    });
    qzorbench::compareWith(state, "BM_BareTableView", "real_time", qzorbench::Target::AtMost, 1.0);
}
BENCHMARK(BM_TableWidgetWithBlankRow)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return qzorbench::runBenchmarks(argc, argv);
}
