#include "models/qzorfilterresultsproxymodel.h"

#include "models/qzoritemdatarole.h"

QZORFilterResultsProxyModel::QZORFilterResultsProxyModel(QObject *parent) : QSortFilterProxyModel(parent)
{
    // filterAcceptsRow already looks at the whole subtree; this makes the proxy look at the
    // ancestors again when rows below them are added, removed or changed, which it would not
    // otherwise do (a parent kept for a match would stay when the match goes, and a parent
    // left out would stay out when a match arrives below it).
    setRecursiveFilteringEnabled(true);
}

void QZORFilterResultsProxyModel::setSourceModel(QAbstractItemModel *source)
{
    disconnect(sourceDataChanged_);
    QSortFilterProxyModel::setSourceModel(source);
    if (source)
        sourceDataChanged_ =
            connect(source, &QAbstractItemModel::dataChanged, this, &QZORFilterResultsProxyModel::onSourceDataChanged);
}

// Qt re-checks a changed row and its ancestors, but not its descendants: a node whose text
// starts to match would keep its children hidden. Only text changes of nodes need the whole
// filter again; check-state changes, which a selection tree makes all the time, do not.
void QZORFilterResultsProxyModel::onSourceDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                                                      const QVector<int> &roles)
{
    if (filterText_.isEmpty() || !topLeft.isValid())
        return;
    if (!roles.isEmpty() && !roles.contains(Qt::DisplayRole) && !roles.contains(FilterAliasesRole))
        return;
    const QAbstractItemModel *source = sourceModel();
    for (int row = topLeft.row(); row <= bottomRight.row(); ++row) {
        if (source->hasChildren(source->index(row, 0, topLeft.parent()))) {
            invalidateFilter();
            return;
        }
    }
}

bool QZORFilterResultsProxyModel::matches(const QModelIndex &sourceIndex) const
{
    if (filterText_.isEmpty())
        return true;
    if (sourceIndex.data(Qt::DisplayRole).toString().contains(filterText_, Qt::CaseInsensitive))
        return true;
    const QStringList aliases = sourceIndex.data(FilterAliasesRole).toStringList();
    for (const QString &alias : aliases)
        if (alias.contains(filterText_, Qt::CaseInsensitive))
            return true;
    return false;
}

bool QZORFilterResultsProxyModel::subtreeMatches(const QModelIndex &sourceIndex) const
{
    if (matches(sourceIndex))
        return true;
    const QAbstractItemModel *source = sourceModel();
    const int rows = source->rowCount(sourceIndex);
    for (int row = 0; row < rows; ++row)
        if (subtreeMatches(source->index(row, 0, sourceIndex)))
            return true;
    return false;
}

bool QZORFilterResultsProxyModel::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    if (filterText_.isEmpty())
        return true;
    const QModelIndex index = sourceModel()->index(sourceRow, 0, sourceParent);
    if (subtreeMatches(index))
        return true;
    for (QModelIndex ancestor = sourceParent; ancestor.isValid(); ancestor = ancestor.parent())
        if (matches(ancestor))
            return true;
    return false;
}
