/*
 * Passes rows through to the source by number and answers for the extra last row itself. Reads go
 * through blankRow, which keeps the source's row count until forgetCounts or a row signal drops
 * it, and through sourceRow, which skips rows that are not announced yet. An edit of the blank row
 * travels the other way: setData inserts a source row, the source's signal comes back through
 * announceInsertedRows, and only then is the value written. Each change of structure must
 * therefore drop the counts before views read them again.
 */
#include "models/qzorblankrowmodel.h"

#include "models/qzoritemmodelpayload_p.h"

#include "models/qzoritemdatarole.h"

namespace {
const Qt::ItemFlags defaultBlankLineFlags = Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsEnabled;
}

QZORBlankRowModel::QZORBlankRowModel(QObject *parent) : QIdentityProxyModel(parent)
{
    // Key -1 holds the default that flags falls back on for a column without an entry of its own.
    blankLineFlags_.insert(-1, defaultBlankLineFlags);
    // Emitted within the reset that a new source makes, before views read the new counts.
    connect(this, &QAbstractProxyModel::sourceModelChanged, this, &QZORBlankRowModel::forgetCounts);
}

void QZORBlankRowModel::setSourceModel(QAbstractItemModel *source)
{
    // The connections made here are kept as handles because the base class knows nothing of them;
    // a former source would otherwise go on clearing counts and announcing rows.
    for (const QMetaObject::Connection &connection : qAsConst(sourceConnections_))
        disconnect(connection);
    sourceConnections_.clear();
    source_ = source;
    using Model = QAbstractItemModel;
    if (source) {
        // Made before the base class connects its forwarding, so that the counts are forgotten
        // before this model reports a change of the source's structure.
        const auto forget = [this] { forgetCounts(); };
        sourceConnections_ << connect(source, &QObject::destroyed, this, [this] { source_ = nullptr; })
                           << connect(source, &Model::rowsAboutToBeMoved, this, forget)
                           << connect(source, &Model::rowsMoved, this, forget)
                           << connect(source, &Model::columnsAboutToBeInserted, this, forget)
                           << connect(source, &Model::columnsInserted, this, forget)
                           << connect(source, &Model::columnsAboutToBeRemoved, this, forget)
                           << connect(source, &Model::columnsRemoved, this, forget)
                           << connect(source, &Model::columnsAboutToBeMoved, this, forget)
                           << connect(source, &Model::columnsMoved, this, forget)
                           << connect(source, &Model::modelAboutToBeReset, this, forget)
                           << connect(source, &Model::modelReset, this, forget)
                           << connect(source, &Model::layoutAboutToBeChanged, this, forget)
                           << connect(source, &Model::layoutChanged, this, forget);
    }
    // source_ already names the new model, so a count kept from the old one could address rows
    // that the new one does not have.
    forgetCounts();
    // The base class makes its forwarding connections in this call, so the disconnects below have
    // to follow it. Left in place, they would announce each insertion and removal a second time.
    QIdentityProxyModel::setSourceModel(source);
    if (!source)
        return;
    // Rows are inserted and removed one at a time while a host fills a table: their forwarding
    // is direct, and only the top level is forwarded (this model is flat). Inserted rows are
    // announced once the source holds them, so only one of the source's two signals is
    // forwarded per insertion.
    disconnect(source, SIGNAL(rowsAboutToBeInserted(QModelIndex, int, int)), this,
               SLOT(_q_sourceRowsAboutToBeInserted(QModelIndex, int, int)));
    disconnect(source, SIGNAL(rowsInserted(QModelIndex, int, int)), this,
               SLOT(_q_sourceRowsInserted(QModelIndex, int, int)));
    disconnect(source, SIGNAL(rowsAboutToBeRemoved(QModelIndex, int, int)), this,
               SLOT(_q_sourceRowsAboutToBeRemoved(QModelIndex, int, int)));
    disconnect(source, SIGNAL(rowsRemoved(QModelIndex, int, int)), this,
               SLOT(_q_sourceRowsRemoved(QModelIndex, int, int)));
    sourceConnections_ << connect(source, &Model::rowsInserted, this,
                                  [this](const QModelIndex &parent, int first, int last) {
                                      // Rows below a source item are not shown here, so their
                                      // insertion changes nothing in this model.
                                      if (!parent.isValid())
                                          announceInsertedRows(first, last);
                                  })
                       << connect(source, &Model::rowsAboutToBeRemoved, this,
                                  [this](const QModelIndex &parent, int first, int last) {
                                      if (!parent.isValid())
                                          beginRemoveRows(QModelIndex(), first, last);
                                  })
                       << connect(source, &Model::rowsRemoved, this, [this](const QModelIndex &parent) {
                              if (parent.isValid())
                                  return;
                              // Dropped before endRemoveRows, since views ask for the row count as
                              // soon as they hear that the rows are gone.
                              sourceRows_ = -1;
                              endRemoveRows();
                          });
}

void QZORBlankRowModel::announceInsertedRows(int first, int last)
{
    // Until the views have heard of the rows, the source reads as it was without them. The count
    // is read afresh: a receiver of the source's signal may have asked for it before this one.
    const int count = last - first + 1;
    // Example: a source of 5 rows gets 2 new ones at row 1 and now holds 7. With rows 1 and 2
    // hidden, blankRow gives 7 - 2 = 5, row 0 still reads source row 0, and row 1 reads source row
    // 3.
    hiddenFirst_ = first;
    hiddenCount_ = count;
    sourceRows_ = -1;
    beginInsertRows(QModelIndex(), first, last);
    hiddenFirst_ = std::numeric_limits<int>::max();
    hiddenCount_ = 0;
    // A count read during beginInsertRows is the old one, 5 in the example, and becomes 7 here. If
    // nobody asked, it stays -1 and is read from the source at the next call.
    if (sourceRows_ >= 0)
        sourceRows_ += count;
    endInsertRows();
}

void QZORBlankRowModel::forgetCounts()
{
    // -1 makes blankRow and columnCount ask the source again when next called; nothing is read
    // here.
    sourceRows_ = -1;
    sourceColumns_ = -1;
}

void QZORBlankRowModel::setAllowEmptyCells(bool allow)
{
    allowEmptyCells_ = allow;
}

void QZORBlankRowModel::setRequiredColumns(const QList<int> &columns)
{
    requiredColumns_ = columns;
}

void QZORBlankRowModel::setRequiresAtLeastOneRow(bool required, int column)
{
    // Column -1 turns the ValidRole answer in data off.
    atLeastOneRowColumn_ = required ? column : -1;
}

void QZORBlankRowModel::setAutoNumColumns(const QMap<int, int> &columns)
{
    autoNumColumns_ = columns;
}

void QZORBlankRowModel::setBlankLineFlags(int column, Qt::ItemFlags flags)
{
    blankLineFlags_.insert(column, flags);
}

void QZORBlankRowModel::enableColumn(int column, bool enable)
{
    if (enable)
        disabledColumns_.remove(column);
    else
        disabledColumns_.insert(column);
    // A column that does not exist yet is still remembered, so columns can be locked before a
    // source is set. The change covers the blank row as well, because flags applies the lock there
    // too.
    if (column >= 0 && column < columnCount())
        Q_EMIT dataChanged(index(0, column), index(blankRow(), column));
}

void QZORBlankRowModel::triggerModelReset()
{
    beginResetModel();
    forgetCounts();
    endResetModel();
}

int QZORBlankRowModel::blankRow() const
{
    // hiddenCount_ is 0 except while rows are being announced. Without a source the count is 0, so
    // the blank row is row 0.
    if (sourceRows_ < 0)
        sourceRows_ = source_ ? source_->rowCount() - hiddenCount_ : 0;
    return sourceRows_;
}

bool QZORBlankRowModel::isBlankRow(const QModelIndex &index) const
{
    return index.isValid() && index.model() == this && index.row() >= blankRow();
}

QModelIndex QZORBlankRowModel::index(int row, int column, const QModelIndex &parent) const
{
    if (parent.isValid() || row < 0 || column < 0 || row >= rowCount() || column >= columnCount())
        return QModelIndex();
    // The index carries only row and column, no internal pointer of the source. mapToSource must
    // therefore ask the source for its index and cannot rebuild it from this one.
    return createIndex(row, column);
}

QModelIndex QZORBlankRowModel::parent(const QModelIndex &) const
{
    return QModelIndex();
}

QModelIndex QZORBlankRowModel::sibling(int row, int column, const QModelIndex &) const
{
    return index(row, column);
}

QModelIndex QZORBlankRowModel::buddy(const QModelIndex &index) const
{
    // The base class finds the buddy through the source, where the blank row has no counterpart,
    // and would return an invalid index.
    return isBlankRow(index) ? index : QIdentityProxyModel::buddy(index);
}

int QZORBlankRowModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : blankRow() + 1;
}

int QZORBlankRowModel::columnCount(const QModelIndex &parent) const
{
    if (parent.isValid())
        return 0;
    if (sourceColumns_ < 0)
        sourceColumns_ = source_ ? source_->columnCount() : 0;
    return sourceColumns_;
}

bool QZORBlankRowModel::hasChildren(const QModelIndex &parent) const
{
    // The blank row is there even with an empty source, so the columns alone decide.
    return !parent.isValid() && columnCount() > 0;
}

QModelIndex QZORBlankRowModel::mapToSource(const QModelIndex &proxyIndex) const
{
    Q_ASSERT(!proxyIndex.isValid() || proxyIndex.model() == this);
    if (!source_ || !proxyIndex.isValid() || proxyIndex.row() >= blankRow())
        return QModelIndex();
    return source_->index(sourceRow(proxyIndex.row()), proxyIndex.column());
}

QModelIndex QZORBlankRowModel::mapFromSource(const QModelIndex &sourceIndex) const
{
    Q_ASSERT(!sourceIndex.isValid() || sourceIndex.model() == source_);
    if (!sourceIndex.isValid() || sourceIndex.parent().isValid())
        return QModelIndex();
    int row = sourceIndex.row();
    // With source rows 1 and 2 hidden, those two have no index here and source row 3 becomes row
    // 1. Otherwise hiddenFirst_ is the largest int and the row passes unchanged.
    if (row >= hiddenFirst_) {
        if (row < hiddenFirst_ + hiddenCount_)
            return QModelIndex();
        row -= hiddenCount_;
    }
    return createIndex(row, sourceIndex.column());
}

// data and flags are asked for every painted cell, several times each: they read the kept
// source pointer and counts.
QVariant QZORBlankRowModel::data(const QModelIndex &index, int role) const
{
    if (!source_ || !index.isValid())
        return QVariant();
    const int row = index.row();
    const int column = index.column();
    // This comes before the blank row is told apart, so that row shows the number its entry would
    // get: with offset 1 and 3 source rows it shows 4. Other roles of the column still come from
    // the source.
    if (role == Qt::DisplayRole && autoNumColumns_.contains(column))
        return autoNumColumns_.value(column) + row;
    const int blank = blankRow();
    if (row < blank)
        return source_->data(source_->index(sourceRow(row), column), role);
    if (role == BlankRowRole)
        return true;
    if (role == ValidRole && blank == 0 && atLeastOneRowColumn_ >= 0 && row == 0 && column == atLeastOneRowColumn_)
        return false;
    return QVariant();
}

Qt::ItemFlags QZORBlankRowModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    const int row = index.row();
    const int column = index.column();
    const bool blank = isBlankRow(index);
    // The blank row has no source cell to ask, so its flags come from the column's own entry or
    // else from the default under -1.
    Qt::ItemFlags flags = source_ && !blank ? source_->flags(source_->index(sourceRow(row), column))
                                            : blankLineFlags_.value(column, blankLineFlags_.value(-1, Qt::NoItemFlags));
    // Applied last, so the lock wins over both the source's flags and those set for the blank row.
    if (disabledColumns_.contains(column) || autoNumColumns_.contains(column))
        flags &= ~Qt::ItemIsEditable;
    if (blank)
        flags &= ~Qt::ItemIsUserCheckable;
    return flags;
}

bool QZORBlankRowModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!source_)
        return true;
    if (!index.isValid() || index.model() != this)
        return false;
    const int blank = blankRow();
    if (index.row() >= blank) {
        // An editor that is opened on the blank row and closed with no text must not add a row. A
        // value of another type, such as the number 0, does append.
        const bool isText = value.type() == QVariant::String;
        const bool appends = role == Qt::EditRole && (allowEmptyCells_ || !isText || !value.toString().isEmpty());
        if (!appends)
            return false;
        // The source announces the new row before insertRow returns. With 3 rows the blank row was
        // row 3; now source row 3 exists, and the index passed in addresses it, so the write below
        // needs no new index.
        if (!source_->insertRow(blank))
            return false;
    }
    return source_->setData(source_->index(sourceRow(index.row()), index.column()), value, role);
}

QMap<int, QVariant> QZORBlankRowModel::itemData(const QModelIndex &index) const
{
    if (!source_ || isBlankRow(index) || !index.isValid())
        return {};
    return source_->itemData(mapToSource(index));
}

QVariant QZORBlankRowModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // The blank row has no header of its own. Only vertical sections are rows and go through
    // sourceRow; horizontal ones are columns and pass unchanged.
    if (!source_ || (orientation == Qt::Vertical && section >= blankRow()))
        return QVariant();
    return source_->headerData(orientation == Qt::Vertical ? sourceRow(section) : section, orientation, role);
}

bool QZORBlankRowModel::setHeaderData(int section, Qt::Orientation orientation, const QVariant &value, int role)
{
    if (!source_ || (orientation == Qt::Vertical && section >= blankRow()))
        return false;
    return source_->setHeaderData(orientation == Qt::Vertical ? sourceRow(section) : section, orientation, value, role);
}

bool QZORBlankRowModel::insertRows(int row, int count, const QModelIndex &parent)
{
    if (!source_ || parent.isValid())
        return false;
    const int blank = blankRow();
    // Inserting below the blank row means appending: with 3 source rows, row 4 becomes 3, the last
    // place the source accepts.
    if (row == blank + 1)
        row = blank;
    return source_->insertRows(row, count);
}

bool QZORBlankRowModel::removeRows(int row, int count, const QModelIndex &parent)
{
    if (!source_ || parent.isValid())
        return false;
    const int blank = blankRow();
    // The blank row is the last one, so a range can include it only at its end. With 3 source
    // rows, removing 2 rows from row 2 removes just source row 2; removing row 3 alone leaves a
    // count of 0 and fails.
    if (row <= blank && row + count - 1 >= blank)
        --count;
    if (count < 1)
        return false;
    return source_->removeRows(row, count);
}

QMimeData *QZORBlankRowModel::mimeData(const QModelIndexList &indexes) const
{
    if (!source_)
        return nullptr;
    QModelIndexList mapped;
    for (const QModelIndex &index : indexes) {
        const QModelIndex source = mapToSource(index);
        if (source.isValid())
            mapped.append(source);
    }
    return source_->mimeData(mapped);
}

bool QZORBlankRowModel::dropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                                     const QModelIndex &parent)
{
    // A drop can come from any process: its payload is checked before a model decodes it.
    if (!source_ || !QZORItemModelPayload::isSafe(data))
        return false;
    // Row -1, a drop onto an item, passes through qMin unchanged. If that item is on the blank
    // row, its parent index maps to an invalid one, and the source sees a drop on its root.
    row = qMin(row, blankRow());
    return source_->dropMimeData(data, action, row, column, mapToSource(parent));
}

bool QZORBlankRowModel::canDropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                                        const QModelIndex &parent) const
{
    if (!source_)
        return false;
    // The row is limited as in dropMimeData, so the answer given while dragging is about the same
    // place as the drop.
    return source_->canDropMimeData(data, action, qMin(row, blankRow()), column, mapToSource(parent));
}
