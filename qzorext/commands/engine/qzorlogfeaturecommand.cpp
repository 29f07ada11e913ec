/*
 * Writes a banner through the log manager and then the feature's details to the session's log
 * file. A run that is aborted, or that lacks a feature or session, writes nothing and still
 * reports success.
 */
#include "commands/engine/qzorlogfeaturecommand.h"

#include "commands/qzorcommandtyperegistry.h"

#include <qzorlog/qzorlogmanager.h>
#include <zor/features/izorfeature.h>
#include <zor/izorlogfile.h>
#include <zor/izorsession.h>

QZOR_REGISTER_COMMAND(QZORLogFeatureCommand);

// Leaves feature_ null, so executeImp has nothing to log and the destructor nothing to destroy.
QZORLogFeatureCommand::QZORLogFeatureCommand() = default;

QZORLogFeatureCommand::QZORLogFeatureCommand(IZORFeature *feature, ZOR_MsgLevel level, qint32 limit)
    : feature_(feature)
    , level_(level)
    , limit_(limit)
{}

QZORLogFeatureCommand::~QZORLogFeatureCommand()
{
    if (feature_) {
        if (IZORSession *session = getSession())
            session->destroyFeature(feature_);
    }
}

QString QZORLogFeatureCommand::name() const
{
    return tr("Log Feature Command");
}

ZOR_Status QZORLogFeatureCommand::executeImp()
{
    IZORSession *session = getSession();
    if (isAborted() || !feature_ || !session)
        return ZOR_SUCCESS;
    // A session without a log file gets no banner either, so the heading never stands alone.
    if (IZORLogFile *logFile = session->logFile()) {
        QZORLogManager::instance()->logInfo(
            tr("=========================== FEATURE INFORMATION ==========================="),
            QStringLiteral("zorobj"));
        logFile->logFeature(*feature_, level_, limit_);
    }
    session->destroyFeature(feature_);
    return ZOR_SUCCESS;
}
