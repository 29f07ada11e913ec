/*
 * Destroys the one session given at construction and reports success by signal, failure by a
 * warning and the returned status.
 */
#include "commands/engine/qzordestroysessioncommand.h"

#include "commands/qzorcommandtyperegistry.h"

#include <qzorlog/qzorlogmanager.h>
#include <zor/zor.h>

QZOR_REGISTER_COMMAND(QZORDestroySessionCommand);

QZORDestroySessionCommand::QZORDestroySessionCommand(IZORSession *session) : session_(session) {}

QString QZORDestroySessionCommand::name() const
{
    return tr("Destroy Session Command");
}

ZOR_Status QZORDestroySessionCommand::executeImp()
{
    // With no session the run succeeds, but sessionDestroyed is not emitted.
    if (!session_)
        return ZOR_SUCCESS;
    const ZOR_Status status = ZOR_destroySession(session_);
    const QString context = QStringLiteral("zorobj");
    if (status != ZOR_SUCCESS) {
        QZORLogManager::instance()->logWarning(tr("Failed to destroy the ZOR session"), context);
    } else {
        QZORLogManager::instance()->logInfo(tr("ZOR session was destroyed successfully"), context);
        Q_EMIT sessionDestroyed();
    }
    // Cleared after a failure too, so a session gets one destroy attempt and a second run does
    // nothing.
    session_ = nullptr;
    return status;
}
