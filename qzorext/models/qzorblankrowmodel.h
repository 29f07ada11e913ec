#pragma once

#include "qzorext_export.h"

#include <QIdentityProxyModel>
#include <QList>
#include <QMap>
#include <QSet>

#include <limits>

// Shows a flat table or list model with one extra, empty row after its rows. An edit of that
// blank row appends a row to the source first, so users add entries without an Insert button;
// the blank row itself is never stored and can neither be removed nor moved. Its cells answer
// BlankRowRole true and nothing else, except ValidRole false in the at-least-one-row column
// while the source has no rows.
//
// Columns can number their rows (offset + row, also on the blank row) and be locked against
// editing. The source is not owned; changing it resets this model. Sources with children are
// shown flat: only their top level appears. The source's row and column counts are kept
// between its structure changes (views ask for them many times per inserted row); a source
// that changes its rows without telling must be followed by triggerModelReset. Rows the source
// inserts are announced once it holds them: while this model emits rowsAboutToBeInserted, it
// still shows the source without them. GUI thread only.
class QZOREXT_EXPORT QZORBlankRowModel : public QIdentityProxyModel
{
    Q_OBJECT

public:
    explicit QZORBlankRowModel(QObject *parent = nullptr);

    // true: any edit of the blank row appends a row, an empty text too.
    void setAllowEmptyCells(bool allow);
    // Kept for callers that read it back; it marks no cell.
    void setRequiredColumns(const QList<int> &columns);
    QList<int> requiredColumns() const { return requiredColumns_; }
    // While the source has no rows, the blank row's cell in `column` answers ValidRole false.
    void setRequiresAtLeastOneRow(bool required, int column);
    // Column -> number shown on row 0; such columns are never editable.
    void setAutoNumColumns(const QMap<int, int> &columns);
    // The blank row's flags in `column`; -1 sets the default of every column. The blank row is
    // never user-checkable, whatever the flags say.
    void setBlankLineFlags(int column, Qt::ItemFlags flags);
    // A disabled column is not editable in any row.
    void enableColumn(int column, bool enable);
    // Resets this model, reading the source's counts afresh.
    void triggerModelReset();
    void setSourceModel(QAbstractItemModel *source) override;

    // The number of rows the source holds, the blank row's row number.
    int blankRow() const;
    bool isBlankRow(const QModelIndex &index) const;

    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    QModelIndex sibling(int row, int column, const QModelIndex &idx) const override;
    // A blank-row cell is its own buddy; views edit only cells whose buddy is valid.
    QModelIndex buddy(const QModelIndex &index) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    bool hasChildren(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QMap<int, QVariant> itemData(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant &value,
                       int role = Qt::EditRole) override;
    bool insertRows(int row, int count, const QModelIndex &parent = QModelIndex()) override;
    bool removeRows(int row, int count, const QModelIndex &parent = QModelIndex()) override;
    // Invalid for the blank row.
    QModelIndex mapToSource(const QModelIndex &proxyIndex) const override;
    QModelIndex mapFromSource(const QModelIndex &sourceIndex) const override;
    // The source's payload of the cells that are not on the blank row; null without source.
    QMimeData *mimeData(const QModelIndexList &indexes) const override;
    // A row past the blank row drops at the blank row's place, that is, appends.
    bool dropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                      const QModelIndex &parent) override;
    bool canDropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                         const QModelIndex &parent) const override;

private:
    void forgetCounts();
    void announceInsertedRows(int first, int last);
    // The source row that a row of this model other than the blank row shows.
    int sourceRow(int row) const { return row < hiddenFirst_ ? row : row + hiddenCount_; }

    // sourceModel() tells a missing source from its placeholder on every call; data and flags
    // run for every painted cell. Null once the source is destroyed.
    QAbstractItemModel *source_ = nullptr;
    bool allowEmptyCells_ = false;
    // The source's counts, -1 until asked for after a change.
    mutable int sourceRows_ = -1;
    mutable int sourceColumns_ = -1;
    // Source rows this model is announcing and does not show yet (none: count 0).
    int hiddenFirst_ = std::numeric_limits<int>::max();
    int hiddenCount_ = 0;
    QList<QMetaObject::Connection> sourceConnections_;
    QList<int> requiredColumns_;
    QSet<int> disabledColumns_;
    QMap<int, Qt::ItemFlags> blankLineFlags_;
    QMap<int, int> autoNumColumns_;
    int atLeastOneRowColumn_ = -1;
};
