/*
 * Hands the listed features back to the session that destroys them, then forgets them.
 */
#include "commands/engine/qzordestroyfeaturecommand.h"

#include "commands/qzorcommandtyperegistry.h"

#include <qzorlog/qzorlogmanager.h>
#include <zor/izorsession.h>

QZOR_REGISTER_COMMAND(QZORDestroyFeatureCommand);

QZORDestroyFeatureCommand::QZORDestroyFeatureCommand(const QList<IZORFeature *> &features) : features_(features) {}

// The default null argument gives a list of one null entry, which the loop in executeImp skips.
QZORDestroyFeatureCommand::QZORDestroyFeatureCommand(IZORFeature *feature) : features_({feature}) {}

QString QZORDestroyFeatureCommand::name() const
{
    return tr("Destroy Feature Command");
}

ZOR_Status QZORDestroyFeatureCommand::executeImp()
{
    IZORSession *session = getSession();
    // When aborted or without a session, nothing is destroyed and featuresDestroyed is not
    // emitted.
    if (!isAborted() && session) {
        for (IZORFeature *feature : qAsConst(features_)) {
            if (feature)
                session->destroyFeature(feature);
        }
        QZORLogManager::instance()->logDebug(
            QStringLiteral("QZORDestroyFeatureCommand: %1 feature were destroyed").arg(features_.size()),
            QStringLiteral("zorobj"));
        Q_EMIT featuresDestroyed();
    }
    // Cleared so that running the command again cannot destroy the same feature twice.
    features_.clear();
    return ZOR_SUCCESS;
}
