/*
 * Routes a checkable action's toggled() signal to the subclass's onToggled(). The constructors
 * differ only in what they pass to QZORAction; each ends in makeToggledConnection().
 */
#include "widgets/actions/qzorabstracttoggledaction.h"

QZORAbstractToggledAction::QZORAbstractToggledAction(const QIcon &icon, const QString &text, const QString &objectName,
                                                     QObject *parent)
    : QZORAction(icon, text, objectName, parent)
{
    makeToggledConnection();
}

QZORAbstractToggledAction::QZORAbstractToggledAction(const QString &text, const QString &objectName, QObject *parent)
    : QZORAction(text, objectName, parent)
{
    makeToggledConnection();
}

QZORAbstractToggledAction::QZORAbstractToggledAction(const QString &objectName, QObject *parent)
    : QZORAction(objectName, parent)
{
    makeToggledConnection();
}

void QZORAbstractToggledAction::makeToggledConnection()
{
    // QAction emits toggled() only while checkable, so without this the handler would never run.
    setCheckable(true);
    // Affects menus only; tool buttons still show the icon.
    setIconVisibleInMenu(false);
    // The handler is virtual: the connection reaches the subclass's override once built.
    connect(this, &QAction::toggled, this, &QZORAbstractToggledAction::onToggled);
}
