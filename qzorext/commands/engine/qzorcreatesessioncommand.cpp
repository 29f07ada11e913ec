/*
 * Creates an engine session, initialises it with the stored directives unless that is switched
 * off, and announces the outcome with sessionCreated. Directives and the init switch must be set
 * before the run, which reads them as they stand. A session whose initialisation fails is
 * destroyed before the signal, so the receiver gets either a live session or null.
 */
#include "commands/engine/qzorcreatesessioncommand.h"

#include "commands/qzorcommandtyperegistry.h"
#include "commands/readers/qzorreadercommand.h"

#include <qzorlog/qzorlogmanager.h>
#include <zor/zor.h>

QZOR_REGISTER_COMMAND(QZORCreateSessionCommand);

namespace {
const QString kContext = QStringLiteral("zorobj");
} // namespace

QZORCreateSessionCommand::QZORCreateSessionCommand()
{
    qRegisterMetaType<IZORSession *>("IZORSession*");
}

QString QZORCreateSessionCommand::name() const
{
    return tr("Create Session Command");
}

// Null before the first run and after a failed one. The pointer stays here once the signal has
// passed ownership on, so it can outlive the session.
IZORSession *QZORCreateSessionCommand::getSession() const
{
    return session_;
}

QZORStringArray QZORCreateSessionCommand::getDirectives() const
{
    return directives_;
}

void QZORCreateSessionCommand::setDirectives(const QZORStringArray &directives)
{
    directives_ = directives;
    // Three entries become four, the last one empty, so reading by twos finds a value for each
    // name.
    if (directives_.entries() % 2 != 0) {
        directives_.append("");
        QZORLogManager::instance()->logWarning(tr("Session directives should be paired values. An empty string was "
                                                  "added to the end to the directive list"),
                                               kContext);
    }
}

bool QZORCreateSessionCommand::initEnabled() const
{
    return initEnabled_;
}

void QZORCreateSessionCommand::setInitEnabled(bool enabled)
{
    initEnabled_ = enabled;
}

void QZORCreateSessionCommand::logDirectives(const QZORLogLevel &level)
{
    QZORLogManager *lm = QZORLogManager::instance();
    const QString indent = lm->getIndentation();
    const QStringList pairs = directives_.toStringList();
    lm->log(level, tr("%1NUMBER OF DIRECTIVES: %2").arg(indent).arg(pairs.size() / 2), kContext);
    for (int i = 0; i + 1 < pairs.size(); i += 2) {
        // Directives carry connection settings: never write a password or a stored secret.
        const QString value = qzorcommand::maskedPairValue(pairs.at(i), pairs.at(i + 1));
        // The indent is used twice to set the pairs below the count line. Passing all three
        // strings to one arg call keeps a percent sign in a name or value from being taken as a
        // placeholder.
        lm->log(level, QStringLiteral("%1%1%2 = %3").arg(indent, pairs.at(i), value), kContext);
    }
}

ZOR_Status QZORCreateSessionCommand::executeImp()
{
    // Cleared first so that an aborted run does not announce an earlier run's session.
    session_ = nullptr;
    ZOR_Status status = ZOR_SUCCESS;
    QZORLogManager *lm = QZORLogManager::instance();
    const QString failure = tr("Failed to create a ZOR session.\n Please contact Orrindale for support.");
    if (!isAborted()) {
        status = ZOR_createSession(session_);
        if (status != ZOR_SUCCESS) {
            lm->logError(failure, kContext);
            logDirectives(QZORLogLevel::ERROR);
            session_ = nullptr;
        } else {
            lm->logInfo(tr("ZOR session was created successfully"), kContext);
            if (initEnabled_) {
                status = session_->init(&directives_);
                if (status == ZOR_SUCCESS) {
                    if (lm->detailedDiagnostics(QString()))
                        logDirectives(QZORLogLevel::DEBUG);
                } else {
                    // The engine's message is read from the session, so this has to come before
                    // the session is destroyed.
                    lm->logError(QString::fromUtf8(session_->getLastErrorMsg()), kContext);
                    lm->logError(failure, kContext);
                    logDirectives(QZORLogLevel::ERROR);
                    ZOR_destroySession(session_);
                    session_ = nullptr;
                }
            }
        }
    }
    // Emitted on each path. An abort gives null together with ZOR_SUCCESS, so the pointer, not the
    // status, tells whether a session exists.
    Q_EMIT sessionCreated(session_);
    return status;
}
