/*
 * Builds a demo window with an accordion on the left and, on the right, a head-up display above a
 * slide-show control, then registers it in a light and a dark variant. createPanelsWindow()
 * applies the theme first and then has the helpers fill the two sides with fixed sample content.
 * The accordion and the display are made with the window as parent, and the layouts only decide
 * how they share the space.
 */
#include "demowindows.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/qzoriconcache.h"
#include "widgets/panels/qzoraccordion.h"
#include "widgets/panels/qzorheadupdisplay.h"
#include "widgets/panels/qzorlistviewaccordionitem.h"
#include "widgets/panels/qzorslideshowwidget.h"

namespace {

QZORAccordion *snippets(QWidget *parent)
{
    auto *accordion = new QZORAccordion(parent);
    accordion->setObjectName(QStringLiteral("snippetAccordion"));
    auto *functions = new QZORListViewAccordionItem(QStringLiteral("Functions"));
    functions->setName(QObject::tr("Functions"));
    functions->addItem(QObject::tr("Attribute value"), QStringLiteral("@Value()"), -1, 0, true);
    functions->addItem(QObject::tr("Feature type"), QStringLiteral("@FeatureType()"), 0, 0, true);
    functions->addItem(QObject::tr("Current date"), QStringLiteral("@DateTimeNow()"), 0, 0, true);
    auto *characters = new QZORListViewAccordionItem(QStringLiteral("Characters"));
    characters->setName(QObject::tr("Special characters"));
    // The second argument is the character itself, a real tab or line feed, while the functions
    // above pass the text of a call.
    characters->addItem(QObject::tr("Tab"), QStringLiteral("\t"), 0, 0, false);
    characters->addItem(QObject::tr("Line feed"), QStringLiteral("\n"), 0, 0, false);
    auto *empty = new QZORListViewAccordionItem(QStringLiteral("Recent"));
    empty->setName(QObject::tr("Recently used"));
    accordion->addItem(functions);
    accordion->addItem(characters);
    accordion->addItem(empty);
    // The search sees only children that exist already, so it has to follow the addItem() calls.
    // The category left out is matched by its translated caption: this literal must stay the same
    // as the one given to characters->setName().
    for (QPushButton *category : accordion->findChildren<QPushButton *>())
        if (category->text() != QObject::tr("Special characters"))
            category->setChecked(true);
    return accordion;
}

// A stand-in view under the display: a framed area with a caption.
QWidget *mapView()
{
    auto *view = new QFrame;
    view->setFrameShape(QFrame::StyledPanel);
    view->setAutoFillBackground(true);
    // The automatic fill paints with this role's colour, so the area follows the theme's palette
    // instead of a fixed colour.
    view->setBackgroundRole(QPalette::Base);
    view->setMinimumSize(420, 300);
    return view;
}

QWidget *headUpDisplay(QWidget *parent)
{
    auto *display = new QZORHeadUpDisplay(mapView(), true, parent);
    display->setObjectName(QStringLiteral("headUpDisplay"));
    display->message()->setText(QObject::tr("Reading features..."));
    auto *lighting = new QLabel(QObject::tr("Light from the north-west"));
    lighting->setWindowTitle(QObject::tr("Lighting"));
    // A plain label paints no background of its own, so without the fill whatever lies under it
    // would show through the text.
    lighting->setAutoFillBackground(true);
    lighting->setMargin(8);
    // The click opens the route a user would take, and only for this control; the camera control
    // below stays in its initial state.
    display->addControlWidget(lighting, QZORThemedIcon(QStringLiteral(":/images/find.png")))->click();
    auto *camera = new QLabel(QObject::tr("Camera"));
    camera->setWindowTitle(QObject::tr("Camera"));
    display->addControlWidget(camera, QZORThemedIcon(QStringLiteral(":/images/zoom_in.png")));
    return display;
}

QWidget *createPanelsWindow(bool dark)
{
    applyDemoTheme(dark);
    auto *window = new QWidget;
    window->setObjectName(QStringLiteral("panelsWindow"));
    window->setWindowTitle(QObject::tr("Panels"));
    auto *layout = new QHBoxLayout(window);
    // Stretch 1 here against 2 for the right side: of the 900 pixels set below, about 300 go to
    // the accordion and 600 to the display, less margins and spacing.
    layout->addWidget(snippets(window), 1);
    auto *right = new QVBoxLayout;
    right->addWidget(headUpDisplay(window), 1);
    auto *show = new QZORSlideShowWidget(window);
    // The count goes in before the position, so that frame 7 is set when the 24 frames are already
    // known.
    show->setNumFrames(24);
    show->setFrame(7);
    right->addWidget(show);
    layout->addLayout(right, 2);
    window->resize(900, 480);
    return window;
}

} // namespace

QZOR_DEMO_WINDOW("panels-light", QObject::tr("Panels (light)"), [] { return createPanelsWindow(false); });
QZOR_DEMO_WINDOW("panels-dark", QObject::tr("Panels (dark)"), [] { return createPanelsWindow(true); });
