// A selection tree of 100,000 items across 1,000 folders: build it, check one top folder (its
// hundred items follow), read the selection. Baseline: the same through a bare standard item
// model with check states, in the same run: folders found through a hash, items appended
// under them, the folder's items checked one by one, the selection read by walking the tree.
#include "forms/selection/qzorselectiontreewidget.h"
#include "qzorbench.h"

#include <QApplication>
#include <QHash>
#include <QStandardItemModel>

#include <benchmark/benchmark.h>

namespace {

constexpr int kFolders = 1000;
constexpr int kPerFolder = 100;

const QStringList &paths()
{
    static const QStringList all = [] {
        QStringList list;
        list.reserve(kFolders * kPerFolder);
        for (int folder = 0; folder < kFolders; ++folder)
            for (int item = 0; item < kPerFolder; ++item)
                list << QStringLiteral("folder%1.item%2").arg(folder, 4, 10, QLatin1Char('0')).arg(item);
        return list;
    }();
    return all;
}

void BM_BareCheckTree(benchmark::State &state)
{
    const QStringList &all = paths();
    for (auto _ : state) {
        QStandardItemModel model;
        QHash<QString, QStandardItem *> folders;
        for (const QString &path : all) {
            const int dot = path.indexOf(QLatin1Char('.'));
            const QString name = path.left(dot);
            QStandardItem *&folder = folders[name];
            if (!folder) {
                folder = new QStandardItem(name);
                folder->setCheckable(true);
                model.appendRow(folder);
            }
            auto *item = new QStandardItem(path.mid(dot + 1));
            item->setCheckable(true);
            folder->appendRow(item);
        }
        QStandardItem *top = model.item(0);
        top->setCheckState(Qt::Checked);
        for (int row = 0; row < top->rowCount(); ++row)
            top->child(row)->setCheckState(Qt::Checked);
        QStringList selected;
        for (int f = 0; f < model.rowCount(); ++f) {
            QStandardItem *folder = model.item(f);
            for (int row = 0; row < folder->rowCount(); ++row)
                if (folder->child(row)->checkState() == Qt::Checked)
                    selected << folder->text() + QLatin1Char('.') + folder->child(row)->text();
        }
        if (selected.size() != kPerFolder)
            state.SkipWithError("wrong selection");
        benchmark::DoNotOptimize(selected);
    }
}
BENCHMARK(BM_BareCheckTree)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_SelectionTree(benchmark::State &state)
{
    const QStringList &all = paths();
    // The first widget of the process pays for the style and resources once; that is not what
    // is measured.
    QZORSelectionTreeWidget{};
    for (auto _ : state) {
        QZORSelectionTreeWidget tree;
        tree.setItems(all, {});
        QStandardItemModel *model = tree.itemModel();
        QStandardItem *top = nullptr;
        for (int row = 0; row < model->rowCount() && !top; ++row)
            if (model->item(row)->text() == QLatin1String("folder0000"))
                top = model->item(row);
        top->setCheckState(Qt::Checked);
        const QStringList selected = tree.selection();
        if (selected.size() != kPerFolder)
            state.SkipWithError("wrong selection");
        benchmark::DoNotOptimize(selected);
    }
    qzorbench::compareWith(state, "BM_BareCheckTree", "real_time", qzorbench::Target::AtMost, 1.0);
}
BENCHMARK(BM_SelectionTree)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return qzorbench::runBenchmarks(argc, argv);
}
