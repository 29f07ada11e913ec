#pragma once

#include "qzorext_export.h"

#include <QAbstractTableModel>
#include <QList>
#include <QPair>
#include <QString>

using QZORStringPair = QPair<QString, QString>;

// A two-column table of key/value pairs that hosts edit and export as one text. Column 0 is
// the pair's first text, column 1 its second. GUI thread only.
class QZOREXT_EXPORT QZORStringPairListModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    QZORStringPairListModel(const QList<QZORStringPair> &pairs, const QZORStringPair &headers,
                            QObject *parent = nullptr);
    explicit QZORStringPairListModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    // False, and nothing emitted, when the text equals the one stored.
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    // New rows are pairs of two empty texts. Refused for a negative row or a count below 1.
    bool insertRows(int row, int count, const QModelIndex &parent = QModelIndex()) override;
    bool removeRows(int row, int count, const QModelIndex &parent = QModelIndex()) override;

    // Both replace their data inside a model reset.
    void setHeaderData(const QZORStringPair &headers);
    void setData(const QList<QZORStringPair> &pairs);
    QList<QZORStringPair> getData() const { return pairs_; }

    // Does nothing unless both rows exist.
    void swapRows(int row1, int row2);
    // False for a row outside the list.
    bool isRowEmpty(int row) const;

    // Whether the export writes pairs without a value, as the key alone.
    void setAllowUnmatchedPairs(bool allow) { allowUnmatchedPairs_ = allow; }
    bool allowUnmatchedPairs() const { return allowUnmatchedPairs_; }
    // key + pairSeparator + value per pair, joined by listSeparator. Keys have their spaces
    // turned into "_" and values lose theirs, as the hosts that parse the text expect.
    QString getDataAsString(const QString &pairSeparator, const QString &listSeparator) const;

private:
    QList<QZORStringPair> pairs_;
    QString firstHeader_;
    QString secondHeader_;
    bool allowUnmatchedPairs_ = false;
};
