/*
 * Lets a user enter an arc or an ellipse as numbers, turns the entry into XML, and fills the same
 * fields from an existing geometry. The arc pages share a base class: it checks the tools, lets
 * the page create or show its own form of arc, and handles the transformation matrix around that.
 * Points made for an arc change owner when the arc is created, so a small guard class destroys
 * whatever is left over. The ellipse page stands apart, has no matrix and does these steps itself.
 */
#include "geometry/creator/qzorarcgeopages_p.h"

#include "widgets/controls/qzorcombobox.h"

#include <zor/geometry/izorarc.h>
#include <zor/geometry/izorellipse.h>
#include <zor/geometry/izorgeometrytools.h>
#include <zor/geometry/izororientedarc.h>
#include <zor/geometry/izorpoint.h>

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>

namespace {

// Field keys: the name under which a constructor adds a field is the one that value(), setValue()
// and setValues() must use for it. Several pages may share a key, but within one page each field
// has its own, which is why the start angle and the start point coordinates have separate keys.
const QString kX = QStringLiteral("x");
const QString kY = QStringLiteral("y");
const QString kZ = QStringLiteral("z");
const QString kPrimary = QStringLiteral("primary");
const QString kSecondary = QStringLiteral("secondary");
const QString kRotation = QStringLiteral("rotation");
const QString kStart = QStringLiteral("start");
const QString kSweep = QStringLiteral("sweep");
const QString kStartX = QStringLiteral("startX");
const QString kStartY = QStringLiteral("startY");
const QString kStartZ = QStringLiteral("startZ");
const QString kMidX = QStringLiteral("midX");
const QString kMidY = QStringLiteral("midY");
const QString kMidZ = QStringLiteral("midZ");
const QString kEndX = QStringLiteral("endX");
const QString kEndY = QStringLiteral("endY");
const QString kEndZ = QStringLiteral("endZ");
const QString kBulge = QStringLiteral("bulge");

// Points the page made for one creation call: destroyed unless the call took them over.
class PointSet
{
public:
    explicit PointSet(IZORGeometryTools *tools) : tools_(tools) {}
    // Runs on every way out of createArc. After a successful adopt() the list is empty and nothing
    // is destroyed; after a failed point or a refused arc, the points still listed are destroyed.
    ~PointSet()
    {
        for (IZORPoint *point : points_)
            tools_->destroyGeometry(point);
    }
    IZORPoint *add(IZORPoint *point)
    {
        // A null point is not listed but sets the flag, so a caller can create all its points and
        // test once: if the second of three fails, the first and third are listed and get
        // destroyed.
        if (point)
            points_ << point;
        else
            failed_ = true;
        return point;
    }
    bool failed() const { return failed_; }
    // The arc owns the points when it was made.
    IZORArc *adopt(IZORArc *arc)
    {
        if (arc)
            points_.clear();
        return arc;
    }

private:
    IZORGeometryTools *tools_;
    QList<IZORPoint *> points_;
    bool failed_ = false;
};

// An empty point for a query to fill, destroyed after use.
class QueryPoint
{
public:
    explicit QueryPoint(IZORGeometryTools *tools) : tools_(tools), point_(tools->createPoint()) {}
    ~QueryPoint() { tools_->destroyGeometry(point_); }
    IZORPoint &operator*() const { return *point_; }
    bool isValid() const { return point_; }

private:
    IZORGeometryTools *tools_;
    IZORPoint *point_;
};

} // namespace

QZORArcGeoPageBase::QZORArcGeoPageBase(const QString &boxTitle, int definitionKind, QWidget *parent)
    : QZORGeoPage(parent)
    , box_(nullptr)
    , definitionKind_(definitionKind)
{
    auto *group = new QGroupBox(boxTitle, this);
    // This layout is kept so that the subclasses can put their number fields inside the titled
    // box, while the box itself spans two columns of the page grid.
    box_ = new QGridLayout(group);
    grid()->addWidget(group, 0, 0, 1, 2);
}

// Each arc page calls this at the end of its constructor, after the number fields, so that the
// matrix and the stretch follow them.
void QZORArcGeoPageBase::finishLayout()
{
    addTransformationMatrix();
    addStretch();
}

IZORPoint *QZORArcGeoPageBase::makePoint(const QString &x, const QString &y, const QString &z) const
{
    // The choice between two and three coordinates is made at each call; when is3d() is false the
    // Z field is not read at all.
    return is3d() ? tools()->createPoint(value(x), value(y), value(z)) : tools()->createPoint(value(x), value(y));
}

// An empty string stands for failure: no tools, or a createArc that could not make its points or
// its arc. The matrix is applied only when the transformation is checked; otherwise the bare arc
// is written.
QString QZORArcGeoPageBase::getXML() const
{
    if (!tools())
        return QString();
    IZORArc *arc = createArc();
    if (!arc)
        return QString();
    if (!isTransformationChecked())
        return toXML(arc);
    return toXML(applyTransformation(arc));
}

bool QZORArcGeoPageBase::setGeometry(const IZORGeometry *geometry)
{
    if (!tools())
        return false;
    if (!geometry)
        return false;
    const IZOROrientedArc *oriented = nullptr;
    const IZORArc *arc = nullptr;
    // An oriented arc holds an arc together with a matrix, so the inner arc is taken out and both
    // kinds go on alike. The kind is tested before each static_cast, which itself checks nothing.
    if (geometry->isGeometryKind(ZOR_GEOM_ORIENTED_ARC)) {
        oriented = static_cast<const IZOROrientedArc *>(geometry);
        arc = oriented->getArc();
    } else if (geometry->isGeometryKind(ZOR_GEOM_ARC)) {
        arc = static_cast<const IZORArc *>(geometry);
    }
    // A page takes only arcs defined in its own way: the bulge page, for example, refuses one
    // defined by three points. The test comes before any field is touched, so a refusal leaves the
    // page as it was.
    if (!arc || arc->getDefinitionKind() != definitionKind_)
        return false;
    showArc(*arc);
    if (oriented) {
        // Zeros with a one in the last element give every element a defined value before the query
        // fills the matrix.
        double matrix[16] = {};
        matrix[15] = 1;
        oriented->getTransformation(matrix);
        loadTransformation(matrix);
    } else {
        loadTransformation(nullptr);
    }
    return true;
}

QZORArcByCenterGeoPage::QZORArcByCenterGeoPage(QWidget *parent)
    : QZORArcGeoPageBase(tr("Arc By Center Point Parameters"), IZORArc::ByCenterPoint, parent)
{
    // QT_TR_NOOP marks a text for translation and yields it unchanged, so the table holds the
    // source texts. The third entry of the secondary radius is words, not a number, which is why
    // createArc asks radii() for both radii and does not read that field with value().
    addNumberFields(
        {
            {QT_TR_NOOP("Center Point X:"), kX, QT_TR_NOOP("0"), false, true},
            {QT_TR_NOOP("Center Point Y:"), kY, QT_TR_NOOP("0"), false, true},
            {QT_TR_NOOP("Center Point Z:"), kZ, QT_TR_NOOP("0"), true, false},
            {QT_TR_NOOP("Primary Radius:"), kPrimary, QT_TR_NOOP("1"), false, false},
            {QT_TR_NOOP("Secondary Radius:"), kSecondary, QT_TR_NOOP("Same as primary"), false, false},
            {QT_TR_NOOP("Rotation:"), kRotation, QT_TR_NOOP("0"), false, true},
            {QT_TR_NOOP("Start Angle:"), kStart, QT_TR_NOOP("0"), false, true},
            {QT_TR_NOOP("Sweep Angle:"), kSweep, QT_TR_NOOP("0"), false, true},
        },
        box());
    finishLayout();
}

IZORArc *QZORArcByCenterGeoPage::createArc() const
{
    PointSet points(tools());
    IZORPoint *center = points.add(makePoint(kX, kY, kZ));
    if (points.failed())
        return nullptr;
    double primary = 0, secondary = 0;
    radii(&primary, &secondary);
    return points.adopt(
        tools()->createArcByCenterPoint(center, value(kRotation), primary, secondary, value(kStart), value(kSweep)));
}

void QZORArcByCenterGeoPage::showArc(const IZORArc &arc)
{
    QueryPoint center(tools());
    double rotation = 0, primary = 0, secondary = 0, start = 0, sweep = 0;
    // The fields are written only after the query has succeeded, so the zeros set above do not
    // reach the page in place of real values.
    if (!center.isValid() || !arc.getByCenterPoint(*center, rotation, primary, secondary, start, sweep))
        return;
    setValues(kX, kY, kZ, (*center).getX(), (*center).getY(), (*center).getZ());
    setValue(kRotation, rotation);
    setValue(kPrimary, primary);
    setValue(kSecondary, secondary);
    setValue(kStart, start);
    setValue(kSweep, sweep);
}

QZORArcByCenterSEGeoPage::QZORArcByCenterSEGeoPage(QWidget *parent)
    : QZORArcGeoPageBase(tr("Arc By Center Point With Ends Parameters"), IZORArc::ByCenterPointWithEnds, parent)
{
    addNumberFields(
        {
            {QT_TR_NOOP("Center Point X:"), kX, QT_TR_NOOP("0"), false, true},
            {QT_TR_NOOP("Center Point Y:"), kY, QT_TR_NOOP("0"), false, true},
            {QT_TR_NOOP("Primary Radius:"), kPrimary, QT_TR_NOOP("1"), false, false},
            {QT_TR_NOOP("Secondary Radius:"), kSecondary, QT_TR_NOOP("Same as primary"), false, false},
            {QT_TR_NOOP("Rotation:"), kRotation, QT_TR_NOOP("0"), false, true},
            {QT_TR_NOOP("Start Angle:"), kStart, QT_TR_NOOP("0"), false, true},
            {QT_TR_NOOP("Sweep Angle:"), kSweep, QT_TR_NOOP("0"), false, true},
            {QT_TR_NOOP("Start Point X:"), kStartX, QT_TR_NOOP("0"), false, true},
            {QT_TR_NOOP("Start Point Y:"), kStartY, QT_TR_NOOP("0"), false, true},
            {QT_TR_NOOP("Start Point Z:"), kStartZ, QT_TR_NOOP("0"), true, true},
            {QT_TR_NOOP("End Point X:"), kEndX, QT_TR_NOOP("0"), false, true},
            {QT_TR_NOOP("End Point Y:"), kEndY, QT_TR_NOOP("0"), false, true},
            {QT_TR_NOOP("End Point Z:"), kEndZ, QT_TR_NOOP("0"), true, true},
        },
        box());
    finishLayout();
}

IZORArc *QZORArcByCenterSEGeoPage::createArc() const
{
    PointSet points(tools());
    // The centre is always planar on this page.
    IZORPoint *center = points.add(tools()->createPoint(value(kX), value(kY)));
    // Unlike the centre, the end points follow the page's dimension, through makePoint.
    IZORPoint *start = points.add(makePoint(kStartX, kStartY, kStartZ));
    IZORPoint *end = points.add(makePoint(kEndX, kEndY, kEndZ));
    if (points.failed())
        return nullptr;
    double primary = 0, secondary = 0;
    radii(&primary, &secondary);
    return points.adopt(tools()->createArcByCenterPointWithEnds(center, value(kRotation), primary, secondary,
                                                                value(kStart), value(kSweep), start, end));
}

void QZORArcByCenterSEGeoPage::showArc(const IZORArc &arc)
{
    QueryPoint center(tools());
    QueryPoint start(tools());
    QueryPoint end(tools());
    double rotation = 0, primary = 0, secondary = 0, startAngle = 0, sweep = 0;
    // All three query points are needed at once, because a single call fills the centre, both ends
    // and the numbers.
    if (!center.isValid() || !start.isValid() || !end.isValid()
        || !arc.getByCenterPointWithEnds(*center, rotation, primary, secondary, startAngle, sweep, *start, *end))
        return;
    // The page has no field for a centre Z, so an empty key and a plain 0 go in its place.
    setValues(kX, kY, QString(), (*center).getX(), (*center).getY(), 0);
    setValue(kRotation, rotation);
    setValue(kPrimary, primary);
    setValue(kSecondary, secondary);
    setValue(kStart, startAngle);
    setValue(kSweep, sweep);
    setValues(kStartX, kStartY, kStartZ, (*start).getX(), (*start).getY(), (*start).getZ());
    setValues(kEndX, kEndY, kEndZ, (*end).getX(), (*end).getY(), (*end).getZ());
}

QZORArcBy3GeoPage::QZORArcBy3GeoPage(QWidget *parent)
    : QZORArcGeoPageBase(tr("Arc By 3 Points Parameters"), IZORArc::ByThreePoints, parent)
{
    addNumberFields(
        {
            {QT_TR_NOOP("Start Point X:"), kStartX, QT_TR_NOOP("0"), false, true},
            {QT_TR_NOOP("Start Point Y:"), kStartY, QT_TR_NOOP("0"), false, true},
            {QT_TR_NOOP("Start Point Z:"), kStartZ, QT_TR_NOOP("0"), true, true},
            {QT_TR_NOOP("Mid Point X:"), kMidX, QT_TR_NOOP("0"), false, true},
            {QT_TR_NOOP("Mid Point Y:"), kMidY, QT_TR_NOOP("0"), false, true},
            {QT_TR_NOOP("Mid Point Z:"), kMidZ, QT_TR_NOOP("0"), true, true},
            {QT_TR_NOOP("End Point X:"), kEndX, QT_TR_NOOP("0"), false, true},
            {QT_TR_NOOP("End Point Y:"), kEndY, QT_TR_NOOP("0"), false, true},
            {QT_TR_NOOP("End Point Z:"), kEndZ, QT_TR_NOOP("0"), true, true},
        },
        box());
    finishLayout();
}

IZORArc *QZORArcBy3GeoPage::createArc() const
{
    // The points alone define this arc: no radii, rotation or angles are read. showArc queries
    // them in the same order, start, mid and end, and the two orders must stay in step or the
    // points would swap roles.
    PointSet points(tools());
    IZORPoint *start = points.add(makePoint(kStartX, kStartY, kStartZ));
    IZORPoint *mid = points.add(makePoint(kMidX, kMidY, kMidZ));
    IZORPoint *end = points.add(makePoint(kEndX, kEndY, kEndZ));
    if (points.failed())
        return nullptr;
    return points.adopt(tools()->createArcByThreePoints(start, mid, end));
}

void QZORArcBy3GeoPage::showArc(const IZORArc &arc)
{
    QueryPoint start(tools());
    QueryPoint mid(tools());
    QueryPoint end(tools());
    if (!start.isValid() || !mid.isValid() || !end.isValid() || !arc.getByThreePoints(*start, *mid, *end))
        return;
    setValues(kStartX, kStartY, kStartZ, (*start).getX(), (*start).getY(), (*start).getZ());
    setValues(kMidX, kMidY, kMidZ, (*mid).getX(), (*mid).getY(), (*mid).getZ());
    setValues(kEndX, kEndY, kEndZ, (*end).getX(), (*end).getY(), (*end).getZ());
}

QZORArcByBulgeGeoPage::QZORArcByBulgeGeoPage(QWidget *parent)
    : QZORArcGeoPageBase(tr("Arc By Bulge Parameters"), IZORArc::ByBulge, parent)
{
    addNumberFields(
        {
            {QT_TR_NOOP("Start Point X:"), kStartX, QT_TR_NOOP("0"), false, true},
            {QT_TR_NOOP("Start Point Y:"), kStartY, QT_TR_NOOP("0"), false, true},
            {QT_TR_NOOP("Start Point Z:"), kStartZ, QT_TR_NOOP("0"), true, true},
            {QT_TR_NOOP("End Point X:"), kEndX, QT_TR_NOOP("0"), false, true},
            {QT_TR_NOOP("End Point Y:"), kEndY, QT_TR_NOOP("0"), false, true},
            {QT_TR_NOOP("End Point Z:"), kEndZ, QT_TR_NOOP("0"), true, true},
            {QT_TR_NOOP("Bulge:"), kBulge, QT_TR_NOOP("0"), false, true},
        },
        box());
    finishLayout();
}

IZORArc *QZORArcByBulgeGeoPage::createArc() const
{
    PointSet points(tools());
    IZORPoint *start = points.add(makePoint(kStartX, kStartY, kStartZ));
    IZORPoint *end = points.add(makePoint(kEndX, kEndY, kEndZ));
    if (points.failed())
        return nullptr;
    // Whether the two points and the bulge make an arc is left to createArcByBulge; on a null
    // answer the guard keeps the points and destroys them.
    return points.adopt(tools()->createArcByBulge(start, end, value(kBulge)));
}

void QZORArcByBulgeGeoPage::showArc(const IZORArc &arc)
{
    QueryPoint start(tools());
    QueryPoint end(tools());
    double bulge = 0;
    if (!start.isValid() || !end.isValid() || !arc.getByBulge(*start, *end, bulge))
        return;
    setValues(kStartX, kStartY, kStartZ, (*start).getX(), (*start).getY(), (*start).getZ());
    setValues(kEndX, kEndY, kEndZ, (*end).getX(), (*end).getY(), (*end).getZ());
    setValue(kBulge, bulge);
}

QZOREllipseGeoPage::QZOREllipseGeoPage(QWidget *parent) : QZORGeoPage(parent)
{
    addNumberFields({
        {QT_TR_NOOP("Center Point X:"), kX, QT_TR_NOOP("0"), false, true},
        {QT_TR_NOOP("Center Point Y:"), kY, QT_TR_NOOP("0"), false, true},
        {QT_TR_NOOP("Center Point Z:"), kZ, QT_TR_NOOP("0"), true, true},
        {QT_TR_NOOP("Primary Radius:"), kPrimary, QT_TR_NOOP("1"), false, false},
        {QT_TR_NOOP("Secondary Radius:"), kSecondary, QT_TR_NOOP("Same as primary"), false, false},
        {QT_TR_NOOP("Rotation:"), kRotation, QT_TR_NOOP("0"), false, true},
    });
    QGridLayout *layout = grid();
    // Read after the number fields are added, so that the orientation row comes below them.
    const int row = layout->rowCount();
    layout->addWidget(new QLabel(tr("Orientation:"), this), row, 0, Qt::AlignRight);
    orientation_ = new QZORComboBox(QStringLiteral("orientation"), this);
    orientation_->addItem(tr("Right hand rule"));
    orientation_->addItem(tr("Left hand rule"));
    // The position in the list matters: index 0 is the right hand rule and index 1 the left, and
    // both getXML and setGeometry work with these numbers. The page starts on the left hand rule.
    orientation_->setCurrentIndex(1);
    layout->addWidget(orientation_, row, 1);
    addStretch();
}

QString QZOREllipseGeoPage::getXML() const
{
    if (!tools())
        return QString();
    IZORPoint *center =
        is3d() ? tools()->createPoint(value(kX), value(kY), value(kZ)) : tools()->createPoint(value(kX), value(kY));
    if (!center)
        return QString();
    double primary = 0, secondary = 0;
    radii(&primary, &secondary);
    IZOREllipse *ellipse =
        tools()->createEllipse(center, primary, secondary, value(kRotation), orientation_->currentIndex() != 0);
    // There is no guard here, so a centre that no ellipse took over is destroyed by hand. Once the
    // ellipse exists the centre goes with it and must not be destroyed separately.
    if (!ellipse) {
        tools()->destroyGeometry(center);
        return QString();
    }
    return toXML(ellipse);
}

bool QZOREllipseGeoPage::setGeometry(const IZORGeometry *geometry)
{
    if (!tools())
        return false;
    if (!geometry || !geometry->isGeometryKind(ZOR_GEOM_ELLIPSE))
        return false;
    const auto *ellipse = static_cast<const IZOREllipse *>(geometry);
    QueryPoint center(tools());
    if (center.isValid()) {
        ellipse->getCenter(*center);
        setValues(kX, kY, kZ, (*center).getX(), (*center).getY(), (*center).getZ());
    }
    setValue(kPrimary, ellipse->getPrimaryRadius());
    setValue(kSecondary, ellipse->getSecondaryRadius());
    setValue(kRotation, ellipse->getRotation());
    // An orientation of 1 selects the right hand rule, and every other answer the left.
    orientation_->setCurrentIndex(ellipse->getOrientation(0) == 1 ? 0 : 1);
    return true;
}
