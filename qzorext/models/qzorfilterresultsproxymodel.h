#pragma once

#include "qzorext_export.h"

#include <QSortFilterProxyModel>

// Keeps the rows of a tree that match a text together with their ancestors and descendants:
// a row stays when it, one of its descendants or one of its ancestors matches. A row matches
// when its display text or one of its FilterAliasesRole texts contains the filter text,
// ignoring case; an empty text matches every row. The source is not owned. GUI thread only.
class QZOREXT_EXPORT QZORFilterResultsProxyModel : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    explicit QZORFilterResultsProxyModel(QObject *parent = nullptr);

    // Takes effect at the next invalidateFilter().
    void setFilterText(const QString &text) { filterText_ = text; }
    QString filterText() const { return filterText_; }
    // Whether the source row itself matches (not its relatives).
    bool matches(const QModelIndex &sourceIndex) const;

    void setSourceModel(QAbstractItemModel *source) override;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
    bool subtreeMatches(const QModelIndex &sourceIndex) const;
    void onSourceDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight, const QVector<int> &roles);

    QString filterText_;
    QMetaObject::Connection sourceDataChanged_;
};
