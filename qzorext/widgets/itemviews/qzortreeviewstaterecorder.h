#pragma once

#include "qzorext_export.h"

#include <QList>
#include <QModelIndex>
#include <QPointer>
#include <QTreeView>

class QAbstractItemModel;

// Remembers which rows of a tree view are expanded, which row is current and where the view
// was scrolled, as paths of row numbers (top-level row first), so that the state can be put
// back after the model was reset or rebuilt. A path that no longer names a row is skipped.
// The view is not owned: the recorder follows it by a guarded pointer, so save() and restore()
// do nothing once it is deleted. They work on the model the view holds at the time of the call,
// so a view given a rebuilt model (setModel) is restored into the new one. GUI thread only.
class QZOREXT_EXPORT QZORTreeViewStateRecorder
{
public:
    explicit QZORTreeViewStateRecorder(QTreeView *view = nullptr);

    // Null clears it; save() and restore() then do nothing.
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
    // The view's current model; null without a view or without a model (also once the model
    // was deleted).
    QAbstractItemModel *model() const;

    QPointer<QTreeView> view_;
    QList<QList<int>> expanded_;
    QList<int> current_;
    int scrollPosition_ = -1;
};
