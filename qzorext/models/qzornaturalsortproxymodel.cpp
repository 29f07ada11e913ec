/*
 * Decides row order and visibility for sorted lists. The base proxy compares display values,
 * leaving numbers and times to Qt and giving other values to a natural text comparison. The
 * checkable variant runs a cascade in which each step decides only when the two rows differ, and
 * ends in the base comparison unless both values are strings. Its filter works the same way: a
 * checked row or a matching alias accepts at once, and everything else is left to Qt's filter.
 */
#include "models/qzornaturalsortproxymodel.h"

#include "models/qzoritemdatarole.h"

#include <qzorcore/qzorstringcodecs.h>

#include <QDateTime>
#include <QRegExp>

namespace {
bool isNumberOrTime(const QVariant &value)
{
    switch (value.userType()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::QDate:
    case QMetaType::QTime:
    case QMetaType::QDateTime:
        return true;
    default:
        return false;
    }
}

bool isPinned(const QModelIndex &index)
{
    return index.isValid() && index.data(SortFirstRole).toBool();
}

int sortPosition(const QModelIndex &index)
{
    bool ok = false;
    const int position = index.data(SortIndexRole).toInt(&ok);
    // An absent or non-numeric value counts as 0, so positions -1, absent and 2 sort in that
    // order.
    return ok ? position : 0;
}
} // namespace

QZORNaturalSortProxyModel::QZORNaturalSortProxyModel(QObject *parent) : QSortFilterProxyModel(parent) {}

bool QZORNaturalSortProxyModel::lessThan(const QModelIndex &left, const QModelIndex &right) const
{
    const QVariant leftValue = sourceModel()->data(left, Qt::DisplayRole);
    const QVariant rightValue = sourceModel()->data(right, Qt::DisplayRole);
    // One such value is enough, so a number paired with a text also takes Qt's comparison.
    if (isNumberOrTime(leftValue) || isNumberOrTime(rightValue))
        return QSortFilterProxyModel::lessThan(left, right);
    return QZORNaturalStringCompare(leftValue.toString(), rightValue.toString());
}

QZORCheckedItemProxyModel::QZORCheckedItemProxyModel(QObject *parent) : QZORNaturalSortProxyModel(parent)
{
    setFilterCaseSensitivity(Qt::CaseInsensitive);
    setSortCaseSensitivity(Qt::CaseInsensitive);
}

bool QZORCheckedItemProxyModel::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    // With a filter key column of -1 (all columns) this index is invalid, so the check state and
    // aliases are skipped and Qt's filter decides alone.
    const QModelIndex index = sourceModel()->index(sourceRow, filterKeyColumn(), sourceParent);
    if (index.isValid() && index.data(Qt::CheckStateRole).toInt() == Qt::Checked)
        return true;
    const QRegExp pattern = filterRegExp();
    // An empty pattern needs no alias search, since Qt's filter accepts every row for it.
    if (pattern.isValid() && !pattern.isEmpty() && index.isValid()) {
        const QStringList aliases = index.data(FilterAliasesRole).toStringList();
        for (const QString &alias : aliases)
            if (pattern.indexIn(alias) >= 0)
                return true;
    }
    return QSortFilterProxyModel::filterAcceptsRow(sourceRow, sourceParent);
}

bool QZORCheckedItemProxyModel::lessThan(const QModelIndex &left, const QModelIndex &right) const
{
    const bool leftPinned = isPinned(left);
    const bool rightPinned = isPinned(right);
    // Two pinned rows fall through and are ordered by the steps below, like two unpinned ones.
    if (leftPinned != rightPinned)
        return leftPinned;
    const int leftPosition = sortPosition(left);
    const int rightPosition = sortPosition(right);
    if (leftPosition != rightPosition)
        return leftPosition < rightPosition;
    const QVariant leftValue = left.data(Qt::DisplayRole);
    const QVariant rightValue = right.data(Qt::DisplayRole);
    if (leftValue.userType() == QMetaType::QString && rightValue.userType() == QMetaType::QString)
        return QZORAttributeStringCompare(leftValue.toString(), rightValue.toString());
    return QZORNaturalSortProxyModel::lessThan(left, right);
}
