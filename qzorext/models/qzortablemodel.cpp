/*
 * Splits delimited row texts into a hash of cells and serves a table from it. A cell's key is
 * computed from its row and column, so inserting or removing rows means rewriting the keys of the
 * rows below. Three things must change together inside the begin and end calls: the cells, the
 * list of row texts and the row count. Edits reach the cells alone, and the export is joined from
 * the cells, not from the row texts.
 */
#include "models/qzortablemodel.h"

#include "models/qzoritemdatarole.h"

// The column count is taken from the member headers_, so 17 headers give 0 columns while the rows
// are still counted. This needs headers_ to stay declared before columnCount_, since members are
// initialised in declaration order.
QZORTableModel::QZORTableModel(const QStringList &rows, const QStringList &headers, const QString &delimiter,
                               QObject *parent)
    : QAbstractTableModel(parent)
    , rows_(rows)
    , headers_(headers.size() > MaxColumns ? QStringList() : headers)
    , delimiter_(delimiter)
    , columnCount_(headers_.size())
    , rowCount_(rows.size())
    , flags_(Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsEnabled)
{
    if (headers_.isEmpty())
        return;
    for (int row = 0; row < rows.size(); ++row) {
        // Empty parts are kept so that positions match the headers: with ";" and three headers,
        // "a;;c" stores an empty middle cell, while "a;b" has two parts and stores nothing.
        const QStringList parts = rows.at(row).split(delimiter, Qt::KeepEmptyParts, Qt::CaseSensitive);
        if (parts.size() != columnCount_)
            continue;
        for (int column = 0; column < columnCount_; ++column)
            cells_.insert(key(row, column), parts.at(column));
    }
}

QZORTableModel::QZORTableModel(QObject *parent) : QAbstractTableModel(parent) {}

int QZORTableModel::rowCount(const QModelIndex &parent) const
{
    // The empty model's -1 is kept for callers that read it; views see no rows.
    return parent.isValid() ? 0 : qMax(rowCount_, 0);
}

int QZORTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : qMax(columnCount_, 0);
}

QVariant QZORTableModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    // The row text is the one given at construction, the same for each column; setData() does not
    // update it.
    if (role == RowTextRole)
        return index.row() < rows_.size() ? QVariant(rows_.at(index.row())) : QVariant();
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    const auto it = cells_.constFind(key(index.row(), index.column()));
    return it == cells_.constEnd() ? QVariant() : QVariant(*it);
}

bool QZORTableModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || !checkIndex(index, CheckIndexOption::IndexIsValid))
        return false;
    const auto it = cells_.find(key(index.row(), index.column()));
    // An absent cell cannot be filled by editing, so a row whose text did not match the headers
    // stays without cells.
    if (it == cells_.end())
        return false;
    *it = value.toString();
    Q_EMIT dataChanged(index, index);
    return true;
}

QVariant QZORTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0)
        return {};
    if (role == Qt::DisplayRole && section < headers_.size())
        return headers_.at(section);
    if (role == Qt::ToolTipRole && section < headerTooltips_.size())
        return headerTooltips_.at(section);
    return {};
}

Qt::ItemFlags QZORTableModel::flags(const QModelIndex &index) const
{
    // The root is no cell: views and the model tester expect no flags there.
    return index.isValid() ? flags_ : Qt::NoItemFlags;
}

void QZORTableModel::moveRows(int from, int shift)
{
    // Built as a new hash, because changing keys in place could overwrite a cell not yet moved.
    // From row 1 with a shift of 2, key 17 (row 1, column 1) becomes 49 (row 3, column 1), and key
    // 5 in row 0 stays.
    QHash<uint, QString> moved;
    for (auto it = cells_.constBegin(); it != cells_.constEnd(); ++it) {
        const int row = int(it.key() / MaxColumns);
        const int column = int(it.key() % MaxColumns);
        moved.insert(row >= from ? key(row + shift, column) : it.key(), it.value());
    }
    cells_ = moved;
}

bool QZORTableModel::insertRows(int row, int count, const QModelIndex &parent)
{
    if (parent.isValid() || row < 0 || count < 1 || row > rowCount())
        return false;
    beginInsertRows(parent, row, row + count - 1);
    // Existing cells move first, which frees the keys of the new rows; filled earlier, the new
    // cells would be moved along.
    moveRows(row, count);
    for (int r = row; r < row + count; ++r)
        for (int column = 0; column < columnCount(); ++column)
            cells_.insert(key(r, column), QString());
    // The row texts stay in step with the cells; inserted rows have none.
    for (int r = 0; r < count; ++r)
        rows_.insert(row, QString());
    // Uses rowCount(), which turns the -1 of a default-built model into 0: inserting 2 rows gives
    // 2, where adding to the field would give 1.
    rowCount_ = rowCount() + count;
    endInsertRows();
    return true;
}

bool QZORTableModel::removeRows(int row, int count, const QModelIndex &parent)
{
    if (parent.isValid() || row < 0 || count < 1 || row + count > rowCount())
        return false;
    beginRemoveRows(parent, row, row + count - 1);
    // moveRows() leaves keys before its start alone, so cells not removed here would remain
    // wherever the row moving up has none. Removing row 2 then takes key 48 of row 3 to 32.
    for (int r = row; r < row + count; ++r)
        for (int column = 0; column < columnCount(); ++column)
            cells_.remove(key(r, column));
    moveRows(row + count, -count);
    rows_.erase(rows_.begin() + row, rows_.begin() + row + count);
    // The field can be used directly here, as the check above passes only with at least one row.
    rowCount_ -= count;
    endRemoveRows();
    return true;
}

void QZORTableModel::setFlags(Qt::ItemFlags flags)
{
    flags_ = flags;
}

void QZORTableModel::setHeaderTooltips(const QStringList &tooltips)
{
    headerTooltips_ = tooltips;
}

QString QZORTableModel::getDataAsString() const
{
    QStringList lines;
    for (int row = 0; row < rowCount(); ++row) {
        QStringList parts;
        // value() gives an empty text for an absent cell without storing it, so with three columns
        // and ";" a row without cells is written as ";;".
        for (int column = 0; column < columnCount(); ++column)
            parts << cells_.value(key(row, column));
        lines << parts.join(delimiter_);
    }
    return lines.join(QLatin1Char('\n'));
}

bool QZORTableModel::isRowEmpty(int row) const
{
    // The sign is tested first because key() converts the row to unsigned.
    return row >= 0 && cells_.contains(key(row, 0));
}
