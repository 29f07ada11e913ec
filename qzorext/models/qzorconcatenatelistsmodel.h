#pragma once

#include "qzorext_export.h"

#include <QAbstractListModel>
#include <QPersistentModelIndex>
#include <vector>

// Shows several list models one after another as one list. Reads, edits, flags and change
// signals pass through to the source owning each row; only the sources' top-level rows and
// column 0 take part. Insertions, removals, moves, layout changes (a sorting source) and resets
// of a source are announced at its place in the combined list, and persistent indexes follow
// their source rows. Sources are not owned; a source that is deleted leaves the list, its rows
// announced as removed. A model added a second time is ignored. There is no other way to take a
// source out again. GUI thread only.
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

private Q_SLOTS:
    void onRowsAboutToBeInserted(const QModelIndex &parent, int first, int last);
    void onRowsInserted(const QModelIndex &parent, int first, int last);
    void onRowsAboutToBeRemoved(const QModelIndex &parent, int first, int last);
    void onRowsRemoved(const QModelIndex &parent, int first, int last);
    void onRowsAboutToBeMoved(const QModelIndex &sourceParent, int first, int last,
                              const QModelIndex &destinationParent, int destination);
    void onRowsMoved(const QModelIndex &sourceParent, int first, int last, const QModelIndex &destinationParent,
                     int destination);
    void onLayoutAboutToBeChanged(const QList<QPersistentModelIndex> &parents,
                                  QAbstractItemModel::LayoutChangeHint hint);
    void onLayoutChanged(const QList<QPersistentModelIndex> &parents, QAbstractItemModel::LayoutChangeHint hint);
    void onColumnsChanged(const QModelIndex &parent, int first);
    void onDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight, const QVector<int> &roles);
    void onModelAboutToBeReset();
    void onModelReset();
    void onSourceDestroyed(QObject *object);

private:
    // The row count of each source is kept as last announced, so that the combined rows stay
    // consistent while a source is between its "about to" and its "done" signal, and so that a
    // source being destroyed (no longer a model) can still be mapped.
    struct Source
    {
        QAbstractItemModel *model = nullptr;
        int rows = 0;
    };
    // What a source's structure change is announced as: the signal pair must end as it began.
    enum class Pending { None, Insert, Remove, Move, Layout };

    int sourcePosition(const QObject *model) const;
    int baseRow(const QAbstractItemModel *source) const;
    int basePosition(int position) const;
    void calculateRowCount();
    void beginLayout(int position);
    void endLayout();

    std::vector<Source> sources_;
    int rowCount_ = 0;
    bool disableCheckedItems_ = false;
    Pending pending_ = Pending::None;
    int pendingSource_ = -1;
    int pendingCount_ = 0;
    // During a layout change of one source: our persistent indexes into it, and where they were.
    QModelIndexList layoutFrom_;
    QList<QPersistentModelIndex> layoutTo_;
};
