#pragma once

#include "qzorext_export.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QStringList>

// Shows a list of strings as a table: each string is one row cut into cells by a delimiter
// (which may be several characters), and the header is one more string cut the same way.
// A column whose flags include Qt::ItemIsUserCheckable shows check boxes; its cells hold
// "yes" (checked, case sensitive) or any other text, and are written "yes" or "no". A cell
// text holding the delimiter is refused, since it would split the row. GUI thread only.
class QZOREXT_EXPORT QZORDelimitedStringListModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    QZORDelimitedStringListModel(const QStringList &rows, const QString &header, const QString &delimiter,
                                 QObject *parent = nullptr);
    // No rows, no columns, no flags.
    explicit QZORDelimitedStringListModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    // False for a row string with too few parts for the column.
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    // New rows have an empty text in every column. Refused for a negative row or a count below 1.
    bool insertRows(int row, int count, const QModelIndex &parent = QModelIndex()) override;
    bool removeRows(int row, int count, const QModelIndex &parent = QModelIndex()) override;

    void setColumnFlags(int column, Qt::ItemFlags flags);
    // The column's own flags, or the default flags when it has none.
    Qt::ItemFlags columnFlags(int column) const;

    virtual QStringList getModelData() const { return rows_; }
    // Emits no model signals: the owner resets or refreshes its views itself.
    virtual void setModelData(const QStringList &rows);

    // The model keeps no text form of its own: always empty.
    QString getDataAsString() const { return QString(); }
    // Rows are never reported empty.
    bool isRowEmpty(int) const { return false; }

private:
    bool isCheckColumn(int column) const;
    bool inside(const QModelIndex &index) const;

    QStringList rows_;
    QString header_;
    QString delimiter_;
    int columnCount_ = -1;
    Qt::ItemFlags defaultFlags_;
    QHash<int, Qt::ItemFlags> columnFlags_;
};
