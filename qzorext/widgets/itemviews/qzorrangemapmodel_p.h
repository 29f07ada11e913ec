#pragma once

#include <QAbstractItemModel>
#include <QList>
#include <QStringList>

// The rows of a range table: minimum, maximum and value per row, then one blank row where a
// new range is typed, then (with a default row) the row whose value applies outside every
// range; the default row's first two cells are its label. The blank and the default row are
// never removed, and rows pasted or inserted after them land before them.
class QZORRangeMapModel : public QAbstractItemModel
{
    Q_OBJECT

public:
    explicit QZORRangeMapModel(QObject *parent = nullptr);

    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QMap<int, QVariant> itemData(const QModelIndex &index) const override;
    bool insertRows(int row, int count, const QModelIndex &parent = QModelIndex()) override;
    bool removeRows(int row, int count, const QModelIndex &parent = QModelIndex()) override;
    QMimeData *mimeData(const QModelIndexList &indexes) const override;
    bool dropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                      const QModelIndex &parent) override;

    void setHeaderLabels(const QStringList &labels);
    // Both clear the table.
    void setHasDefaultRow(bool hasDefaultRow);
    bool hasDefaultRow() const { return hasDefaultRow_; }
    void setMultiBand(bool multiBand) { multiBand_ = multiBand; }
    bool isMultiBand() const { return multiBand_; }

    // Replaces every row, the default value included.
    void setRangeMap(const QString &text);
    QString rangeMap() const;

    int blankRow() const { return rows_.size() - (hasDefaultRow_ ? 2 : 1); }
    bool isValid() const;

private:
    struct Cell
    {
        QString text;
        bool valid = true;
    };
    using Row = QList<Cell>;

    static Row emptyRow();
    bool isLabelCell(int row, int column) const;
    bool isEmptyRow(int row) const;
    QString rangeLabel(int row) const;

    QStringList headerLabels_;
    QList<Row> rows_;
    bool hasDefaultRow_ = true;
    bool multiBand_ = false;
};
