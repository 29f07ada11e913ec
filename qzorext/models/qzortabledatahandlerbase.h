#pragma once

#include "qzorext_export.h"

#include <QList>
#include <QMap>
#include <QModelIndex>
#include <QObject>
#include <QStringList>

class QStandardItemModel;

// Keeps the data of an editable table in a standard item model and reports its changes row by
// row and cell by cell. It exchanges text only: values go in and come out as strings, and a
// disabled cell reads as the core library's inactive marker. Chosen columns can number their
// rows automatically and give the items made in them fixed flags.
//
// The handler owns the model; views show it directly. The hooks run after the model changed,
// for changes made through the handler and directly on the model alike. GUI thread only.
class QZOREXT_EXPORT QZORTableDataHandlerBase : public QObject
{
    Q_OBJECT

public:
    explicit QZORTableDataHandlerBase(QObject *parent = nullptr);

    QStandardItemModel *model() const { return model_; }
    int rowCount() const;
    int columnCount() const;

    // The text of one cell; empty outside the table.
    QString data(int row, int column, int role = Qt::EditRole) const;
    QStringList columnData(int column, int role = Qt::EditRole) const;

    // Writes row after row, cell after cell; rows may differ in length, nothing is removed.
    void setData(const QList<QStringList> &rows, int role = Qt::EditRole);
    void setData(int row, const QStringList &values, int role = Qt::EditRole);

    // Column -> number added to the row index; replaces the whole map. Such columns read as
    // numbers with the edit role, whatever their items hold.
    void setAutoNumColumns(const QMap<int, int> &columns);
    // The flags of items created in the column from now on; existing items keep theirs.
    void setItemFlagsForCol(int column, Qt::ItemFlags flags);

public Q_SLOTS:
    // The whole table, one list of cell texts per row.
    virtual QList<QStringList> data(int role = Qt::EditRole) const;
    // Sets one cell, growing the model when it lies outside. The inactive marker written with
    // the edit role disables the cell; other texts never enable it again.
    virtual void setData(int row, int column, const QString &text, int role = Qt::EditRole);

Q_SIGNALS:
    void dataChanged();

protected Q_SLOTS:
    // Gives the items of a new row the column flags; creates missing items.
    virtual void onRowCreated(int row);
    // `row` is the index the row had before it was removed.
    virtual void onRowDestroyed(int row);
    virtual void onCellUpdated(int row, int column, const QString &value);
    virtual void onReset();

    void onRowsInserted(const QModelIndex &parent, int first, int last);
    void onRowsRemoved(const QModelIndex &parent, int first, int last);
    void onDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight);
    void onModelReset();

private:
    QStandardItemModel *model_;
    QMap<int, Qt::ItemFlags> itemFlags_;
    QMap<int, int> autoNumColumns_;
};
