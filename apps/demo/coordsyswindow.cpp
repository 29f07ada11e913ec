/*
 * Builds two windows on coordinate systems, a selection gallery and a property dialog, both opened
 * on UTM84-33N. Each builder applies the theme before it creates its widget and returns the widget
 * without a parent. Each is registered for the light and the dark theme.
 */
#include "demowindows.h"

#include "geometry/coordsys/qzorcoordsysgallery.h"
#include "geometry/coordsys/qzorcoordsyspropertydialog.h"

#include <qzorcore/qzorsession.h>
#include <zor/izorsession.h>

namespace {

QWidget *createGallery(bool dark)
{
    applyDemoTheme(dark);
    auto *gallery = new QZORCoordSysGallery(CoordSysSelect);
    gallery->setObjectName(QStringLiteral("coordSysGallery"));
    // The gallery opens with an entry already chosen, the same one the property dialog shows.
    gallery->setCurrentCoordSys(QStringLiteral("UTM84-33N"));
    gallery->resize(980, 480);
    return gallery;
}

QWidget *createProperties(bool dark)
{
    applyDemoTheme(dark);
    // Without a session the dialog is given a null manager, since the session pointer must not be
    // followed then.
    IZORSession *session = QZORGetSession();
    auto *dialog = new QZORCoordSysPropertyDialog(QStringLiteral("UTM84-33N"), QStringLiteral("WGS84"), QString(),
                                                  session ? session->coordSysManager() : nullptr);
    dialog->setObjectName(QStringLiteral("coordSysProperties"));
    dialog->resize(560, 620);
    return dialog;
}

} // namespace

QZOR_DEMO_WINDOW("coordsys-gallery-light", QObject::tr("Coordinate systems: gallery (light)"),
                 [] { return createGallery(false); });
QZOR_DEMO_WINDOW("coordsys-gallery-dark", QObject::tr("Coordinate systems: gallery (dark)"),
                 [] { return createGallery(true); });
QZOR_DEMO_WINDOW("coordsys-properties-light", QObject::tr("Coordinate systems: properties (light)"),
                 [] { return createProperties(false); });
QZOR_DEMO_WINDOW("coordsys-properties-dark", QObject::tr("Coordinate systems: properties (dark)"),
                 [] { return createProperties(true); });
