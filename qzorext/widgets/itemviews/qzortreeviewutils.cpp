/*
 * Stateless helpers that compute a button's place in a cell, open or close branches recursively,
 * and split the width between two columns. Both branch walks check their range through validRange,
 * which also ends the recursion.
 */
#include "widgets/itemviews/qzortreeviewutils.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QTreeView>

#include <algorithm>

QRect QZORButtonRectFromCellRect(const QRect &cell)
{
    // For a cell at 0, 0 of 100 by 30 the side is 19 and the square starts at x 80, y 5.
    const int side = std::min(20, cell.height()) - 1;
    return QRect(cell.right() - side, cell.top() + (cell.height() - side) / 2, side, side);
}

namespace {

bool validRange(const QTreeView &view, const QModelIndex &parent, int first, int last, int depth)
{
    const QAbstractItemModel *model = view.model();
    // Each level passes depth - 1, so 1 stops below the given rows, while a negative depth never
    // reaches 0 and ends only where rows run out.
    return model && depth != 0 && first >= 0 && first <= last && last < model->rowCount(parent);
}

} // namespace

void QZORExpandTreeViewItem(QTreeView &view, const QModelIndex &parent, int first, int last, int depth)
{
    if (!validRange(view, parent, first, last, depth))
        return;
    QAbstractItemModel *model = view.model();
    for (int row = first; row <= last; ++row) {
        const QModelIndex index = model->index(row, 0, parent);
        const int rows = model->rowCount(index);
        if (rows == 0)
            continue;
        view.expand(index);
        // The row count is read again because expanding can make a model load more children.
        QZORExpandTreeViewItem(view, index, 0, model->rowCount(index) - 1, depth - 1);
    }
}

void QZORCollapseTreeViewItem(QTreeView &view, const QModelIndex &parent, int first, int last, int depth)
{
    if (!validRange(view, parent, first, last, depth))
        return;
    QAbstractItemModel *model = view.model();
    for (int row = first; row <= last; ++row) {
        const QModelIndex index = model->index(row, 0, parent);
        const int rows = model->rowCount(index);
        if (rows == 0)
            continue;
        QZORCollapseTreeViewItem(view, index, 0, rows - 1, depth - 1);
        view.collapse(index);
    }
}

void QZORResizeColumns(QTreeView &view, int previousWidth, float fraction)
{
    QHeaderView *header = view.header();
    if (!header || header->count() != 2 || !header->stretchLastSection())
        return;
    fraction = std::clamp(fraction, 0.1f, 0.9f);
    const int width = view.width();
    const int target = int(width * fraction);
    int first = header->sectionSize(0);
    if (previousWidth <= 0) {
        first = target;
    } else if (width > previousWidth) {
        // Growing from 400 to 500 with fraction 0.5 takes a first column of 150 to 200; one of 230
        // stops at the target, 250.
        first = std::min(target, first + int((width - previousWidth) * fraction));
    } else if (first > width) {
        // Shrinking changes column 0 only when it is wider than the whole view: at width 300 and
        // fraction 0.5, 350 becomes 200.
        first = std::max(target, width - 100);
    }
    header->resizeSection(0, first);
    int second = width - first;
    if (view.verticalScrollBar() && view.verticalScrollBar()->isVisible())
        second -= view.verticalScrollBar()->width();
    header->resizeSection(1, std::max(0, second));
}
