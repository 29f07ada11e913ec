/*
 * Builds the rows shown for curve geometries and answers the text, tool tip and raw value requests
 * for them. The constructors append row kinds with addRow in display order, and since base
 * constructors run first, the inherited rows and the closed row come before those of a subclass.
 * Later, data(row, column, role) turns the row number back into its kind with rowType, answers
 * what it knows and passes the rest to the base class. Arc and clothoid nodes read their
 * parameters once, partly into points they own, whereas line coordinates and path segments become
 * child nodes on demand.
 */
#include "featureinfo/items/qzorfeatureinfocurveitem.h"

#include "featureinfo/items/qzorfeatureinfoabstractitem_p.h"
#include "featureinfo/items/qzorfeatureinfoshareditems_p.h"
#include "featureinfo/items/qzorfeatureinfovaluetexts_p.h"
#include "featureinfo/items/qzorgeometryitemvisitor.h"
#include "featureinfo/items/qzorgeometryitemvisitor_p.h"

#include <qzorcore/qzorprettynumber.h>
#include <qzorcore/qzorsession.h>
#include <qzorcore/qzorstring.h>
#include <zor/geometry/izorarc.h>
#include <zor/geometry/izorclothoid.h>
#include <zor/geometry/izorgeometrytools.h>
#include <zor/geometry/izorline.h>
#include <zor/geometry/izororientedarc.h>
#include <zor/geometry/izorpath.h>
#include <zor/geometry/izorpoint.h>
#include <zor/izorsession.h>

#include <QBrush>
#include <QCoreApplication>

#include <cmath>

namespace {

// Null when there is no session, so callers test the result before they create or destroy points.
IZORGeometryTools *geometryTools()
{
    IZORSession *session = QZORGetSession();
    return session ? session->getGeometryTools() : nullptr;
}

// Points made with createPoint go back through the engine's tools instead of delete. A null point
// is accepted, so destructors can call this for points that were never created.
void destroyPoint(IZORPoint *point)
{
    IZORGeometryTools *tools = geometryTools();
    if (point && tools)
        tools->destroyGeometry(point);
}

QString pretty(double value)
{
    return QZORFloatToStringWithPrettyPrecision(value);
}

// Packs the three numbers into one ZORCoord3D, so a reader of Qt::UserRole gets plain doubles
// instead of formatted text. Nothing is replaced on the way: a NaN z stays NaN.
QVariant coordinateValue(double x, double y, double z)
{
    zorCoord3DMetaTypeId();
    ZORCoord3D coord;
    coord.x = x;
    coord.y = y;
    coord.z = z;
    return QVariant::fromValue(coord);
}

// "label = value", the tool tip of a plain curve row.
QVariant labelledValue(QZORFeatureInfoAbstractItem *node, int row)
{
    // Both halves are fetched with Qt::DisplayRole through the virtual data(), so the tip repeats
    // the cells as shown. Because the role differs, a data() override can call this from its
    // Qt::ToolTipRole branch without endless recursion.
    return node->data(row, 0, Qt::DisplayRole).toString() + QStringLiteral(" = ")
           + node->data(row, 1, Qt::DisplayRole).toString();
}

// The measures at a curve's start or end, for curves that give both in one read.
template <class Curve>
QString endMeasuresText(const QZORFeatureInfoCurveMeasures &measures, const Curve *curve, bool atEnd, bool multiLine)
{
    // The curve fills both ends in one call, so one of the two values is dropped for each name.
    // Both start as NaN, which is what text() receives if the call writes nothing.
    return measures.text(multiLine, [curve, atEnd](const QByteArray &name) {
        double start = NAN;
        double end = NAN;
        curve->getMeasureAtEnds(name.constData(), start, end);
        return atEnd ? end : start;
    });
}

} // namespace

QZORFeatureInfoCurveItem::QZORFeatureInfoCurveItem(const IZORCurve *curve, bool ownsGeometry, QObject *parent)
    : QZORFeatureInfoGeometryItem(curve, ownsGeometry, parent)
{
    // A 3D curve is first asked whether it closes with z included. One that fails this test can
    // still be reported as closed in 2D: if its ends share x and y but differ in z, the first
    // branch is skipped and isClosed() decides. A null curve ends up as "No".
    if (curve && curve->is3D() && curve->isClosed3D())
        closedText_ = tr("Closed In 3D");
    else if (curve && curve->isClosed())
        closedText_ = tr("Closed In 2D");
    else
        closedText_ = tr("No");
    addRow(FeatureInfoItemType::CLOSED_CURVE);
}

QVariant QZORFeatureInfoCurveItem::data(int row, int column, int role)
{
    if (rowType(row) == FeatureInfoItemType::CLOSED_CURVE && role == Qt::DisplayRole) {
        if (column == 0)
            return tr("Closed");
        if (column == 1)
            return closedText_;
    }
    return QZORFeatureInfoGeometryItem::data(row, column, role);
}

// Reads one value per name, in name order, then formats them. The short form is a space and the
// values in angle brackets, ready to follow a coordinate; the long form starts with a blank line
// and gives each measure its own "name = value" line. Without measures the result is empty, so
// callers append it without a test.
QString QZORFeatureInfoCurveMeasures::text(bool multiLine, const std::function<double(const QByteArray &)> &value) const
{
    if (names_.isEmpty())
        return QString();
    QList<double> values;
    // The callback gets the name as UTF-8 bytes because the engine's measure calls take a char
    // pointer. The temporary array lives until the callback returns, which keeps its constData()
    // valid there.
    for (const QString &name : names_)
        values << value(name.toUtf8());
    if (!multiLine)
        return QStringLiteral(" <") + doublesToString(values, false) + QStringLiteral(">");
    QString text = QStringLiteral("\n\n") + QCoreApplication::translate("QZORFeatureInfoCurveItem", "Measures:");
    for (int i = 0; i < names_.size(); ++i) {
        // Only the label is substituted for an unnamed measure; the lookup above has already used
        // the real, empty name.
        const QString name = names_.at(i).isEmpty()
                                 ? QCoreApplication::translate("QZORFeatureInfoMeasuresItem", "<default_measure>")
                                 : names_.at(i);
        text += QStringLiteral("\n") + name + QStringLiteral(" = ") + pretty(values.at(i));
    }
    return text;
}

// The array uses the UTF-8 codec to match toUtf8() in text(), since a name has to survive the
// round trip to be found again. A null geometry leaves the list empty, which turns measure texts
// off.
void QZORFeatureInfoCurveMeasures::readNames(const IZORGeometry *geometry)
{
    QZORStringArray names(QZORString::utf8Codec());
    if (geometry)
        geometry->getMeasureNames(names);
    names_ = names.toStringList();
}

QZORFeatureInfoLineItem::QZORFeatureInfoLineItem(const IZORLine *line, bool ownsGeometry, QObject *parent)
    : QZORFeatureInfoCurveItem(line, ownsGeometry, parent)
    , line_(line)
{
    if (line_ && line_->hasMeasures())
        addRow(FeatureInfoItemType::MEASURES);
    // Added even for a null line. In that case coordinatesItem() returns null and child() falls
    // back to the base class.
    addRow(FeatureInfoItemType::COORDINATES);
}

// Made on first use and then kept, so the coordinates row, its child node and column 1 of the line
// itself all draw on one item. withInstanceMatrix is applied once, when the item is made.
QZORFeatureInfoCoordinatesItem *QZORFeatureInfoLineItem::coordinatesItem()
{
    if (!coordinates_ && line_) {
        coordinates_ = new QZORFeatureInfoCoordinatesItem(line_, false, this);
        withInstanceMatrix(coordinates_);
    }
    return coordinates_;
}

QZORFeatureInfoAbstractItem *QZORFeatureInfoLineItem::child(int row)
{
    if (rowType(row) == FeatureInfoItemType::COORDINATES) {
        if (QZORFeatureInfoCoordinatesItem *coordinates = coordinatesItem())
            return coordinates;
    }
    return QZORFeatureInfoCurveItem::child(row);
}

QVariant QZORFeatureInfoLineItem::data(int row, int column, int role)
{
    if (rowType(row) == FeatureInfoItemType::COORDINATES)
        return childRowData(coordinatesItem(), row, column, role);
    return QZORFeatureInfoCurveItem::data(row, column, role);
}

QVariant QZORFeatureInfoLineItem::data(int column, int role)
{
    const int count = line_ ? int(line_->numPoints()) : 0;
    if (column == 0 && role == Qt::DisplayRole) {
        return displayName(false)
               + QStringLiteral(" (%1 %2)")
                     .arg(count)
                     .arg(count == 1 ? QStringLiteral("Coordinate") : QStringLiteral("Coordinates"));
    }
    // The condition also creates the item, so coordinates_ can be used directly in the cases
    // below. The first argument grows with the room for text: 1 for the cell, 10 for the tool tip
    // and 10000 for the long text under Qt::UserRole + 3.
    if (column == 1 && coordinatesItem()) {
        switch (role) {
        case Qt::DisplayRole:
            return coordinates_->coordinatesText(1, true, false, QStringLiteral(", "));
        case Qt::ToolTipRole:
            return coordinates_->coordinatesText(10, false, true, QStringLiteral("\n"));
        case Qt::ForegroundRole:
            return QBrush(Qt::gray);
        case Qt::UserRole + 2:
            return count != 0;
        case Qt::UserRole + 3:
            return coordinates_->coordinatesText(10000, false, true, QStringLiteral("\n"));
        default:
            break;
        }
    }
    return QZORFeatureInfoCurveItem::data(column, role);
}

QZORFeatureInfoArcItem::QZORFeatureInfoArcItem(const IZORArc *arc, bool ownsGeometry, QObject *parent)
    : QZORFeatureInfoCurveItem(arc, ownsGeometry, parent)
    , arc_(arc)
{
    // A null arc keeps only the inherited rows and gets no points. Both data() overloads therefore
    // test arc_ before they use it.
    if (!arc_)
        return;
    if (arc_->hasMeasures())
        addRow(FeatureInfoItemType::MEASURES);
    addRow(FeatureInfoItemType::ARC_CLOCKWISE);
    if (arc_->isCircular()) {
        addRow(FeatureInfoItemType::ARC_CIRCULAR_RADIUS);
    } else {
        addRow(FeatureInfoItemType::ARC_PRIMARY_RADIUS);
        addRow(FeatureInfoItemType::ARC_SECONDARY_RADIUS);
    }
    // The rows follow the way the arc was defined, so only values which that definition supplies
    // are listed. An arc by bulge shows start, end and bulge but no centre row, although its
    // centre is read further down.
    const ZOR_Int32 kind = arc_->getDefinitionKind();
    switch (kind) {
    case IZORArc::ByCenterPoint:
        addRow(FeatureInfoItemType::ARC_CENTER_POINT);
        break;
    case IZORArc::ByCenterPointWithEnds:
        addRow(FeatureInfoItemType::ARC_CENTER_POINT);
        addRow(FeatureInfoItemType::ARC_START_POINT);
        addRow(FeatureInfoItemType::ARC_END_POINT);
        break;
    case IZORArc::ByBulge:
        addRow(FeatureInfoItemType::ARC_START_POINT);
        addRow(FeatureInfoItemType::ARC_END_POINT);
        addRow(FeatureInfoItemType::ARC_BULGE);
        break;
    case IZORArc::ByThreePoints:
        addRow(FeatureInfoItemType::ARC_START_POINT);
        addRow(FeatureInfoItemType::ARC_MID_POINT);
        addRow(FeatureInfoItemType::ARC_END_POINT);
        break;
    default:
        break;
    }
    addRow(FeatureInfoItemType::ARC_ROTATION);
    addRow(FeatureInfoItemType::ARC_START_ANGLE);
    addRow(FeatureInfoItemType::ARC_SWEEP_ANGLE);

    // The parameters are read once, into members and into points this node must destroy. r1 and r2
    // only complete the calls, as the radius rows ask the arc itself. Without the engine's tools
    // no point is made, and the reads of rotation, angles and bulge are skipped as well.
    if (IZORGeometryTools *tools = geometryTools()) {
        thirdPoint_ = tools->createPoint();
        startPoint_ = tools->createPoint();
        endPoint_ = tools->createPoint();
        double r1 = 0;
        double r2 = 0;
        switch (kind) {
        case IZORArc::ByCenterPoint:
            arc_->getByCenterPoint(*thirdPoint_, rotation_, r1, r2, startAngle_, sweepAngle_);
            break;
        case IZORArc::ByCenterPointWithEnds:
            arc_->getByCenterPointWithEnds(*thirdPoint_, rotation_, r1, r2, startAngle_, sweepAngle_, *startPoint_,
                                           *endPoint_);
            break;
        case IZORArc::ByBulge:
            // getByBulge delivers no rotation or angles, so the centre form is read too. It fills
            // the three values whose rows are listed for every kind of definition.
            arc_->getByCenterPoint(*thirdPoint_, rotation_, r1, r2, startAngle_, sweepAngle_);
            arc_->getByBulge(*startPoint_, *endPoint_, bulge_);
            break;
        case IZORArc::ByThreePoints:
            // The order matters. thirdPoint_ first receives the centre, as a by-product of reading
            // rotation and angles, and getByThreePoints then replaces it with the mid point. With
            // the calls swapped, the mid point row would show the centre.
            arc_->getByCenterPoint(*thirdPoint_, rotation_, r1, r2, startAngle_, sweepAngle_);
            arc_->getByThreePoints(*startPoint_, *thirdPoint_, *endPoint_);
            break;
        default:
            break;
        }
    }
    measures_.readNames(arc_);
}

QZORFeatureInfoArcItem::~QZORFeatureInfoArcItem()
{
    // Child nodes go first, while the points of this node still exist.
    deleteChildNodes();
    destroyPoint(startPoint_);
    destroyPoint(endPoint_);
    destroyPoint(thirdPoint_);
}

QVariant QZORFeatureInfoArcItem::data(int column, int role)
{
    if (column == 1 && role == Qt::DisplayRole && arc_) {
        switch (arc_->getDefinitionKind()) {
        case IZORArc::ByCenterPoint:
            return tr("Arc By Center Point");
        case IZORArc::ByCenterPointWithEnds:
            return tr("Arc By Center Point With Ends");
        case IZORArc::ByBulge:
            return tr("Arc By Bulge");
        case IZORArc::ByThreePoints:
            return tr("Arc By 3 Points");
        default:
            return tr("<unavailable>");
        }
    }
    return QZORFeatureInfoCurveItem::data(column, role);
}

const IZORPoint *QZORFeatureInfoArcItem::pointOf(FeatureInfoItemType::ItemType kind) const
{
    // Centre and mid point share one object, which works because no definition kind lists both
    // rows. The constructor decides which of the two it holds, so a new kind showing both would
    // need a fourth point.
    switch (kind) {
    case FeatureInfoItemType::ARC_START_POINT:
        return startPoint_;
    case FeatureInfoItemType::ARC_END_POINT:
        return endPoint_;
    case FeatureInfoItemType::ARC_CENTER_POINT:
    case FeatureInfoItemType::ARC_MID_POINT:
        return thirdPoint_;
    default:
        return nullptr;
    }
}

QString QZORFeatureInfoArcItem::pointMeasuresText(FeatureInfoItemType::ItemType kind, bool multiLine) const
{
    return measures_.text(multiLine, [this, kind](const QByteArray &name) {
        double start = NAN;
        double mid = NAN;
        double end = NAN;
        switch (kind) {
        case FeatureInfoItemType::ARC_START_POINT:
            arc_->getMeasureAtEnds(name.constData(), start, end);
            return start;
        case FeatureInfoItemType::ARC_END_POINT:
            arc_->getMeasureAtEnds(name.constData(), start, end);
            return end;
        // The mid measure is available only from the three-point call; the ends call used for the
        // other kinds does not return it.
        case FeatureInfoItemType::ARC_MID_POINT:
            arc_->getMeasureAtThreePoints(name.constData(), start, mid, end);
            return mid;
        case FeatureInfoItemType::ARC_CENTER_POINT:
            // For an arc given by its centre alone, the start measure is shown beside the centre.
            // With explicit ends the value stays NaN here, and the start and end rows carry the
            // measures.
            if (arc_->getDefinitionKind() == IZORArc::ByCenterPoint)
                arc_->getMeasureAtEnds(name.constData(), start, end);
            return start;
        default:
            return start;
        }
    });
}

QString QZORFeatureInfoArcItem::pointText(FeatureInfoItemType::ItemType kind, bool withMeasures) const
{
    const IZORPoint *point = pointOf(kind);
    if (!point)
        return QString();
    // The centre of an arc defined with explicit ends is written without z even when the arc is
    // 3D, while its start and end points keep theirs. A mid point row exists only for three-point
    // arcs, so the exception never touches it.
    bool threeD = arc_->is3D();
    if (kind == FeatureInfoItemType::ARC_CENTER_POINT || kind == FeatureInfoItemType::ARC_MID_POINT)
        threeD = threeD && arc_->getDefinitionKind() != IZORArc::ByCenterPointWithEnds;
    QString text = pointToString(*point, threeD);
    if (withMeasures)
        text += pointMeasuresText(kind, false);
    return text;
}

QVariant QZORFeatureInfoArcItem::data(int row, int column, int role)
{
    const FeatureInfoItemType::ItemType kind = rowType(row);
    const bool pointRow = kind == FeatureInfoItemType::ARC_CENTER_POINT || kind == FeatureInfoItemType::ARC_START_POINT
                          || kind == FeatureInfoItemType::ARC_MID_POINT || kind == FeatureInfoItemType::ARC_END_POINT;
    // Label and value are worked out together and the column picks one at the end, so a new row
    // kind needs a single case for both cells.
    if (arc_ && role == Qt::DisplayRole && (column == 0 || column == 1)) {
        QString label;
        QVariant value;
        switch (kind) {
        case FeatureInfoItemType::ARC_CIRCULAR_RADIUS:
            label = tr("(Circle) Radius");
            value = pretty(arc_->getPrimaryRadius());
            break;
        case FeatureInfoItemType::ARC_CLOCKWISE:
            label = tr("CW/CCW");
            value = arc_->isClockwise() ? tr("Clockwise") : tr("Counter Clockwise");
            break;
        case FeatureInfoItemType::ARC_PRIMARY_RADIUS:
            label = tr("(Ellipse) Primary Radius");
            value = pretty(arc_->getPrimaryRadius());
            break;
        case FeatureInfoItemType::ARC_SECONDARY_RADIUS:
            label = tr("(Ellipse) Secondary Radius");
            value = pretty(arc_->getSecondaryRadius());
            break;
        case FeatureInfoItemType::ARC_CENTER_POINT:
            label = tr("Center Point");
            break;
        case FeatureInfoItemType::ARC_MID_POINT:
            label = tr("Mid Point");
            break;
        case FeatureInfoItemType::ARC_START_POINT:
            label = tr("Start Point");
            break;
        case FeatureInfoItemType::ARC_END_POINT:
            label = tr("End Point");
            break;
        case FeatureInfoItemType::ARC_BULGE:
            label = tr("Bulge");
            value = pretty(bulge_);
            break;
        case FeatureInfoItemType::ARC_ROTATION:
            label = tr("Rotation (Degrees CCW)");
            value = pretty(rotation_);
            break;
        case FeatureInfoItemType::ARC_START_ANGLE:
            label = tr("Start Angle (Degrees CCW)");
            value = pretty(startAngle_);
            break;
        case FeatureInfoItemType::ARC_SWEEP_ANGLE:
            label = tr("Sweep Angle (Degrees CCW)");
            value = pretty(sweepAngle_);
            break;
        default:
            break;
        }
        // The switch gives point rows only their label; their value is set here for all four
        // kinds. A point that was never created reads "<unavailable>".
        if (pointRow)
            value = pointOf(kind) ? pointText(kind, true) : tr("<unavailable>");
        // An empty label means the switch did not know the row kind, as with the closed or
        // measures row, and the base class answers instead.
        if (!label.isEmpty())
            return column == 0 ? QVariant(label) : value;
    }
    if (arc_ && pointRow && column == 1) {
        // The point is written without its short measures and the long form follows, so the
        // measures do not appear twice in the tip.
        if (role == Qt::ToolTipRole)
            return data(row, 0, Qt::DisplayRole).toString() + QStringLiteral(" = ") + pointText(kind, false)
                   + pointMeasuresText(kind, true);
        if (role == Qt::UserRole && pointOf(kind))
            return pointLocationValue(this, *pointOf(kind));
    }
    return QZORFeatureInfoCurveItem::data(row, column, role);
}

QZORFeatureInfoOrientedArcItem::QZORFeatureInfoOrientedArcItem(const IZOROrientedArc *arc, bool ownsGeometry,
                                                               QObject *parent)
    : QZORFeatureInfoCurveItem(arc, ownsGeometry, parent)
    , arc_(arc)
{
    // NaN stands for a coordinate that was not read. It is set before the null test, so a node
    // without an arc still holds defined values.
    for (double &value : start_)
        value = NAN;
    for (double &value : end_)
        value = NAN;
    if (!arc_)
        return;
    arc_->getStartPoint(start_[0], start_[1], start_[2]);
    arc_->getEndPoint(end_[0], end_[1], end_[2]);
    if (arc_->hasMeasures())
        addRow(FeatureInfoItemType::MEASURES);
    addRow(FeatureInfoItemType::ORIENTED_ARC_START_COORDINATE);
    addRow(FeatureInfoItemType::ORIENTED_ARC_END_COORDINATE);
    if (arc_->hasTransformation())
        addRow(FeatureInfoItemType::TRANSFORMATION_MATRIX);
    // The inner arc gets its node right away. The transformation of the enclosing arc is combined
    // into the child's instance matrix, so the child carries the placement of the arc that
    // contains it.
    internalArc_ = createGeometryPartItem(arc_->getArc(), nullptr, this);
    if (internalArc_) {
        double matrix[16];
        arc_->getTransformation(matrix);
        combineInstanceMatrix(internalArc_, matrix);
    }
    // Called for its side effect: data() tests matrix_ directly and does not create it, so without
    // this call the transformation row would miss its own branch.
    transformationMatrixItem();
    // Taken before addRow, so it is the index of the row about to be added: with 7 rows so far it
    // becomes 7 and the count 8. This must stay the last row, since data() treats every row from
    // here on as the inner arc.
    internalArcRow_ = rowCount();
    addRow(FeatureInfoItemType::ORIENTED_ARC_INTERNAL_ARC);
    measures_.readNames(arc_);
}

QZORFeatureInfoTransformationMatrixItem *QZORFeatureInfoOrientedArcItem::transformationMatrixItem()
{
    if (!matrix_ && arc_)
        matrix_ = transformationMatrixOf(arc_, this);
    return matrix_;
}

QString QZORFeatureInfoOrientedArcItem::pointMeasuresText(FeatureInfoItemType::ItemType kind, bool multiLine) const
{
    return endMeasuresText(measures_, arc_, kind == FeatureInfoItemType::ORIENTED_ARC_END_COORDINATE, multiLine);
}

// Writes z only for a 3D arc, whereas the Qt::UserRole value of the same row carries all three
// numbers. Needs a non-null arc_, which data() checks first.
QString QZORFeatureInfoOrientedArcItem::coordinateText(const double *coordinate,
                                                       FeatureInfoItemType::ItemType kind) const
{
    QString text = doublesToString(coordinate[0], coordinate[1], false);
    if (arc_->is3D())
        text += QStringLiteral(",") + pretty(coordinate[2]);
    return text + pointMeasuresText(kind, false);
}

QZORFeatureInfoAbstractItem *QZORFeatureInfoOrientedArcItem::child(int row)
{
    if (internalArc_ && internalArcRow_ >= 0 && row >= internalArcRow_ && row < rowCount())
        return internalArc_;
    return QZORFeatureInfoCurveItem::child(row);
}

QVariant QZORFeatureInfoOrientedArcItem::data(int row, int column, int role)
{
    // The first test matters: a negative internalArcRow_ would otherwise be below every row
    // number, and all rows would be taken for the inner arc.
    if (internalArcRow_ >= 0 && row >= internalArcRow_)
        return childRowData(internalArc_, row, column, role, QStringLiteral("Internal Arc: "));
    const FeatureInfoItemType::ItemType kind = rowType(row);
    if (kind == FeatureInfoItemType::TRANSFORMATION_MATRIX && matrix_) {
        // The matrix node supplies the display text of its row, but tool tip and raw value only
        // for column 1. Other roles are treated as on an ordinary row.
        if (role == Qt::DisplayRole || (column == 1 && (role == Qt::ToolTipRole || role == Qt::UserRole)))
            return matrix_->data(column, role);
        return QZORFeatureInfoCurveItem::data(row, column, role);
    }
    const bool start = kind == FeatureInfoItemType::ORIENTED_ARC_START_COORDINATE;
    const bool end = kind == FeatureInfoItemType::ORIENTED_ARC_END_COORDINATE;
    if (arc_ && (start || end)) {
        const double *coordinate = start ? start_ : end_;
        if (role == Qt::DisplayRole && column == 0)
            return start ? tr("Start Coordinate:") : tr("End Coordinate:");
        if (role == Qt::DisplayRole && column == 1)
            return coordinateText(coordinate, kind);
        if (role == Qt::UserRole && column == 1)
            return coordinateValue(coordinate[0], coordinate[1], coordinate[2]);
    }
    // Serves every row that has no tip of its own by now, inherited rows included.
    if (column == 1 && role == Qt::ToolTipRole)
        return labelledValue(this, row);
    return QZORFeatureInfoCurveItem::data(row, column, role);
}

QZORFeatureInfoClothoidItem::QZORFeatureInfoClothoidItem(const IZORClothoid *clothoid, bool ownsGeometry,
                                                         QObject *parent)
    : QZORFeatureInfoCurveItem(clothoid, ownsGeometry, parent)
    , clothoid_(clothoid)
{
    for (double &value : start_)
        value = NAN;
    if (!clothoid_)
        return;
    endElevation_ = clothoid_->getEndElevation();
    startDirection_ = clothoid_->getStartDirection();
    startCurvature_ = clothoid_->getStartCurvature();
    endCurvature_ = clothoid_->getEndCurvature();
    length_ = clothoid_->getClothoidLength();
    // start_ feeds the start coordinate row, while startPoint_ is filled below from getStartPoint
    // and feeds the start point row. They come from different engine calls and are kept apart.
    clothoid_->getStartPoint3D(start_[0], start_[1], start_[2]);
    if (IZORGeometryTools *tools = geometryTools()) {
        double x = NAN;
        double y = NAN;
        double z = NAN;
        startPoint_ = tools->createPoint();
        clothoid_->getStartPoint(x, y, z);
        startPoint_->setXYZ(x, y, z);
        endPoint_ = tools->createPoint();
        clothoid_->getEndPoint(x, y, z);
        endPoint_->setXYZ(x, y, z);
    }
    if (clothoid_->hasMeasures())
        addRow(FeatureInfoItemType::MEASURES);
    addRow(FeatureInfoItemType::CLOTHOID_START_POINT);
    addRow(FeatureInfoItemType::CLOTHOID_END_POINT);
    // Start coordinate and end elevation are listed only together with a matrix; an untransformed
    // clothoid shows just its start and end points.
    if (clothoid_->hasTransformation()) {
        addRow(FeatureInfoItemType::TRANSFORMATION_MATRIX);
        addRow(FeatureInfoItemType::CLOTHOID_START_COORD);
        addRow(FeatureInfoItemType::CLOTHOID_END_Z);
    }
    addRow(FeatureInfoItemType::CLOTHOID_START_DIRECTION);
    addRow(FeatureInfoItemType::CLOTHOID_START_CURVATURE);
    addRow(FeatureInfoItemType::CLOTHOID_END_CURVATURE);
    addRow(FeatureInfoItemType::CLOTHOID_LOCAL_LENGTH);
    measures_.readNames(clothoid_);
}

QZORFeatureInfoClothoidItem::~QZORFeatureInfoClothoidItem()
{
    deleteChildNodes();
    destroyPoint(startPoint_);
    destroyPoint(endPoint_);
}

QZORFeatureInfoTransformationMatrixItem *QZORFeatureInfoClothoidItem::transformationMatrixItem()
{
    if (!matrix_ && clothoid_)
        matrix_ = transformationMatrixOf(clothoid_, this);
    return matrix_;
}

// Any kind other than the end point selects the start measure, so this is meant for the two point
// rows only.
QString QZORFeatureInfoClothoidItem::pointMeasuresText(FeatureInfoItemType::ItemType kind, bool multiLine) const
{
    return endMeasuresText(measures_, clothoid_, kind == FeatureInfoItemType::CLOTHOID_END_POINT, multiLine);
}

// Decides whether the start coordinate shows z and whether the end elevation row has content. With
// an identity matrix m[2] and m[6] are 0 and m[10] is 1, so a 3D clothoid gives true and a 2D one
// false. A nonzero m[2] or m[6] gives true even in 2D. Needs a non-null clothoid_.
bool QZORFeatureInfoClothoidItem::showsZ() const
{
    double m[16];
    clothoid_->getTransformation(m);
    return m[2] != 0.0 || m[6] != 0.0 || (clothoid_->is3D() && m[10] != 0.0);
}

QString QZORFeatureInfoClothoidItem::cellText(int row, int column)
{
    const FeatureInfoItemType::ItemType kind = rowType(row);
    // Used for elevations only, so that a NaN z reads as 0 in the text; the stored value is not
    // changed.
    auto orZero = [](double value) { return std::isnan(value) ? 0.0 : value; };
    QString label;
    QString value;
    switch (kind) {
    case FeatureInfoItemType::CLOTHOID_START_POINT:
    case FeatureInfoItemType::CLOTHOID_END_POINT: {
        const bool start = kind == FeatureInfoItemType::CLOTHOID_START_POINT;
        const IZORPoint *point = start ? startPoint_ : endPoint_;
        label = start ? tr("Start Point") : tr("End Point");
        value = point ? pointToString(*point, clothoid_->is3D()) + pointMeasuresText(kind, false) : tr("<unavailable>");
        break;
    }
    case FeatureInfoItemType::CLOTHOID_START_COORD:
        label = tr("Start Coordinate");
        value = pretty(start_[0]) + QStringLiteral(",") + pretty(start_[1]);
        if (showsZ())
            value += QStringLiteral(",") + pretty(orZero(start_[2]));
        break;
    case FeatureInfoItemType::CLOTHOID_END_Z:
        // data() diverts this row to the base class under the same test, so the two conditions
        // have to change together.
        if (!showsZ())
            return QString();
        label = tr("End Elevation");
        value = pretty(orZero(endElevation_));
        break;
    case FeatureInfoItemType::CLOTHOID_START_DIRECTION:
        label = tr("Start Direction (degrees)");
        value = pretty(startDirection_);
        break;
    case FeatureInfoItemType::CLOTHOID_START_CURVATURE:
        label = tr("Start Curvature");
        value = pretty(startCurvature_);
        break;
    case FeatureInfoItemType::CLOTHOID_END_CURVATURE:
        label = tr("End Curvature");
        value = pretty(endCurvature_);
        break;
    case FeatureInfoItemType::CLOTHOID_LOCAL_LENGTH:
        label = tr("Length");
        value = pretty(length_);
        break;
    default:
        break;
    }
    return column == 0 ? label : value;
}

QVariant QZORFeatureInfoClothoidItem::data(int row, int column, int role)
{
    const FeatureInfoItemType::ItemType kind = rowType(row);
    if (!clothoid_)
        return QZORFeatureInfoCurveItem::data(row, column, role);
    // Handled ahead of the general tool tip below, so the row keeps the tip of the matrix node.
    // The getter creates that node if needed, as clothoid_ is known to be non-null here.
    if (kind == FeatureInfoItemType::TRANSFORMATION_MATRIX) {
        if (role == Qt::DisplayRole || (column == 1 && (role == Qt::ToolTipRole || role == Qt::UserRole)))
            return transformationMatrixItem()->data(column, role);
        return QZORFeatureInfoCurveItem::data(row, column, role);
    }
    if (column == 1 && role == Qt::ToolTipRole)
        return labelledValue(this, row);
    // Relies on the order of the enumerators. A clothoid kind declared outside this range would
    // never reach cellText(), and a foreign kind inside it would get an empty label and value.
    const bool own =
        kind >= FeatureInfoItemType::CLOTHOID_START_POINT && kind <= FeatureInfoItemType::CLOTHOID_LOCAL_LENGTH;
    if (!own || (kind == FeatureInfoItemType::CLOTHOID_END_Z && !showsZ()))
        return QZORFeatureInfoCurveItem::data(row, column, role);
    if (role == Qt::DisplayRole && (column == 0 || column == 1))
        return cellText(row, column);
    if (column == 1 && role == Qt::UserRole) {
        // Hands out stored values without display formatting, so a NaN end elevation is returned
        // as NaN although its cell reads 0. The start coordinate is the exception, a string that
        // includes z even where the cell leaves it out.
        switch (kind) {
        case FeatureInfoItemType::CLOTHOID_START_POINT:
        case FeatureInfoItemType::CLOTHOID_END_POINT: {
            const IZORPoint *point = kind == FeatureInfoItemType::CLOTHOID_START_POINT ? startPoint_ : endPoint_;
            if (!point)
                break;
            return coordinateValue(point->getX(), point->getY(), point->getZ());
        }
        case FeatureInfoItemType::CLOTHOID_START_COORD:
            return doublesToString(start_[0], start_[1], start_[2], false);
        case FeatureInfoItemType::CLOTHOID_END_Z:
            return endElevation_;
        case FeatureInfoItemType::CLOTHOID_START_DIRECTION:
            return startDirection_;
        case FeatureInfoItemType::CLOTHOID_START_CURVATURE:
            return startCurvature_;
        case FeatureInfoItemType::CLOTHOID_END_CURVATURE:
            return endCurvature_;
        case FeatureInfoItemType::CLOTHOID_LOCAL_LENGTH:
            return length_;
        default:
            break;
        }
    }
    return QZORFeatureInfoCurveItem::data(row, column, role);
}

QZORFeatureInfoPathItem::QZORFeatureInfoPathItem(const IZORPath *path, bool ownsGeometry, QObject *parent)
    : QZORFeatureInfoCurveItem(path, ownsGeometry, parent)
    , path_(path)
{
    // Has to come before the loop: rowCount() is now the number of inherited rows, and therefore
    // the row of the first segment. With 5 inherited rows and 3 segments, the segments take rows 5
    // to 7.
    setPagingOffset(rowCount());
    const ZOR_UInt32 segments = path_ ? path_->numSegments() : 0;
    for (ZOR_UInt32 i = 0; i < segments; ++i)
        addRow(FeatureInfoItemType::SEGMENT);
}

QZORFeatureInfoAbstractItem *QZORFeatureInfoPathItem::segmentItem(int row)
{
    if (!path_)
        return nullptr;
    // The segment's node is built inside the callback, with this node as its parent, so the
    // constructor adds rows without making any segment nodes. The callback works with the segment
    // index, not the row number.
    return pagedPart(row, [this](int index) {
        return withInstanceMatrix(createGeometryPartItem(path_->getSegmentAt(ZOR_UInt32(index)), nullptr, this));
    });
}

QZORFeatureInfoAbstractItem *QZORFeatureInfoPathItem::child(int row)
{
    if (isPagedPartRow(row))
        return segmentItem(row);
    return QZORFeatureInfoCurveItem::child(row);
}

int QZORFeatureInfoPathItem::indexOfChild(QZORFeatureInfoAbstractItem *node)
{
    // A negative result means the node is not one of the segments, and the base class then looks
    // for it among its own children.
    const int row = pagedPartRow(node);
    return row >= 0 ? row : QZORFeatureInfoCurveItem::indexOfChild(node);
}

QVariant QZORFeatureInfoPathItem::data(int row, int column, int role)
{
    if (!isPagedPartRow(row))
        return QZORFeatureInfoCurveItem::data(row, column, role);
    // Segment numbers count from 0: with a paging offset of 5, row 7 gets the prefix "Segment 2:
    // ".
    return pagedPartData(segmentItem(row), row, column, role, QStringLiteral("Segment %1: ").arg(row - pagingOffset()));
}

QVariant QZORFeatureInfoPathItem::data(int column, int role)
{
    if (column == 0 && role == Qt::DisplayRole) {
        // The count comes from the path itself, so the title needs no segment nodes. One segment
        // gives "(1 Segment)", and an empty or null path gives "(0 Segments)".
        const int count = path_ ? int(path_->numSegments()) : 0;
        return displayName(false)
               + QStringLiteral(" (%1 %2)")
                     .arg(count)
                     .arg(count == 1 ? QStringLiteral("Segment") : QStringLiteral("Segments"));
    }
    return QZORFeatureInfoCurveItem::data(column, role);
}
