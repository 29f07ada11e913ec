/*
 * Each behaviour hangs on its own flag, off by default and tested inside the handler, so it can be
 * switched at any time without reconnecting. In a sibling drag, dragEnterEvent records the dragged
 * row, dragMoveEvent moves it in the model and keeps dragSource_ on it, and dropEvent only ends
 * the drag. The mouse handlers and the click handler share no state with the drag.
 */
#include "widgets/itemviews/qzortreeview.h"

#include "core/qzorwidgethelpers.h"

#include <QApplication>
#include <QCursor>
#include <QDragEnterEvent>
#include <QStyle>
#include <QStyleOptionViewItem>

QZORTreeView::QZORTreeView(QWidget *parent) : QTreeView(parent)
{
    connect(this, &QTreeView::clicked, this, &QZORTreeView::onClicked);
}

void QZORTreeView::setSameParentInternalMoveEnabled(bool enabled)
{
    sameParentInternalMove_ = enabled;
    if (!enabled)
        return;
    setDragEnabled(true);
    viewport()->setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::InternalMove);
    setDragDropOverwriteMode(false);
    setDropIndicatorShown(true);
    viewport()->setMouseTracking(true);
}

void QZORTreeView::dragEnterEvent(QDragEnterEvent *event)
{
    if (sameParentInternalMove_ && event->source() == this && selectionModel() && selectionModel()->hasSelection()) {
        dragSource_ = selectionModel()->selectedIndexes().first();
        event->acceptProposedAction();
        return;
    }
    QAbstractItemView::dragEnterEvent(event);
}

void QZORTreeView::dragMoveEvent(QDragMoveEvent *event)
{
    if (!sameParentInternalMove_) {
        QTreeView::dragMoveEvent(event);
        return;
    }
    const QModelIndex target = indexAt(event->pos());
    // Both rows must have the same parent. Empty space, another branch or a drag from another
    // widget falls through to the refusal at the end.
    if (event->source() == this && dragSource_.isValid() && target.isValid()
        && target.parent() == dragSource_.parent()) {
        // After a move the dragged row lies at the target's row, so further events over it do
        // nothing until the mouse reaches another sibling. Dragging row 1 over row 3 calls
        // moveRows with destination 4 and leaves dragSource_ at row 3.
        if (target.row() != dragSource_.row() && model()) {
            const QModelIndex parent = target.parent();
            const int targetRow = target.row();
            // moveRows takes the row before which the moved row lands: one past the target
            // when moving down, so that the dragged row ends on the target's row.
            const int destination = targetRow > dragSource_.row() ? targetRow + 1 : targetRow;
            if (model()->moveRows(parent, dragSource_.row(), 1, parent, destination))
                dragSource_ = model()->index(targetRow, 0, parent);
        }
        event->acceptProposedAction();
        return;
    }
    event->setDropAction(Qt::IgnoreAction);
    event->ignore();
}

void QZORTreeView::dropEvent(QDropEvent *event)
{
    if (!sameParentInternalMove_) {
        QTreeView::dropEvent(event);
        return;
    }
    // The model already holds the new order. Reporting a move here would let the view remove the
    // source row once the drag ends, so the drop is reported as ignored.
    event->setDropAction(Qt::IgnoreAction);
    event->ignore();
    dragSource_ = QPersistentModelIndex();
}

void QZORTreeView::onClicked(const QModelIndex &index)
{
    if (!iconClickSignal_ || !model() || !index.isValid())
        return;
    int indicator = 0;
    QStyleOptionViewItem option = viewOptions();
    if (index.flags() & Qt::ItemIsUserCheckable)
        indicator = style()->subElementRect(QStyle::SE_CheckBoxClickRect, &option, this).width();
    if (index.data(Qt::DecorationRole).isNull())
        return;
    const int height = rowHeight(index);
    const int left = visualRect(index).x() + 10 + indicator;
    // The clicked signal carries no position, so the cursor is read now. With an item at x 40, a
    // check box width of 20 and a row height of 24, x from 70 to 94 counts as the icon, both ends
    // included.
    const int x = mapFromGlobal(QCursor::pos()).x();
    if (left <= x && x <= left + height)
        Q_EMIT iconClicked(index);
}

void QZORTreeView::updateIndexUnderCursor()
{
    if (!updateIndexForMouseEvent_)
        return;
    const QModelIndex index = QZORModelIndexAtCursor(this);
    // This only schedules a repaint, so the item is painted after the base class has handled the
    // same mouse event.
    if (index.isValid())
        update(index);
}

void QZORTreeView::mousePressEvent(QMouseEvent *event)
{
    updateIndexUnderCursor();
    QTreeView::mousePressEvent(event);
}

void QZORTreeView::mouseMoveEvent(QMouseEvent *event)
{
    updateIndexUnderCursor();
    QTreeView::mouseMoveEvent(event);
}

void QZORTreeView::mouseReleaseEvent(QMouseEvent *event)
{
    updateIndexUnderCursor();
    QTreeView::mouseReleaseEvent(event);
}
