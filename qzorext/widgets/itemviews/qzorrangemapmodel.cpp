/*
 * Presents a comma-separated list of minimum, maximum and value triples as an editable table and
 * writes it back. The rows are the ranges in order, then one blank row for typing a new range,
 * then the default row if there is one. setRangeMap builds this layout, and setData keeps it by
 * adding a blank row once the old one is filled. rangeMap is the way back and leaves out empty
 * ranges. Validity is a flag per cell, set from outside through ValidRole and only summed up here.
 */
#include "widgets/itemviews/qzorrangemapmodel_p.h"

#include "models/qzoritemdatarole.h"
#include "models/qzoritemmodelpayload_p.h"

#include <qzorcore/qzorstringcodecs.h>

#include <QFont>

namespace {
const int kColumns = 3;
const int kValueColumn = 2;
const QString kQuote = QStringLiteral("\"");
} // namespace

QZORRangeMapModel::QZORRangeMapModel(QObject *parent) : QAbstractItemModel(parent) {}

QZORRangeMapModel::Row QZORRangeMapModel::emptyRow()
{
    return Row{Cell(), Cell(), Cell()};
}

QModelIndex QZORRangeMapModel::index(int row, int column, const QModelIndex &parent) const
{
    if (parent.isValid() || row < 0 || row >= rows_.size() || column < 0 || column >= kColumns)
        return QModelIndex();
    return createIndex(row, column);
}

QModelIndex QZORRangeMapModel::parent(const QModelIndex &) const
{
    return QModelIndex();
}

int QZORRangeMapModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : rows_.size();
}

int QZORRangeMapModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : kColumns;
}

// The first two cells of the default row both show the fixed label and refuse edits; its value
// cell behaves like any other.
bool QZORRangeMapModel::isLabelCell(int row, int column) const
{
    return hasDefaultRow_ && row == rows_.size() - 1 && column < kValueColumn;
}

// Only stored text counts: neither a validity flag nor the "Default:" label makes a row non-empty.
bool QZORRangeMapModel::isEmptyRow(int row) const
{
    for (const Cell &cell : rows_.at(row))
        if (!cell.text.isEmpty())
            return false;
    return true;
}

// Minimum 1 and maximum 5 give "1 .. 5". A row with neither gives an empty string, which equals
// its empty value, so the value of a new row starts out following the range.
QString QZORRangeMapModel::rangeLabel(int row) const
{
    const QString &minimum = rows_.at(row).at(0).text;
    const QString &maximum = rows_.at(row).at(1).text;
    if (minimum.isEmpty() && maximum.isEmpty())
        return QString();
    return minimum + QStringLiteral(" .. ") + maximum;
}

QVariant QZORRangeMapModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rows_.size())
        return QVariant();
    if (isLabelCell(index.row(), index.column())) {
        switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            return tr("Default:");
        case Qt::FontRole: {
            QFont bold;
            bold.setBold(true);
            return bold;
        }
        case Qt::TextAlignmentRole:
            return int(Qt::AlignRight | Qt::AlignVCenter);
        default:
            return QVariant();
        }
    }
    const Cell &cell = rows_.at(index.row()).at(index.column());
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return cell.text;
    if (role == ValidRole)
        return cell.valid;
    return QVariant();
}

Qt::ItemFlags QZORRangeMapModel::flags(const QModelIndex &index) const
{
    const Qt::ItemFlags base = QAbstractItemModel::flags(index);
    if (!index.isValid() || isLabelCell(index.row(), index.column()))
        return base;
    return base | Qt::ItemIsEditable;
}

QVariant QZORRangeMapModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Columns beyond the labels given fall back to the base's section numbers.
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < headerLabels_.size())
        return headerLabels_.at(section);
    return QAbstractItemModel::headerData(section, orientation, role);
}

bool QZORRangeMapModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || index.row() >= rows_.size() || isLabelCell(index.row(), index.column()))
        return false;
    const int row = index.row();
    Cell &cell = rows_[row][index.column()];
    if (role == ValidRole) {
        cell.valid = value.toBool();
        Q_EMIT dataChanged(index, index, {ValidRole});
        return true;
    }
    // Other roles are ignored but reported as taken, because setItemData stops at the first false
    // and would lose the roles after it.
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return true;
    // Taken before the text changes, like valueFollows; afterwards the old state of the row is
    // gone.
    const bool wasEmpty = isEmptyRow(row);
    // A value that still shows its row's range keeps following it; one the user changed stays.
    const bool valueFollows = index.column() < kValueColumn && rows_.at(row).at(kValueColumn).text == rangeLabel(row);
    cell.text = value.toString();
    Q_EMIT dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
    // With "1", "5" and the value "1 .. 5", changing the maximum to 9 makes the value "1 .. 9"; a
    // value of "low" would stay.
    if (valueFollows) {
        rows_[row][kValueColumn].text = rangeLabel(row);
        const QModelIndex valueIndex = this->index(row, kValueColumn);
        Q_EMIT dataChanged(valueIndex, valueIndex, {Qt::DisplayRole, Qt::EditRole});
    }
    // With ranges in rows 0 and 1, the blank in row 2 and a default row in row 3, typing into row
    // 2 makes it a range, puts a new blank in row 3 and moves the default row to 4. Refilling a
    // cleared range adds nothing, as it is not the blank row.
    if (wasEmpty && row == blankRow() && !isEmptyRow(row)) {
        beginInsertRows(QModelIndex(), row + 1, row + 1);
        rows_.insert(row + 1, emptyRow());
        endInsertRows();
    }
    return true;
}

QMap<int, QVariant> QZORRangeMapModel::itemData(const QModelIndex &index) const
{
    // The base collects only Qt's own roles; ValidRole is added so that copied or dragged cells
    // carry their flag.
    QMap<int, QVariant> roles = QAbstractItemModel::itemData(index);
    if (index.isValid() && index.row() < rows_.size())
        roles.insert(ValidRole, rows_.at(index.row()).at(index.column()).valid);
    return roles;
}

bool QZORRangeMapModel::insertRows(int row, int count, const QModelIndex &parent)
{
    if (parent.isValid() || row < 0 || count < 1 || row > rows_.size())
        return false;
    // The default row must stay last, so an append goes in front of it: with 4 rows, a request for
    // row 4 inserts at row 3.
    if (hasDefaultRow_ && row == rows_.size())
        row = rows_.size() - 1;
    beginInsertRows(QModelIndex(), row, row + count - 1);
    for (int i = 0; i < count; ++i)
        rows_.insert(row, emptyRow());
    endInsertRows();
    return true;
}

bool QZORRangeMapModel::removeRows(int row, int count, const QModelIndex &parent)
{
    // The blank row and the default row cannot be removed. With two ranges and the blank in row 2,
    // removing rows 0 and 1 passes (0 + 2 = 2), while rows 1 and 2 are refused (1 + 2 = 3).
    if (parent.isValid() || row < 0 || count < 1 || row + count > blankRow())
        return false;
    beginRemoveRows(QModelIndex(), row, row + count - 1);
    rows_.erase(rows_.begin() + row, rows_.begin() + row + count);
    endRemoveRows();
    return true;
}

// Only ranges are copied. When the selection holds none, the base gets an empty list and returns
// null.
QMimeData *QZORRangeMapModel::mimeData(const QModelIndexList &indexes) const
{
    QModelIndexList ranges;
    for (const QModelIndex &index : indexes)
        if (index.isValid() && index.row() < blankRow())
            ranges << index;
    return QAbstractItemModel::mimeData(ranges);
}

// A drop onto a cell has a valid parent and is refused. With three ranges and the blank in row 3,
// a drop at row -1 or 4 goes in at 3 and pushes the blank row down.
bool QZORRangeMapModel::dropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                                     const QModelIndex &parent)
{
    // Pasted rows can come from any process: the payload is checked before it is decoded.
    if (parent.isValid() || !QZORItemModelPayload::isSafe(data))
        return false;
    // Rows dropped anywhere after the last range (an append included) become ranges.
    if (row < 0 || row > blankRow())
        row = blankRow();
    return QAbstractItemModel::dropMimeData(data, action, row, column, parent);
}

void QZORRangeMapModel::setHeaderLabels(const QStringList &labels)
{
    headerLabels_ = labels;
    Q_EMIT headerDataChanged(Qt::Horizontal, 0, kColumns - 1);
}

// Discards all current ranges, so it has to be called before setRangeMap.
void QZORRangeMapModel::setHasDefaultRow(bool hasDefaultRow)
{
    hasDefaultRow_ = hasDefaultRow;
    setRangeMap(QString());
}

void QZORRangeMapModel::setRangeMap(const QString &text)
{
    beginResetModel();
    rows_.clear();
    const QStringList fields = QZORSdfStringToList(text, QLatin1Char(','));
    // Only complete triples are read: seven fields give two rows and the seventh is ignored. With
    // a default row, the last triple becomes that row.
    for (int i = 0; i + kColumns <= fields.size(); i += kColumns) {
        Row row = emptyRow();
        row[0].text = fields.at(i);
        row[1].text = fields.at(i + 1);
        row[2].text = QZORWwjdDecode(fields.at(i + 2));
        rows_ << row;
    }
    // Empty text still needs a default row; without it the insert position below would be -1.
    if (hasDefaultRow_ && rows_.isEmpty())
        rows_ << emptyRow();
    // The blank row goes in front of the default row, or at the end when there is none.
    rows_.insert(hasDefaultRow_ ? rows_.size() - 1 : rows_.size(), emptyRow());
    endResetModel();
}

QString QZORRangeMapModel::rangeMap() const
{
    QStringList fields;
    const auto addRow = [this, &fields](int row) {
        const Row &cells = rows_.at(row);
        fields << cells.at(0).text << cells.at(1).text << QZORWwjdEncode(cells.at(2).text);
    };
    for (int row = 0; row < blankRow(); ++row)
        if (!isEmptyRow(row))
            addRow(row);
    // Written even when empty, because setRangeMap takes the last triple as the default row and
    // would otherwise turn the last range into it.
    if (hasDefaultRow_)
        addRow(rows_.size() - 1);
    // Always the quoting form: a comma typed into a minimum or maximum (a list of bands, or a
    // slip) would otherwise split the row; plain numbers come out the same either way.
    return QZORListToSdfString(fields, QLatin1Char(','), QZORSdfQuoteWhereNeeded, nullptr, kQuote);
}

bool QZORRangeMapModel::isValid() const
{
    // The default row is left out of the loop because its two label cells hold no input; just its
    // value is checked. The blank row's flags do count.
    const int last = hasDefaultRow_ ? rows_.size() - 1 : rows_.size();
    for (int row = 0; row < last; ++row)
        for (const Cell &cell : rows_.at(row))
            if (!cell.valid)
                return false;
    return !hasDefaultRow_ || rows_.last().at(kValueColumn).valid;
}
