#include "qzorrowselectmodel.h"

QZORRowSelectModel::QZORRowSelectModel(QObject *parent) : QSortFilterProxyModel(parent) {}

void QZORRowSelectModel::setSourceModel(QAbstractItemModel *source)
{
    for (const auto &connection : qAsConst(sourceConnections_))
        disconnect(connection);
    sourceConnections_.clear();
    checkedRows_.clear();
    QSortFilterProxyModel::setSourceModel(source);
    if (!source)
        return;
    // The checks are source row numbers: they move with the rows, or they would jump to
    // whatever row takes a checked row's place. Inserted rows are made room for before the
    // base filters them, so a new row never inherits the check of the row it displaced.
    sourceConnections_ << connect(source, &QAbstractItemModel::rowsAboutToBeInserted, this,
                                  [this](const QModelIndex &parent, int first, int last) {
                                      if (!parent.isValid())
                                          shiftChecks(first, last - first + 1);
                                  })
                       << connect(source, &QAbstractItemModel::rowsRemoved, this,
                                  [this](const QModelIndex &parent, int first, int last) {
                                      if (parent.isValid())
                                          return;
                                      for (int row = first; row <= last; ++row)
                                          checkedRows_.remove(row);
                                      shiftChecks(last + 1, -(last - first + 1));
                                  })
                       << connect(source, &QAbstractItemModel::rowsMoved, this,
                                  [this] { checkedRows_.clear(); })
                       << connect(source, &QAbstractItemModel::modelAboutToBeReset, this,
                                  [this] { checkedRows_.clear(); })
                       << connect(source, &QObject::destroyed, this, [this] { checkedRows_.clear(); });
}

void QZORRowSelectModel::shiftChecks(int first, int count)
{
    QSet<int> shifted;
    for (int row : qAsConst(checkedRows_))
        shifted.insert(row >= first ? row + count : row);
    checkedRows_ = shifted;
}

void QZORRowSelectModel::setCheckable(bool checkable)
{
    if (checkable == checkable_)
        return;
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
    const int sourceRow = mapToSource(index).row();
    if (value.toInt() == Qt::Unchecked) {
        if (!checkedRows_.remove(sourceRow))
            return true;
    } else {
        if (checkedRows_.contains(sourceRow))
            return true;
        checkedRows_.insert(sourceRow);
    }
    emit dataChanged(index, index, {Qt::CheckStateRole});
    return true;
}

QList<int> QZORRowSelectModel::selected() const
{
    QList<int> rows;
    if (!checkable_ || !sourceModel())
        return rows;
    for (int sourceRow : checkedRows_) {
        const QModelIndex index = mapFromSource(sourceModel()->index(sourceRow, 0));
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
        checkedRows_.insert(mapToSource(index(row, 0)).row());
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
    emit dataChanged(index(0, 0), index(rowCount() - 1, 0), {Qt::CheckStateRole});
}

bool QZORRowSelectModel::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    if (checkable_ && !sourceParent.isValid() && isChecked(sourceRow))
        return true;
    return QSortFilterProxyModel::filterAcceptsRow(sourceRow, sourceParent);
}

bool QZORRowSelectModel::isChecked(int sourceRow) const
{
    return checkedRows_.contains(sourceRow);
}
