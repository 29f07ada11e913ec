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
    model_ = view ? view->model() : nullptr;
}

void QZORTreeViewStateRecorder::save()
{
    if (!view_ || !model_)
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
    if (!view_ || !model_)
        return;
    for (const QList<int> &path : expanded_) {
        const QModelIndex index = toIndex(path);
        if (index.isValid())
            view_->expand(index);
    }
    view_->setCurrentIndex(toIndex(current_));
    view_->verticalScrollBar()->setSliderPosition(scrollPosition_);
}

QList<QModelIndex> QZORTreeViewStateRecorder::expandedRows(const QModelIndex &parent) const
{
    QList<QModelIndex> rows;
    for (int row = 0; row < model_->rowCount(parent); ++row) {
        const QModelIndex index = model_->index(row, 0, parent);
        if (view_->isExpanded(index))
            rows << index;
        if (model_->hasChildren(index))
            rows << expandedRows(index);
    }
    return rows;
}

QList<int> QZORTreeViewStateRecorder::fromIndex(const QModelIndex &index) const
{
    QList<int> path;
    for (QModelIndex step = index; step.isValid(); step = step.parent())
        path.prepend(step.row());
    return path;
}

QModelIndex QZORTreeViewStateRecorder::toIndex(const QList<int> &path) const
{
    QModelIndex index;
    for (int row : path) {
        if (row < 0 || row >= model_->rowCount(index))
            return QModelIndex();
        index = model_->index(row, 0, index);
    }
    return index;
}
