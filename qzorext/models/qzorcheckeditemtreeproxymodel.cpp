/*
 * Refines the inherited sort order with one tie-break, asking the source model which of two
 * otherwise equal rows has children.
 */
#include "models/qzorcheckeditemtreeproxymodel.h"

#include "models/qzoritemdatarole.h"

QZORCheckedItemTreeProxyModel::QZORCheckedItemTreeProxyModel(QObject *parent) : QZORCheckedItemProxyModel(parent) {}

bool QZORCheckedItemTreeProxyModel::lessThan(const QModelIndex &left, const QModelIndex &right) const
{
    if (left.data(Qt::DisplayRole).toString() == right.data(Qt::DisplayRole).toString()
        && left.data(SortFirstRole).toBool() == right.data(SortFirstRole).toBool()) {
        const bool leftNode = sourceModel()->hasChildren(left);
        const bool rightNode = sourceModel()->hasChildren(right);
        // True only when the right row alone has children; two leaves or two nodes fall through to
        // the inherited comparison.
        if (leftNode != rightNode)
            return rightNode;
    }
    return QZORCheckedItemProxyModel::lessThan(left, right);
}
