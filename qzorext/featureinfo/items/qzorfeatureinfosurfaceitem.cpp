/*
 * Builds the feature tree's nodes for surface geometries: faces, rectangle faces, triangle strips
 * and fans, and composite surfaces. Constructors append typed rows, base class first, so the order
 * of the addRow() calls is the order shown. Later data() and child() look up a row's type, answer
 * the types their own class knows and pass the rest to the base class. Nodes below a surface, such
 * as a matrix, an area, coordinates or a part, are built on first request, and even a request for
 * a row's text can build one.
 */
#include "featureinfo/items/qzorfeatureinfosurfaceitem.h"

#include "featureinfo/items/qzorfeatureinfoabstractitem_p.h"
#include "featureinfo/items/qzorfeatureinfoshareditems_p.h"
#include "featureinfo/items/qzorfeatureinfovaluetexts_p.h"
#include "featureinfo/items/qzorgeometryitemvisitor.h"
#include "featureinfo/items/qzorgeometryitemvisitor_p.h"

#include <zor/geometry/izorcompositesurface.h>
#include <zor/geometry/izorface.h>
#include <zor/geometry/izorline.h>
#include <zor/geometry/izorrectangleface.h>
#include <zor/geometry/izortrianglefan.h>
#include <zor/geometry/izortrianglestrip.h>

#include <QBrush>

#include <cmath>

// The appearance rows are added in this constructor because a virtual call made from here resolves
// to this class's appearanceReference(), which needs surface_ already set.
QZORFeatureInfoSurfaceItem::QZORFeatureInfoSurfaceItem(const IZORSurface *surface, bool ownsGeometry, QObject *parent)
    : QZORFeatureInfoGeometryItem(surface, ownsGeometry, parent)
    , surface_(surface)
{
    addRow(FeatureInfoItemType::SIDEDNESS);
    addAppearanceRows();
}

// A reference of 0 means that the side has no appearance, and a null surface answers 0 for both
// sides.
ZOR_UInt32 QZORFeatureInfoSurfaceItem::appearanceReference(bool front) const
{
    if (!surface_)
        return 0;
    return front ? surface_->getFrontAppearanceReference() : surface_->getBackAppearanceReference();
}

QVariant QZORFeatureInfoSurfaceItem::data(int row, int column, int role)
{
    // A side counts as present when its appearance reference is not 0, so front 5 and back 0 read
    // as "1-sided (front)". Other roles and columns go on to the base.
    if (rowType(row) == FeatureInfoItemType::SIDEDNESS && role == Qt::DisplayRole && surface_) {
        if (column == 0)
            return tr("Sidedness");
        if (column == 1)
            return sidednessToString(appearanceReference(true) != 0, appearanceReference(false) != 0);
    }
    return QZORFeatureInfoGeometryItem::data(row, column, role);
}

// No row is added here. addTriangleRows() adds the number-of-faces row for strips and fans, while
// the two face items leave it out.
QZORFeatureInfoSimpleSurfaceItem::QZORFeatureInfoSimpleSurfaceItem(const IZORSurface *surface, bool ownsGeometry,
                                                                   QObject *parent)
    : QZORFeatureInfoSurfaceItem(surface, ownsGeometry, parent)
    , simpleSurface_(surface)
{}

QVariant QZORFeatureInfoSimpleSurfaceItem::data(int row, int column, int role)
{
    if (rowType(row) == FeatureInfoItemType::NUM_FACES && role == Qt::DisplayRole && simpleSurface_) {
        if (column == 0)
            return tr("Number of Faces");
        if (column == 1) {
            const ZOR_UInt32 faces = simpleSurface_->numFaces();
            // Only a count of exactly 1 takes the singular, so an empty surface reads "0 Faces".
            return tr("%1 %2").arg(faces).arg(faces == 1 ? tr("Face") : tr("Faces"));
        }
    }
    return QZORFeatureInfoSurfaceItem::data(row, column, role);
}

QZORFeatureInfoFaceItem::QZORFeatureInfoFaceItem(const IZORFace *face, bool ownsGeometry, QObject *parent)
    : QZORFeatureInfoSimpleSurfaceItem(face, ownsGeometry, parent)
    , face_(face)
{
    // The matrix row exists only for a transformed face, but the area row is added in any case.
    // data() then says "No Area" when no node can be built for it.
    if (face_ && face_->hasTransformation())
        addRow(FeatureInfoItemType::TRANSFORMATION_MATRIX);
    addRow(FeatureInfoItemType::FACE_AREA);
}

QZORFeatureInfoTransformationMatrixItem *QZORFeatureInfoFaceItem::transformationMatrixItem()
{
    // Built once and then reused by the matrix row and by areaItem(), with this item passed along
    // as its parent. Without a face the result stays null.
    if (!matrix_ && face_)
        matrix_ = transformationMatrixOf(face_, this);
    return matrix_;
}

QZORFeatureInfoAbstractItem *QZORFeatureInfoFaceItem::areaItem()
{
    // Covers two cases: the node already exists, or there is no face and area_ is still null.
    if (area_ || !face_)
        return area_;
    area_ = createGeometryPartItem(face_->getArea(), nullptr, this);
    if (area_) {
        // The area first receives the matrix this node inherited, and the face's own matrix is
        // then combined with it. The order matters, because the combining step builds on the
        // matrix set here.
        area_->setInstanceMatrix(instanceMatrix());
        if (face_->hasTransformation())
            combineInstanceMatrix(area_, transformationMatrixItem()->matrix());
    }
    return area_;
}

QZORFeatureInfoAbstractItem *QZORFeatureInfoFaceItem::child(int row)
{
    // When the area cannot be built, the row is left to the base class instead of returning null
    // from here.
    if (rowType(row) == FeatureInfoItemType::FACE_AREA) {
        if (QZORFeatureInfoAbstractItem *area = areaItem())
            return area;
    }
    return QZORFeatureInfoSimpleSurfaceItem::child(row);
}

QVariant QZORFeatureInfoFaceItem::data(int row, int column, int role)
{
    switch (rowType(row)) {
    case FeatureInfoItemType::FACE_AREA: {
        QZORFeatureInfoAbstractItem *area = areaItem();
        // Only the label cell gets the replacement text. For other roles and for the value column
        // childRowData() receives the null area.
        if (!area && role == Qt::DisplayRole && column == 0)
            return tr("No Area");
        return childRowData(area, row, column, role, tr("Area: "));
    }
    case FeatureInfoItemType::TRANSFORMATION_MATRIX:
        return childRowData(transformationMatrixItem(), row, column, role);
    default:
        return QZORFeatureInfoSimpleSurfaceItem::data(row, column, role);
    }
}

// The corner rows come right after the base rows and the optional matrix row is last, whereas a
// plain face has its matrix before its area.
QZORFeatureInfoRectangleFaceItem::QZORFeatureInfoRectangleFaceItem(const IZORRectangleFace *face, bool ownsGeometry,
                                                                   QObject *parent)
    : QZORFeatureInfoSimpleSurfaceItem(face, ownsGeometry, parent)
    , face_(face)
{
    addRow(FeatureInfoItemType::RECTANGLE_FACE_LOCAL_FIRST_POINT);
    addRow(FeatureInfoItemType::RECTANGLE_FACE_LOCAL_SECOND_POINT);
    if (face_ && face_->hasTransformation())
        addRow(FeatureInfoItemType::TRANSFORMATION_MATRIX);
}

QZORFeatureInfoTransformationMatrixItem *QZORFeatureInfoRectangleFaceItem::transformationMatrixItem()
{
    if (!matrix_ && face_)
        matrix_ = transformationMatrixOf(face_, this);
    return matrix_;
}

QVariant QZORFeatureInfoRectangleFaceItem::data(int row, int column, int role)
{
    const FeatureInfoItemType::ItemType kind = rowType(row);
    // The matrix row is handled first because it answers through its own child node. The two
    // corner rows have no node and are computed below.
    if (kind == FeatureInfoItemType::TRANSFORMATION_MATRIX)
        return childRowData(transformationMatrixItem(), row, column, role);
    const bool first = kind == FeatureInfoItemType::RECTANGLE_FACE_LOCAL_FIRST_POINT;
    if (face_ && (first || kind == FeatureInfoItemType::RECTANGLE_FACE_LOCAL_SECOND_POINT)) {
        if (role == Qt::DisplayRole && column == 0)
            return first ? tr("First Point") : tr("Second Point");
        // The value column serves two roles: the display text holds the corner as stored, and the
        // user role holds its location for marking.
        if (column == 1 && (role == Qt::DisplayRole || role == Qt::UserRole)) {
            const bool display = role == Qt::DisplayRole;
            // The start values matter if the engine leaves a coordinate unset. In the text it then
            // shows as not-a-number, while for the location it counts as 0, since locationValue()
            // returns an invalid variant for a NaN x or y.
            double x = display ? NAN : 0.0;
            double y = x;
            double z = x;
            if (first)
                face_->getFirstCorner(x, y, z);
            else
                face_->getSecondCorner(x, y, z);
            if (display)
                return doublesToString(x, y, z, false);
            // The corner is in the face's own system, so the face's matrix goes in as the extra
            // one. It is applied to the point first and this node's instance matrix after it.
            return locationValue(this, x, y, z,
                                 face_->hasTransformation() ? transformationMatrixItem()->matrix() : nullptr);
        }
    }
    return QZORFeatureInfoSimpleSurfaceItem::data(row, column, role);
}

QZORFeatureInfoTrianglesItem::QZORFeatureInfoTrianglesItem(const IZORSurface *surface, bool ownsGeometry,
                                                           QObject *parent)
    : QZORFeatureInfoSimpleSurfaceItem(surface, ownsGeometry, parent)
{}

// Called by the strip and fan constructors, so these rows follow the base rows. A strip with
// measures gets measures, number of faces, orientation and coordinates, in that order.
void QZORFeatureInfoTrianglesItem::addTriangleRows(bool withOrientation)
{
    if (geometry() && geometry()->hasMeasures())
        addRow(FeatureInfoItemType::MEASURES);
    addRow(FeatureInfoItemType::NUM_FACES);
    if (withOrientation)
        addRow(FeatureInfoItemType::TRIANGLE_STRIP_ORIENTATION);
    addRow(FeatureInfoItemType::COORDINATES);
}

// pointsAsLine() is pure virtual in this class and cannot be called from its constructor. Building
// the node on demand puts the call off until the strip or fan is fully constructed.
QZORFeatureInfoCoordinatesItem *QZORFeatureInfoTrianglesItem::coordinatesItem()
{
    if (!coordinates_) {
        if (IZORLine *line = pointsAsLine()) {
            // The flag true hands the new line over to the coordinates node. The node then needs
            // this item's instance matrix so that its points are placed like the surface.
            coordinates_ = new QZORFeatureInfoCoordinatesItem(line, true, this);
            withInstanceMatrix(coordinates_);
        }
    }
    return coordinates_;
}

QZORFeatureInfoAbstractItem *QZORFeatureInfoTrianglesItem::child(int row)
{
    if (rowType(row) == FeatureInfoItemType::COORDINATES) {
        if (QZORFeatureInfoCoordinatesItem *coordinates = coordinatesItem())
            return coordinates;
    }
    return QZORFeatureInfoSimpleSurfaceItem::child(row);
}

QVariant QZORFeatureInfoTrianglesItem::data(int row, int column, int role)
{
    if (rowType(row) != FeatureInfoItemType::COORDINATES)
        return QZORFeatureInfoSimpleSurfaceItem::data(row, column, role);
    QZORFeatureInfoCoordinatesItem *coordinates = coordinatesItem();
    // Without a coordinates node the row still gets a label and an "<unavailable>" value, so a
    // failed line does not leave it blank.
    if (!coordinates && role == Qt::DisplayRole && column == 0)
        return tr("Coordinates");
    if (!coordinates && role == Qt::DisplayRole && column == 1)
        return tr("<unavailable>");
    return childRowData(coordinates, row, column, role);
}

// Answers for the node's own row, unlike the overload above, which answers for the rows below it.
QVariant QZORFeatureInfoTrianglesItem::data(int column, int role)
{
    if (column == 0 && role == Qt::DisplayRole) {
        // The count comes from the surface and not from the line, so the label needs no
        // coordinates node. One vertex gives " (1 Point)", four give " (4 Points)".
        const int count = pointCount();
        return displayName(false) + tr(" (%1 %2)").arg(count).arg(count == 1 ? tr("Point") : tr("Points"));
    }
    // Calling coordinatesItem() in the condition builds the node if needed, which is why the cases
    // below can use coordinates_ directly. If there is none, the base class answers.
    if (column == 1 && coordinatesItem()) {
        switch (role) {
        case Qt::DisplayRole:
            // The display text passes a comma as separator to stay on one line, while the tooltip
            // and the UserRole + 3 text pass a line break. Their first arguments grow from 1 to 10
            // to 10000.
            return coordinates_->coordinatesText(1, true, false, QStringLiteral(", "));
        case Qt::ToolTipRole:
            return coordinates_->coordinatesText(10, false, true, QStringLiteral("\n"));
        case Qt::ForegroundRole:
            return QBrush(Qt::gray);
        case Qt::UserRole + 2:
            return coordinates_->rowCount() > 0;
        case Qt::UserRole + 3:
            return coordinates_->coordinatesText(10000, false, true, QStringLiteral("\n"));
        default:
            break;
        }
    }
    return QZORFeatureInfoSimpleSurfaceItem::data(column, role);
}

QZORFeatureInfoTriangleStripItem::QZORFeatureInfoTriangleStripItem(const IZORTriangleStrip *strip, bool ownsGeometry,
                                                                   QObject *parent)
    : QZORFeatureInfoTrianglesItem(strip, ownsGeometry, parent)
    , strip_(strip)
{
    // The flag true asks for the orientation row, which data() of this class answers.
    addTriangleRows(true);
}

IZORLine *QZORFeatureInfoTriangleStripItem::pointsAsLine() const
{
    return strip_ ? strip_->getPointsAsLine() : nullptr;
}

int QZORFeatureInfoTriangleStripItem::pointCount() const
{
    return strip_ ? int(strip_->numVertices3D()) : 0;
}

QVariant QZORFeatureInfoTriangleStripItem::data(int row, int column, int role)
{
    if (rowType(row) == FeatureInfoItemType::TRIANGLE_STRIP_ORIENTATION && role == Qt::DisplayRole && strip_) {
        if (column == 0)
            return tr("Orientation");
        if (column == 1)
            return strip_->isOrientationReversed() ? tr("Reversed") : tr("Normal");
    }
    return QZORFeatureInfoTrianglesItem::data(row, column, role);
}

QZORFeatureInfoTriangleFanItem::QZORFeatureInfoTriangleFanItem(const IZORTriangleFan *fan, bool ownsGeometry,
                                                               QObject *parent)
    : QZORFeatureInfoTrianglesItem(fan, ownsGeometry, parent)
    , fan_(fan)
{
    // A fan gets no orientation row, so it needs no data() override of its own.
    addTriangleRows(false);
}

IZORLine *QZORFeatureInfoTriangleFanItem::pointsAsLine() const
{
    return fan_ ? fan_->getPointsAsLine() : nullptr;
}

int QZORFeatureInfoTriangleFanItem::pointCount() const
{
    return fan_ ? int(fan_->numVertices3D()) : 0;
}

QZORFeatureInfoCompositeSurfaceItem::QZORFeatureInfoCompositeSurfaceItem(const IZORCompositeSurface *surface,
                                                                         bool ownsGeometry, QObject *parent)
    : QZORFeatureInfoSurfaceItem(surface, ownsGeometry, parent)
    , composite_(surface)
{
    // Must be read after the base rows exist and before the first part row is added, because it
    // marks where the parts begin. With 3 base rows the offset is 3, and row 3 is part 0.
    setPagingOffset(rowCount());
    const int count = partCount();
    for (int i = 0; i < count; ++i)
        addRow(FeatureInfoItemType::SURFACE);
}

int QZORFeatureInfoCompositeSurfaceItem::partCount() const
{
    return composite_ ? int(composite_->numParts()) : 0;
}

QZORFeatureInfoAbstractItem *QZORFeatureInfoCompositeSurfaceItem::createPart(int index)
{
    // A negative index is refused before the cast to unsigned, where -1 would turn into a huge
    // part number.
    if (!composite_ || index < 0)
        return nullptr;
    return createGeometryPartItem(composite_->getPartAt(ZOR_UInt32(index)), nullptr, this);
}

QZORFeatureInfoAbstractItem *QZORFeatureInfoCompositeSurfaceItem::partItem(int row)
{
    // pagedPart() gets a way to build the node rather than the node itself. The instance matrix is
    // added here, as createPart() does not pass it on.
    return pagedPart(row, [this](int index) { return withInstanceMatrix(createPart(index)); });
}

QZORFeatureInfoAbstractItem *QZORFeatureInfoCompositeSurfaceItem::child(int row)
{
    if (isPagedPartRow(row))
        return partItem(row);
    return QZORFeatureInfoSurfaceItem::child(row);
}

int QZORFeatureInfoCompositeSurfaceItem::indexOfChild(QZORFeatureInfoAbstractItem *node)
{
    // A negative row means the node is not one of the paged parts, so the base class searches its
    // own rows.
    const int row = pagedPartRow(node);
    return row >= 0 ? row : QZORFeatureInfoSurfaceItem::indexOfChild(node);
}

QVariant QZORFeatureInfoCompositeSurfaceItem::data(int row, int column, int role)
{
    if (!isPagedPartRow(row))
        return QZORFeatureInfoSurfaceItem::data(row, column, role);
    // Parts are numbered from 0: with an offset of 3, row 5 is labelled "Part 2: ".
    return pagedPartData(partItem(row), row, column, role, tr("Part %1: ").arg(row - pagingOffset()));
}

QVariant QZORFeatureInfoCompositeSurfaceItem::data(int column, int role)
{
    if (column == 0 && role == Qt::DisplayRole) {
        const int count = partCount();
        // The whole pattern is chosen by the count, so translators get the singular and the plural
        // as separate texts.
        return displayName(false) + (count == 1 ? tr(" (%1 Part)") : tr(" (%1 Parts)")).arg(count);
    }
    return QZORFeatureInfoSurfaceItem::data(column, role);
}
