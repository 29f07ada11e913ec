/*
 * Puts two hashes keyed by row number in front of the plain string list: data() asks them first
 * for the colour and tool tip roles and falls back to the base for the rest. setData() fills them,
 * removeData() and clearData() empty them.
 */
#include "models/qzorstringlistmodel.h"

QZORStringListModel::QZORStringListModel(QObject *parent) : QStringListModel(parent) {}

QVariant QZORStringListModel::data(const QModelIndex &index, int role) const
{
    if (index.isValid()) {
        // Presence of the key decides, so a stored invalid colour is returned as it is and the
        // base is not asked.
        if (role == Qt::BackgroundRole && rowColours_.contains(index.row()))
            return rowColours_.value(index.row());
        if (role == Qt::ToolTipRole && rowToolTips_.contains(index.row()))
            return rowToolTips_.value(index.row());
    }
    return QStringListModel::data(index, role);
}

bool QZORStringListModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    // An invalid index has row -1: stored, it would never be read, nor moved, nor cleared.
    const bool rowRole = role == Qt::ToolTipRole || role == Qt::BackgroundRole;
    // An index of another model, such as a proxy, is refused because its row number could name a
    // different row here.
    if (rowRole && (!index.isValid() || index.model() != this || index.row() >= rowCount()))
        return false;
    if (role == Qt::ToolTipRole) {
        rowToolTips_.insert(index.row(), value.toString());
        return true;
    }
    if (role == Qt::BackgroundRole) {
        rowColours_.insert(index.row(), value.canConvert<QColor>() ? value.value<QColor>() : QColor());
        return true;
    }
    return QStringListModel::setData(index, value, role);
}

bool QZORStringListModel::insertRows(int row, int count, const QModelIndex &parent)
{
    // Colours and tool tips keep their numbers: after one row is inserted at 0, the text from row
    // 3 is in row 4, but its colour is still under 3.
    return row >= 0 && count >= 1 && QStringListModel::insertRows(row, count, parent);
}

bool QZORStringListModel::removeRows(int row, int count, const QModelIndex &parent)
{
    return row >= 0 && count >= 1 && QStringListModel::removeRows(row, count, parent);
}

void QZORStringListModel::removeData(const QModelIndex &index, int role)
{
    // Removing a row that has no entry changes nothing, and no signal is emitted.
    if (role == Qt::ToolTipRole)
        rowToolTips_.remove(index.row());
    else if (role == Qt::BackgroundRole)
        rowColours_.remove(index.row());
}

void QZORStringListModel::clearData(int role)
{
    if (role == Qt::ToolTipRole)
        rowToolTips_.clear();
    else if (role == Qt::BackgroundRole)
        rowColours_.clear();
}
