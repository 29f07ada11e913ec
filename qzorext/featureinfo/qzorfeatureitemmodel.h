#pragma once

#include "featureinfo/items/featureinfoitemtype.h"
#include "qzorext_export.h"

#include <QAbstractItemModel>
#include <QHash>
#include <QUuid>

class IZORFeature;
class IZORSession;
class QZORFeatureInfoAbstractItem;
class QZORFeatureInfoModelImp;

// One engine feature as a read-only two-column tree (Property, Value). The top level is built
// when a feature is set; deeper nodes when a view first asks for their index. Lists of more than
// 30 rows are paged: their fixed rows, ten rows, a placeholder row, the last ten rows. The feature
// is not owned and must outlive the model or be replaced first. GUI thread only.
class QZOREXT_EXPORT QZORFeatureItemModel : public QAbstractItemModel
{
    Q_OBJECT

public:
    explicit QZORFeatureItemModel(IZORSession *session, QObject *parent = nullptr);
    ~QZORFeatureItemModel() override;

    // Null clears the tree.
    void setFeature(const IZORFeature *feature);
    const IZORFeature *getFeature() const { return feature_; }
    // Empty without a feature or coordinate system.
    QString getFeatureCoordSys() const;
    // UNKNOWN for an index without a node; DUMMY for a plain row.
    FeatureInfoItemType::ItemType itemType(const QModelIndex &index) const;

    // Reveals count more rows at a placeholder; a count below 2 or beyond the hidden rows
    // reveals them all.
    void showMore(const QModelIndex &placeholder, int count);
    void showAllSkippedItems(const QModelIndex &index);
    // Returns the paging under the index and all its descendants to its first state.
    void hideAllSkippedItems(const QModelIndex &index);
    // -2, -2 for an index without a node.
    void getSkippedRange(const QModelIndex &index, int &start, int &end) const;
    // Only reveals rows: re-applies a saved hidden block that is not larger than the current one.
    void setSkippedRange(const QModelIndex &index, int start, int end);

    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &index) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    bool hasChildren(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex &parent) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

Q_SIGNALS:
    // A placeholder row was asked for its value: the view may put its "more" control there.
    void skippedRangeAvailable(const QModelIndex &index, int offset, int start, int end) const;
    void skippedRangeRemoved(const QModelIndex &index);
    void skippedRangeUpdated(const QModelIndex &index);

public Q_SLOTS:
    void handleAboutToAddRows(const QModelIndex &parent, int first, int last);
    void handleRowsAdded(const QModelIndex &parent, int first, int last);
    void handleAboutToRemoveRows(const QModelIndex &parent, int first, int last);
    void handleRowsRemoved(const QModelIndex &parent, int first, int last);
    void onDataLoaded(const QUuid &id);

private:
    QZORFeatureInfoAbstractItem *nodeOf(const QModelIndex &index) const;
    QZORFeatureInfoAbstractItem *nodeOrRoot(const QModelIndex &index) const;
    int shownRows(QZORFeatureInfoAbstractItem *node) const;
    int shownRowsIgnoringEmptied(QZORFeatureInfoAbstractItem *node) const;
    int mappedRow(const QZORFeatureInfoAbstractItem *node, int row) const;
    bool isPlaceholderRow(const QZORFeatureInfoAbstractItem *node, int row) const;
    // Removes a placeholder row while its block stays hidden, until the next insertion.
    void removePlaceholder(QZORFeatureInfoAbstractItem *node, const QModelIndex &index);
    void revealAll(QZORFeatureInfoAbstractItem *node, const QModelIndex &index);
    // Pages the node's rows again, announcing the change; its children are left as they are.
    void hideSkippedItemsOf(const QModelIndex &index);
    QVariant placeholderData(QZORFeatureInfoAbstractItem *parent, int column, int role) const;

    const IZORFeature *feature_ = nullptr;
    IZORSession *session_;
    QZORFeatureInfoModelImp *imp_;
    QZORFeatureInfoAbstractItem *withoutPlaceholder_ = nullptr;
    // A node whose rows are all announced as removed while its paging is recomputed.
    QZORFeatureInfoAbstractItem *emptied_ = nullptr;
    mutable QHash<QUuid, QPersistentModelIndex> awaitingData_;
};
