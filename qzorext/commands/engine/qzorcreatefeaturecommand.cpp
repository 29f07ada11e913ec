/*
 * Asks the session for the requested number of features in one run, then hands over whatever was
 * made in a single signal.
 */
#include "commands/engine/qzorcreatefeaturecommand.h"

#include "commands/qzorcommandtyperegistry.h"

#include <qzorlog/qzorlogmanager.h>
#include <zor/izorsession.h>

QZOR_REGISTER_COMMAND(QZORCreateFeatureCommand);

QZORCreateFeatureCommand::QZORCreateFeatureCommand(quint32 count) : count_(count)
{
    qRegisterMetaType<QList<IZORFeature *>>("QList<IZORFeature *>");
}

QString QZORCreateFeatureCommand::name() const
{
    return tr("Create Feature Command");
}

ZOR_Status QZORCreateFeatureCommand::executeImp()
{
    // An aborted run returns success without emitting featuresCreated.
    if (isAborted())
        return ZOR_SUCCESS;
    QList<IZORFeature *> features;
    if (IZORSession *session = getSession()) {
        for (quint32 i = 0; i < count_; ++i) {
            IZORFeature *feature = session->createFeature();
            // The first null ends the loop: with a count of 5 and a null on the fourth call, 3
            // features are handed over and the run returns ZOR_FAILURE.
            if (!feature)
                break;
            features.append(feature);
        }
    }
    QZORLogManager::instance()->logDebug(
        QStringLiteral("QZORCreateFeatureCommand: %1 feature(s) were created successfully for %2 feature requests")
            .arg(features.size())
            .arg(count_),
        QStringLiteral("zorobj"));
    // Emitted for a short list too, because the receiver must release the features already made.
    Q_EMIT featuresCreated(features);
    return quint32(features.size()) == count_ ? ZOR_SUCCESS : ZOR_FAILURE;
}
