/*
 * Keeps a tool bar's button style tied to a shared setting. The context menu's style entries only
 * write that setting; the settings notifier then reaches onSettingChanged in each live tool bar,
 * which restyles itself. The constructors share initialise(), which takes over the current value
 * and makes the connections.
 */
#include "widgets/frames/qzortoolbar.h"

#include "core/qzorwidgethelpers.h"

#include <qzorcore/lssettingsnotifier.h>
#include <qzorcore/qzorsettingsmgr.h>

#include <QAction>
#include <QContextMenuEvent>
#include <QMenu>

namespace {

Qt::ToolButtonStyle styleFor(bool textOn)
{
    return textOn ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonIconOnly;
}

} // namespace

QZORToolBar::QZORToolBar(const QString &title, QWidget *parent) : QToolBar(title, parent)
{
    initialise();
}

QZORToolBar::QZORToolBar(QWidget *parent) : QToolBar(parent)
{
    initialise();
}

QZORToolBar::QZORToolBar() : QToolBar(nullptr)
{
    initialise();
}

void QZORToolBar::initialise()
{
    // The notifier reports changes only, so the starting value has to be read here.
    setToolButtonStyle(styleFor(QZORSettingsMgr::ShowToolButtonText()));
    connect(QZORSettingsMgr::instance()->notifier(), &LSSettingsNotifier::settingChanged, this,
            &QZORToolBar::onSettingChanged);
    connect(toggleViewAction(), &QAction::toggled, this, &QZORToolBar::onToggled);
    // toggled fires only on a change, so the first tips are set by a direct call.
    onToggled(toggleViewAction()->isChecked());
    toggleViewAction()->setText(tr("Toolbar"));
}

void QZORToolBar::allowUserToHide(bool allow)
{
    allowUserToHide_ = allow;
}

void QZORToolBar::addAdditionalContextAction(QAction *action)
{
    additionalContextActions_.append(action);
}

void QZORToolBar::updateToolbarText(bool on)
{
    setToolButtonStyle(styleFor(on));
}

void QZORToolBar::contextMenuEvent(QContextMenuEvent *event)
{
    // The menu lives for this call only. The two style entries belong to it and go with it; the
    // toggle-view and additional actions are merely listed and outlive it.
    QMenu menu(this);
    if (allowUserToHide_) {
        menu.addAction(toggleViewAction());
        menu.addSeparator();
    }
    // Whatever style is not icon-only counts as text, so exactly one of the two entries is
    // checked.
    const bool iconOnly = toolButtonStyle() == Qt::ToolButtonIconOnly;
    QAction *withText = menu.addAction(tr("Icon And Text"), this, &QZORToolBar::toggleTextOn);
    withText->setCheckable(true);
    withText->setChecked(!iconOnly);
    QAction *bare = menu.addAction(tr("Icon Only"), this, &QZORToolBar::toggleTextOff);
    bare->setCheckable(true);
    bare->setChecked(iconOnly);
    if (!additionalContextActions_.isEmpty()) {
        menu.addSeparator();
        for (QAction *action : qAsConst(additionalContextActions_))
            menu.addAction(action);
    }
    menu.exec(event->globalPos());
}

void QZORToolBar::toggleTextOn()
{
    QZORSettingsMgr::instance()->setValue(2, QZORSettingsMgr::kShowToolButtonTextKey, 1);
}

void QZORToolBar::toggleTextOff()
{
    QZORSettingsMgr::instance()->setValue(2, QZORSettingsMgr::kShowToolButtonTextKey, 0);
}

void QZORToolBar::onSettingChanged(const QString &key, const QVariant &)
{
    // The value is read again through the same getter as at construction, so both paths interpret
    // the setting alike.
    if (key == QZORSettingsMgr::kShowToolButtonTextKey)
        setToolButtonStyle(styleFor(QZORSettingsMgr::ShowToolButtonText()));
}

// The tips take the window title as it is now; a later title change reaches them at the next
// toggle.
void QZORToolBar::onToggled(bool visible)
{
    toggleViewAction()->setStatusTip(QZORGetToggleViewActionStatusTip(visible, windowTitle()));
    toggleViewAction()->setToolTip(QZORGetToggleViewActionToolTip(visible, windowTitle()));
}
