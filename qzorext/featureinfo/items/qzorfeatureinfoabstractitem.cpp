/*
 * Supplies the default behaviour of the feature tree's nodes: row bookkeeping, cell and tool-tip
 * text, instance matrices, and making and deleting child objects. Rows come from addRow() or
 * setRowCount(), and child lookup works within the resulting count. Objects for plain rows and the
 * paging placeholder are made when first asked for. They are QObject children of their maker, so
 * deleteChildNodes() deletes them too, and pointers cached to them must not be used after it.
 */
#include "featureinfo/items/qzorfeatureinfoabstractitem.h"

#include "featureinfo/items/qzorfeatureinfoabstractitem_p.h"

#include "featureinfo/items/qzorfeatureinfovaluetexts_p.h"

#include <qzorlog/qzorlogmanager.h>

#include <QMetaEnum>

#include <algorithm>

namespace {

// Lists up to this long keep their rows' objects in one array; longer ones, whose rows the model
// pages, in a hash of the rows asked for.
const int kDenseDummyRows = 1 << 16;

} // namespace

// The enum is looked up by its name as a string, so renaming ItemType without a change here would
// yield empty names. A value with no key gives an empty string as well.
QString itemTypeKeyName(FeatureInfoItemType::ItemType type)
{
    const QMetaObject &meta = FeatureInfoItemType::staticMetaObject;
    const int enumerator = meta.indexOfEnumerator("ItemType");
    if (enumerator < 0)
        return QString();
    return QString::fromLatin1(meta.enumerator(enumerator).valueToKey(type));
}

void combineInstanceMatrix(QZORFeatureInfoAbstractItem *node, const double *matrix)
{
    if (!node || !matrix)
        return;
    const double *own = node->instanceMatrix();
    if (!own) {
        node->setInstanceMatrix(matrix);
        return;
    }
    // The product goes to a local array because setInstanceMatrix() frees the node's matrix before
    // it copies, and own points at that matrix.
    double product[16];
    multiplyMatrices(own, matrix, product);
    node->setInstanceMatrix(product);
}

int QZORFeatureInfoSkippedRange::metaTypeId()
{
    static const int id = qRegisterMetaType<QZORFeatureInfoSkippedRange>("QZORFeatureInfoSkippedRange");
    return id;
}

QZORFeatureInfoAbstractItem::QZORFeatureInfoAbstractItem(QObject *parent) : QObject(parent) {}

const QUuid &QZORFeatureInfoAbstractItem::id() const
{
    if (id_.isNull())
        id_ = QUuid::createUuid();
    return id_;
}

QZORFeatureInfoAbstractItem::~QZORFeatureInfoAbstractItem()
{
    deleteChildNodes();
    delete[] instanceMatrix_;
}

void QZORFeatureInfoAbstractItem::deleteChildNodes()
{
    // Works on a copy, as each deleted node removes itself from children().
    const QObjectList nodes = children();
    for (QObject *node : nodes)
        delete node;
    // The placeholder was one of the deleted children; clearing the pointer lets placeholder()
    // make a new one.
    placeholder_ = nullptr;
}

QVariant QZORFeatureInfoAbstractItem::data(int row, int column, int role)
{
    if (role == Qt::DisplayRole) {
        if (QZORLogManager::instance()->logLevel(QString()).level() == QZORLogLevel::DEBUG)
            return tr("<unavailable>");
        return QVariant();
    }
    if (role == Qt::ToolTipRole && column == 1) {
        // The virtual call fetches the subclass's own cells, so a row showing Length and 12.5 gets
        // the tool tip "Length: 12.5". An empty value gives no tool tip.
        const QString value = data(row, 1, Qt::DisplayRole).toString();
        if (value.isEmpty())
            return QVariant();
        return data(row, 0, Qt::DisplayRole).toString() + QStringLiteral(": ") + value;
    }
    return QVariant();
}

QVariant QZORFeatureInfoAbstractItem::baseData(int column, int role)
{
    if (role == Qt::DisplayRole && column == 0)
        return displayName(false);
    if (role == Qt::ToolTipRole && column == 1) {
        const QString value = data(1, Qt::DisplayRole).toString();
        if (value.isEmpty())
            return QVariant();
        return data(0, Qt::DisplayRole).toString() + QStringLiteral(": ") + value;
    }
    return QVariant();
}

// Pure in the header yet defined here, so a concrete subclass must override it but can still call
// this form.
QVariant QZORFeatureInfoAbstractItem::data(int column, int role)
{
    return baseData(column, role);
}

QString QZORFeatureInfoAbstractItem::className() const
{
    return QString();
}

QZORFeatureInfoAbstractItem *QZORFeatureInfoAbstractItem::child(int)
{
    return nullptr;
}

// Asks child() row by row until one matches, so a child() that makes objects on demand will make
// them during the search.
int QZORFeatureInfoAbstractItem::indexOfChild(QZORFeatureInfoAbstractItem *node)
{
    for (int row = 0; row < rowCount_; ++row) {
        if (child(row) == node)
            return row;
    }
    return -1;
}

bool QZORFeatureInfoAbstractItem::isDataLoaded() const
{
    return true;
}

FeatureInfoItemType::ItemType QZORFeatureInfoAbstractItem::rowType(int row) const
{
    if (row >= 0 && row < rowKinds_.size())
        return rowKinds_.at(row);
    return laterRowKinds_.value(row, FeatureInfoItemType::UNKNOWN);
}

void QZORFeatureInfoAbstractItem::setInstanceMatrix(const double *matrix)
{
    delete[] instanceMatrix_;
    instanceMatrix_ = nullptr;
    if (matrix) {
        instanceMatrix_ = new double[16];
        std::copy(matrix, matrix + 16, instanceMatrix_);
    }
}

void QZORFeatureInfoAbstractItem::setSkippedRange(int start, int end)
{
    skippedStart_ = start;
    skippedEnd_ = end;
}

QZORFeatureInfoAbstractItem *QZORFeatureInfoAbstractItem::placeholder()
{
    if (!placeholder_)
        placeholder_ = new QZORFeatureInfoDummyItem(this);
    return placeholder_;
}

QString QZORFeatureInfoAbstractItem::skippedRangePrefix() const
{
    return QString();
}

QString QZORFeatureInfoAbstractItem::displayName(bool withRowCount) const
{
    QString text = className();
    if (text.isEmpty())
        text = name();
    if (withRowCount)
        text += QStringLiteral(" (%1)").arg(rowCount_);
    return text;
}

// After three calls on a new node the kinds of rows 0 to 2 are in rowKinds_. If setRowCount(1000)
// follows, the next call stores its kind in the hash under row 1000 and the count becomes 1001,
// while rows 3 to 999 report UNKNOWN. Had the count been set back to 1 instead, the next call
// would overwrite the kind of row 1.
void QZORFeatureInfoAbstractItem::addRow(FeatureInfoItemType::ItemType kind)
{
    if (rowCount_ == rowKinds_.size())
        rowKinds_.append(kind);
    else if (rowCount_ >= 0 && rowCount_ < rowKinds_.size())
        rowKinds_[rowCount_] = kind;
    else
        laterRowKinds_.insert(rowCount_, kind);
    ++rowCount_;
}

QVariant QZORFeatureInfoAbstractItem::childRowData(QZORFeatureInfoAbstractItem *child, int row, int column, int role,
                                                   const QString &labelPrefix)
{
    // The qualified name avoids virtual dispatch: an override of data() that calls this helper
    // could otherwise call itself without end.
    if (!child)
        return QZORFeatureInfoAbstractItem::data(row, column, role);
    if (!labelPrefix.isEmpty() && column == 0 && role == Qt::DisplayRole)
        return labelPrefix + child->data(0, Qt::DisplayRole).toString();
    return child->data(column, role);
}

QZORFeatureInfoAbstractItem *QZORFeatureInfoAbstractItemWithDummyChild::child(int row)
{
    if (row < 0 || row >= rowCount())
        return nullptr;
    // A list of exactly 65536 rows still uses the array.
    if (rowCount() <= kDenseDummyRows) {
        if (dummies_.size() < rowCount())
            dummies_.resize(rowCount());
        // Taken by reference, so the new object lands in the slot and the next call for this row
        // returns it.
        QZORFeatureInfoDummyItem *&dummy = dummies_[row];
        if (!dummy)
            dummy = new QZORFeatureInfoDummyItem(this, row);
        return dummy;
    }
    QZORFeatureInfoDummyItem *&dummy = dummyByRow_[row];
    if (!dummy)
        dummy = new QZORFeatureInfoDummyItem(this, row);
    return dummy;
}

int QZORFeatureInfoAbstractItemWithDummyChild::indexOfChild(QZORFeatureInfoAbstractItem *node)
{
    // A row's object knows its row; one made by another node, or a placeholder, does not count.
    if (node && node->parent() == this && node->type() == FeatureInfoItemType::DUMMY) {
        // The unchecked cast requires that nothing but QZORFeatureInfoDummyItem reports DUMMY. A
        // placeholder's row is -1, so it fails the test below and goes on to the base search.
        const int row = static_cast<QZORFeatureInfoDummyItem *>(node)->ownRow();
        const bool ours =
            row >= 0 && (row < dummies_.size() ? dummies_.at(row) == node : dummyByRow_.value(row) == node);
        if (ours)
            return row;
    }
    return QZORFeatureInfoAbstractItem::indexOfChild(node);
}

QVariant QZORFeatureInfoDummyItem::data(int, int)
{
    return QVariant();
}

QVariant QZORFeatureInfoContainerItem::data(int row, int column, int role)
{
    if (row < 0 || row >= children_.size())
        return QVariant();
    return children_.at(row)->data(column, role);
}

QVariant QZORFeatureInfoContainerItem::data(int, int)
{
    return QVariant();
}

QZORFeatureInfoAbstractItem *QZORFeatureInfoContainerItem::child(int row)
{
    return row >= 0 && row < children_.size() ? children_.at(row) : nullptr;
}

void QZORFeatureInfoContainerItem::setChildren(const QList<QZORFeatureInfoAbstractItem *> &children)
{
    // Cleared before the nodes are deleted so that the list holds no dangling pointers meanwhile.
    // The given nodes must not be current children, because those are deleted before the new list
    // is stored.
    children_.clear();
    deleteChildNodes();
    children_ = children;
    setRowCount(children_.size());
    // Parenthood is what hands over ownership; the list must hold no null entries.
    for (QZORFeatureInfoAbstractItem *node : children_)
        node->setParent(this);
}
