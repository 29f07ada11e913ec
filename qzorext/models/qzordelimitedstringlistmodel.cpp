/*
 * Serves a list of delimited strings to Qt views as an editable table. The strings are the only
 * copy of the data: each read splits the row's string again, and each write splits it, replaces
 * one part and joins the parts back. Reads and writes first pass the same bounds check, and the
 * column's flags then decide whether a cell is handled as text or as a check box.
 */
#include "models/qzordelimitedstringlistmodel.h"

namespace {
const QString yes = QStringLiteral("yes");
const QString no = QStringLiteral("no");
} // namespace

// The header string fixes the number of columns for good: "A|B|C" with delimiter "|" holds two
// delimiters, so 2 + 1 = 3 columns. Surplus parts of a longer row are not shown, but survive
// edits.
QZORDelimitedStringListModel::QZORDelimitedStringListModel(const QStringList &rows, const QString &header,
                                                           const QString &delimiter, QObject *parent)
    : QAbstractTableModel(parent)
    , rows_(rows)
    , header_(header)
    , delimiter_(delimiter)
    , columnCount_(delimiter.isEmpty() ? 1 : header.count(delimiter, Qt::CaseSensitive) + 1)
    , defaultFlags_(Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsEnabled)
{}

QZORDelimitedStringListModel::QZORDelimitedStringListModel(QObject *parent) : QAbstractTableModel(parent) {}

int QZORDelimitedStringListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : rows_.size();
}

int QZORDelimitedStringListModel::columnCount(const QModelIndex &parent) const
{
    // A model made without header keeps -1 internally; views see no columns.
    return parent.isValid() ? 0 : qMax(columnCount_, 0);
}

void QZORDelimitedStringListModel::setColumnFlags(int column, Qt::ItemFlags flags)
{
    columnFlags_.insert(column, flags);
}

Qt::ItemFlags QZORDelimitedStringListModel::columnFlags(int column) const
{
    return columnFlags_.value(column, defaultFlags_);
}

Qt::ItemFlags QZORDelimitedStringListModel::flags(const QModelIndex &index) const
{
    return index.isValid() ? columnFlags(index.column()) : Qt::NoItemFlags;
}

QVariant QZORDelimitedStringListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0)
        return {};
    const QStringList parts = header_.split(delimiter_, Qt::KeepEmptyParts, Qt::CaseSensitive);
    return section < parts.size() ? QVariant(parts.at(section)) : QVariant();
}

// Looks only at flags set for the column itself, which is enough because the default flags never
// include Qt::ItemIsUserCheckable.
bool QZORDelimitedStringListModel::isCheckColumn(int column) const
{
    const auto it = columnFlags_.constFind(column);
    return it != columnFlags_.constEnd() && it->testFlag(Qt::ItemIsUserCheckable);
}

// Asks columnCount() instead of the raw member, so a model made without header has 0 columns and
// refuses each index. data() and setData() rely on this before they access the list.
bool QZORDelimitedStringListModel::inside(const QModelIndex &index) const
{
    return index.isValid() && index.row() >= 0 && index.row() < rows_.size() && index.column() >= 0
           && index.column() < columnCount();
}

QVariant QZORDelimitedStringListModel::data(const QModelIndex &index, int role) const
{
    if (!inside(index))
        return {};
    const QStringList parts = rows_.at(index.row()).split(delimiter_, Qt::KeepEmptyParts, Qt::CaseSensitive);
    // A row string with fewer parts than the header reads as empty cells at its end.
    const QString text = index.column() < parts.size() ? parts.at(index.column()) : QString();
    // A check column answers Qt::CheckStateRole alone, so its stored text never appears beside the
    // box.
    if (isCheckColumn(index.column()))
        return role == Qt::CheckStateRole ? QVariant(int(text == yes ? Qt::Checked : Qt::Unchecked)) : QVariant();
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return text;
    return {};
}

bool QZORDelimitedStringListModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!inside(index))
        return false;
    const bool checkCell = isCheckColumn(index.column());
    QString text;
    if (role == Qt::CheckStateRole && checkCell)
        text = value.toInt() == Qt::Checked ? yes : no;
    else if (role == Qt::EditRole && !checkCell)
        text = value.toString();
    else
        return false;
    if (!delimiter_.isEmpty() && text.contains(delimiter_))
        return false;
    QStringList parts = rows_.at(index.row()).split(delimiter_, Qt::KeepEmptyParts, Qt::CaseSensitive);
    if (index.column() >= parts.size())
        return false;
    parts[index.column()] = text;
    rows_[index.row()] = parts.join(delimiter_);
    Q_EMIT dataChanged(index, index);
    return true;
}

bool QZORDelimitedStringListModel::insertRows(int row, int count, const QModelIndex &parent)
{
    if (parent.isValid() || row < 0 || count < 1 || row > rows_.size())
        return false;
    beginInsertRows(parent, row, row + count - 1);
    // One delimiter fewer than there are columns splits into an empty part for each: 3 columns
    // with "|" give "||". Without a header the count is -1, and qMax turns the resulting -2 into
    // 0.
    const QString blank = delimiter_.repeated(qMax(columnCount_ - 1, 0));
    for (int i = 0; i < count; ++i)
        rows_.insert(row, blank);
    endInsertRows();
    return true;
}

bool QZORDelimitedStringListModel::removeRows(int row, int count, const QModelIndex &parent)
{
    // A range that runs past the end is refused whole, not shortened: with 5 rows, row 3 and count
    // 3 give 6 > 5.
    if (parent.isValid() || row < 0 || count < 1 || row + count > rows_.size())
        return false;
    beginRemoveRows(parent, row, row + count - 1);
    rows_.erase(rows_.begin() + row, rows_.begin() + row + count);
    endRemoveRows();
    return true;
}

void QZORDelimitedStringListModel::setModelData(const QStringList &rows)
{
    // Tests for shared storage, not equal contents: an unmodified copy from getModelData() returns
    // at once, while an equal list built separately is still taken over.
    if (rows_.isSharedWith(rows))
        return;
    rows_ = rows;
}
