/*
 * Holds an editable list of text pairs and shows it as a two-column table, the column choosing the
 * half of the pair. Edits, insertions and removals change the list between or before the matching
 * model signals, so views stay in step with it. The export reads the same list and cleans copies
 * of the texts, leaving the stored ones as typed.
 */
#include "models/qzorstringpairlistmodel.h"

#include "core/qzorplaintooltip_p.h"

#include <QStringList>

QZORStringPairListModel::QZORStringPairListModel(const QList<QZORStringPair> &pairs, const QZORStringPair &headers,
                                                 QObject *parent)
    : QAbstractTableModel(parent)
    , pairs_(pairs)
    , firstHeader_(headers.first)
    , secondHeader_(headers.second)
{}

// Starts without rows but still has two columns, since columnCount() is fixed; the headers stay
// empty until setHeaderData().
QZORStringPairListModel::QZORStringPairListModel(QObject *parent) : QAbstractTableModel(parent) {}

int QZORStringPairListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : pairs_.size();
}

int QZORStringPairListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 2;
}

Qt::ItemFlags QZORStringPairListModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsEnabled;
}

QVariant QZORStringPairListModel::data(const QModelIndex &index, int role) const
{
    // checkIndex() also refuses indexes of other models and rows or columns past the end, so at()
    // below stays in range and the column is 0 or 1.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    if (role != Qt::DisplayRole && role != Qt::EditRole && role != Qt::ToolTipRole)
        return {};
    const QZORStringPair &pair = pairs_.at(index.row());
    const QString &text = index.column() == 0 ? pair.first : pair.second;
    return role == Qt::ToolTipRole ? qzorPlainToolTip(text) : text;
}

QVariant QZORStringPairListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    if (section == 0)
        return firstHeader_;
    if (section == 1)
        return secondHeader_;
    return {};
}

bool QZORStringPairListModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if ((role != Qt::DisplayRole && role != Qt::EditRole) || !checkIndex(index, CheckIndexOption::IndexIsValid))
        return false;
    QZORStringPair &pair = pairs_[index.row()];
    QString &text = index.column() == 0 ? pair.first : pair.second;
    if (text == value.toString())
        return false;
    text = value.toString();
    // No roles are named, which means any may have changed; the one text serves display, editing
    // and the tool tip.
    Q_EMIT dataChanged(index, index);
    return true;
}

bool QZORStringPairListModel::insertRows(int row, int count, const QModelIndex &parent)
{
    // A row equal to the size is accepted and appends: with 2 pairs, row 2 is valid and row 3 is
    // not.
    if (parent.isValid() || row < 0 || count < 1 || row > pairs_.size())
        return false;
    beginInsertRows(parent, row, row + count - 1);
    for (int i = 0; i < count; ++i)
        pairs_.insert(row, QZORStringPair());
    endInsertRows();
    return true;
}

bool QZORStringPairListModel::removeRows(int row, int count, const QModelIndex &parent)
{
    // With 5 pairs, removing 2 from row 3 is accepted (3 + 2 = 5), removing 3 is refused.
    if (parent.isValid() || row < 0 || count < 1 || row + count > pairs_.size())
        return false;
    beginRemoveRows(parent, row, row + count - 1);
    // The end given to erase() is exclusive, while the last row announced above is inclusive.
    pairs_.erase(pairs_.begin() + row, pairs_.begin() + row + count);
    endRemoveRows();
    return true;
}

void QZORStringPairListModel::setHeaderData(const QZORStringPair &headers)
{
    // The reset also makes attached views drop their selection and current cell.
    beginResetModel();
    firstHeader_ = headers.first;
    secondHeader_ = headers.second;
    endResetModel();
}

void QZORStringPairListModel::setData(const QList<QZORStringPair> &pairs)
{
    beginResetModel();
    pairs_ = pairs;
    endResetModel();
}

void QZORStringPairListModel::swapRows(int row1, int row2)
{
    if (row1 < 0 || row2 < 0 || row1 >= pairs_.size() || row2 >= pairs_.size())
        return;
    pairs_.swapItemsAt(row1, row2);
    // The range needs its smaller row first and takes in the rows between: swapping 4 and 1
    // reports rows 1 to 4 in both columns.
    Q_EMIT dataChanged(index(qMin(row1, row2), 0), index(qMax(row1, row2), 1));
}

bool QZORStringPairListModel::isRowEmpty(int row) const
{
    return row >= 0 && row < pairs_.size() && pairs_.at(row).first.isEmpty() && pairs_.at(row).second.isEmpty();
}

QString QZORStringPairListModel::getDataAsString(const QString &pairSeparator, const QString &listSeparator) const
{
    QStringList entries;
    for (const QZORStringPair &pair : pairs_) {
        QString key = pair.first;
        key.replace(QLatin1Char(' '), QLatin1Char('_'));
        QString value = pair.second;
        value.remove(QLatin1Char(' '));
        if (!allowUnmatchedPairs_) {
            // Emptiness is judged on the stored texts, not the cleaned ones. With "=" as
            // separator, "my key" and "a b" give "my_key=ab", and a value of one space still
            // counts as a value and gives "my_key=".
            if (!pair.first.isEmpty() && !pair.second.isEmpty())
                entries << key + pairSeparator + value;
        } else if (pair.first.isEmpty() && pair.second.isEmpty()) {
            continue;
        } else if (pair.second.isEmpty()) {
            entries << key;
        } else {
            // A pair with an empty key and a value also ends here and is written as the separator
            // followed by the value.
            entries << key + pairSeparator + value;
        }
    }
    return entries.join(listSeparator);
}
