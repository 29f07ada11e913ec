/*
 * Builds the tree rows of areas and opens their boundary curves as child nodes. Constructors run
 * from base to derived, so the general area rows stand before the boundary rows; data() works the
 * other way, with each class answering for its own row types and handing the rest to its base. A
 * boundary node is made on first use and gets this node's instance matrix, so that it describes
 * the curve where the area is placed. A donut keeps its inner boundaries in a paged tail of rows,
 * and the paging offset converts between row and boundary index.
 */
#include "featureinfo/items/qzorfeatureinfoareaitem.h"

#include "featureinfo/items/qzorgeometryitemvisitor.h"
#include "featureinfo/items/qzorgeometryitemvisitor_p.h"

#include <zor/geometry/izordonut.h>
#include <zor/geometry/izorellipse.h>
#include <zor/geometry/izorpolygon.h>

QZORFeatureInfoAreaItem::QZORFeatureInfoAreaItem(const IZORArea *area, bool ownsGeometry, QObject *parent)
    : QZORFeatureInfoGeometryItem(area, ownsGeometry, parent)
    , area_(area)
{
    addRow(FeatureInfoItemType::AREA_LINEAR_BOUNDARY);
    addRow(FeatureInfoItemType::AREA_CONVEX);
    addRow(FeatureInfoItemType::AREA_ORIENTATION);
}

QVariant QZORFeatureInfoAreaItem::data(int row, int column, int role)
{
    if (area_ && role == Qt::DisplayRole && (column == 0 || column == 1)) {
        switch (rowType(row)) {
        case FeatureInfoItemType::AREA_LINEAR_BOUNDARY:
            if (column == 0)
                return tr("Linear Boundary");
            return area_->isLinearBoundary() ? tr("Yes") : tr("No");
        case FeatureInfoItemType::AREA_CONVEX:
            if (column == 0)
                return tr("Convex");
            return area_->isConvex() ? tr("Yes") : tr("No");
        case FeatureInfoItemType::AREA_ORIENTATION:
            if (column == 0)
                return tr("Orientation");
            // The right hand rule is asked first, so it wins if both answers are yes; two negative
            // answers show "Neither".
            if (area_->isOriented(0))
                return tr("Right Hand Rule");
            return area_->isOriented(1) ? tr("Left Hand Rule") : tr("Neither");
        default:
            break;
        }
    }
    return QZORFeatureInfoGeometryItem::data(row, column, role);
}

QZORFeatureInfoSimpleAreaItem::QZORFeatureInfoSimpleAreaItem(const IZORSimpleArea *area, bool ownsGeometry,
                                                             QObject *parent)
    : QZORFeatureInfoAreaItem(area, ownsGeometry, parent)
    , simpleArea_(area)
{
    // Added even when the area has no boundary, in which case data() shows "No Boundary". The
    // donut differs: it leaves out the row of a missing outer boundary.
    addRow(FeatureInfoItemType::SIMPLE_AREA_BOUNDARY);
}

// boundaryItem() gets the curve through this virtual call, which lets the ellipse supply its own
// outline. Do not call it from a constructor, where the override of a derived class is not reached
// yet.
const IZORGeometry *QZORFeatureInfoSimpleAreaItem::boundaryGeometry() const
{
    return simpleArea_ ? simpleArea_->getBoundary() : nullptr;
}

QZORFeatureInfoAbstractItem *QZORFeatureInfoSimpleAreaItem::boundaryItem()
{
    if (!boundary_)
        boundary_ = withInstanceMatrix(createGeometryPartItem(boundaryGeometry(), nullptr, this));
    return boundary_;
}

QZORFeatureInfoAbstractItem *QZORFeatureInfoSimpleAreaItem::child(int row)
{
    if (rowType(row) == FeatureInfoItemType::SIMPLE_AREA_BOUNDARY) {
        if (QZORFeatureInfoAbstractItem *boundary = boundaryItem())
            return boundary;
    }
    return QZORFeatureInfoAreaItem::child(row);
}

QVariant QZORFeatureInfoSimpleAreaItem::data(int row, int column, int role)
{
    if (rowType(row) != FeatureInfoItemType::SIMPLE_AREA_BOUNDARY)
        return QZORFeatureInfoAreaItem::data(row, column, role);
    // Showing the row already builds the boundary's node, because the row's text comes from that
    // node with the prefix in front.
    QZORFeatureInfoAbstractItem *boundary = boundaryItem();
    if (!boundary && role == Qt::DisplayRole && column == 0)
        return tr("Boundary");
    if (!boundary && role == Qt::DisplayRole && column == 1)
        return tr("No Boundary");
    return childRowData(boundary, row, column, role, tr("Boundary: "));
}

QZORFeatureInfoPolygonItem::QZORFeatureInfoPolygonItem(const IZORPolygon *polygon, bool ownsGeometry, QObject *parent)
    : QZORFeatureInfoSimpleAreaItem(polygon, ownsGeometry, parent)
{}

QZORFeatureInfoEllipseItem::QZORFeatureInfoEllipseItem(const IZOREllipse *ellipse, bool ownsGeometry, QObject *parent)
    : QZORFeatureInfoSimpleAreaItem(ellipse, ownsGeometry, parent)
    , ellipse_(ellipse)
{}

const IZORGeometry *QZORFeatureInfoEllipseItem::boundaryGeometry() const
{
    return ellipse_ ? ellipse_->getBoundary() : nullptr;
}

QZORFeatureInfoDonutItem::QZORFeatureInfoDonutItem(const IZORDonut *donut, bool ownsGeometry, QObject *parent)
    : QZORFeatureInfoAreaItem(donut, ownsGeometry, parent)
    , donut_(donut)
{
    if (donut_ && donut_->getOuterBoundary())
        addRow(FeatureInfoItemType::DONUT_OUTER_BOUNDARY);
    // Has to stand after the last fixed row and before the first inner boundary. With an offset of
    // 5, row 7 is inner boundary 2.
    setPagingOffset(rowCount());
    const ZOR_UInt32 holes = donut_ ? donut_->numInnerBoundaries() : 0;
    for (ZOR_UInt32 i = 0; i < holes; ++i)
        addRow(FeatureInfoItemType::DONUT_INNER_BOUNDARY);
}

QZORFeatureInfoAbstractItem *QZORFeatureInfoDonutItem::outerBoundaryItem()
{
    if (!outer_ && donut_)
        outer_ = withInstanceMatrix(createGeometryPartItem(donut_->getOuterBoundary(), nullptr, this));
    return outer_;
}

QZORFeatureInfoAbstractItem *QZORFeatureInfoDonutItem::innerBoundaryItem(int index)
{
    // A negative index is refused before the cast, which would turn it into a large unsigned
    // number.
    if (!donut_ || index < 0 || ZOR_UInt32(index) >= donut_->numInnerBoundaries())
        return nullptr;
    // The part is requested by row, whereas the lambda takes the index of the boundary, hence the
    // offset added here. The node is built from the donut only when the lambda runs.
    return pagedPart(index + pagingOffset(), [this](int hole) {
        return withInstanceMatrix(createGeometryPartItem(donut_->getInnerBoundaryAt(ZOR_UInt32(hole)), nullptr, this));
    });
}

QZORFeatureInfoAbstractItem *QZORFeatureInfoDonutItem::child(int row)
{
    QZORFeatureInfoAbstractItem *boundary = nullptr;
    if (rowType(row) == FeatureInfoItemType::DONUT_OUTER_BOUNDARY)
        boundary = outerBoundaryItem();
    else if (rowType(row) == FeatureInfoItemType::DONUT_INNER_BOUNDARY)
        boundary = innerBoundaryItem(row - pagingOffset());
    return boundary ? boundary : QZORFeatureInfoAreaItem::child(row);
}

// A negative result means the node is not one of the inner boundaries, so the base searches among
// the others.
int QZORFeatureInfoDonutItem::indexOfChild(QZORFeatureInfoAbstractItem *node)
{
    const int row = pagedPartRow(node);
    return row >= 0 ? row : QZORFeatureInfoAreaItem::indexOfChild(node);
}

QVariant QZORFeatureInfoDonutItem::data(int row, int column, int role)
{
    QZORFeatureInfoAbstractItem *boundary = nullptr;
    // The prefixes end in a colon and a space. A missing boundary drops those two characters,
    // turning "Outer Boundary: " into "Outer Boundary", so a translation has to keep an ending of
    // that length.
    QString prefix;
    switch (rowType(row)) {
    case FeatureInfoItemType::DONUT_OUTER_BOUNDARY:
        boundary = outerBoundaryItem();
        prefix = tr("Outer Boundary: ");
        break;
    case FeatureInfoItemType::DONUT_INNER_BOUNDARY:
        boundary = innerBoundaryItem(row - pagingOffset());
        prefix = tr("Inner Boundary %1: ").arg(row - pagingOffset());
        break;
    default:
        return QZORFeatureInfoAreaItem::data(row, column, role);
    }
    // A boundary whose node cannot be built keeps its label and shows that its value is missing.
    if (!boundary && role == Qt::DisplayRole && column == 0)
        return prefix.left(prefix.size() - 2);
    if (!boundary && role == Qt::DisplayRole && column == 1)
        return tr("<unavailable>");
    return childRowData(boundary, row, column, role, prefix);
}

// Summarises the donut in its own row. An outer boundary with one hole gives "1 Inner Boundary";
// no outer boundary and three holes give "No Outer Boundary, 3 Inner Boundaries".
QVariant QZORFeatureInfoDonutItem::data(int column, int role)
{
    if (column == 1 && role == Qt::DisplayRole && donut_) {
        const int holes = int(donut_->numInnerBoundaries());
        QString text = donut_->getOuterBoundary() ? QString() : tr("No Outer Boundary, ");
        return text + tr("%1 %2").arg(holes).arg(holes == 1 ? tr("Inner Boundary") : tr("Inner Boundaries"));
    }
    return QZORFeatureInfoAreaItem::data(column, role);
}
