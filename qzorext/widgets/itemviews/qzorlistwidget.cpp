#include "widgets/itemviews/qzorlistwidget.h"

#include <algorithm>

QZORListWidget::QZORListWidget(const QString &name, QWidget *parent) : QListWidget(parent)
{
    setObjectName(QStringLiteral("qlw") + name);
    setDragDropMode(QAbstractItemView::InternalMove);
}

QList<int> QZORListWidget::selectedRows() const
{
    QList<int> rows;
    for (const QModelIndex &index : selectionModel()->selectedIndexes())
        if (!rows.contains(index.row()))
            rows << index.row();
    std::sort(rows.begin(), rows.end());
    return rows;
}

void QZORListWidget::moveUp()
{
    moveBy(selectedRows(), -1);
}

void QZORListWidget::moveTop()
{
    const QList<int> rows = selectedRows();
    if (!rows.isEmpty())
        moveBy(rows, -rows.first());
}

void QZORListWidget::moveDown()
{
    moveBy(selectedRows(), 1);
}

void QZORListWidget::moveBottom()
{
    const QList<int> rows = selectedRows();
    if (!rows.isEmpty())
        moveBy(rows, count() - 1 - rows.last());
}

// n < 0 moves up by -n rows, from the top down; n > 0 moves down, from the bottom up. An item
// that reaches the end stops there, and the items behind it stop against it, so the selected
// rows never pass over one another and keep their order.
void QZORListWidget::moveBy(const QList<int> &rows, int n)
{
    if (rows.isEmpty() || n == 0)
        return;
    clearSelection();
    const auto moveTo = [this](int row, int target) {
        if (target != row)
            insertItem(target, takeItem(row));
        setCurrentRow(target);
    };
    if (n < 0) {
        int free = 0;
        for (int row : rows) {
            const int target = qMax(row + n, free);
            moveTo(row, target);
            free = target + 1;
        }
    } else {
        int free = count() - 1;
        for (auto row = rows.crbegin(); row != rows.crend(); ++row) {
            const int target = qMin(*row + n, free);
            moveTo(*row, target);
            free = target - 1;
        }
    }
}
