#pragma once

#include "qzorext_export.h"

#include <QSortFilterProxyModel>

// Sorts display texts in natural order ("item2" before "item10") while numbers, dates and
// times keep Qt's own comparison. The source is not owned. GUI thread only.
class QZOREXT_EXPORT QZORNaturalSortProxyModel : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    explicit QZORNaturalSortProxyModel(QObject *parent = nullptr);

protected:
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;
};

// What a checkable selection list needs on top of natural sorting: checked rows stay visible
// whatever the filter, FilterAliasesRole texts may match the filter too, and rows sort pinned
// (SortFirstRole) first, then by SortIndexRole (absent counts as 0), then by attribute-name
// order. Filter and sort ignore letter case. GUI thread only.
class QZOREXT_EXPORT QZORCheckedItemProxyModel : public QZORNaturalSortProxyModel
{
    Q_OBJECT

public:
    explicit QZORCheckedItemProxyModel(QObject *parent = nullptr);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;
};
