#include "models/qzorfilterresultsproxymodel.h"

#include "models/qzoritemdatarole.h"

QZORFilterResultsProxyModel::QZORFilterResultsProxyModel(QObject *parent)
    : QSortFilterProxyModel(parent)
{
    // filterAcceptsRow already looks at the whole subtree; this makes the proxy look at the
    // ancestors again when rows below them are added, removed or changed, which it would not
    // otherwise do (a parent kept for a match would stay when the match goes, and a parent
    // left out would stay out when a match arrives below it).
    setRecursiveFilteringEnabled(true);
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
