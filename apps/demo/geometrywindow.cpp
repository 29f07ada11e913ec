// The geometry creator, preloaded with a polygon with a hole: no parameter page takes such an
// area, so the creator opens on its raw XML.
#include "demowindows.h"

#include "geometry/creator/qzorgeometrydialog.h"

#include <qzorcore/qzorsession.h>
#include <qzorcore/qzorstring.h>
#include <zor/geometry/izordonut.h>
#include <zor/geometry/izorgeometrytools.h>
#include <zor/geometry/izorline.h>
#include <zor/geometry/izorpolygon.h>
#include <zor/izorsession.h>

namespace {

IZORPolygon *square(IZORGeometryTools *tools, double from, double to)
{
    const double x[] = {from, to, to, from, from};
    const double y[] = {from, from, to, to, from};
    IZORLine *line = tools->createLine(5, x, y);
    IZORPolygon *polygon = line ? tools->createPolygonFromCurve(line) : nullptr;
    if (line && !polygon)
        tools->destroyGeometry(line);
    return polygon;
}

QString polygonWithHole()
{
    IZORSession *session = QZORGetSession();
    IZORGeometryTools *tools = session ? session->getGeometryTools() : nullptr;
    if (!tools)
        return QString();
    IZORPolygon *outer = square(tools, 0, 100);
    IZORDonut *donut = outer ? tools->createDonut(outer) : nullptr;
    if (!donut) {
        tools->destroyGeometry(outer);
        return QString();
    }
    if (IZORPolygon *hole = square(tools, 25, 75)) {
        if (donut->addInnerBoundary(hole) != ZOR_SUCCESS)
            tools->destroyGeometry(hole);
    }
    QZORString xml;
    tools->getXMLFromGeometry(*donut, xml);
    tools->destroyGeometry(donut);
    return xml.toQString();
}

QWidget *createGeometryWindow(bool dark)
{
    applyDemoTheme(dark);
    auto *dialog = new QZORGeometryDialog;
    dialog->setXML(polygonWithHole());
    dialog->resize(720, 520);
    return dialog;
}

} // namespace

QZOR_DEMO_WINDOW("geometry-light", QObject::tr("Geometry creator (light)"), [] { return createGeometryWindow(false); });
QZOR_DEMO_WINDOW("geometry-dark", QObject::tr("Geometry creator (dark)"), [] { return createGeometryWindow(true); });
