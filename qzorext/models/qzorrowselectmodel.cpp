/*
 * Records checks in one set of persistent source indexes for column 0 and answers check-state
 * queries from it. Indexes coming from a view are mapped to the source before the set is read or
 * changed; selected() maps back the other way. The filter consults the same set, so checks made
 * before a filtering affect which rows it keeps. Source signals prune the set, which is why a new
 * source replaces both the connections and the checks.
 */
#include "qzorrowselectmodel.h"

QZORRowSelectModel::QZORRowSelectModel(QObject *parent) : QSortFilterProxyModel(parent) {}

void QZORRowSelectModel::setSourceModel(QAbstractItemModel *source)
{
    // Disconnected first, so a later removal, reset or deletion of the previous source cannot
    // touch the checks made on the new one.
    for (const auto &connection : qAsConst(sourceConnections_))
        disconnect(connection);
    sourceConnections_.clear();
    checkedRows_.clear();
    QSortFilterProxyModel::setSourceModel(source);
    if (!source)
        return;
    // When rowsRemoved arrives, the source has already updated its persistent indexes, so those of
    // removed rows read as invalid. A reset clears the set beforehand, so the filtering that
    // follows it finds no old checks.
    sourceConnections_ << connect(source, &QAbstractItemModel::rowsRemoved, this,
                                  [this](const QModelIndex &parent) {
                                      if (!parent.isValid())
                                          dropRemovedChecks();
                                  })
                       << connect(source, &QAbstractItemModel::rowsMoved, this,
                                  [this](const QModelIndex &from, int, int, const QModelIndex &to) {
                                      if (from != to)
                                          dropRemovedChecks();
                                  })
                       << connect(source, &QAbstractItemModel::modelAboutToBeReset, this,
                                  [this] { checkedRows_.clear(); })
                       << connect(source, &QObject::destroyed, this, [this] { checkedRows_.clear(); });
}

void QZORRowSelectModel::dropRemovedChecks()
{
    // A removed row's persistent index is invalid; one moved below the top level is no row here.
    for (auto it = checkedRows_.begin(); it != checkedRows_.end();) {
        if (!it->isValid() || it->parent().isValid())
            it = checkedRows_.erase(it);
        else
            ++it;
    }
}

void QZORRowSelectModel::setCheckable(bool checkable)
{
    if (checkable == checkable_)
        return;
    // No model signal announces changed flags, so a reset makes attached views read the cells
    // again.
    beginResetModel();
    checkable_ = checkable;
    endResetModel();
}

bool QZORRowSelectModel::isCheckCell(const QModelIndex &index) const
{
    return checkable_ && index.isValid() && index.column() == 0 && !index.parent().isValid();
}

Qt::ItemFlags QZORRowSelectModel::flags(const QModelIndex &index) const
{
    const Qt::ItemFlags base = QSortFilterProxyModel::flags(index);
    return isCheckCell(index) ? base | Qt::ItemIsUserCheckable : base;
}

QVariant QZORRowSelectModel::data(const QModelIndex &index, int role) const
{
    if (role == Qt::CheckStateRole && isCheckCell(index))
        return isChecked(mapToSource(index).row()) ? Qt::Checked : Qt::Unchecked;
    return QSortFilterProxyModel::data(index, role);
}

bool QZORRowSelectModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::CheckStateRole || !isCheckCell(index))
        return QSortFilterProxyModel::setData(index, value, role);
    // With a column filter, proxy column 0 can be another source column; sibling() goes back to
    // source column 0, the one isChecked() looks up.
    const QPersistentModelIndex sourceRow(mapToSource(index).sibling(mapToSource(index).row(), 0));
    // Qt::Unchecked is 0, so a value that does not convert to a number unchecks the row, while 1
    // (partially checked) and 2 (checked) both check it.
    if (value.toInt() == Qt::Unchecked) {
        if (!checkedRows_.remove(sourceRow))
            return true;
    } else {
        if (checkedRows_.contains(sourceRow))
            return true;
        checkedRows_.insert(sourceRow);
    }
    Q_EMIT dataChanged(index, index, {Qt::CheckStateRole});
    return true;
}

QList<int> QZORRowSelectModel::selected() const
{
    QList<int> rows;
    if (!checkable_ || !sourceModel())
        return rows;
    for (const QPersistentModelIndex &sourceRow : checkedRows_) {
        // A checked row that has no place in the proxy maps to an invalid index and is left out,
        // so this list can be shorter than numSelected().
        const QModelIndex index = mapFromSource(sourceRow);
        if (index.isValid())
            rows << index.row();
    }
    return rows;
}

int QZORRowSelectModel::numSelected() const
{
    return checkable_ ? checkedRows_.size() : 0;
}

void QZORRowSelectModel::selectAll()
{
    const int rows = rowCount();
    if (rows == 0)
        return;
    for (int row = 0; row < rows; ++row)
        checkedRows_.insert(QPersistentModelIndex(mapToSource(index(row, 0))));
    emitColumnChanged();
}

void QZORRowSelectModel::deselectAll()
{
    if (rowCount() == 0)
        return;
    checkedRows_.clear();
    emitColumnChanged();
}

void QZORRowSelectModel::emitColumnChanged()
{
    // One signal covers the column: with 3 shown rows it spans rows 0 to 2. Callers return early
    // on 0 rows, where the last row would be -1.
    Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, 0), {Qt::CheckStateRole});
}

bool QZORRowSelectModel::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    if (checkable_ && !sourceParent.isValid() && isChecked(sourceRow))
        return true;
    return QSortFilterProxyModel::filterAcceptsRow(sourceRow, sourceParent);
}

bool QZORRowSelectModel::isChecked(int sourceRow) const
{
    // The empty test spares making a persistent index for each row that is filtered while nothing
    // is checked.
    if (checkedRows_.isEmpty() || !sourceModel())
        return false;
    // Making a persistent index of a row finds the one already held for it, if any.
    return checkedRows_.contains(QPersistentModelIndex(sourceModel()->index(sourceRow, 0)));
}
