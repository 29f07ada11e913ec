#pragma once

#include "qzorext_export.h"

#include <QAbstractListModel>
#include <vector>

// Shows several list models one after another as one list. Reads, edits, flags and change
// signals pass through to the source owning each row; only the sources' top-level rows and
// column 0 take part. Sources are not owned and must outlive this model; there is no way to
// take one out again. GUI thread only.
class QZOREXT_EXPORT QZORConcatenateListsModel : public QAbstractListModel
{
    Q_OBJECT

public:
    explicit QZORConcatenateListsModel(QObject *parent = nullptr);

    void appendSourceModel(QAbstractItemModel *model);
    // An index outside 0 ... number of sources is clamped into that range; null is ignored.
    void insertSourceModel(int index, QAbstractItemModel *model);
    // Checked source items then read as not enabled.
    void setDisableCheckedItems(bool disable);

    // Invalid when the index maps to no source row.
    QModelIndex mapToSource(const QModelIndex &combined) const;
    // Invalid for an index of a model that is not a source.
    QModelIndex mapFromSource(const QModelIndex &sourceIndex) const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private slots:
    void onRowsAboutToBeInserted(const QModelIndex &parent, int first, int last);
    void onRowsInserted(const QModelIndex &parent, int first, int last);
    void onRowsAboutToBeRemoved(const QModelIndex &parent, int first, int last);
    void onRowsRemoved(const QModelIndex &parent, int first, int last);
    void onDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight, const QVector<int> &roles);
    void onModelAboutToBeReset();
    void onModelReset();

private:
    int baseRow(const QAbstractItemModel *source) const;
    void calculateRowCount();

    std::vector<QAbstractItemModel *> sources_;
    int rowCount_ = 0;
    bool disableCheckedItems_ = false;
};
