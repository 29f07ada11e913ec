/*
 * Sets up each stock command in its constructor: the id goes to the base class and the visible
 * parts are set on the action itself. Plain commands pass through describe and the find family
 * through describeFind, while the background color command and the separator set their parts
 * directly. Shortcuts come either from Qt's standard keys, which follow the platform, or from
 * translated text read by nativeKeys. Apart from the stop command's icon, nothing here changes
 * after construction.
 */
#include "widgets/actions/qzorstockactions.h"

#include "core/qzoriconcache.h"

#include <qzorres/qzorresourcemanager.h>

namespace {

// Reads a translated shortcut in the platform's own notation. The callers pass tr() texts, so a
// translation can move a command to another key, and it has to be written in a form Qt can parse.
QKeySequence nativeKeys(const QString &text)
{
    return QKeySequence(text, QKeySequence::NativeText);
}

// The plain stock actions are described in one order: text, shortcut, icon, icon text, then the
// status tip with the tool tip copied from it.
void describe(QAction *action, const QString &text, const QKeySequence &shortcut, const QString &icon,
              const QString &iconText, const QString &tip)
{
    action->setText(text);
    // Filter Features passes an empty sequence and so keeps whatever shortcut the action already
    // had.
    if (!shortcut.isEmpty())
        action->setShortcut(shortcut);
    action->setIcon(QZORThemedIcon(icon));
    // Tool buttons show this text. Without it Qt would derive one from the full text, so Zoom to
    // Full Extent would not get its shorter "Zoom Extents".
    action->setIconText(iconText);
    action->setStatusTip(tip);
    // Set explicitly because an unset tool tip falls back to the action's text: the stop command
    // would show "Stop" instead of "Stop the rendering process".
    action->setToolTip(action->statusTip());
}

// The find family gets its icon and text at construction, then tips, shortcut and context.
void describeFind(QAction *action, const QString &tip, QKeySequence::StandardKey key, Qt::ShortcutContext context)
{
    action->setStatusTip(tip);
    action->setToolTip(tip);
    // The standard key becomes a single sequence, the first one the platform lists for it; further
    // platform bindings are not added.
    action->setShortcut(key);
    action->setShortcutContext(context);
}

} // namespace

QZORBackgroundColorDialogAction::QZORBackgroundColorDialogAction(QObject *parent)
    : QZORAction(QStringLiteral("BackgroundColorDialog"), parent)
{
    setText(tr("&Background Color...", "Action Background Color... - Text"));
    // This icon is looked up through the resource manager by its icon constant, not by a themed
    // path as in describe.
    setIcon(QIcon(QZORResourceManager::getResource(
        QZORResourceManager::getIconPath(QZORResourceManager::ICON_BACKGROUND_COLOR))));
    setIconText(tr("Background"));
    setShortcut(nativeKeys(tr("Ctrl+B")));
    setToolTip(tr("Select a new background color", "Action Background Color... - Tool Tip"));
    // Copied from the tool tip, so that line has to come first; describe copies in the other
    // direction.
    setStatusTip(toolTip());
}

QZORCloseAction::QZORCloseAction(QObject *parent) : QZORAction(QStringLiteral("Close"), parent)
{
    describe(this, tr("&Close"), QKeySequence(QKeySequence::Close), QStringLiteral(":/images/close.png"), tr("Close"),
             tr("Close"));
}

QZORFilterFeaturesAction::QZORFilterFeaturesAction(QObject *parent)
    : QZORAction(QStringLiteral("Filter Features"), parent)
{
    describe(this, tr("&Filter Features..."), QKeySequence(), QStringLiteral(":/images/filter_features.png"),
             tr("&Filter"), tr("Display only the features that satisfy the filter conditions"));
}

QZORFindAction::QZORFindAction(QObject *parent)
    : QZORAction(QZORThemedIcon(QStringLiteral(":/images/find.png")), tr("&Find..."), QStringLiteral("FindText"),
                 parent)
{
    describeFind(this, tr("Find text"), QKeySequence::Find, Qt::WidgetWithChildrenShortcut);
}

QZORFindNextAction::QZORFindNextAction(QObject *parent)
    : QZORAction(QZORThemedIcon(QStringLiteral(":/images/findagain.png")), tr("Find &Next"),
                 QStringLiteral("FindNextText"), parent)
{
    describeFind(this, tr("Find next instance of text"), QKeySequence::FindNext, Qt::WidgetWithChildrenShortcut);
}

QZORFindPreviousAction::QZORFindPreviousAction(QObject *parent)
    : QZORAction(QZORThemedIcon(QStringLiteral(":/images/find.png")), tr("Find &Previous"),
                 QStringLiteral("FindPreviousText"), parent)
{
    describeFind(this, tr("Find previous instance of text"), QKeySequence::FindPrevious,
                 Qt::WidgetWithChildrenShortcut);
}

QZORReplaceAction::QZORReplaceAction(QObject *parent)
    : QZORAction(QZORThemedIcon(QStringLiteral(":/images/replace.png")), tr("&Replace..."),
                 QStringLiteral("ReplaceText"), parent)
{
    describeFind(this, tr("Replace text"), QKeySequence::Replace, Qt::WidgetShortcut);
}

QZORMeasureDistancesAction::QZORMeasureDistancesAction(QObject *parent)
    : QZORAbstractToggledAction(QStringLiteral("MeasureDistances"), parent)
{
    describe(this, tr("&Measure Distances"), nativeKeys(tr("Ctrl+M")), QStringLiteral(":/images/measure_distances.png"),
             tr("Measure"), tr("Measure Distances"));
}

// Toggling has no effect of its own here; the measuring is left to whoever listens to toggled().
void QZORMeasureDistancesAction::onToggled(bool) {}

QZORRefreshAction::QZORRefreshAction(QObject *parent) : QZORAction(QStringLiteral("Refresh"), parent)
{
    const QString text = tr("&Refresh");
    describe(this, text, QKeySequence(QKeySequence::Refresh), QStringLiteral(":/images/reload.png"), text,
             tr("Refresh the Active View (Reload data from the source)"));
    // describe leaves the context at Qt's default, where the key works only in the active window.
    // Here it is widened so that refresh answers in any window of the application.
    setShortcutContext(Qt::ApplicationShortcut);
}

QZORSelectNoGeometryAction::QZORSelectNoGeometryAction(QObject *parent)
    : QZORAction(QStringLiteral("SelectNoGeometry"), parent)
{
    describe(this, tr("Select All Features with &No Geometry"), nativeKeys(tr("Ctrl+G")),
             QStringLiteral(":/images/select_no_geom.png"), tr("Select No Geometry"),
             tr("Select all features with no geometry"));
}

QZORStopAction::QZORStopAction(QObject *parent) : QZORAction(QStringLiteral("Stop"), parent)
{
    describe(this, tr("&Stop"), nativeKeys(tr("Esc")), QStringLiteral(":/images/stop.png"), tr("Stop"),
             tr("Stop the rendering process"));
}

void QZORStopAction::updateState()
{
    // Chooses the icon from the current enabled state alone, so repeated calls give the same
    // result. The constructor sets the normal icon, and a disabled action keeps it until this
    // runs.
    setIcon(
        QZORThemedIcon(isEnabled() ? QStringLiteral(":/images/stop.png") : QStringLiteral(":/images/stop_small.png")));
}

QZORZoomToFullExtentAction::QZORZoomToFullExtentAction(QObject *parent)
    : QZORAction(QStringLiteral("ZoomToFullExtent"), parent)
{
    describe(this, tr("Zoom to Full &Extent"), nativeKeys(tr("Ctrl+E")), QStringLiteral(":/images/zoom_to_extents.png"),
             tr("Zoom Extents"), tr("Zoom to full extent of all visible geometries"));
}

QZORZoomToSelectedFeatureAction::QZORZoomToSelectedFeatureAction(QObject *parent)
    : QZORAction(QStringLiteral("ZoomToSelectedFeature"), parent)
{
    describe(this, tr("Zoom to Selected &Feature"), nativeKeys(tr("Ctrl+J")),
             QStringLiteral(":/images/zoom_to_selected_feature.png"), tr("Zoom Selected"),
             tr("Zoom to selected feature"));
}

QZORSeparatorAction::QZORSeparatorAction(QObject *parent) : QZORAction(QStringLiteral("separator"), parent)
{
    // Makes Qt draw a dividing line; no text, icon or shortcut is needed.
    setSeparator(true);
}
