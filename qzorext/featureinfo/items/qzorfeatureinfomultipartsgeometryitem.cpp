/*
 * Turns multi-part geometries and aggregates into tree nodes with one row per part. The
 * constructors lay out the rows: fixed ones such as appearances and matrices come first, then the
 * part rows, and the paging offset marks where those begin. Constructors add only the part rows;
 * the part nodes are built when data() or child() reaches partItem(), which goes through
 * pagedPart(). Row numbers and part numbers therefore differ by the paging offset, and the code
 * converts between them at each crossing. Matrices travel downwards: a node hands its instance
 * matrix to its parts, and an aggregate combines it with its own transformation.
 */
#include "featureinfo/items/qzorfeatureinfomultipartsgeometryitem.h"

#include "featureinfo/items/qzorfeatureinfoabstractitem_p.h"
#include "featureinfo/items/qzorfeatureinfoshareditems_p.h"
#include "featureinfo/items/qzorfeatureinfovaluetexts_p.h"
#include "featureinfo/items/qzorgeometryitemvisitor.h"
#include "featureinfo/items/qzorgeometryitemvisitor_p.h"

#include <zor/geometry/izoraggregate.h>
#include <zor/geometry/izormultiarea.h>
#include <zor/geometry/izormulticurve.h>
#include <zor/geometry/izormultipoint.h>
#include <zor/geometry/izormultisolid.h>
#include <zor/geometry/izormultisurface.h>
#include <zor/geometry/izormultitext.h>

namespace {

// A null geometry counts as having no parts, so its item gets no part rows. The cast gives the
// signed type that row arithmetic uses.
template <class Multi>
int partsOf(const Multi *multi)
{
    return multi ? int(multi->numParts()) : 0;
}

// Gives 0 for a null geometry, so callers need no check of their own.
template <class Geometry>
ZOR_UInt32 appearanceOf(const Geometry *geometry, bool front)
{
    if (!geometry)
        return 0;
    return front ? geometry->getFrontAppearanceReference() : geometry->getBackAppearanceReference();
}

// The sign is tested before the cast, because -1 would otherwise become 4294967295 and be passed
// on as a part number.
template <class Multi>
const IZORGeometry *partOf(const Multi *multi, int index)
{
    return multi && index >= 0 ? multi->getPartAt(ZOR_UInt32(index)) : nullptr;
}

} // namespace

// Adds no part rows itself: during this constructor a virtual call does not reach the derived
// class, so each derived constructor calls addPartRows() once its multi_ is set.
QZORFeatureInfoMultiPartsGeometryItem::QZORFeatureInfoMultiPartsGeometryItem(const IZORGeometry *geometry,
                                                                             bool ownsGeometry, QObject *parent)
    : QZORFeatureInfoGeometryItem(geometry, ownsGeometry, parent)
{}

// Call this after the fixed rows are added, because the row count at this moment becomes the
// paging offset. With 2 rows present the offset is 2, so part 0 sits on row 2 and part 3 on row 5.
void QZORFeatureInfoMultiPartsGeometryItem::addPartRows(FeatureInfoItemType::ItemType kind)
{
    setPagingOffset(rowCount());
    const int count = partCount();
    for (int i = 0; i < count; ++i)
        addRow(kind);
}

// Takes a row, while the lambda receives a part number: with an offset of 2, row 5 reaches
// createPart() as 3. createPart() may give null when the geometry has no such part.
QZORFeatureInfoAbstractItem *QZORFeatureInfoMultiPartsGeometryItem::partItem(int row)
{
    return pagedPart(row, [this](int index) { return withInstanceMatrix(createPart(index)); });
}

QVariant QZORFeatureInfoMultiPartsGeometryItem::data(int row, int column, int role)
{
    if (!isPagedPartRow(row))
        return QZORFeatureInfoGeometryItem::data(row, column, role);
    // The label counts from zero: row 5 with an offset of 2 reads "Part 3: ". Asking for a part
    // row's data goes through partItem(), so it can build that part's node.
    return pagedPartData(partItem(row), row, column, role, tr("Part %1: ").arg(row - pagingOffset()));
}

QVariant QZORFeatureInfoMultiPartsGeometryItem::data(int column, int role)
{
    if (column == 0 && role == Qt::DisplayRole) {
        const int count = partCount();
        // The singular is used for exactly one part, so an empty geometry reads "(0 Parts)". The
        // parentheses make arg() fill whichever text was chosen.
        return displayName(false) + (count == 1 ? tr(" (%1 Part)") : tr(" (%1 Parts)")).arg(count);
    }
    return QZORFeatureInfoGeometryItem::data(column, role);
}

QZORFeatureInfoAbstractItem *QZORFeatureInfoMultiPartsGeometryItem::child(int row)
{
    if (isPagedPartRow(row))
        return partItem(row);
    return QZORFeatureInfoGeometryItem::child(row);
}

int QZORFeatureInfoMultiPartsGeometryItem::indexOfChild(QZORFeatureInfoAbstractItem *node)
{
    // A negative result means the node is not among the paged parts, so the base class looks for
    // it among the fixed rows.
    const int row = pagedPartRow(node);
    return row >= 0 ? row : QZORFeatureInfoGeometryItem::indexOfChild(node);
}

QZORFeatureInfoMultiPointItem::QZORFeatureInfoMultiPointItem(const IZORMultiPoint *geometry, bool ownsGeometry,
                                                             QObject *parent)
    : QZORFeatureInfoMultiPartsGeometryItem(geometry, ownsGeometry, parent)
    , multi_(geometry)
{
    // partCount() reads multi_, which the initialiser list has already set by the time this runs.
    addPartRows(FeatureInfoItemType::POINT);
}

int QZORFeatureInfoMultiPointItem::partCount() const
{
    return partsOf(multi_);
}

QZORFeatureInfoAbstractItem *QZORFeatureInfoMultiPointItem::createPart(int index)
{
    // No matrix is passed here; partItem() runs the finished node through withInstanceMatrix()
    // instead.
    return createGeometryPartItem(partOf(multi_, index), nullptr, this);
}

QZORFeatureInfoMultiCurveItem::QZORFeatureInfoMultiCurveItem(const IZORMultiCurve *geometry, bool ownsGeometry,
                                                             QObject *parent)
    : QZORFeatureInfoMultiPartsGeometryItem(geometry, ownsGeometry, parent)
    , multi_(geometry)
{
    addPartRows(FeatureInfoItemType::CURVE);
}

int QZORFeatureInfoMultiCurveItem::partCount() const
{
    return partsOf(multi_);
}

QZORFeatureInfoAbstractItem *QZORFeatureInfoMultiCurveItem::createPart(int index)
{
    return createGeometryPartItem(partOf(multi_, index), nullptr, this);
}

QZORFeatureInfoMultiAreaItem::QZORFeatureInfoMultiAreaItem(const IZORMultiArea *geometry, bool ownsGeometry,
                                                           QObject *parent)
    : QZORFeatureInfoMultiPartsGeometryItem(geometry, ownsGeometry, parent)
    , multi_(geometry)
{
    addPartRows(FeatureInfoItemType::AREA);
}

int QZORFeatureInfoMultiAreaItem::partCount() const
{
    return partsOf(multi_);
}

QZORFeatureInfoAbstractItem *QZORFeatureInfoMultiAreaItem::createPart(int index)
{
    return createGeometryPartItem(partOf(multi_, index), nullptr, this);
}

QZORFeatureInfoMultiTextItem::QZORFeatureInfoMultiTextItem(const IZORMultiText *geometry, bool ownsGeometry,
                                                           QObject *parent)
    : QZORFeatureInfoMultiPartsGeometryItem(geometry, ownsGeometry, parent)
    , multi_(geometry)
{
    addPartRows(FeatureInfoItemType::TEXT);
}

int QZORFeatureInfoMultiTextItem::partCount() const
{
    return partsOf(multi_);
}

QZORFeatureInfoAbstractItem *QZORFeatureInfoMultiTextItem::createPart(int index)
{
    return createGeometryPartItem(partOf(multi_, index), nullptr, this);
}

QZORFeatureInfoMultiSurfaceItem::QZORFeatureInfoMultiSurfaceItem(const IZORMultiSurface *geometry, bool ownsGeometry,
                                                                 QObject *parent)
    : QZORFeatureInfoMultiPartsGeometryItem(geometry, ownsGeometry, parent)
    , multi_(geometry)
{
    // The appearance rows have to precede addPartRows(), which takes the number of rows so far as
    // the start of the parts.
    addAppearanceRows();
    addPartRows(FeatureInfoItemType::SURFACE);
}

ZOR_UInt32 QZORFeatureInfoMultiSurfaceItem::appearanceReference(bool front) const
{
    return appearanceOf(multi_, front);
}

int QZORFeatureInfoMultiSurfaceItem::partCount() const
{
    return partsOf(multi_);
}

QZORFeatureInfoAbstractItem *QZORFeatureInfoMultiSurfaceItem::createPart(int index)
{
    return createGeometryPartItem(partOf(multi_, index), nullptr, this);
}

QZORFeatureInfoMultiSolidItem::QZORFeatureInfoMultiSolidItem(const IZORMultiSolid *geometry, bool ownsGeometry,
                                                             QObject *parent)
    : QZORFeatureInfoMultiPartsGeometryItem(geometry, ownsGeometry, parent)
    , multi_(geometry)
{
    addAppearanceRows();
    addPartRows(FeatureInfoItemType::SOLID);
}

ZOR_UInt32 QZORFeatureInfoMultiSolidItem::appearanceReference(bool front) const
{
    return appearanceOf(multi_, front);
}

int QZORFeatureInfoMultiSolidItem::partCount() const
{
    return partsOf(multi_);
}

QZORFeatureInfoAbstractItem *QZORFeatureInfoMultiSolidItem::createPart(int index)
{
    // Unlike the other multi-part items here, this one also hands over the instance matrix at
    // creation, so a matrix set on this node later does not reach that argument for parts already
    // built.
    return createGeometryPartItem(partOf(multi_, index), instanceMatrix(), this);
}

// Picks one of three layouts: no rows for a null aggregate, the fixed instance rows for a geometry
// instance, or an optional matrix row, appearances and parts for the rest. An instance returns
// early, so it gets no part rows and sets no paging offset.
QZORFeatureInfoAggregateItem::QZORFeatureInfoAggregateItem(const IZORAggregate *aggregate, bool ownsGeometry,
                                                           QObject *parent)
    : QZORFeatureInfoGeometryItem(aggregate, ownsGeometry, parent)
    , aggregate_(aggregate)
{
    if (!aggregate_)
        return;
    if (aggregate_->isGeometryInstance()) {
        addAppearanceRows();
        addRow(FeatureInfoItemType::GEOMETRY_INSTANCE_LOCAL_ORIGIN);
        addRow(FeatureInfoItemType::GEOMETRY_INSTANCE_MATRIX);
        addRow(FeatureInfoItemType::GEOMETRY_DEFINITION_REFERENCE);
        return;
    }
    if (aggregate_->hasTransformation()) {
        addRow(FeatureInfoItemType::TRANSFORMATION_MATRIX);
        // Made at once rather than on demand, because partItem() reads matrix_ directly. Without
        // this call, parts built before the matrix row was opened would miss the aggregate's
        // transformation.
        transformationMatrixItem();
    }
    addAppearanceRows();
    setPagingOffset(rowCount());
    for (ZOR_UInt32 i = 0; i < aggregate_->numParts(); ++i)
        addRow(FeatureInfoItemType::AGGREGATE_PART);
}

ZOR_UInt32 QZORFeatureInfoAggregateItem::appearanceReference(bool front) const
{
    return appearanceOf(aggregate_, front);
}

// Builds the 4 by 4 matrix node once and returns the same one afterwards. Its 16 values come from
// the instance matrix or from the transformation, depending on the kind of aggregate. The result
// is null only when there is no aggregate.
QZORFeatureInfoTransformationMatrixItem *QZORFeatureInfoAggregateItem::transformationMatrixItem()
{
    if (!matrix_ && aggregate_) {
        double matrix[16];
        if (aggregate_->isGeometryInstance())
            aggregate_->getInstanceMatrix(matrix);
        else
            aggregate_->getTransformation(matrix);
        matrix_ = new QZORFeatureInfoTransformationMatrixItem(matrix, 4, this);
    }
    return matrix_;
}

QZORFeatureInfoGeometryDefinitionReferenceItem *QZORFeatureInfoAggregateItem::definitionReferenceItem()
{
    if (definition_ || !aggregate_)
        return definition_;
    const ZOR_UInt32 id = aggregate_->getGeometryDefinitionReference();
    // An id of 0 is treated as no reference. Nothing is stored in that case, so the next call asks
    // the aggregate again.
    if (id == 0)
        return nullptr;
    definition_ = new QZORFeatureInfoGeometryDefinitionReferenceItem(id, this);
    definition_->setInstanceMatrix(instanceMatrix());
    // Starts from the matrix inherited from above and then adds this aggregate's own. The matrix
    // is fetched through the method because an instance has no matrix node until one is asked for;
    // it cannot be null here, as aggregate_ was checked above.
    combineInstanceMatrix(definition_, transformationMatrixItem()->matrix());
    return definition_;
}

// Takes a part number, not a row as the multi-part partItem() does, and adds the offset before
// calling pagedPart(). Inside the lambda, index is again the part number. Instances are turned
// away because they have no part rows.
QZORFeatureInfoAbstractItem *QZORFeatureInfoAggregateItem::partItem(int index)
{
    if (!aggregate_ || aggregate_->isGeometryInstance() || index < 0)
        return nullptr;
    return pagedPart(index + pagingOffset(), [this](int index) -> QZORFeatureInfoAbstractItem * {
        const IZORGeometry *part = aggregate_->getPartAt(ZOR_UInt32(index));
        if (!part)
            return nullptr;
        double product[16];
        const double *matrix = instanceMatrix();
        // With both matrices the part gets inherited times own, in that order; with one it gets
        // that one, and with neither it gets null. The product is a local array, so the pointer to
        // it is valid only until the lambda returns.
        if (matrix && matrix_) {
            multiplyMatrices(matrix, matrix_->matrix(), product);
            matrix = product;
        } else if (matrix_) {
            matrix = matrix_->matrix();
        }
        QZORFeatureInfoAbstractItem *node = createGeometryPartItem(part, matrix, this);
        if (node) {
            // Without a transformation of its own the aggregate adds no matrix: the identity
            // would change no value, only mark every coordinate as transformed.
            node->setInstanceMatrix(instanceMatrix());
            combineInstanceMatrix(node, matrix_ ? matrix_->matrix() : nullptr);
        }
        return node;
    });
}

QZORFeatureInfoAbstractItem *QZORFeatureInfoAggregateItem::child(int row)
{
    QZORFeatureInfoAbstractItem *node = nullptr;
    switch (rowType(row)) {
    case FeatureInfoItemType::AGGREGATE_PART:
        node = partItem(row - pagingOffset());
        break;
    case FeatureInfoItemType::GEOMETRY_DEFINITION_REFERENCE:
        node = definitionReferenceItem();
        break;
    case FeatureInfoItemType::GEOMETRY_INSTANCE_MATRIX:
    case FeatureInfoItemType::TRANSFORMATION_MATRIX:
        node = transformationMatrixItem();
        break;
    default:
        break;
    }
    // Appearance and local origin rows, and rows whose own node came out null, such as a
    // definition reference with id 0, are left to the base class.
    return node ? node : QZORFeatureInfoGeometryItem::child(row);
}

int QZORFeatureInfoAggregateItem::indexOfChild(QZORFeatureInfoAbstractItem *node)
{
    // The part rows are found by the cache: asking every row for its child would build every part.
    const int partRow = pagedPartRow(node);
    if (partRow >= 0)
        return partRow;
    // An instance has only fixed rows, so all of them are searched; otherwise the search stops
    // where the parts begin. The comparison calls child(), which may create the fixed nodes along
    // the way.
    const int fixedRows = aggregate_ && aggregate_->isGeometryInstance() ? rowCount() : pagingOffset();
    for (int row = 0; row < fixedRows; ++row) {
        if (child(row) == node)
            return row;
    }
    return -1;
}

QString QZORFeatureInfoAggregateItem::skippedRangePrefix() const
{
    // Null aggregates and instances have no part rows, so they give an empty prefix.
    if (!aggregate_ || aggregate_->isGeometryInstance())
        return QString();
    return aggregate_->isMultipleGeometry() ? tr("Geometries") : tr("Parts");
}

QVariant QZORFeatureInfoAggregateItem::data(int column, int role)
{
    if (column == 0 && role == Qt::DisplayRole && aggregate_) {
        const int count = int(aggregate_->numParts());
        QString what;
        // The instance test comes first, so the part count does not show for an instance.
        // Otherwise three parts read "(3 Parts)", or "(Multiple Geometry: 3 Geometries)" for a
        // multiple geometry.
        if (aggregate_->isGeometryInstance())
            what = tr("Geometry Instance");
        else if (aggregate_->isMultipleGeometry())
            what = tr("Multiple Geometry: ") + (count == 1 ? tr("1 Geometry") : tr("%1 Geometries").arg(count));
        else
            what = count == 1 ? tr("1 Part") : tr("%1 Parts").arg(count);
        return displayName(false) + QStringLiteral(" (%1)").arg(what);
    }
    return QZORFeatureInfoGeometryItem::data(column, role);
}

QVariant QZORFeatureInfoAggregateItem::data(int row, int column, int role)
{
    const bool display = role == Qt::DisplayRole;
    switch (rowType(row)) {
    case FeatureInfoItemType::AGGREGATE_PART: {
        const int index = row - pagingOffset();
        QZORFeatureInfoAbstractItem *part = partItem(index);
        // A part that could not be made still keeps its row, labelled for example "Part 2" with
        // "<unavailable>" beside it, so the numbering of the later parts does not shift.
        if (!part && display && column == 0)
            return tr("Part %1").arg(index);
        if (!part && display && column == 1)
            return tr("<unavailable>");
        return childRowData(part, row, column, role, tr("Part %1: ").arg(index));
    }
    case FeatureInfoItemType::GEOMETRY_DEFINITION_REFERENCE: {
        QZORFeatureInfoAbstractItem *definition = definitionReferenceItem();
        // A null definition, as with id 0, still gets a label and "<unavailable>" in the value
        // column; other requests go on to childRowData() with the null node.
        if (!definition && display && column == 0)
            return tr("Geometry Definition Reference");
        if (!definition && display && column == 1)
            return tr("<unavailable>");
        return childRowData(definition, row, column, role);
    }
    case FeatureInfoItemType::GEOMETRY_INSTANCE_LOCAL_ORIGIN: {
        if (display && column == 0)
            return tr("Geometry Instance Local Origin");
        // Only the value column is answered here, and only for the display and user roles;
        // everything else goes to the base class after the switch.
        if (column != 1 || (!display && role != Qt::UserRole) || !aggregate_)
            break;
        double x = 0.0;
        double y = 0.0;
        double z = 0.0;
        // When no origin can be read, the display text says so, while the user role falls back to
        // the base class instead of reporting a location of 0, 0, 0.
        if (!aggregate_->getLocalOrigin(x, y, z))
            return display ? QVariant(tr("<unavailable>")) : QZORFeatureInfoGeometryItem::data(row, column, role);
        if (display)
            return doublesToString(x, y, z, false);
        return locationValue(this, x, y, z, matrix_ ? matrix_->matrix() : nullptr);
    }
    case FeatureInfoItemType::GEOMETRY_INSTANCE_MATRIX:
        // Both matrix rows share one kind of node, so the instance row sets its own title here,
        // while the transformation row leaves its title to childRowData().
        if (display && column == 0)
            return tr("Geometry Instance Matrix");
        return childRowData(transformationMatrixItem(), row, column, role);
    case FeatureInfoItemType::TRANSFORMATION_MATRIX:
        return childRowData(transformationMatrixItem(), row, column, role);
    default:
        break;
    }
    return QZORFeatureInfoGeometryItem::data(row, column, role);
}
