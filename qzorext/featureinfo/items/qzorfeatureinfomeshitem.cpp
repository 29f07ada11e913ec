/*
 * Shows a mesh geometry as a tree of nodes: its shared pools of vertices, colours, normals and
 * texture coordinates, and its parts, whose index lists point into those pools. The mesh node adds
 * a row for what the mesh has and builds the nodes behind the rows when they are asked for. A part
 * node copies its indices out of a part reader shared by its siblings, while the index-list nodes
 * below it borrow those copies and fetch their texts from the pools. The pools therefore have to
 * exist before the parts, and the mesh has to outlive the node that releases the reader.
 */
#include "featureinfo/items/qzorfeatureinfomeshitem.h"

#include "featureinfo/items/qzorfeatureinfoappearancereferenceitem.h"
#include "featureinfo/items/qzorfeatureinfoshareditems_p.h"
#include "featureinfo/items/qzorfeatureinfovaluetexts_p.h"

#include <qzorcore/qzorprettynumber.h>
#include <zor/geometry/izormesh.h>

#include <QBrush>
#include <QCoreApplication>
#include <QStringList>

#include <cmath>

namespace {

// Indexed by the component number that hasTextureComponent() takes, so the order must stay that of
// the four buffers handed to getTextureCoordinates().
const char *const kComponentNames[] = {"U", "V", "W", "Q"};

// A free function has no tr() of its own, so it names a translation context explicitly. The part
// tooltips and the index-list cells share this one text; changing the context string detaches it
// from its translations.
QString invalid()
{
    return QCoreApplication::translate("QZORFeatureInfoMeshPartIndicesItem", "<invalid>");
}

} // namespace

// Rows are decided once, here: a pool that is empty now gets no row. Since absent rows shift the
// later ones, child() and data() go by rowType(row) and not by fixed numbers. The order of the
// addRow() calls is the order in the tree.
QZORFeatureInfoMeshItem::QZORFeatureInfoMeshItem(const IZORMesh *mesh, bool ownsGeometry, QObject *parent)
    : QZORFeatureInfoSurfaceItem(mesh, ownsGeometry, parent)
    , mesh_(mesh)
{
    if (!mesh_)
        return;
    if (mesh_->hasTransformation())
        addRow(FeatureInfoItemType::TRANSFORMATION_MATRIX);
    if (mesh_->numMeshVertices() > 0)
        addRow(FeatureInfoItemType::MESH_VERTEX_POOL);
    if (mesh_->numColors() > 0)
        addRow(FeatureInfoItemType::MESH_COLOR_POOL);
    if (mesh_->numNormals() > 0)
        addRow(FeatureInfoItemType::MESH_NORMAL_POOL);
    if (mesh_->numTextureCoordinates() > 0)
        addRow(FeatureInfoItemType::MESH_TEXTURE_COORDINATE_POOL);
    if (mesh_->numMeshParts() > 0)
        addRow(FeatureInfoItemType::MESH_PARTS);
}

// Builds the four pool nodes together on first need, with the vertex pool standing as the flag for
// the whole set. Empty pools get a node too, although they have no row, so a part can ask any pool
// whether it contains an index. Without a mesh nothing is built.
const QZORFeatureInfoMeshPools &QZORFeatureInfoMeshItem::pools()
{
    if (!pools_.vertices && mesh_) {
        pools_.vertices = new QZORFeatureInfoMeshVertexPoolItem(mesh_, this);
        pools_.colors = new QZORFeatureInfoMeshColorPoolItem(mesh_, this);
        pools_.normals = new QZORFeatureInfoMeshNormalPoolItem(mesh_, this);
        pools_.textureCoordinates = new QZORFeatureInfoMeshTextureCoordinatePoolItem(mesh_, this);
    }
    return pools_;
}

QZORFeatureInfoMeshPartsItem *QZORFeatureInfoMeshItem::partsItem()
{
    // Calling pools() here puts the pool nodes in place before any part node can look up a text in
    // them, even when the parts row is opened first.
    if (!parts_ && mesh_)
        parts_ = new QZORFeatureInfoMeshPartsItem(mesh_, pools(), this);
    return parts_;
}

// The node is kept once made; if transformationMatrixOf() gives none, the next call asks again.
QZORFeatureInfoTransformationMatrixItem *QZORFeatureInfoMeshItem::transformationMatrixItem()
{
    if (!matrix_ && mesh_)
        matrix_ = transformationMatrixOf(mesh_, this);
    return matrix_;
}

// Maps a row to its node by kind, building pools or parts on the way. Kinds not handled here, and
// every row of a node without a mesh, are left to the surface class.
QZORFeatureInfoAbstractItem *QZORFeatureInfoMeshItem::child(int row)
{
    if (!mesh_)
        return QZORFeatureInfoSurfaceItem::child(row);
    switch (rowType(row)) {
    case FeatureInfoItemType::MESH_VERTEX_POOL:
        return pools().vertices;
    case FeatureInfoItemType::MESH_COLOR_POOL:
        return pools().colors;
    case FeatureInfoItemType::MESH_NORMAL_POOL:
        return pools().normals;
    case FeatureInfoItemType::MESH_TEXTURE_COORDINATE_POOL:
        return pools().textureCoordinates;
    case FeatureInfoItemType::MESH_PARTS:
        return partsItem();
    default:
        return QZORFeatureInfoSurfaceItem::child(row);
    }
}

// The rows added by the constructor show what their own child nodes say, so merely displaying a
// pool row already creates the pool nodes. Their coordinate values are still not read at that
// point.
QVariant QZORFeatureInfoMeshItem::data(int row, int column, int role)
{
    switch (rowType(row)) {
    case FeatureInfoItemType::TRANSFORMATION_MATRIX:
        return childRowData(transformationMatrixItem(), row, column, role);
    case FeatureInfoItemType::MESH_VERTEX_POOL:
    case FeatureInfoItemType::MESH_COLOR_POOL:
    case FeatureInfoItemType::MESH_NORMAL_POOL:
    case FeatureInfoItemType::MESH_TEXTURE_COORDINATE_POOL:
    case FeatureInfoItemType::MESH_PARTS:
        return childRowData(child(row), row, column, role);
    default:
        return QZORFeatureInfoSurfaceItem::data(row, column, role);
    }
}

// One row per mesh part, counted once. The part nodes themselves are made by child() as rows are
// requested, so a mesh with many parts costs little until it is opened.
QZORFeatureInfoMeshPartsItem::QZORFeatureInfoMeshPartsItem(const IZORMesh *mesh, const QZORFeatureInfoMeshPools &pools,
                                                           QObject *parent)
    : QZORFeatureInfoAbstractItem(parent)
    , mesh_(mesh)
    , pools_(pools)
{
    setRowCount(mesh_ ? int(mesh_->numMeshParts()) : 0);
}

// Left to itself, QObject would delete the part nodes only after this body has run. Deleting them
// explicitly puts them before the release of the reader they were built from. The reader goes back
// through the mesh that created it, so the mesh must still be alive here.
QZORFeatureInfoMeshPartsItem::~QZORFeatureInfoMeshPartsItem()
{
    deleteChildNodes();
    if (reader_ && mesh_)
        mesh_->releasePartReader(reader_);
}

QVariant QZORFeatureInfoMeshPartsItem::data(int column, int role)
{
    if (column == 0 && role == Qt::DisplayRole)
        return displayName(true);
    return baseData(column, role);
}

// Returns the kept node of a part or builds it. Both hashes are filled together: byRow_ prevents a
// second node for the same row, and byNode_ lets indexOfChild() answer without building or
// scanning nodes.
QZORFeatureInfoAbstractItem *QZORFeatureInfoMeshPartsItem::child(int row)
{
    if (row < 0 || row >= rowCount() || !mesh_)
        return nullptr;
    if (QZORFeatureInfoAbstractItem *node = byRow_.value(row))
        return node;
    // One reader serves all parts and is created with the first of them. Building a part node
    // moves its selection, so nothing may rely on the reader still standing on an earlier part.
    if (!reader_)
        reader_ = mesh_->createPartReader();
    auto *node = new QZORFeatureInfoMeshPartItem(mesh_, pools_, reader_, row, this);
    byRow_.insert(row, node);
    byNode_.insert(node, row);
    return node;
}

// Part nodes are found through the hash; any other node is left to the base search.
int QZORFeatureInfoMeshPartsItem::indexOfChild(QZORFeatureInfoAbstractItem *node)
{
    const int row = byNode_.value(node, -1);
    return row >= 0 ? row : QZORFeatureInfoAbstractItem::indexOfChild(node);
}

// Showing a part's row builds its node, which reads that part's index lists. Rows that are never
// requested are never read.
QVariant QZORFeatureInfoMeshPartsItem::data(int row, int column, int role)
{
    return childRowData(child(row), row, column, role);
}

// Reads everything the part needs while the shared reader is positioned on it, because the next
// part node selects another one. The reader is not kept. With no reader, or when the selection
// fails, the node still exists but has no appearance or index-list rows.
QZORFeatureInfoMeshPartItem::QZORFeatureInfoMeshPartItem(const IZORMesh *mesh, const QZORFeatureInfoMeshPools &pools,
                                                         IZORMeshPartReader *reader, int index, QObject *parent)
    : QZORFeatureInfoAbstractItemWithDummyChild(parent)
    , pools_(pools)
    , index_(index)
{
    QZORFeatureInfoAppearanceReferenceItem *appearances[2] = {};
    const bool selected = reader && reader->selectPart(ZOR_UInt32(index)) == 1;
    if (selected) {
        frontSided_ = reader->isSided(ZOR_TRUE) == 1;
        backSided_ = reader->isSided(ZOR_FALSE) == 1;
        for (int side = 0; side < 2; ++side) {
            // The id counts only when the call returns 1. A side without a reference keeps a null
            // entry and gets no row further down.
            ZOR_UInt32 id = 0;
            if (reader->getAppearanceReference(side == 0 ? ZOR_TRUE : ZOR_FALSE, id) == 1)
                appearances[side] = new QZORFeatureInfoAppearanceReferenceItem(id, side == 0, this);
        }
    }
    vertexCount_ = reader ? reader->numVertices() : 0;
    if (selected && vertexCount_ > 0) {
        // Reads one index list into a buffer of one entry per vertex; for a part of 6 vertices the
        // reader gets room for 6 indices. The resize must come before the call, since the reader
        // writes through the raw pointer. A failed read clears the list again, otherwise its
        // zero-filled entries would pass for real indices to pool entry 0.
        auto read = [this](List list, bool present, auto reading) {
            if (!present)
                return;
            lists_[list].resize(int(vertexCount_));
            hasList_[list] = reading(lists_[list].data()) != 0;
            if (!hasList_[list])
                lists_[list].clear();
        };
        read(Vertices, true, [reader](ZOR_UInt32 *out) { return reader->getVertexIndices(out); });
        // Colours are per vertex: a part's colour indices are its vertex indices.
        read(Colors, mesh && mesh->numColors() > 0,
             [reader](ZOR_UInt32 *out) { return reader->getVertexIndices(out); });
        read(Normals, reader->hasNormals() != 0, [reader](ZOR_UInt32 *out) { return reader->getNormalIndices(out); });
        read(FrontTexture, reader->hasTextureCoordinates(ZOR_TRUE) != 0,
             [reader](ZOR_UInt32 *out) { return reader->getTextureCoordinateIndices(ZOR_TRUE, out); });
        read(BackTexture, reader->hasTextureCoordinates(ZOR_FALSE) != 0,
             [reader](ZOR_UInt32 *out) { return reader->getTextureCoordinateIndices(ZOR_FALSE, out); });
    }
    // Unconditional, so a part whose data could not be read still has this row.
    addRow(FeatureInfoItemType::SIDEDNESS);
    if (appearances[0])
        addRow(FeatureInfoItemType::FRONT_APPEARANCE_REFERENCE);
    if (appearances[1])
        addRow(FeatureInfoItemType::BACK_APPEARANCE_REFERENCE);
    // Indexed by List, so the entries must stand in the order of that enum. listOfRow() is the
    // inverse mapping and has to change along with it.
    const FeatureInfoItemType::ItemType listRows[ListCount] = {
        FeatureInfoItemType::MESH_PART_VERTEX_INDICES, FeatureInfoItemType::MESH_PART_COLOR_INDICES,
        FeatureInfoItemType::MESH_PART_NORMAL_INDICES, FeatureInfoItemType::MESH_PART_TEXTURE_COORDINATE_INDICES,
        FeatureInfoItemType::MESH_PART_TEXTURE_COORDINATE_INDICES_BACK};
    for (int list = 0; list < ListCount; ++list) {
        if (hasList_[list])
            addRow(listRows[list]);
    }
    frontAppearance_ = appearances[0];
    backAppearance_ = appearances[1];
}

// Member lists are destroyed when this body ends, before QObject would get round to deleting the
// children. The explicit call keeps the list nodes from outliving the vectors they point to.
QZORFeatureInfoMeshPartItem::~QZORFeatureInfoMeshPartItem()
{
    // The index-list nodes borrow the lists: they go first.
    deleteChildNodes();
}

// The number is the zero-based row among the parts: index 2 with three vertices reads "Part 2 (3
// vertices)", and a single vertex takes the singular word.
QString QZORFeatureInfoMeshPartItem::name() const
{
    return tr("Part %1 (%2 %3)").arg(index_).arg(vertexCount_).arg(vertexCount_ == 1 ? tr("vertex") : tr("vertices"));
}

// ListCount is the answer for a row that stands for no index list. Callers must test for it before
// using the result as an array index.
QZORFeatureInfoMeshPartItem::List QZORFeatureInfoMeshPartItem::listOfRow(FeatureInfoItemType::ItemType kind)
{
    switch (kind) {
    case FeatureInfoItemType::MESH_PART_VERTEX_INDICES:
        return Vertices;
    case FeatureInfoItemType::MESH_PART_COLOR_INDICES:
        return Colors;
    case FeatureInfoItemType::MESH_PART_NORMAL_INDICES:
        return Normals;
    case FeatureInfoItemType::MESH_PART_TEXTURE_COORDINATE_INDICES:
        return FrontTexture;
    case FeatureInfoItemType::MESH_PART_TEXTURE_COORDINATE_INDICES_BACK:
        return BackTexture;
    default:
        return ListCount;
    }
}

// Joins the whole list without a limit, so indices 4, 7 and 9 give "4, 7, 9" and a long list gives
// an equally long text.
QString QZORFeatureInfoMeshPartItem::listText(List list) const
{
    QStringList texts;
    texts.reserve(lists_[list].size());
    for (ZOR_UInt32 index : lists_[list])
        texts << QString::number(index);
    return texts.join(QStringLiteral(", "));
}

// One heading, then a line per index with the value it refers to, such as "7: " followed by the
// text of pool entry 7. An index the pool does not contain gets the invalid text in its line, and
// the remaining lines are still written.
QString QZORFeatureInfoMeshPartItem::listToolTip(List list) const
{
    QString head;
    switch (list) {
    case Vertices:
        head = tr("Vertices in local coordinates:");
        break;
    case Colors:
        head = tr("Vertex colors:");
        break;
    case Normals:
        head = tr("Vertex normals in local coordinates:");
        break;
    case FrontTexture:
        head = tr("%1 texture coordinates:").arg(tr("Front"));
        break;
    case BackTexture:
        head = tr("%1 texture coordinates:").arg(tr("Back"));
        break;
    default:
        return QString();
    }
    QStringList lines{head};
    for (ZOR_UInt32 index : lists_[list]) {
        QString text;
        switch (list) {
        case Vertices:
            text = pools_.vertices->contains(index) ? pools_.vertices->localText(index) : invalid();
            break;
        case Colors:
            text = pools_.colors->contains(index) ? pools_.colors->colorText(index) : invalid();
            break;
        case Normals:
            text = pools_.normals->contains(index) ? pools_.normals->localText(index) : invalid();
            break;
        // Only the two texture lists get here, as other values have already returned above. Front
        // and back differ in their indices but share one pool.
        default:
            text = pools_.textureCoordinates->contains(index) ? pools_.textureCoordinates->coordinateText(index)
                                                              : invalid();
            break;
        }
        lines << QString::number(index) + QStringLiteral(": ") + text;
    }
    return lines.join(QLatin1Char('\n'));
}

// Makes the node of a list on first need and keeps it; null when the part has no such list.
// ListCount is tested first because it lies past the last list and must not index hasList_.
QZORFeatureInfoAbstractItem *QZORFeatureInfoMeshPartItem::listItem(List list)
{
    if (list == ListCount || !hasList_[list])
        return nullptr;
    if (!listItems_[list]) {
        // The node keeps this address and takes its row count from the present size. The lists
        // must therefore stay unchanged after the constructor.
        const QVector<ZOR_UInt32> *indices = &lists_[list];
        switch (list) {
        case Vertices:
            listItems_[list] = new QZORFeatureInfoMeshPartVertexIndicesItem(pools_.vertices, indices, this);
            break;
        case Colors:
            listItems_[list] = new QZORFeatureInfoMeshPartColorIndicesItem(pools_.colors, indices, this);
            break;
        case Normals:
            listItems_[list] = new QZORFeatureInfoMeshPartNormalIndicesItem(pools_.normals, indices, this);
            break;
        default:
            listItems_[list] = new QZORFeatureInfoMeshPartTextureCoordinateIndicesItem(
                pools_.textureCoordinates, indices, list == FrontTexture, this);
            break;
        }
    }
    return listItems_[list];
}

// Appearance nodes already exist from the constructor, while list nodes are made here on demand.
// Kinds that are neither, such as the sidedness row, fall through to the base class.
QZORFeatureInfoAbstractItem *QZORFeatureInfoMeshPartItem::child(int row)
{
    const FeatureInfoItemType::ItemType kind = rowType(row);
    if (kind == FeatureInfoItemType::FRONT_APPEARANCE_REFERENCE)
        return frontAppearance_;
    if (kind == FeatureInfoItemType::BACK_APPEARANCE_REFERENCE)
        return backAppearance_;
    if (QZORFeatureInfoAbstractItem *list = listItem(listOfRow(kind)))
        return list;
    return QZORFeatureInfoAbstractItemWithDummyChild::child(row);
}

// On the part's own row, the value column previews the vertex indices in grey, with their
// coordinates in the tooltip. Without a vertex list, and for other roles, the base answers.
QVariant QZORFeatureInfoMeshPartItem::data(int column, int role)
{
    if (column == 1 && hasList_[Vertices]) {
        switch (role) {
        case Qt::DisplayRole:
            return tr("Vertex indices: ") + listText(Vertices);
        case Qt::ToolTipRole:
            return listToolTip(Vertices);
        case Qt::ForegroundRole:
            return QBrush(Qt::gray);
        default:
            break;
        }
    }
    return baseData(column, role);
}

// List rows take their label from the list node but their value and tooltip from the lists held
// here, so the summary does not depend on the node's own rows.
QVariant QZORFeatureInfoMeshPartItem::data(int row, int column, int role)
{
    const FeatureInfoItemType::ItemType kind = rowType(row);
    if (kind == FeatureInfoItemType::SIDEDNESS && role == Qt::DisplayRole) {
        if (column == 0)
            return tr("Sidedness");
        if (column == 1)
            return sidednessToString(frontSided_, backSided_);
    }
    if ((kind == FeatureInfoItemType::FRONT_APPEARANCE_REFERENCE
         || kind == FeatureInfoItemType::BACK_APPEARANCE_REFERENCE)
        && role == Qt::DisplayRole)
        return childRowData(child(row), row, column, role);
    const List list = listOfRow(kind);
    // listItem() cannot give null here: the constructor adds a list row only when hasList_ is set
    // for that list.
    if (list != ListCount && column == 0 && role == Qt::DisplayRole)
        return listItem(list)->name();
    if (list != ListCount && column == 1 && role == Qt::DisplayRole)
        return listText(list);
    if (list != ListCount && column == 1 && role == Qt::ToolTipRole)
        return listToolTip(list);
    return QZORFeatureInfoAbstractItemWithDummyChild::data(row, column, role);
}

// Shared base of the vertex and normal pools. It handles rows, caching and texts, while the
// subclasses supply the entry count and the engine calls through readAll() and readTransformed().
QZORFeatureInfoMeshPositionPoolItem::QZORFeatureInfoMeshPositionPoolItem(const IZORMesh *mesh, int count,
                                                                         QObject *parent)
    : QZORFeatureInfoAbstractItemWithDummyChild(parent)
    , mesh_(mesh)
{
    setRowCount(count);
}

QString QZORFeatureInfoMeshPositionPoolItem::localText(ZOR_UInt32 index)
{
    // The first request reads the whole pool in one call, and later ones use the cached vectors.
    // An empty x_ means "not read yet", so the row count test keeps an empty pool from being read
    // over and over. It also covers a null mesh, for which the subclasses pass a count of 0, so
    // their readAll() can use mesh() without a check.
    if (x_.isEmpty() && rowCount() > 0) {
        x_.resize(rowCount());
        y_.resize(rowCount());
        z_.resize(rowCount());
        readAll(x_.data(), y_.data(), z_.data());
    }
    // value() takes NaN for an index outside the vectors instead of reading past their end.
    const int i = int(index);
    return doublesToString(x_.value(i, NAN), y_.value(i, NAN), z_.value(i, NAN), false);
}

// Asks the engine for one entry on every call; unlike the local coordinates, transformed ones are
// not cached. The values start as NaN so that nothing uninitialised is printed if the read leaves
// them untouched.
QString QZORFeatureInfoMeshPositionPoolItem::transformedText(ZOR_UInt32 index) const
{
    double x = NAN;
    double y = NAN;
    double z = NAN;
    readTransformed(index, x, y, z);
    return doublesToString(x, y, z, false);
}

// The caller chooses the layout. Pool row 5 passes "\n5: " and a blank line as gap, which puts
// each position on a numbered line under its heading. The index lists pass an empty prefix and a
// single line break, giving two plain lines. The transformed part appears only when the mesh has a
// transformation.
QString QZORFeatureInfoMeshPositionPoolItem::positionToolTip(ZOR_UInt32 index, const QString &prefix,
                                                             const QString &gap)
{
    QString text = tr("Local coordinate: ") + prefix + localText(index);
    if (mesh_ && mesh_->hasTransformation())
        text += gap + tr("Transformed coordinate: ") + prefix + transformedText(index);
    return text;
}

QVariant QZORFeatureInfoMeshPositionPoolItem::data(int column, int role)
{
    if (column == 0 && role == Qt::DisplayRole)
        return displayName(true);
    return baseData(column, role);
}

// An invalid value stands for "no location" and is the default; the vertex pool returns a real
// point.
QVariant QZORFeatureInfoMeshPositionPoolItem::location(ZOR_UInt32) const
{
    return QVariant();
}

// UserRole carries the entry's location and is answered here even when it is invalid. Other roles
// and rows outside the pool go to the base class.
QVariant QZORFeatureInfoMeshPositionPoolItem::data(int row, int column, int role)
{
    if (row >= 0 && row < rowCount()) {
        if (column == 0 && role == Qt::DisplayRole)
            return QString::number(row);
        if (column == 1 && role == Qt::DisplayRole)
            return localText(ZOR_UInt32(row));
        if (column == 1 && role == Qt::ToolTipRole) {
            const QString prefix = QStringLiteral("\n%1: ").arg(row);
            return positionToolTip(ZOR_UInt32(row), prefix, QStringLiteral("\n\n"));
        }
        if (column == 1 && role == Qt::UserRole)
            return location(ZOR_UInt32(row));
    }
    return QZORFeatureInfoAbstractItemWithDummyChild::data(row, column, role);
}

QZORFeatureInfoMeshVertexPoolItem::QZORFeatureInfoMeshVertexPoolItem(const IZORMesh *mesh, QObject *parent)
    : QZORFeatureInfoMeshPositionPoolItem(mesh, mesh ? int(mesh->numMeshVertices()) : 0, parent)
{}

QVariant QZORFeatureInfoMeshVertexPoolItem::data(int column, int role)
{
    if (column == 1 && role == Qt::DisplayRole)
        return tr("Coordinate Dimension: %1").arg(mesh() && mesh()->is3D() ? 3 : 2);
    return QZORFeatureInfoMeshPositionPoolItem::data(column, role);
}

void QZORFeatureInfoMeshVertexPoolItem::readAll(double *x, double *y, double *z) const
{
    mesh()->getVertices(x, y, z);
}

bool QZORFeatureInfoMeshVertexPoolItem::readTransformed(ZOR_UInt32 index, double &x, double &y, double &z) const
{
    return mesh() && mesh()->getTransformedVertex(index, x, y, z) != 0;
}

// Gives the transformed position, not the local one. NaN ordinates become 0 so the point has
// usable numbers throughout: a vertex read as (3, 4, NaN) yields (3, 4, 0).
QVariant QZORFeatureInfoMeshVertexPoolItem::location(ZOR_UInt32 index) const
{
    double x = NAN;
    double y = NAN;
    double z = NAN;
    readTransformed(index, x, y, z);
    ZORCoord3D coord;
    coord.x = std::isnan(x) ? 0.0 : x;
    coord.y = std::isnan(y) ? 0.0 : y;
    coord.z = std::isnan(z) ? 0.0 : z;
    zorCoord3DMetaTypeId();
    return QVariant::fromValue(coord);
}

QZORFeatureInfoMeshNormalPoolItem::QZORFeatureInfoMeshNormalPoolItem(const IZORMesh *mesh, QObject *parent)
    : QZORFeatureInfoMeshPositionPoolItem(mesh, mesh ? int(mesh->numNormals()) : 0, parent)
{}

void QZORFeatureInfoMeshNormalPoolItem::readAll(double *x, double *y, double *z) const
{
    mesh()->getNormals(x, y, z);
}

bool QZORFeatureInfoMeshNormalPoolItem::readTransformed(ZOR_UInt32 index, double &x, double &y, double &z) const
{
    return mesh() && mesh()->getTransformedNormal(index, x, y, z) != 0;
}

QZORFeatureInfoMeshColorPoolItem::QZORFeatureInfoMeshColorPoolItem(const IZORMesh *mesh, QObject *parent)
    : QZORFeatureInfoAbstractItemWithDummyChild(parent)
    , mesh_(mesh)
{
    setRowCount(mesh_ ? int(mesh_->numColors()) : 0);
}

// Read from the engine on each call, with no cache. The channels start as NaN, which is also what
// gets formatted when there is no mesh.
QString QZORFeatureInfoMeshColorPoolItem::colorText(ZOR_UInt32 index) const
{
    double red = NAN;
    double green = NAN;
    double blue = NAN;
    if (mesh_)
        mesh_->getColorAt(index, red, green, blue);
    return doublesToString(red, green, blue, false);
}

// Parsed back from the displayed text, so swatch and text come from the same formatted value. A
// change to the format of colorText() must remain readable by colorFromString().
QColor QZORFeatureInfoMeshColorPoolItem::swatch(ZOR_UInt32 index) const
{
    return colorFromString(colorText(index));
}

QVariant QZORFeatureInfoMeshColorPoolItem::data(int column, int role)
{
    if (column == 0 && role == Qt::DisplayRole)
        return displayName(true);
    return baseData(column, role);
}

QVariant QZORFeatureInfoMeshColorPoolItem::data(int row, int column, int role)
{
    if (row >= 0 && row < rowCount()) {
        if (column == 0 && role == Qt::DisplayRole)
            return QString::number(row);
        if (column == 1 && role == Qt::DisplayRole)
            return colorText(ZOR_UInt32(row));
        if (column == 1 && role == Qt::DecorationRole) {
            const QColor colour = swatch(ZOR_UInt32(row));
            // A QVariant holding an invalid QColor would itself count as valid, so an empty one is
            // returned when there is no colour to show.
            return colour.isValid() ? QVariant(colour) : QVariant();
        }
        if (column == 1 && role == Qt::ToolTipRole)
            return QStringLiteral("%1: ").arg(row) + colorText(ZOR_UInt32(row));
    }
    return QZORFeatureInfoAbstractItemWithDummyChild::data(row, column, role);
}

QZORFeatureInfoMeshTextureCoordinatePoolItem::QZORFeatureInfoMeshTextureCoordinatePoolItem(const IZORMesh *mesh,
                                                                                           QObject *parent)
    : QZORFeatureInfoAbstractItemWithDummyChild(parent)
    , mesh_(mesh)
{
    setRowCount(mesh_ ? int(mesh_->numTextureCoordinates()) : 0);
}

// Formats only the components the mesh has: with U and V alone the text holds two values. An index
// beyond the pool gives NaN for each of them.
QString QZORFeatureInfoMeshTextureCoordinatePoolItem::coordinateText(ZOR_UInt32 index)
{
    // A separate flag records the read, because the vectors may all stay empty and could not tell
    // "read" from "not read". A component the mesh lacks is passed as a null pointer and its
    // vector stays empty, which is what leaves it out of the text below.
    if (!read_ && mesh_) {
        read_ = true;
        double *out[4] = {};
        for (int c = 0; c < 4; ++c) {
            if (mesh_->hasTextureComponent(c)) {
                components_[c].resize(rowCount());
                out[c] = components_[c].data();
            }
        }
        mesh_->getTextureCoordinates(out[0], out[1], out[2], out[3]);
    }
    QList<double> values;
    for (const QVector<double> &component : components_) {
        if (!component.isEmpty())
            values << component.value(int(index), NAN);
    }
    return doublesToString(values, false);
}

QVariant QZORFeatureInfoMeshTextureCoordinatePoolItem::data(int column, int role)
{
    if (column == 0 && role == Qt::DisplayRole)
        return displayName(true);
    // The pool's own row names the components present, for example "U, V".
    if (column == 1 && role == Qt::DisplayRole && mesh_) {
        QStringList names;
        for (int c = 0; c < 4; ++c) {
            if (mesh_->hasTextureComponent(c))
                names << QString::fromLatin1(kComponentNames[c]);
        }
        return names.join(QStringLiteral(", "));
    }
    return baseData(column, role);
}

QVariant QZORFeatureInfoMeshTextureCoordinatePoolItem::data(int row, int column, int role)
{
    if (row >= 0 && row < rowCount()) {
        if (column == 0 && role == Qt::DisplayRole)
            return QString::number(row);
        if (column == 1 && role == Qt::DisplayRole)
            return coordinateText(ZOR_UInt32(row));
        if (column == 1 && role == Qt::ToolTipRole)
            return QStringLiteral("%1: ").arg(row) + coordinateText(ZOR_UInt32(row));
    }
    return QZORFeatureInfoAbstractItemWithDummyChild::data(row, column, role);
}

// Common base of the index-list nodes. It borrows both the pool and the index vector, and fixes
// the row count from the vector's size, so the vector must neither shrink nor disappear while the
// node lives.
QZORFeatureInfoMeshPartIndicesItem::QZORFeatureInfoMeshPartIndicesItem(const QZORFeatureInfoAbstractItem *pool,
                                                                       const QVector<ZOR_UInt32> *indices,
                                                                       QObject *parent)
    : QZORFeatureInfoAbstractItemWithDummyChild(parent)
    , pool_(pool)
    , indices_(indices)
{
    setRowCount(indices_ ? indices_->size() : 0);
}

// Each row pairs an index with the pool entry it refers to. Column 0 shows the index and not the
// row number: for a list of 7 and 9, row 0 shows 7.
QVariant QZORFeatureInfoMeshPartIndicesItem::data(int row, int column, int role)
{
    if (row >= 0 && row < rowCount()) {
        const ZOR_UInt32 index = indices_->at(row);
        if (column == 0 && role == Qt::DisplayRole)
            return QString::number(index);
        // Indices come from the mesh data and may point past the pool. Such a cell shows the
        // invalid text and is empty for other roles. The check comes before cell(), whose
        // overrides use their pool pointer without testing it.
        if (column == 1 && (!pool_ || index >= ZOR_UInt32(pool_->rowCount())))
            return role == Qt::DisplayRole ? QVariant(invalid()) : QVariant();
        if (column == 1) {
            // An invalid result means the subclass has nothing for this role, and the base class
            // then gets its turn.
            const QVariant value = cell(index, role);
            if (value.isValid())
                return value;
        }
    }
    return QZORFeatureInfoAbstractItemWithDummyChild::data(row, column, role);
}

// The base class needs the pool just for its row count; the typed pointer kept here gives cell()
// access to the vertex texts. Both refer to the same node.
QZORFeatureInfoMeshPartVertexIndicesItem::QZORFeatureInfoMeshPartVertexIndicesItem(
    QZORFeatureInfoMeshVertexPoolItem *pool, const QVector<ZOR_UInt32> *indices, QObject *parent)
    : QZORFeatureInfoMeshPartIndicesItem(pool, indices, parent)
    , pool_(pool)
{}

// Carries the vertex location under UserRole as the pool's own rows do, so either row yields the
// same point for a given vertex.
QVariant QZORFeatureInfoMeshPartVertexIndicesItem::cell(ZOR_UInt32 index, int role)
{
    switch (role) {
    case Qt::DisplayRole:
        return pool_->localText(index);
    case Qt::ToolTipRole:
        return pool_->positionToolTip(index, QString(), QStringLiteral("\n"));
    case Qt::UserRole:
        return pool_->location(index);
    default:
        return QVariant();
    }
}

QZORFeatureInfoMeshPartColorIndicesItem::QZORFeatureInfoMeshPartColorIndicesItem(QZORFeatureInfoMeshColorPoolItem *pool,
                                                                                 const QVector<ZOR_UInt32> *indices,
                                                                                 QObject *parent)
    : QZORFeatureInfoMeshPartIndicesItem(pool, indices, parent)
    , pool_(pool)
{}

QVariant QZORFeatureInfoMeshPartColorIndicesItem::cell(ZOR_UInt32 index, int role)
{
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        return pool_->colorText(index);
    case Qt::DecorationRole: {
        const QColor colour = pool_->swatch(index);
        return colour.isValid() ? QVariant(colour) : QVariant();
    }
    default:
        return QVariant();
    }
}

QZORFeatureInfoMeshPartNormalIndicesItem::QZORFeatureInfoMeshPartNormalIndicesItem(
    QZORFeatureInfoMeshNormalPoolItem *pool, const QVector<ZOR_UInt32> *indices, QObject *parent)
    : QZORFeatureInfoMeshPartIndicesItem(pool, indices, parent)
    , pool_(pool)
{}

// Unlike the vertex list, this one has no UserRole value, since a normal is a direction and not a
// place.
QVariant QZORFeatureInfoMeshPartNormalIndicesItem::cell(ZOR_UInt32 index, int role)
{
    switch (role) {
    case Qt::DisplayRole:
        return pool_->localText(index);
    case Qt::ToolTipRole:
        return pool_->positionToolTip(index, QString(), QStringLiteral("\n"));
    default:
        return QVariant();
    }
}

QZORFeatureInfoMeshPartTextureCoordinateIndicesItem::QZORFeatureInfoMeshPartTextureCoordinateIndicesItem(
    QZORFeatureInfoMeshTextureCoordinatePoolItem *pool, const QVector<ZOR_UInt32> *indices, bool front, QObject *parent)
    : QZORFeatureInfoMeshPartIndicesItem(pool, indices, parent)
    , pool_(pool)
    , front_(front)
{}

// One class serves both sides, and the flag alone decides kind and label. The kinds must match
// those the part node uses for its rows.
FeatureInfoItemType::ItemType QZORFeatureInfoMeshPartTextureCoordinateIndicesItem::type() const
{
    return front_ ? FeatureInfoItemType::MESH_PART_TEXTURE_COORDINATE_INDICES
                  : FeatureInfoItemType::MESH_PART_TEXTURE_COORDINATE_INDICES_BACK;
}

QString QZORFeatureInfoMeshPartTextureCoordinateIndicesItem::name() const
{
    return front_ ? tr("Front texture coordinate indices") : tr("Back texture coordinate indices");
}

QVariant QZORFeatureInfoMeshPartTextureCoordinateIndicesItem::cell(ZOR_UInt32 index, int role)
{
    switch (role) {
    case Qt::DisplayRole:
        return pool_->coordinateText(index);
    case Qt::ToolTipRole:
        return QString::number(index) + QStringLiteral(": ") + pool_->coordinateText(index);
    default:
        return QVariant();
    }
}
