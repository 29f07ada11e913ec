/*
 * Fills in the checkable view mode actions. Each constructor passes a fixed id to the toggled base
 * class and hands the translated texts, the icon path and the shortcut to describeMode, which
 * applies them to the action. Switching a mode does nothing in here, as every onToggled is empty.
 * Nor does checking one action uncheck another in this code; an exclusive choice has to be
 * arranged by whoever uses them.
 */
#include "widgets/actions/qzorviewmodeactions.h"

#include "core/qzoriconcache.h"

namespace {

void describeMode(QAction *action, const QString &text, const QString &icon, const QString &iconText,
                  const QString &shortcut, const QString &tip)
{
    action->setText(text);
    action->setIcon(QZORThemedIcon(icon));
    action->setIconText(iconText);
    // The shortcut arrives as translated text and is parsed in the platform's notation, so a
    // translation may choose another key.
    action->setShortcut(QKeySequence(shortcut, QKeySequence::NativeText));
    // One text serves both tips; an unset tool tip would fall back to the action's text.
    action->setStatusTip(tip);
    action->setToolTip(tip);
}

} // namespace

QZORUse2DModeAction::QZORUse2DModeAction(QObject *parent)
    : QZORAbstractToggledAction(QStringLiteral("Use2DMode"), parent)
{
    // The second argument of tr tells this text apart for translators; it is not shown to the
    // user.
    describeMode(this, tr("&2D", "Action 2D - Text"), QStringLiteral(":/images/2D.png"), tr("2D"), tr("Ctrl+2"),
                 tr("Lock the current view in 2D"));
}

void QZORUse2DModeAction::onToggled(bool) {}

QZORUse3DModeAction::QZORUse3DModeAction(QObject *parent)
    : QZORAbstractToggledAction(QStringLiteral("Use3DMode"), parent)
{
    describeMode(this, tr("&3D", "Action 3D - Text"), QStringLiteral(":/images/3D.png"), tr("3D"), tr("Ctrl+3"),
                 tr("Lock the current view in 3D"));
}

void QZORUse3DModeAction::onToggled(bool) {}

QZORUseOrbitModeAction::QZORUseOrbitModeAction(QObject *parent)
    : QZORAbstractToggledAction(QStringLiteral("UseOrbitMode"), parent)
{
    // The ampersand marks R as the menu mnemonic, the same letter as in the shortcut Ctrl+R.
    describeMode(this, tr("O&rbit Mode"), QStringLiteral(":/images/orbit_mode.png"), tr("Orbit"), tr("Ctrl+R"),
                 tr("Use the orbit mode to control the camera"));
}

void QZORUseOrbitModeAction::onToggled(bool) {}

QZORUsePanModeAction::QZORUsePanModeAction(QObject *parent)
    : QZORAbstractToggledAction(QStringLiteral("UsePanMode"), parent)
{
    describeMode(this, tr("&Pan Mode"), QStringLiteral(":/images/pan_mode.png"), tr("Pan"), tr("Ctrl+N"),
                 tr("Use the pan mode to control the camera"));
}

void QZORUsePanModeAction::onToggled(bool) {}

QZORUseSelectionModeAction::QZORUseSelectionModeAction(QObject *parent)
    : QZORAbstractToggledAction(QStringLiteral("UseSelectionMode"), parent)
{
    describeMode(this, tr("&Select"), QStringLiteral(":/images/select_mode.png"), tr("Select"), tr("Ctrl+K"),
                 tr("Select features and display information"));
}

void QZORUseSelectionModeAction::onToggled(bool) {}

QZORUseTableViewModeAction::QZORUseTableViewModeAction(QObject *parent)
    : QZORAbstractToggledAction(QStringLiteral("UseTableViewMode"), parent)
{
    describeMode(this, tr("&Table View", "Action Use Table View Mode - Text"),
                 QStringLiteral(":/images/table_view.png"), tr("Table"), tr("Ctrl+1"),
                 tr("Show the table of the current view in the central area"));
}

void QZORUseTableViewModeAction::onToggled(bool) {}

QZORUseZoomInModeAction::QZORUseZoomInModeAction(QObject *parent)
    : QZORAbstractToggledAction(QStringLiteral("UseZoomInMode"), parent)
{
    // In "Ctrl++" the first plus joins the modifier and the second is the key itself.
    describeMode(this, tr("Zoom &In Mode"), QStringLiteral(":/images/zoom_in_mode.png"), tr("Zoom In"), tr("Ctrl++"),
                 tr("Use the zoom in mode to control the camera"));
}

void QZORUseZoomInModeAction::onToggled(bool) {}

QZORUseZoomOutModeAction::QZORUseZoomOutModeAction(QObject *parent)
    : QZORAbstractToggledAction(QStringLiteral("UseZoomOutMode"), parent)
{
    describeMode(this, tr("Zoom &Out Mode"), QStringLiteral(":/images/zoom_out_mode.png"), tr("Zoom Out"), tr("Ctrl+-"),
                 tr("Use the zoom out mode to control the camera"));
}

void QZORUseZoomOutModeAction::onToggled(bool) {}
