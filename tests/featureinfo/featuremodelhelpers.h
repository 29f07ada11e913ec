#pragma once

// Reading the feature item model in the feature view tests.

#include <QAbstractItemModel>
#include <QModelIndex>
#include <QString>

// Walks every shown index (building every node the view could ask for) and reads every role.
inline int walk(QAbstractItemModel &model, const QModelIndex &parent, int depth = 0)
{
    int visited = 0;
    const int rows = model.rowCount(parent);
    for (int row = 0; row < rows && row < 60; ++row) {
        for (int column = 0; column < 2; ++column) {
            const QModelIndex index = model.index(row, column, parent);
            for (int role : {0, 1, 3, 6, 9, 256, 257, 258, 259, 260})
                model.data(index, role);
            ++visited;
        }
        if (depth < 6)
            visited += walk(model, model.index(row, 0, parent), depth + 1);
    }
    return visited;
}

inline QModelIndex findRow(const QAbstractItemModel &model, const QString &labelStart, const QModelIndex &parent = {})
{
    for (int row = 0; row < model.rowCount(parent); ++row) {
        const QModelIndex index = model.index(row, 0, parent);
        if (index.data().toString().startsWith(labelStart))
            return index;
    }
    return QModelIndex();
}

inline QString cell(const QModelIndex &index, int column, int role = Qt::DisplayRole)
{
    return index.sibling(index.row(), column).data(role).toString();
}
