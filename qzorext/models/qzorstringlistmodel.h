#pragma once

#include "qzorext_export.h"

#include <QColor>
#include <QHash>
#include <QStringListModel>

// A string list whose rows can also carry a background colour and a tool tip, for marking
// invalid entries. Both are stored by row number only: inserting, removing or moving rows does
// not move them (hosts store these numbers). Setting them emits no dataChanged; the caller
// repaints. GUI thread only.
class QZOREXT_EXPORT QZORStringListModel : public QStringListModel
{
    Q_OBJECT

public:
    explicit QZORStringListModel(QObject *parent = nullptr);

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    // Qt::ToolTipRole and Qt::BackgroundRole are stored per row and succeed for any row of this
    // model; an invalid index stores nothing and gives false.
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    // Refused for a negative row or a count below 1.
    bool insertRows(int row, int count, const QModelIndex &parent = QModelIndex()) override;
    bool removeRows(int row, int count, const QModelIndex &parent = QModelIndex()) override;

    // Forgets the row's tool tip or colour; other roles do nothing.
    void removeData(const QModelIndex &index, int role);
    // Forgets every row's tool tip or colour; other roles do nothing.
    void clearData(int role);

private:
    QHash<int, QColor> rowColours_;
    QHash<int, QString> rowToolTips_;
};
