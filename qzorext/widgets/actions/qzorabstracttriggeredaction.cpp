/*
 * Routes an action's triggered() signal to the subclass's onTriggered(), with the connection made
 * once in whichever constructor runs.
 */
#include "widgets/actions/qzorabstracttriggeredaction.h"

QZORAbstractTriggeredAction::QZORAbstractTriggeredAction(const QIcon &icon, const QString &text,
                                                         const QString &objectName, QObject *parent)
    : QZORAction(icon, text, objectName, parent)
{
    makeTriggeredConnection();
}

QZORAbstractTriggeredAction::QZORAbstractTriggeredAction(const QString &text, const QString &objectName,
                                                         QObject *parent)
    : QZORAction(text, objectName, parent)
{
    makeTriggeredConnection();
}

QZORAbstractTriggeredAction::QZORAbstractTriggeredAction(const QString &objectName, QObject *parent)
    : QZORAction(objectName, parent)
{
    makeTriggeredConnection();
}

void QZORAbstractTriggeredAction::makeTriggeredConnection()
{
    // The signal's checked flag is dropped because the slot takes no argument. Calling trigger()
    // reaches the handler; setChecked() alone does not.
    connect(this, &QAction::triggered, this, &QZORAbstractTriggeredAction::onTriggered);
}
