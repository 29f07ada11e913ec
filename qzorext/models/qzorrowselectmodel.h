#pragma once

#include "qzorext_export.h"

#include <QList>
#include <QPersistentModelIndex>
#include <QSet>
#include <QSortFilterProxyModel>

// A filter proxy that lets the user pick rows of any flat model by a check box in column 0.
// The checks belong to the source rows, held as persistent indexes, so they survive filtering
// and sorting here and follow their rows when the source inserts, removes, moves or sorts them;
// a removed row loses its check, a source reset or deletion clears them all.
// A checked row passes the filter whatever it says, until the next filtering after it is
// unchecked.
// Without `checkable` the proxy is a plain QSortFilterProxyModel (the checks are kept).
// The source is not owned. GUI thread only.
class QZOREXT_EXPORT QZORRowSelectModel : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    explicit QZORRowSelectModel(QObject *parent = nullptr);

    void setSourceModel(QAbstractItemModel *source) override;

    // A change resets the model.
    void setCheckable(bool checkable);
    bool isCheckable() const { return checkable_; }

    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    // Any check state but Qt::Unchecked checks the row.
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

    // The proxy rows of the checked rows, in no particular order; empty while not checkable.
    QList<int> selected() const;
    // The number of checked rows, 0 while not checkable.
    int numSelected() const;

public Q_SLOTS:
    // Checks every shown row; rows the filter hides keep their state.
    void selectAll();
    // Unchecks every row, shown or not.
    void deselectAll();

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;
    bool isChecked(int sourceRow) const;

private:
    bool isCheckCell(const QModelIndex &index) const;
    void dropRemovedChecks();
    void emitColumnChanged();

    // Persistent indexes hash by their shared data, which the source keeps while the row moves.
    QSet<QPersistentModelIndex> checkedRows_;
    bool checkable_ = true;
    QList<QMetaObject::Connection> sourceConnections_;
};
