/*
 * Sends the command framework's lines to the log manager, with objDebugOn() asking about the same
 * context that logObjDebug() writes under.
 */
#include "commands/qzorobjlog.h"

#include "commands/qzorobjlog_p.h"

#include <qzorlog/qzorlogmanager.h>

bool objDebugOn()
{
    return QZORLogManager::instance()->isLogged(QZORLogLevel::DEBUG, objLogContext());
}

void logObjDebug(const QString &message)
{
    QZORLogManager::instance()->logDebug(message, objLogContext());
}

void logObjNotice(const QString &message)
{
    QZORLogManager::instance()->logNotice(message, objLogContext());
}
