/*
 * Saving walks the whole model and turns indexes into row paths; restoring turns the paths back
 * into indexes of the model now in the view. Only row numbers are kept, so a path finds whatever
 * row now stands at that place, in column 0.
 */
#include "widgets/itemviews/qzortreeviewstaterecorder.h"

#include <QScrollBar>
#include <QTreeView>

QZORTreeViewStateRecorder::QZORTreeViewStateRecorder(QTreeView *view)
{
    setTreeView(view);
}

void QZORTreeViewStateRecorder::setTreeView(QTreeView *view)
{
    view_ = view;
}

QAbstractItemModel *QZORTreeViewStateRecorder::model() const
{
    return view_ ? view_->model() : nullptr;
}

void QZORTreeViewStateRecorder::save()
{
    // Without a model the state saved earlier is kept.
    if (!model())
        return;
    scrollPosition_ = view_->verticalScrollBar()->sliderPosition();
    current_ = fromIndex(view_->currentIndex());
    expanded_.clear();
    for (const QModelIndex &index : expandedRows(QModelIndex()))
        if (index.isValid())
            expanded_ << fromIndex(index);
}

void QZORTreeViewStateRecorder::restore() const
{
    if (!model())
        return;
    for (const QList<int> &path : expanded_) {
        const QModelIndex index = toIndex(path);
        if (index.isValid())
            view_->expand(index);
    }
    // Making a row current can scroll the view, and expanding rows changes the scroll range, so
    // the scroll position is set last.
    view_->setCurrentIndex(toIndex(current_));
    view_->verticalScrollBar()->setSliderPosition(scrollPosition_);
}

QList<QModelIndex> QZORTreeViewStateRecorder::expandedRows(const QModelIndex &parent) const
{
    QList<QModelIndex> rows;
    QAbstractItemModel *m = model();
    for (int row = 0; row < m->rowCount(parent); ++row) {
        const QModelIndex index = m->index(row, 0, parent);
        if (view_->isExpanded(index))
            rows << index;
        if (m->hasChildren(index))
            rows << expandedRows(index);
    }
    return rows;
}

QList<int> QZORTreeViewStateRecorder::fromIndex(const QModelIndex &index) const
{
    QList<int> path;
    // Row 3 under top-level row 1 gives the path 1, 3.
    for (QModelIndex step = index; step.isValid(); step = step.parent())
        path.prepend(step.row());
    return path;
}

QModelIndex QZORTreeViewStateRecorder::toIndex(const QList<int> &path) const
{
    QAbstractItemModel *m = model();
    QModelIndex index;
    for (int row : path) {
        // One missing step drops the whole path; no nearer ancestor is used instead.
        if (!m || row < 0 || row >= m->rowCount(index))
            return QModelIndex();
        index = m->index(row, 0, index);
    }
    return index;
}
