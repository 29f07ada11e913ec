// The geometry creator, preloaded with a polygon with a hole: no parameter page takes such an
// area, so the creator opens on its raw XML.
#include "demowindows.h"

#include "featureinfo/qzorfeatureinfowidget.h"
#include "geometry/creator/qzorgeometrydialog.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QVBoxLayout>

#include <qzorcore/qzorsession.h>
#include <qzorcore/qzorstring.h>
#include <zor/features/izorfeature.h>
#include <zor/geometry/izordonut.h>
#include <zor/geometry/izorgeometrytools.h>
#include <zor/geometry/izorline.h>
#include <zor/geometry/izorpolygon.h>
#include <zor/izorsession.h>

namespace {

// Builds an axis-parallel square and returns it to the caller, who has to destroy it or hand it
// on; null means a step failed. For from 25 and to 75 the points are (25,25), (75,25), (75,75),
// (25,75) and again (25,25): the fifth closes the ring.
IZORPolygon *square(IZORGeometryTools *tools, double from, double to)
{
    const double x[] = {from, to, to, from, from};
    const double y[] = {from, from, to, to, from};
    IZORLine *line = tools->createLine(5, x, y);
    IZORPolygon *polygon = line ? tools->createPolygonFromCurve(line) : nullptr;
    // A polygon that was made has taken the line over. Without one the line still belongs to this
    // function and would leak.
    if (line && !polygon)
        tools->destroyGeometry(line);
    return polygon;
}

// Gives the XML of a 100 by 100 square with a 50 by 50 hole in its middle, an area of 10000 - 2500
// = 7500. The result is an empty string when there is no session, no geometry tools or no donut.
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
        // The donut owns the hole only after a successful call; a refused hole is destroyed here,
        // and the XML then describes the square without it.
        if (donut->addInnerBoundary(hole) != ZOR_SUCCESS)
            tools->destroyGeometry(hole);
    }
    QZORString xml;
    // The XML is written into a string of its own before the donut is destroyed. The donut took
    // over its boundaries, so they are not destroyed separately.
    tools->getXMLFromGeometry(*donut, xml);
    tools->destroyGeometry(donut);
    return xml.toQString();
}

// What OK gives a host: the geometry's XML, and the geometry itself in the feature view.
QWidget *createResultWindow(const QString &xml)
{
    auto *window = new QWidget;
    window->setObjectName(QStringLiteral("createdGeometry"));
    window->setWindowTitle(QObject::tr("Created Geometry"));
    auto *splitter = new QSplitter(window);
    auto *text = new QPlainTextEdit(xml, splitter);
    text->setReadOnly(true);
    IZORSession *session = QZORGetSession();
    auto *view = new QZORFeatureInfoWidget(splitter, session);
    IZORGeometryTools *tools = session->getGeometryTools();
    const QZORString source(xml);
    // XML that yields no geometry leaves the feature view empty, while the text beside it is still
    // shown.
    if (IZORGeometry *geometry = tools->createGeometryFromXML(source)) {
        // The view copies the feature it shows.
        IZORFeature *feature = session->createFeature();
        feature->setFeatureType("created_geometry");
        // The geometry passes to the feature, which is why only the feature is destroyed below.
        feature->setGeometry(geometry);
        view->display(feature);
        session->destroyFeature(feature);
    }
    // Both widgets already have the splitter as parent; adding them in this order puts the text on
    // the left and the view on the right.
    splitter->addWidget(text);
    splitter->addWidget(view);
    auto *layout = new QVBoxLayout(window);
    layout->addWidget(new QLabel(QObject::tr("The geometry the creator gave back:"), window));
    layout->addWidget(splitter, 1);
    window->resize(900, 520);
    return window;
}

QWidget *createGeometryWindow(bool dark)
{
    applyDemoTheme(dark);
    auto *dialog = new QZORGeometryDialog;
    dialog->setXML(polygonWithHole());
    dialog->resize(720, 520);
    // The XML is read at the moment of acceptance, while the dialog still exists. The result
    // window has no parent, so it can outlast the dialog and has to delete itself when closed.
    QObject::connect(dialog, &QDialog::accepted, dialog, [dialog] {
        QWidget *result = createResultWindow(dialog->getXML());
        result->setAttribute(Qt::WA_DeleteOnClose);
        result->show();
    });
    return dialog;
}

} // namespace

QZOR_DEMO_WINDOW("geometry-light", QObject::tr("Geometry creator (light)"), [] { return createGeometryWindow(false); });
QZOR_DEMO_WINDOW("geometry-dark", QObject::tr("Geometry creator (dark)"), [] { return createGeometryWindow(true); });
