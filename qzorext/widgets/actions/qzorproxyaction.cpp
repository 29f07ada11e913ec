/*
 * Lets one proxy action stand in for another QAction that can be swapped at run time. A switch
 * first gives the old action its shortcuts back and cuts the links to it, then copies the new
 * action's look, takes its shortcuts away and connects the two. From then on toggles travel both
 * ways, triggers go from the proxy to the real action and enabled changes come back.
 */
#include "widgets/actions/qzorproxyaction.h"

#include <QMenu>

QZORProxyAction::QZORProxyAction(QObject *parent) : QAction(parent) {}

void QZORProxyAction::useAction(QAction *action)
{
    if (action == realAction_)
        return;
    if (realAction_) {
        realAction_->setShortcuts(savedShortcuts_);
        for (const QMetaObject::Connection &connection : qAsConst(connections_))
            disconnect(connection);
        realAction_ = nullptr;
    }
    connections_.clear();
    if (!action)
        return;

    copyLook(action);
    // Must follow copyLook, which still needs to read these keys. With Ctrl+F on the real action
    // and no override, the proxy gets Ctrl+F, savedShortcuts_ keeps it and the real action is left
    // with none.
    savedShortcuts_ = action->shortcuts();
    action->setShortcut(QKeySequence());

    connections_ << connect(this, &QAction::triggered, this, &QZORProxyAction::forwardTrigger)
                 << connect(this, &QAction::toggled, this, &QZORProxyAction::updateRealAction)
                 << connect(action, &QAction::toggled, this, &QZORProxyAction::updateProxyAction)
                 << connect(action, &QAction::changed, this, &QZORProxyAction::updateProxyEnabled);
    realAction_ = action;
}

void QZORProxyAction::copyLook(const QAction *action)
{
    setEnabled(action->isEnabled());
    setVisible(action->isVisible());
    setAutoRepeat(action->autoRepeat());
    // Checkable first, or the checked state would not take.
    setCheckable(action->isCheckable());
    setChecked(action->isChecked());
    setData(action->data());
    setFont(action->font());
    setIcon(action->icon());
    setIconText(action->iconText());
    setIconVisibleInMenu(action->isIconVisibleInMenu());
    if (action->menu())
        setMenu(action->menu());
    setMenuRole(action->menuRole());
    setPriority(action->priority());
    setSeparator(action->isSeparator());
    setShortcutContext(action->shortcutContext());
    setShortcuts(overrideShortcuts_.isEmpty() ? action->shortcuts() : overrideShortcuts_);
    setStatusTip(action->statusTip());
    setText(action->text());
    setToolTip(action->toolTip());
    setWhatsThis(action->whatsThis());
}

void QZORProxyAction::setShortcutsOverride(const QList<QKeySequence> &shortcuts)
{
    overrideShortcuts_ = shortcuts;
}

void QZORProxyAction::setShortcutsOverride(const QKeySequence &shortcut)
{
    // An empty sequence still makes a list of one, so it counts as an override and leaves the
    // proxy without a key.
    overrideShortcuts_ = {shortcut};
}

// A trigger of a checkable proxy has already toggled it, and that toggle reached the real action;
// triggering the real one as well would toggle it straight back. It is told of the trigger only.
void QZORProxyAction::forwardTrigger(bool checked)
{
    if (!realAction_)
        return;
    if (!realAction_->isCheckable()) {
        realAction_->trigger();
        return;
    }
    realAction_->setChecked(checked);
    Q_EMIT realAction_->triggered(checked);
}

void QZORProxyAction::updateProxyAction(bool checked)
{
    // The comparison ends the echo: a toggle of the real action checks the proxy, whose own
    // toggled signal then finds both states equal in updateRealAction.
    if (isCheckable() && isChecked() != checked)
        setChecked(checked);
}

void QZORProxyAction::updateRealAction(bool checked)
{
    if (realAction_ && realAction_->isChecked() != checked)
        realAction_->setChecked(checked);
}

void QZORProxyAction::updateProxyEnabled()
{
    // The changed signal also fires for text, icon and other properties; only the enabled state is
    // carried over.
    if (realAction_ && realAction_->isEnabled() != isEnabled())
        setEnabled(realAction_->isEnabled());
}
