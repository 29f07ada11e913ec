#pragma once

#include "qzorext_export.h"

#include <QList>
#include <QModelIndex>

class QAbstractItemModel;
class QTreeView;

// Remembers which rows of a tree view are expanded, which row is current and where the view
// was scrolled, as paths of row numbers (top-level row first), so that the state can be put
// back after the model was reset or rebuilt. A path that no longer names a row is skipped.
// The view and its model are not owned; both must outlive save() and restore().
class QZOREXT_EXPORT QZORTreeViewStateRecorder
{
public:
    explicit QZORTreeViewStateRecorder(QTreeView *view = nullptr);

    // Also takes the view's model; null clears both.
    void setTreeView(QTreeView *view);
    void save();
    void restore() const;

    QList<QList<int>> expandedPaths() const { return expanded_; }
    QList<int> currentPath() const { return current_; }

protected:
    // Depth first, a row before its descendants; collapsed rows are searched too.
    QList<QModelIndex> expandedRows(const QModelIndex &parent) const;
    QList<int> fromIndex(const QModelIndex &index) const;
    // Invalid for the empty path and for a path that no longer resolves.
    QModelIndex toIndex(const QList<int> &path) const;

private:
    QTreeView *view_ = nullptr;
    QAbstractItemModel *model_ = nullptr;
    QList<QList<int>> expanded_;
    QList<int> current_;
    int scrollPosition_ = -1;
};
