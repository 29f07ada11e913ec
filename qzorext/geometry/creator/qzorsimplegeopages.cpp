/*
 * Pages for geometries described by a few fields (point, text, box and rectangle face) and one
 * page that takes geometry XML directly. Each field page's constructor adds fields under string
 * keys, and its getXML and setGeometry use the same keys, so a key must match in all three places.
 * getXML builds an engine object from the fields and gives it to the base's toXML, which destroys
 * it; helper objects are destroyed here when the step that needs them fails. The XML page instead
 * keeps the user's own text and uses the engine only to check it.
 */
#include "geometry/creator/qzorsimplegeopages_p.h"

#include "editors/text/qzortextedit.h"
#include "widgets/controls/qzorlineedit.h"

#include <qzorcore/qzorstring.h>
#include <zor/geometry/izorbox.h>
#include <zor/geometry/izorcurve.h>
#include <zor/geometry/izorgeometrytools.h>
#include <zor/geometry/izorline.h>
#include <zor/geometry/izorpoint.h>
#include <zor/geometry/izorpolygon.h>
#include <zor/geometry/izorrectangleface.h>
#include <zor/geometry/izortext.h>

#include <QGridLayout>

namespace {

// A line made for reading, released by the tools when it goes out of scope.
struct LineHolder
{
    IZORGeometryTools *tools;
    IZORLine *line;
    // Runs on every way out of the scope that holds the line, so the early returns there need no
    // destroy call. A copy of the holder would destroy the same line twice.
    ~LineHolder() { tools->destroyGeometry(line); }
};

} // namespace

// An XML comment, so it can follow the geometry's root element without changing what a parser
// reads.
const QString QZORXMLGeoPage::kCustomMarker = QStringLiteral("<!--Custom Geometry-->");

QZORPointGeoPage::QZORPointGeoPage(QWidget *parent) : QZORGeoPage(parent)
{
    addLineEdit(tr("X:"), QStringLiteral("x"), false);
    addLineEdit(tr("Y:"), QStringLiteral("y"), false);
    addLineEdit(tr("Z:"), QStringLiteral("z"), true);
    addStretch();
}

// The point of the x, y (and in 3D z) fields.
static IZORPoint *makePoint(IZORGeometryTools *tools, double x, double y, double z, bool in3d)
{
    // The overload decides the dimension. In 2D the z argument is dropped, so callers may pass the
    // Z field's value in either state.
    return in3d ? tools->createPoint(x, y, z) : tools->createPoint(x, y);
}

QString QZORPointGeoPage::getXML() const
{
    if (!tools())
        return QString();
    const double x = value(QStringLiteral("x"));
    const double y = value(QStringLiteral("y"));
    return toXML(makePoint(tools(), x, y, value(QStringLiteral("z")), is3d()));
}

bool QZORPointGeoPage::setGeometry(const IZORGeometry *geometry)
{
    if (!tools())
        return false;
    if (!geometry || !geometry->isGeometryKind(ZOR_GEOM_POINT))
        return false;
    const auto *point = static_cast<const IZORPoint *>(geometry);
    setValues(QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("z"), point->getX(), point->getY(),
              point->getZ());
    return true;
}

QZORTextGeoPage::QZORTextGeoPage(QWidget *parent) : QZORGeoPage(parent)
{
    addLineEdit(tr("X:"), QStringLiteral("x"), false);
    addLineEdit(tr("Y:"), QStringLiteral("y"), false);
    addLineEdit(tr("Z:"), QStringLiteral("z"), true);
    // The one field here that is not numeric, so it gets no number validator. It starts as a
    // single space, not empty.
    addLineEdit(tr("Text String:"), QStringLiteral("text"), false, false)->setText(QStringLiteral(" "));
    // The hints show what getXML uses for an empty field: a height of 1 and a rotation of 0.
    // Change a hint and its default together.
    addLineEdit(tr("Height:"), QStringLiteral("height"), false, true, tr("1"));
    addLineEdit(tr("Rotation:"), QStringLiteral("rotation"), false, true, tr("No rotation"));
    addStretch();
}

QString QZORTextGeoPage::getXML() const
{
    if (!tools())
        return QString();
    IZORPoint *point =
        makePoint(tools(), value(QStringLiteral("x")), value(QStringLiteral("y")), value(QStringLiteral("z")), is3d());
    const QString text = field(QStringLiteral("text"))->text();
    const QZORString string(text.toUtf8());
    // value() gives 0 for an empty field, so emptiness is asked for separately: an empty height
    // becomes 1.0, while a typed "0" stays 0.
    const double height = isEmpty(QStringLiteral("height")) ? 1.0 : value(QStringLiteral("height"));
    const double rotation = value(QStringLiteral("rotation"));
    if (!point)
        return QString();
    // Tests whether the UTF-8 bytes, read back through QZORString, give the typed text again. If
    // they do, the plain call is enough; if not, the same bytes are passed with their encoding
    // named, so that the engine does not have to assume one.
    IZORText *made = string.toQString() == text
                         ? tools()->createText(point, string.data(), height, rotation)
                         : tools()->createEncodedText(point, string.data(), "utf-8", height, rotation);
    // Without a text the point is still this method's to destroy. With one, only the text goes on
    // to toXML.
    if (!made) {
        tools()->destroyGeometry(point);
        return QString();
    }
    return toXML(made);
}

bool QZORTextGeoPage::setGeometry(const IZORGeometry *geometry)
{
    if (!tools())
        return false;
    if (!geometry || !geometry->isGeometryKind(ZOR_GEOM_TEXT))
        return false;
    const auto *text = static_cast<const IZORText *>(geometry);
    IZORPoint *anchor = text->getLocationAsPoint();
    if (anchor) {
        setValues(QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("z"), anchor->getX(), anchor->getY(),
                  anchor->getZ());
        // getLocationAsPoint makes a new point, unlike the geometry itself, which stays the
        // caller's; it is destroyed once its coordinates are in the fields.
        tools()->destroyGeometry(anchor);
    }
    setValue(QStringLiteral("height"), text->getHeight());
    setValue(QStringLiteral("rotation"), text->getRotation());
    QZORString encoding;
    text->getEncodingName(encoding);
    QString shown;
    // A text with a named encoding is asked for in UTF-8, because its stored bytes may be in
    // another one. Without a name the stored string is read as UTF-8, matching what getXML writes
    // through createText.
    if (encoding.length() > 0) {
        QZORString inUtf8;
        text->getStringInEncoding("utf-8", inUtf8);
        shown = QString::fromUtf8(inUtf8.bytes());
    } else {
        shown = QString::fromUtf8(text->getString());
    }
    field(QStringLiteral("text"))->setText(shown);
    return true;
}

QZORBoxGeoPage::QZORBoxGeoPage(QWidget *parent) : QZORGeoPage(parent)
{
    addLineEdit(tr("Minimum X:"), QStringLiteral("minx"), false);
    addLineEdit(tr("Minimum Y:"), QStringLiteral("miny"), false);
    addLineEdit(tr("Minimum Z:"), QStringLiteral("minz"), true);
    addLineEdit(tr("Maximum X:"), QStringLiteral("maxx"), false);
    addLineEdit(tr("Maximum Y:"), QStringLiteral("maxy"), false);
    addLineEdit(tr("Maximum Z:"), QStringLiteral("maxz"), true);
    addStretch();
}

QString QZORBoxGeoPage::getXML() const
{
    if (!tools())
        return QString();
    double minX = value(QStringLiteral("minx"));
    double minY = value(QStringLiteral("miny"));
    double maxX = value(QStringLiteral("maxx"));
    double maxY = value(QStringLiteral("maxy"));
    // In 3D the corners go to the engine as typed. The ordering and widening below apply only to
    // the 2D polygon.
    if (is3d())
        return toXML(
            tools()->createBox(minX, minY, value(QStringLiteral("minz")), maxX, maxY, value(QStringLiteral("maxz"))));
    // Puts the corners in order, so a minimum of 5 and a maximum of 2 give the range 2 to 5.
    // setGeometry recognizes only outlines that run from the smaller corner.
    if (minX > maxX)
        std::swap(minX, maxX);
    if (minY > maxY)
        std::swap(minY, maxY);
    // Gives a box without extent a size of 1, since its outline would otherwise collapse to a line
    // or a point: a minimum and maximum Y of 3 become 3 and 4. This has to follow the swaps, so
    // that the larger side is the one that grows.
    if (minY == maxY)
        maxY += 1.0;
    if (minX == maxX)
        maxX += 1.0;
    // Starts as a line of one point, with the two doubles serving as arrays of length one, and
    // grows to five. For the corners 0, 0 and 2, 1 the points are (0, 0), (2, 0), (2, 1), (0, 1)
    // and (0, 0): counterclockwise, with the first repeated to close the ring. setGeometry expects
    // this exact sequence.
    IZORLine *line = tools()->createLine(1, &minX, &minY);
    if (!line)
        return QString();
    line->appendPoint(maxX, minY);
    line->appendPoint(maxX, maxY);
    line->appendPoint(minX, maxY);
    line->appendPoint(minX, minY);
    IZORPolygon *polygon = tools()->createPolygonFromCurve(line);
    if (!polygon) {
        tools()->destroyGeometry(line);
        return QString();
    }
    return toXML(polygon);
}

bool QZORBoxGeoPage::setGeometry(const IZORGeometry *geometry)
{
    if (!tools())
        return false;
    if (!geometry)
        return false;
    if (geometry->isGeometryKind(ZOR_GEOM_BOX)) {
        const auto *box = static_cast<const IZORBox *>(geometry);
        double x, y, z;
        box->getMinPoint(x, y, z);
        setValues(QStringLiteral("minx"), QStringLiteral("miny"), QStringLiteral("minz"), x, y, z);
        box->getMaxPoint(x, y, z);
        setValues(QStringLiteral("maxx"), QStringLiteral("maxy"), QStringLiteral("maxz"), x, y, z);
        set3d(1);
        return true;
    }
    // A 2D box is a polygon to the engine, so polygons are accepted too. One with Z is refused,
    // because the outline test below compares only X and Y.
    if (!geometry->isGeometryKind(ZOR_GEOM_POLYGON) || geometry->is3D())
        return false;
    const IZORCurve *outline = static_cast<const IZORPolygon *>(geometry)->getBoundary();
    if (!outline)
        return false;
    const LineHolder holder{tools(), outline->getAsLine()};
    // Four corners and the repeated first point make five; the count also has to be checked before
    // the fixed arrays below are filled.
    if (!holder.line || holder.line->numPoints() != 5)
        return false;
    double x[5], y[5];
    for (ZOR_UInt32 i = 0; i < 5; ++i)
        holder.line->getPointAt(i, x[i], y[i]);
    setValue(QStringLiteral("minx"), x[0]);
    setValue(QStringLiteral("miny"), y[0]);
    // Accepts only the point order getXML writes, comparing exactly and without a tolerance. The
    // same rectangle given clockwise, (0, 0), (0, 1), (2, 1), (2, 0), (0, 0), fails because x[1]
    // is 0 and x[2] is 2. Points 0 and 2 are then the minimum and maximum corners.
    const bool rectangle = x[4] == x[0] && y[4] == y[0] && x[1] == x[2] && y[1] == y[0] && x[2] > x[0] && y[2] > y[0]
                           && x[3] == x[0] && y[3] == y[2];
    if (!rectangle)
        return false;
    setValue(QStringLiteral("maxx"), x[2]);
    setValue(QStringLiteral("maxy"), y[2]);
    set3d(0);
    return true;
}

QZORRectangleFaceGeoPage::QZORRectangleFaceGeoPage(QWidget *parent) : QZORGeoPage(parent)
{
    addLineEdit(tr("First Point X:"), QStringLiteral("minx"), false);
    addLineEdit(tr("First Point Y:"), QStringLiteral("miny"), false);
    // Not marked as a Z field, here and for the second point, so both stay visible on a 2D page: a
    // rectangle face takes three coordinates per corner, and getXML reads them whatever the state.
    addLineEdit(tr("First Point Z:"), QStringLiteral("minz"), false);
    addLineEdit(tr("Second Point X:"), QStringLiteral("maxx"), false);
    addLineEdit(tr("Second Point Y:"), QStringLiteral("maxy"), false);
    addLineEdit(tr("Second Point Z:"), QStringLiteral("maxz"), false);
    addStretch();
}

QString QZORRectangleFaceGeoPage::getXML() const
{
    if (!tools())
        return QString();
    return toXML(tools()->createRectangleFace(value(QStringLiteral("minx")), value(QStringLiteral("miny")),
                                              value(QStringLiteral("minz")), value(QStringLiteral("maxx")),
                                              value(QStringLiteral("maxy")), value(QStringLiteral("maxz"))));
}

bool QZORRectangleFaceGeoPage::setGeometry(const IZORGeometry *geometry)
{
    if (!tools())
        return false;
    if (!geometry || !geometry->isGeometryKind(ZOR_GEOM_RECTANGLE_FACE))
        return false;
    const auto *face = static_cast<const IZORRectangleFace *>(geometry);
    double x, y, z;
    face->getFirstCorner(x, y, z);
    setValues(QStringLiteral("minx"), QStringLiteral("miny"), QStringLiteral("minz"), x, y, z);
    face->getSecondCorner(x, y, z);
    setValues(QStringLiteral("maxx"), QStringLiteral("maxy"), QStringLiteral("maxz"), x, y, z);
    return true;
}

QZORXMLGeoPage::QZORXMLGeoPage(QWidget *parent)
    : QZORGeoPage(parent)
    , edit_(new QZORTextEdit(QStringLiteral("geometryXML"), this))
{
    grid()->addWidget(edit_, 0, 0, 1, 2);
}

QString QZORXMLGeoPage::getXML() const
{
    if (!tools())
        return QString();
    const QString text = edit_->toPlainText();
    // Made only to see whether the engine accepts the text; it is destroyed at once, and a text
    // that gives no geometry returns empty.
    IZORGeometry *geometry = tools()->createGeometryFromXML(QZORString(text));
    if (!geometry)
        return QString();
    tools()->destroyGeometry(geometry);
    // Returns what the user typed, not XML written anew by the engine, so layout and details
    // survive.
    return text + kCustomMarker;
}

bool QZORXMLGeoPage::setGeometry(const IZORGeometry *geometry)
{
    if (!tools())
        return false;
    if (!geometry)
        return false;
    QZORString xml;
    // Any kind is accepted, as XML can describe them all. The null check above must stay, since
    // the geometry is dereferenced here.
    tools()->getXMLFromGeometry(*geometry, xml);
    edit_->setPlainText(xml.toQString());
    return true;
}
