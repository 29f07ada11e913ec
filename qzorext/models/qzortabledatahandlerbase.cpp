/*
 * Wraps a standard item model so that table cells are read and written as text. Writes of lists go
 * down to the single-cell setData(), which changes or creates an item; the model's signals then
 * come back to the private handlers' slots, which call the overridable hooks and afterwards emit
 * dataChanged(). Reads of columns and of the whole table go through the single-cell data(), so
 * automatic numbers and the inactive marker appear in them too.
 */
#include "models/qzortabledatahandlerbase.h"

#include <qzorcore/qzorconnect.h>
#include <qzorcore/qzorcore.h>

#include <QStandardItemModel>

QZORTableDataHandlerBase::QZORTableDataHandlerBase(QObject *parent)
    : QObject(parent)
    , model_(new QStandardItemModel(this))
{
    QZORConnect(model_, SIGNAL(rowsInserted(QModelIndex, int, int)), this, SLOT(onRowsInserted(QModelIndex, int, int)));
    QZORConnect(model_, SIGNAL(rowsRemoved(QModelIndex, int, int)), this, SLOT(onRowsRemoved(QModelIndex, int, int)));
    QZORConnect(model_, SIGNAL(dataChanged(QModelIndex, QModelIndex)), this,
                SLOT(onDataChanged(QModelIndex, QModelIndex)));
    QZORConnect(model_, SIGNAL(modelReset()), this, SLOT(onModelReset()));
    QZORConnect(model_, SIGNAL(rowsRemoved(QModelIndex, int, int)), this, SIGNAL(dataChanged()));
}

int QZORTableDataHandlerBase::rowCount() const
{
    return model_->rowCount();
}

int QZORTableDataHandlerBase::columnCount() const
{
    return model_->columnCount();
}

QString QZORTableDataHandlerBase::data(int row, int column, int role) const
{
    // The number is worked out from the current row: with 1 added, row 4 reads "5", and removing a
    // row above makes it "4".
    if (role == Qt::EditRole && autoNumColumns_.contains(column))
        return QString::number(row + autoNumColumns_.value(column));
    const QStandardItem *item = model_->item(row, column);
    if (!item)
        return QString();
    // The marker replaces the text for the edit role only; other roles still read what the item
    // stores.
    if (role == Qt::EditRole && !item->isEnabled())
        return QZORCore::kInactiveString;
    return item->data(role).toString();
}

QStringList QZORTableDataHandlerBase::columnData(int column, int role) const
{
    QStringList texts;
    for (int row = 0; row < rowCount(); ++row)
        texts.append(data(row, column, role));
    return texts;
}

QList<QStringList> QZORTableDataHandlerBase::data(int role) const
{
    QList<QStringList> rows;
    for (int row = 0; row < rowCount(); ++row) {
        QStringList cells;
        // A cell without an item adds an empty text, so the lists have equal length even when
        // shorter rows were written.
        for (int column = 0; column < columnCount(); ++column)
            cells.append(data(row, column, role));
        rows.append(cells);
    }
    return rows;
}

void QZORTableDataHandlerBase::setData(const QList<QStringList> &rows, int role)
{
    for (int row = 0; row < rows.size(); ++row)
        setData(row, rows.at(row), role);
}

void QZORTableDataHandlerBase::setData(int row, const QStringList &values, int role)
{
    // Uses the virtual single-cell overload, so an override in a subclass receives each value.
    for (int column = 0; column < values.size(); ++column)
        setData(row, column, values.at(column), role);
}

void QZORTableDataHandlerBase::setData(int row, int column, const QString &text, int role)
{
    QStandardItem *item = model_->item(row, column);
    if (item) {
        item->setData(text, role);
    } else {
        // The item is completed before setItem() hands it to the model, which owns it from then
        // on. If the model has to grow, onRowCreated() runs before this item is in place, so the
        // column flags are set here as well.
        item = new QStandardItem;
        if (itemFlags_.contains(column))
            item->setFlags(itemFlags_.value(column));
        item->setData(text, role);
        model_->setItem(row, column, item);
    }
    // Comes last because the column flags set above may include Qt::ItemIsEnabled and would enable
    // the cell again.
    if (role == Qt::EditRole && text == QZORCore::kInactiveString)
        item->setEnabled(false);
}

void QZORTableDataHandlerBase::setAutoNumColumns(const QMap<int, int> &columns)
{
    autoNumColumns_ = columns;
}

void QZORTableDataHandlerBase::setItemFlagsForCol(int column, Qt::ItemFlags flags)
{
    itemFlags_.insert(column, flags);
}

void QZORTableDataHandlerBase::onRowCreated(int row)
{
    for (int column = 0; column < model_->columnCount(); ++column) {
        // itemFromIndex() creates an item where the cell has none, whereas item() would give null
        // and leave the cell without its flags.
        QStandardItem *item = model_->itemFromIndex(model_->index(row, column));
        if (item && itemFlags_.contains(column))
            item->setFlags(itemFlags_.value(column));
    }
}

// The empty hooks can be overridden without calling the base; onRowCreated() does work, so an
// override that skips it loses the column flags.
void QZORTableDataHandlerBase::onRowDestroyed(int) {}

void QZORTableDataHandlerBase::onCellUpdated(int, int, const QString &) {}

void QZORTableDataHandlerBase::onReset() {}

void QZORTableDataHandlerBase::onRowsInserted(const QModelIndex &, int first, int last)
{
    for (int row = first; row <= last; ++row)
        onRowCreated(row);
    Q_EMIT dataChanged();
}

void QZORTableDataHandlerBase::onRowsRemoved(const QModelIndex &, int first, int last)
{
    // The rows are already gone: after removing 2 to 4 the hook gets 2, 3 and 4, while row 2 of
    // the model is now the former row 5.
    for (int row = first; row <= last; ++row)
        onRowDestroyed(row);
    Q_EMIT dataChanged();
}

void QZORTableDataHandlerBase::onDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight)
{
    if (topLeft.row() <= bottomRight.row()) {
        // The roles of the change are not looked at, so a new tool tip calls the hook too. The
        // text passed is the one data() gives, so it can be an automatic number or the marker.
        for (int row = topLeft.row(); row <= bottomRight.row(); ++row)
            for (int column = topLeft.column(); column <= bottomRight.column(); ++column)
                onCellUpdated(row, column, data(row, column, Qt::EditRole));
    }
    Q_EMIT dataChanged();
}

void QZORTableDataHandlerBase::onModelReset()
{
    onReset();
    Q_EMIT dataChanged();
}
