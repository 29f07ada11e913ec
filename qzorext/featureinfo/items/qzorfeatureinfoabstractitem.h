#pragma once

#include "featureinfo/items/featureinfoitemtype.h"
#include "qzorext_export.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QUuid>
#include <QVariant>
#include <QVector>

class QZORFeatureInfoDummyItem;

// A node of the feature tree. A node owns the nodes it makes through QObject parenthood, and every
// row under it has a kind; the model asks the node, never the row's own object, for a row's cells
// (data(row, column, role)) and asks a child node for its own row (data(column, role)). GUI
// thread only.
class QZOREXT_EXPORT QZORFeatureInfoAbstractItem : public QObject
{
    Q_OBJECT

public:
    explicit QZORFeatureInfoAbstractItem(QObject *parent);
    ~QZORFeatureInfoAbstractItem() override;

    virtual FeatureInfoItemType::ItemType type() const = 0;
    // A cell of one of this node's rows. The base answers "<unavailable>" for a display request
    // while default-context logging is at debug level, and the label-colon-value tool tip.
    virtual QVariant data(int row, int column, int role);
    // This node's own row as its parent shows it.
    virtual QVariant data(int column, int role) = 0;
    virtual QString name() const = 0;
    // A label that wins over name() in the node's own row; empty by default.
    virtual QString className() const;
    // The node standing for a row, or null. The same object for the same row while this node
    // lives; it has this node as parent.
    virtual QZORFeatureInfoAbstractItem *child(int row);
    // The row whose child() is the node; -1 when none.
    virtual int indexOfChild(QZORFeatureInfoAbstractItem *node);
    // False while the node waits for data made in the background; dataLoaded follows.
    virtual bool isDataLoaded() const;

    int rowCount() const { return rowCount_; }
    FeatureInfoItemType::ItemType rowType(int row) const;
    int pagingOffset() const { return pagingOffset_; }
    // Made on first call: a system-random id per node would cost more than the node itself, and
    // only nodes that load in the background are ever asked for theirs.
    const QUuid &id() const;

    // The 4x4 row-major matrix applied to the coordinates this node shows; null when none. The
    // node keeps its own copy.
    const double *instanceMatrix() const { return instanceMatrix_; }
    void setInstanceMatrix(const double *matrix);

    // The paging state: -2 not computed yet, -1 not paged, else the hidden rows. The model keeps
    // it; nodes only switch paging off in their constructors.
    int skippedStart() const { return skippedStart_; }
    int skippedEnd() const { return skippedEnd_; }
    void setSkippedRange(int start, int end);
    // The placeholder row's object of a paged list; made on first call, owned by this node.
    QZORFeatureInfoAbstractItem *placeholder();

    // The word that opens this node's placeholder text ("Parts"); empty by default.
    virtual QString skippedRangePrefix() const;

Q_SIGNALS:
    void dataLoaded(const QUuid &id);

protected:
    // className(), else name(); with " (n)" for the row count when asked.
    QString displayName(bool withRowCount) const;
    // The base form of the own-row data: the label in column 0 and the label-colon-value tool tip.
    QVariant baseData(int column, int role);
    void addRow(FeatureInfoItemType::ItemType kind);
    // The cells of a row that stands for a child node: the child's own row, its column-0 label
    // behind labelPrefix when one is given; the plain row of this base when there is no child.
    QVariant childRowData(QZORFeatureInfoAbstractItem *child, int row, int column, int role,
                          const QString &labelPrefix = QString());
    void setRowCount(int count) { rowCount_ = count; }
    void setPagingOffset(int offset) { pagingOffset_ = offset; }
    // Children before members: a child never outlives the data it reads.
    void deleteChildNodes();

private:
    int rowCount_ = 0;
    // The kinds of the rows added from row 0 on without a gap, looked up on every data request;
    // the kinds of rows added after a setRowCount() jump, which may be near INT_MAX, in the hash.
    QVector<FeatureInfoItemType::ItemType> rowKinds_;
    QHash<int, FeatureInfoItemType::ItemType> laterRowKinds_;
    int pagingOffset_ = 0;
    double *instanceMatrix_ = nullptr;
    int skippedStart_ = -2;
    int skippedEnd_ = -2;
    QZORFeatureInfoAbstractItem *placeholder_ = nullptr;
    mutable QUuid id_;
};

// The base of nodes whose rows are mostly plain values: each plain row gets a dummy object.
class QZOREXT_EXPORT QZORFeatureInfoAbstractItemWithDummyChild : public QZORFeatureInfoAbstractItem
{
    Q_OBJECT

public:
    using QZORFeatureInfoAbstractItem::QZORFeatureInfoAbstractItem;

    QZORFeatureInfoAbstractItem *child(int row) override;
    int indexOfChild(QZORFeatureInfoAbstractItem *node) override;

private:
    // One slot per row for lists short enough to hold them all; a hash of the rows asked for in
    // longer ones, of which only the pages shown get objects.
    QVector<QZORFeatureInfoDummyItem *> dummies_;
    QHash<int, QZORFeatureInfoDummyItem *> dummyByRow_;
};

// The object of a plain value row and of a placeholder row: no rows, no data of its own.
class QZOREXT_EXPORT QZORFeatureInfoDummyItem : public QZORFeatureInfoAbstractItem
{
    Q_OBJECT

public:
    // row: the parent's row this object stands for; -1 for a placeholder.
    explicit QZORFeatureInfoDummyItem(QObject *parent, int row = -1) : QZORFeatureInfoAbstractItem(parent), row_(row) {}

    FeatureInfoItemType::ItemType type() const override { return FeatureInfoItemType::DUMMY; }
    int ownRow() const { return row_; }
    using QZORFeatureInfoAbstractItem::data;
    QVariant data(int column, int role) override;
    QString name() const override { return QString(); }

private:
    int row_;
};

// An ordered list of child nodes; the model's invisible root is one.
class QZOREXT_EXPORT QZORFeatureInfoContainerItem : public QZORFeatureInfoAbstractItem
{
    Q_OBJECT

public:
    using QZORFeatureInfoAbstractItem::QZORFeatureInfoAbstractItem;

    FeatureInfoItemType::ItemType type() const override { return FeatureInfoItemType::CONTAINER; }
    QVariant data(int row, int column, int role) override;
    QVariant data(int column, int role) override;
    QString name() const override { return QString(); }
    QZORFeatureInfoAbstractItem *child(int row) override;
    // Deletes the current children and takes over the given nodes.
    void setChildren(const QList<QZORFeatureInfoAbstractItem *> &children);

private:
    QList<QZORFeatureInfoAbstractItem *> children_;
};
