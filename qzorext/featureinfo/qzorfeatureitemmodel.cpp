/*
 * Presents one feature as a two-column tree of labels and values, and shortens long lists of
 * children to their two ends with a placeholder row for the middle. setFeature rebuilds the node
 * tree inside a model reset; index then hands out indexes whose internal pointer is the row's own
 * node, while data asks the parent node for the row's cells. Rows have two numberings, as shown
 * and as held by the node, and mappedRow turns the first into the second. Paging changes are
 * announced in two steps, with withoutPlaceholder_ and emptied_ keeping the counts right in
 * between.
 */
#include "featureinfo/qzorfeatureitemmodel.h"

#include "commands/qzorobjlog.h"
#include "featureinfo/items/qzorcoordinatesystemitemdata.h"
#include "featureinfo/items/qzorfeatureinfoabstractitem.h"
#include "featureinfo/items/qzorfeatureinfodataitem.h"
#include "featureinfo/items/qzorfeatureinfovaluetexts_p.h"
#include "featureinfo/items/qzorgeometryitemvisitor.h"

#include <qzorcore/qzorsession.h>
#include <zor/features/izorfeature.h>
#include <zor/geometry/izorgeometry.h>
#include <zor/geometry/izorgeometrytools.h>
#include <zor/izorsession.h>

#include <QApplication>
#include <QFont>
#include <QPalette>

#include <cmath>
#include <vector>

namespace {

// Without an offset, 31 rows is the smallest count that gets paged: rows 0 to 9 and 21 to 30 stay
// visible, and 10 to 20 are skipped.
const int kPageLimit = 30;
const int kPageEdge = 10;

// Computes a node's paging on first use. A node with too few pageable rows to hide any stays
// unpaged, so a start never passes its end.
void ensurePaging(QZORFeatureInfoAbstractItem *node)
{
    // -2 marks a range not computed yet and -1 a node without paging. hideSkippedItemsOf sets -2
    // again to force a new computation.
    if (!node || (node->skippedStart() != -2 && node->skippedEnd() != -2))
        return;
    const int count = node->rowCount();
    // The offset keeps that many leading rows out of the paging. With 40 rows and an offset of 25
    // the start would be 35 and the end 29, so nothing is skipped.
    const int start = node->pagingOffset() + kPageEdge;
    const int end = count - kPageEdge - 1;
    if (count <= kPageLimit || start > end)
        node->setSkippedRange(-1, -1);
    else
        node->setSkippedRange(start, end);
}

// Both -1 and -2 read as not paged, so the answer means something only once ensurePaging has run
// on the node.
bool isPaged(const QZORFeatureInfoAbstractItem *node)
{
    return node && node->skippedStart() >= 0 && node->skippedEnd() >= 0;
}

// The new row has no parent yet; rebuild hands it to the root through setChildren.
QZORFeatureInfoDataItem *dataRow(const QString &label)
{
    auto *item = new QZORFeatureInfoDataItem;
    item->setCell(0, Qt::DisplayRole, label);
    return item;
}

} // namespace

// The tree behind the model: its invisible root and the shown feature's geometry, which the
// geometry nodes borrow.
class QZORFeatureInfoModelImp : public QObject
{
    Q_OBJECT

public:
    explicit QZORFeatureInfoModelImp(QObject *parent) : QObject(parent), root(new QZORFeatureInfoContainerItem(nullptr))
    {
        // The root counts as computed and unpaged from the start, so ensurePaging leaves it alone
        // and the top-level rows are all shown.
        root->setSkippedRange(-1, -1);
    }
    ~QZORFeatureInfoModelImp() override
    {
        // The nodes borrow the geometry, so they go before it does.
        delete root;
        destroyGeometry();
    }

    void destroyGeometry()
    {
        IZORSession *session = QZORGetSession();
        IZORGeometryTools *tools = session ? session->getGeometryTools() : nullptr;
        if (geometry && tools)
            tools->destroyGeometry(geometry);
        geometry = nullptr;
    }

    // Must run between beginResetModel and endResetModel, as setFeature does, because it replaces
    // every row without announcing any. A null feature leaves the root without children.
    void rebuild(const IZORFeature *feature)
    {
        // The old rows are dropped before destroyGeometry below, as their geometry nodes still
        // point into the old geometry.
        root->setChildren({});
        if (!feature)
            return;
        QList<QZORFeatureInfoAbstractItem *> nodes;
        nodes << dataRow(QZORFeatureItemModel::tr("Feature Type"));
        static_cast<QZORFeatureInfoDataItem *>(nodes.last())
            ->setCell(1, Qt::DisplayRole, QString::fromUtf8(feature->getFeatureType()));

        auto *coordSys = dataRow(QZORFeatureItemModel::tr("Coordinate System"));
        const QString coordSysName = QString::fromUtf8(feature->getCoordSys());
        if (!coordSysName.isEmpty()) {
            coordSys->setCell(1, Qt::DisplayRole, coordSysName);
            coordSys->setCell(1, Qt::ForegroundRole, QApplication::palette().color(QPalette::Link));
            QFont underlined;
            underlined.setUnderline(true);
            coordSys->setCell(1, Qt::FontRole, underlined);
            // The role beside the text carries the name as a typed value, so a view can open the
            // coordinate system without parsing the cell. A feature without a name gets neither
            // this value nor the link look.
            QZORCoordinateSystemItemData value;
            value.setCoordinateSystemName(coordSysName);
            QZORCoordinateSystemItemData::metaTypeId();
            coordSys->setCell(1, Qt::UserRole, QVariant::fromValue(value));
        } else {
            coordSys->setCell(1, Qt::DisplayRole, QZORFeatureItemModel::tr("Unknown"));
        }
        nodes << coordSys;

        const bool twoD = feature->getDimension() == 2;
        auto *dimension = dataRow(QZORFeatureItemModel::tr("Dimension"));
        dimension->setCell(1, Qt::DisplayRole, twoD ? QZORFeatureItemModel::tr("2D") : QZORFeatureItemModel::tr("3D"));
        nodes << dimension;

        auto *vertices = dataRow(QZORFeatureItemModel::tr("Number of Vertices"));
        vertices->setCell(1, Qt::DisplayRole, QString::number(feature->numCoords()));
        nodes << vertices;

        // For a 2D feature the z values are never filled in, so they reach locationValue as NaN
        // rather than as a false height of 0.
        double minX = NAN, maxX = NAN, minY = NAN, maxY = NAN, minZ = NAN, maxZ = NAN;
        if (twoD)
            feature->boundingBox(minX, maxX, minY, maxY);
        else
            feature->boundingCube(minX, maxX, minY, maxY, minZ, maxZ);
        auto extents = [&](const QString &label, double x, double y, double z) {
            auto *item = dataRow(label);
            item->setCell(1, Qt::DisplayRole, twoD ? doublesToString(x, y, false) : doublesToString(x, y, z, false));
            item->setCell(1, Qt::UserRole, locationValue(nullptr, x, y, z));
            return item;
        };
        nodes << extents(QZORFeatureItemModel::tr("Min Extents"), minX, minY, minZ);
        nodes << extents(QZORFeatureItemModel::tr("Max Extents"), maxX, maxY, maxZ);
        nodes << new QZORFeatureInfoAttributesItem(feature, nullptr);

        destroyGeometry();
        IZORSession *session = QZORGetSession();
        if (session) {
            IZORFeature *scratch = session->createFeature();
            if (scratch) {
                // The geometry is taken out of a scratch copy, which leaves the given feature
                // unchanged. From here on it belongs to this object and outlives the scratch
                // feature.
                feature->copyInto(*scratch);
                geometry = scratch->takeGeometry();
                session->destroyFeature(scratch);
            }
        }
        if (geometry) {
            QZORGeometryItemVisitor visitor(nullptr, false);
            // The geometry node is added only when the visit returns 0 and the visitor has built
            // one; otherwise the tree ends with the attributes.
            if (geometry->acceptGeometryVisitorConst(visitor) == 0) {
                if (QZORFeatureInfoAbstractItem *node = visitor.takeNode())
                    nodes << node;
            }
        }
        root->setChildren(nodes);
    }

    QZORFeatureInfoContainerItem *root;
    IZORGeometry *geometry = nullptr;
};

QZORFeatureItemModel::QZORFeatureItemModel(IZORSession *session, QObject *parent)
    : QAbstractItemModel(parent)
    , session_(session)
    , imp_(new QZORFeatureInfoModelImp(this))
{
    QZORFeatureInfoSkippedRange::metaTypeId();
    zorCoord3DMetaTypeId();
}

QZORFeatureItemModel::~QZORFeatureItemModel() = default;

// The feature is not copied here: getFeatureCoordSys reads it again later, so it must stay alive
// until another one, or null, is set.
void QZORFeatureItemModel::setFeature(const IZORFeature *feature)
{
    beginResetModel();
    // Entries still waiting belong to nodes of the old tree, whose indexes the reset makes
    // invalid.
    awaitingData_.clear();
    feature_ = feature;
    imp_->rebuild(feature);
    endResetModel();
}

QString QZORFeatureItemModel::getFeatureCoordSys() const
{
    return feature_ ? QString::fromUtf8(feature_->getCoordSys()) : QString();
}

// While hideSkippedItemsOf swaps a node's rows, the node has to report none between the removal
// and the insertion, whatever its range says.
int QZORFeatureItemModel::shownRows(QZORFeatureInfoAbstractItem *node) const
{
    if (node == emptied_)
        return 0;
    return shownRowsIgnoringEmptied(node);
}

int QZORFeatureItemModel::shownRowsIgnoringEmptied(QZORFeatureInfoAbstractItem *node) const
{
    ensurePaging(node);
    if (!isPaged(node))
        return node->rowCount();
    // This is one less than the number of skipped rows, because the placeholder takes a row
    // itself. With 31 rows and 10 to 20 skipped, 31 - 10 gives 21 shown rows, or 20 while the
    // placeholder is taken out.
    const int hidden = node->skippedEnd() - node->skippedStart();
    return node->rowCount() - hidden - (node == withoutPlaceholder_ ? 1 : 0);
}

// With 10 to 20 skipped, shown row 11 is the node's row 21. The placeholder's own row 10 would map
// to 20, so callers test isPlaceholderRow first.
int QZORFeatureItemModel::mappedRow(const QZORFeatureInfoAbstractItem *node, int row) const
{
    if (!isPaged(node) || row < node->skippedStart())
        return row;
    return row + (node->skippedEnd() - node->skippedStart()) + (node == withoutPlaceholder_ ? 1 : 0);
}

bool QZORFeatureItemModel::isPlaceholderRow(const QZORFeatureInfoAbstractItem *node, int row) const
{
    return isPaged(node) && node != withoutPlaceholder_ && row == node->skippedStart();
}

// First half of a paging change. The range stays as it was and withoutPlaceholder_ accounts for
// the missing row, so the caller must set the new range and clear withoutPlaceholder_ before its
// endInsertRows.
void QZORFeatureItemModel::removePlaceholder(QZORFeatureInfoAbstractItem *node, const QModelIndex &index)
{
    const int start = node->skippedStart();
    beginRemoveRows(index, start, start);
    withoutPlaceholder_ = node;
    endRemoveRows();
}

QZORFeatureInfoAbstractItem *QZORFeatureItemModel::nodeOf(const QModelIndex &index) const
{
    return index.isValid() ? static_cast<QZORFeatureInfoAbstractItem *>(index.internalPointer()) : nullptr;
}

QZORFeatureInfoAbstractItem *QZORFeatureItemModel::nodeOrRoot(const QModelIndex &index) const
{
    return index.isValid() ? nodeOf(index) : imp_->root;
}

FeatureInfoItemType::ItemType QZORFeatureItemModel::itemType(const QModelIndex &index) const
{
    QZORFeatureInfoAbstractItem *node = nodeOf(index);
    return node ? node->type() : FeatureInfoItemType::UNKNOWN;
}

QModelIndex QZORFeatureItemModel::index(int row, int column, const QModelIndex &parent) const
{
    if (!hasIndex(row, column, parent))
        return QModelIndex();
    QZORFeatureInfoAbstractItem *parentNode = nodeOrRoot(parent);
    if (!parentNode)
        return createIndex(row, column, nullptr);
    ensurePaging(parentNode);
    QZORFeatureInfoAbstractItem *node = nullptr;
    if (isPlaceholderRow(parentNode, row))
        node = parentNode->placeholder();
    else
        node = parentNode->child(mappedRow(parentNode, row));
    const QModelIndex result = createIndex(row, column, node);
    // A node still loading is remembered by its id so that onDataLoaded can find its row. Views
    // ask for the same index many times: the entry is simply replaced, and the unique connection
    // prevents repeated calls of the slot.
    if (node && !node->isDataLoaded()) {
        awaitingData_.insert(node->id(), result);
        connect(node, &QZORFeatureInfoAbstractItem::dataLoaded, this, &QZORFeatureItemModel::onDataLoaded,
                Qt::UniqueConnection);
    }
    return result;
}

// Relies on each node's QObject parent being the node that holds it. The root has no parent, so a
// top-level row finds no grandparent and gets an invalid index.
QModelIndex QZORFeatureItemModel::parent(const QModelIndex &index) const
{
    QZORFeatureInfoAbstractItem *node = nodeOf(index);
    auto *parentNode = node ? qobject_cast<QZORFeatureInfoAbstractItem *>(node->parent()) : nullptr;
    auto *grandParent = parentNode ? qobject_cast<QZORFeatureInfoAbstractItem *>(parentNode->parent()) : nullptr;
    if (!grandParent)
        return QModelIndex();
    int row = grandParent->indexOfChild(parentNode);
    if (row < 0)
        return QModelIndex();
    ensurePaging(grandParent);
    // The reverse of mappedRow: with 10 to 20 skipped, the node's row 21 is shown as row 11.
    if (isPaged(grandParent) && row > grandParent->skippedStart()) {
        const int shown = row - (grandParent->skippedEnd() - grandParent->skippedStart())
                          - (grandParent == withoutPlaceholder_ ? 1 : 0);
        if (shown >= 0)
            row = shown;
    }
    return createIndex(row, 0, parentNode);
}

int QZORFeatureItemModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid() && parent.column() > 0)
        return 0;
    QZORFeatureInfoAbstractItem *node = nodeOrRoot(parent);
    return node ? shownRows(node) : 0;
}

int QZORFeatureItemModel::columnCount(const QModelIndex &) const
{
    return 2;
}

bool QZORFeatureItemModel::hasChildren(const QModelIndex &parent) const
{
    if (parent.isValid() && parent.column() > 0)
        return false;
    QZORFeatureInfoAbstractItem *node = nodeOrRoot(parent);
    // Asks the node's full count, so a view can draw the expander without the paging being
    // computed.
    return node && node->rowCount() > 0;
}

// Answers for the row that stands in for the skipped ones. Its label gives the range less the
// offset: rows 11 to 20 with an offset of 1 read "10 - 19", after the node's prefix if it has one.
QVariant QZORFeatureItemModel::placeholderData(QZORFeatureInfoAbstractItem *parentNode, int column, int role) const
{
    const int offset = parentNode->pagingOffset();
    switch (role) {
    case Qt::DisplayRole:
        if (column == 0) {
            const QString prefix = parentNode->skippedRangePrefix();
            return QStringLiteral("%1%2%3 - %4")
                .arg(prefix, prefix.isEmpty() ? QString() : QStringLiteral(" "))
                .arg(parentNode->skippedStart() - offset)
                .arg(parentNode->skippedEnd() - offset);
        }
        return QVariant();
    case Qt::DecorationRole:
        return QVariant();
    case Qt::ToolTipRole:
        if (column == 1)
            return QVariant();
        break;
    case Qt::FontRole: {
        QFont font;
        font.setBold(true);
        return font;
    }
    case Qt::UserRole + 1:
        if (column == 1) {
            QZORFeatureInfoSkippedRange range;
            range.offset = offset;
            range.start = parentNode->skippedStart();
            range.end = parentNode->skippedEnd();
            return QVariant::fromValue(range);
        }
        break;
    default:
        break;
    }
    // Roles not settled above come from the first skipped row.
    return parentNode->data(parentNode->skippedStart(), column, role);
}

QVariant QZORFeatureItemModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return QVariant();
    // Cells belong to the parent node, which is asked by row; the node behind the index itself is
    // not used here.
    QZORFeatureInfoAbstractItem *parentNode = nodeOrRoot(index.parent());
    if (!parentNode)
        return QVariant();
    ensurePaging(parentNode);
    const bool placeholder = isPlaceholderRow(parentNode, index.row());
    // Asking for the text of the value column also tells listeners about a skipped range, so a
    // view learns of it when it draws the row. Slots of this signal run inside data.
    if (role == Qt::DisplayRole && index.column() == 1) {
        const QVariant range = placeholder ? placeholderData(parentNode, 1, Qt::UserRole + 1)
                                           : parentNode->data(mappedRow(parentNode, index.row()), 1, Qt::UserRole + 1);
        if (range.isValid() && range.canConvert<QZORFeatureInfoSkippedRange>()) {
            const auto value = range.value<QZORFeatureInfoSkippedRange>();
            Q_EMIT skippedRangeAvailable(index, value.offset, value.start, value.end);
        }
    }
    if (role == Qt::ToolTipRole && index.column() == 0) {
        QStringList lines;
        // The tip lists the labels from the top-level row down to this one, one per line, each
        // level indented by four more spaces.
        for (QModelIndex at = index; at.isValid(); at = at.parent())
            lines.prepend(data(at.sibling(at.row(), 0), Qt::DisplayRole).toString());
        for (int depth = 0; depth < lines.size(); ++depth)
            lines[depth].prepend(QString(depth * 4, QLatin1Char(' ')));
        return lines.join(QLatin1Char('\n'));
    }
    if (placeholder)
        return placeholderData(parentNode, index.column(), role);
    return parentNode->data(mappedRow(parentNode, index.row()), index.column(), role);
}

bool QZORFeatureItemModel::setData(const QModelIndex &, const QVariant &, int)
{
    return false;
}

QVariant QZORFeatureItemModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QVariant();
    if (section == 0)
        return tr("Property");
    if (section == 1)
        return tr("Value");
    return QVariant();
}

bool QZORFeatureItemModel::canFetchMore(const QModelIndex &) const
{
    // Hidden rows come out through showMore, so the fetching that views do while scrolling stays
    // off.
    return false;
}

Qt::ItemFlags QZORFeatureItemModel::flags(const QModelIndex &index) const
{
    return QAbstractItemModel::flags(index);
}

void QZORFeatureItemModel::revealAll(QZORFeatureInfoAbstractItem *node, const QModelIndex &index)
{
    const int start = node->skippedStart();
    const int end = node->skippedEnd();
    removePlaceholder(node, index);
    // With the placeholder gone, the skipped rows take its place: for 10 to 20 one row was removed
    // and eleven are inserted at row 10.
    beginInsertRows(index, start, end);
    node->setSkippedRange(-1, -1);
    withoutPlaceholder_ = nullptr;
    endInsertRows();
}

// Reveals about half of count at each end of the gap and keeps the placeholder between them. A
// negative count, one too small to split (0 or 1), or one that covers the whole gap reveals
// everything. An index whose parent is not paged is ignored.
void QZORFeatureItemModel::showMore(const QModelIndex &placeholder, int count)
{
    QZORFeatureInfoAbstractItem *node = nodeOf(placeholder);
    auto *parentNode = node ? qobject_cast<QZORFeatureInfoAbstractItem *>(node->parent()) : nullptr;
    if (!parentNode || !isPaged(parentNode))
        return;
    // Taken before the placeholder row is removed, which makes the index passed in stale.
    const QModelIndex parentIndex = placeholder.parent();
    const int start = parentNode->skippedStart();
    const int end = parentNode->skippedEnd();
    const int hidden = end - start + 1;
    if (count < 0 || count / 2 < 1 || count - count / 2 < 1 || count >= hidden) {
        revealAll(parentNode, parentIndex);
        return;
    }
    removePlaceholder(parentNode, parentIndex);
    // One row more than count, for the placeholder that returns. With 10 to 20 skipped and a count
    // of 5, rows 10 to 15 are inserted and 12 to 17 stay skipped; the odd row goes to the lower
    // end.
    beginInsertRows(parentIndex, start, start + count);
    parentNode->setSkippedRange(start + count / 2, end - (count - count / 2));
    withoutPlaceholder_ = nullptr;
    endInsertRows();
}

void QZORFeatureItemModel::showAllSkippedItems(const QModelIndex &index)
{
    // Aggregates nest without a limit: the branch is walked from a work list in the order a
    // depth-first walk takes, not with a call per level that the deepest would run out of stack
    // with. Revealing rows changes only the rows below the node revealed, so the indexes waiting
    // in the list stay good.
    std::vector<QModelIndex> work{index};
    while (!work.empty()) {
        const QModelIndex at = work.back();
        work.pop_back();
        QZORFeatureInfoAbstractItem *node = nodeOrRoot(at);
        if (!node) {
            logObjNotice(tr("Unable to show all skipped child items of a model index"));
            continue;
        }
        ensurePaging(node);
        // Revealed before the children are queued, so that the rows just brought out are walked
        // too.
        if (isPaged(node))
            revealAll(node, at);
        for (int row = rowCount(at); row-- > 0;)
            work.push_back(this->index(row, 0, at));
    }
}

void QZORFeatureItemModel::hideAllSkippedItems(const QModelIndex &branch)
{
    // A work list, as for showing: paging a node again changes only the rows below it.
    std::vector<QModelIndex> work{branch};
    while (!work.empty()) {
        const QModelIndex index = work.back();
        work.pop_back();
        hideSkippedItemsOf(index);
        // The count is the one after paging, so the walk goes on through the shown rows and does
        // not enter those now hidden.
        for (int row = rowCount(index); row-- > 0;)
            work.push_back(this->index(row, 0, index));
    }
}

// Returns a node to its initial paging, announced as a removal of all its shown rows and an
// insertion of the new ones. A node whose range would not change keeps its rows, and with them the
// view's state. For 31 rows fully revealed, 0 to 30 are removed and 0 to 20 inserted.
void QZORFeatureItemModel::hideSkippedItemsOf(const QModelIndex &index)
{
    QZORFeatureInfoAbstractItem *node = nodeOrRoot(index);
    if (!node) {
        logObjNotice(tr("Unable to hide all skipped child items of a model index"));
        return;
    }
    if (node != imp_->root) {
        // The paging is computed before it is compared: a node never asked for its rows has
        // none yet, and would read as changed, all its rows announced as removed and inserted.
        const int shown = shownRows(node);
        const int oldStart = node->skippedStart();
        const int oldEnd = node->skippedEnd();
        node->setSkippedRange(-2, -2);
        ensurePaging(node);
        const bool changed = node->skippedStart() != oldStart || node->skippedEnd() != oldEnd;
        if (changed) {
            const int newStart = node->skippedStart();
            const int newEnd = node->skippedEnd();
            // The old range is put back while the removal is announced, since views still query
            // the old rows until endRemoveRows.
            node->setSkippedRange(oldStart, oldEnd);
            if (shown > 0) {
                beginRemoveRows(index, 0, shown - 1);
                emptied_ = node;
                endRemoveRows();
            }
            node->setSkippedRange(newStart, newEnd);
            // shownRows would answer 0 here, as emptied_ still names this node.
            const int now = shownRowsIgnoringEmptied(node);
            if (now > 0) {
                beginInsertRows(index, 0, now - 1);
                emptied_ = nullptr;
                endInsertRows();
            }
            emptied_ = nullptr;
        }
    }
}

// Gives -1 for both ends when nothing is skipped and -2 when the index has no node. The paging is
// computed first if need be.
void QZORFeatureItemModel::getSkippedRange(const QModelIndex &index, int &start, int &end) const
{
    QZORFeatureInfoAbstractItem *node = nodeOrRoot(index);
    if (!node) {
        start = -2;
        end = -2;
        return;
    }
    ensurePaging(node);
    start = node->skippedStart();
    end = node->skippedEnd();
}

// Can only narrow the gap of a paged node; -1 for either end reveals all of it. Ends below -1 and
// ranges that are not narrower are ignored.
void QZORFeatureItemModel::setSkippedRange(const QModelIndex &index, int start, int end)
{
    if (start < -1 || end < -1)
        return;
    QZORFeatureInfoAbstractItem *node = nodeOrRoot(index);
    if (!node)
        return;
    ensurePaging(node);
    if (!isPaged(node))
        return;
    const int currentStart = node->skippedStart();
    const int currentEnd = node->skippedEnd();
    int count = node->rowCount();
    if (start != -1 && end != -1) {
        // Just the difference in width is passed on, and showMore splits it over both ends: going
        // from 10 to 20 to 12 to 18 gives 10 - 6 = 4 rows to reveal.
        count = (currentEnd - currentStart) - (end - start);
        if (count < 1)
            return;
    }
    showMore(this->index(currentStart, 0, index), count);
}

// The rows are passed on without mapping, so they must be numbered as shown. Each call needs its
// handleRowsAdded once the node has changed, or the model stays in the middle of an insertion.
void QZORFeatureItemModel::handleAboutToAddRows(const QModelIndex &parent, int first, int last)
{
    beginInsertRows(parent, first, last);
}

void QZORFeatureItemModel::handleRowsAdded(const QModelIndex &, int, int)
{
    endInsertRows();
}

// Pairs with handleRowsRemoved in the same way, and comes before the rows leave the node.
void QZORFeatureItemModel::handleAboutToRemoveRows(const QModelIndex &parent, int first, int last)
{
    beginRemoveRows(parent, first, last);
}

void QZORFeatureItemModel::handleRowsRemoved(const QModelIndex &, int, int)
{
    endRemoveRows();
}

void QZORFeatureItemModel::onDataLoaded(const QUuid &id)
{
    // Taking the entry out makes the update happen once for each stored index. The index reads
    // invalid if its row was removed or the model reset in the meantime, or if no entry existed.
    const QPersistentModelIndex stored = awaitingData_.take(id);
    if (!stored.isValid()) {
        logObjNotice(tr("Unable to retrieve the model index of the item '%1'. The feature info view will not be "
                        "updated automatically")
                         .arg(id.toString()));
        return;
    }
    // Every shown row of the node changes from its loading text; the index kept may be of any
    // column, but only column 0 has the rows.
    const QModelIndex index = stored.sibling(stored.row(), 0);
    const int rows = rowCount(index);
    if (rows > 0)
        Q_EMIT dataChanged(this->index(0, 0, index), this->index(rows - 1, 1, index));
}

#include "qzorfeatureitemmodel.moc"
