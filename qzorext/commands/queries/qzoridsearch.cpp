/*
 * Frames an id search so that the reader is put back to reading all features afterwards, and
 * parses the id lists such searches return. run() creates the two features, lets the callback do
 * the search, resets the constraints and destroys both features before it returns.
 */
#include "commands/queries/qzoridsearch_p.h"

#include <QStringList>
#include <qzorlog/qzorlogmanager.h>
#include <zor/features/izorfeature.h>
#include <zor/izorsession.h>
#include <zor/readers/izoruniversalreader.h>

namespace qzorcommand {

QSet<ZOR_UInt32> idSetFromList(const QString &text)
{
    QSet<ZOR_UInt32> ids;
    // Skipping empty parts keeps doubled or trailing blanks from being counted as an id 0.
    for (const QStringRef &part : text.splitRef(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        bool ok = false;
        const qulonglong value = part.toULongLong(&ok, 10);
        // Without the range test the cast would keep the low 32 bits and turn 4294967301 into the
        // plausible id 5.
        ids.insert(ok && value <= 0xFFFFFFFFull ? ZOR_UInt32(value) : 0u);
    }
    return ids;
}

ZOR_Status IdSearch::run(IZORSession *session, IZORUniversalReader *reader, bool hasFeatureTypes,
                         const std::function<ZOR_Status(IZORFeature &, IZORFeature &)> &search)
{
    const QString context = QStringLiteral("zorobj");
    QZORLogManager *lm = QZORLogManager::instance();
    if (!session) {
        lm->logError(tr("Failed to search for the features since the session is invalid"), context);
        return ZOR_FAILURE;
    }
    IZORFeature *feature = session->createFeature();
    if (!feature) {
        lm->logError(tr("The session failed to create a feature placeholder"), context);
        return ZOR_FAILURE;
    }
    // Stays a failure unless search runs, so the two error branches below can share the clean-up
    // at the end.
    ZOR_Status status = ZOR_FAILURE;
    if (!hasFeatureTypes) {
        lm->logError(tr("Failed to read metadata. At least one feature type must be specified"), context);
    } else if (IZORFeature *constraints = session->createFeature()) {
        status = search(*feature, *constraints);
        // The same feature is reused, so what search put on it must go first.
        constraints->reset();
        constraints->setAttribute("zor_search_type", "zor_all_features");
        if (!reader || reader->setConstraints(*constraints) != ZOR_SUCCESS)
            lm->logError(tr("Error setting constraints on reader"), context);
        session->destroyFeature(constraints);
    } else {
        lm->logError(tr("The session failed to create a constraint feature"), context);
    }
    session->destroyFeature(feature);
    return status;
}

void IdSearch::setOnReader(IZORUniversalReader *reader, const IZORFeature &constraints)
{
    if (!reader || reader->setConstraints(constraints) != ZOR_SUCCESS)
        QZORLogManager::instance()->logError(tr("Failed to specify the feature index as constraints on the reader"),
                                             QStringLiteral("zorobj"));
}

} // namespace qzorcommand
