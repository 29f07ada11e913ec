#pragma once

#include "qzorext_export.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QStringList>

// A flat, read-mostly table of strings built from delimited row texts and column headers.
// Cells live in one hash keyed row * 16 + column, and getData() hands that hash out under the
// same key, so the model holds at most 16 columns: with more headers it is built without
// columns. A cell never stored is absent (an invalid QVariant), which differs from a stored
// empty text. GUI thread only.
class QZOREXT_EXPORT QZORTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    static constexpr int MaxColumns = 16;

    // A row text that does not split into exactly one part per header stores no cell.
    QZORTableModel(const QStringList &rows, const QStringList &headers, const QString &delimiter,
                   QObject *parent = nullptr);
    // An empty model: no rows, no columns, no flags.
    explicit QZORTableModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    // Only Qt::EditRole, and only on a stored cell.
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    // New rows hold stored empty texts in every column.
    bool insertRows(int row, int count, const QModelIndex &parent = QModelIndex()) override;
    bool removeRows(int row, int count, const QModelIndex &parent = QModelIndex()) override;

    // The same flags for every cell; emits nothing.
    void setFlags(Qt::ItemFlags flags);
    // Tool tips of the horizontal header sections, from section 0; emits nothing.
    void setHeaderTooltips(const QStringList &tooltips);

    // A copy of the cell store, keyed row * 16 + column.
    QHash<uint, QString> getData() const { return cells_; }
    // Rows joined by "\n", cells by the delimiter; an absent cell writes an empty text.
    QString getDataAsString() const;
    // True when cell (row, 0) is stored, whatever its text.
    bool isRowEmpty(int row) const;

private:
    static uint key(int row, int column) { return uint(row) * MaxColumns + uint(column); }
    void moveRows(int from, int shift);

    QHash<uint, QString> cells_;
    QStringList rows_;
    QStringList headers_;
    QStringList headerTooltips_;
    QString delimiter_;
    int columnCount_ = -1;
    int rowCount_ = -1;
    Qt::ItemFlags flags_;
};
