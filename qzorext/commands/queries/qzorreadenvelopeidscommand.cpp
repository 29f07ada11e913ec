/*
 * Runs an id query on a reader and merges the answers per feature type. read() gives IdSearch::run
 * a callback that describes the query on the constraint feature, sets it on the reader and reads
 * the answers through processFeature; a closest search without an answer can be repeated as a
 * rectangle search. The setters choose the mode that both the constraints and the parsing depend
 * on, so they come before read(). Id sets and id texts live in separate hashes, and both are
 * emitted whichever mode ran.
 */
#include "commands/queries/qzorreadenvelopeidscommand.h"

#include "commands/queries/qzoridsearch_p.h"
#include "commands/qzorcommandtyperegistry.h"

#include <qzorcore/qzorstring.h>
#include <zor/features/izorfeature.h>
#include <zor/zorstring.h>

QZOR_REGISTER_COMMAND(QZORReadEnvelopeIdsCommand);

namespace {

// These numbers are written to the configuration stream as searchMode_, so both ends must agree on
// them. 0 is also the member's initial value.
enum SearchMode { AllFeatures = 0, Envelope = 1, Closest = 2, FeatureTypeIds = 3 };

} // namespace

QZORReadEnvelopeIdsCommand::QZORReadEnvelopeIdsCommand()
{
    qRegisterMetaType<QHash<QString, QSet<ZOR_UInt32>>>("QHash<QString, QSet<ZOR_UInt32> >");
    qRegisterMetaType<QHash<QString, QString>>("QHash<QString, QString>");
}

QString QZORReadEnvelopeIdsCommand::name() const
{
    return tr("Read Envelope Ids Command");
}

void QZORReadEnvelopeIdsCommand::setFeatureTypes(const QStringList &featureTypes)
{
    featureTypes_ = featureTypes;
}

void QZORReadEnvelopeIdsCommand::setEnvelope(const ZORCoord2D &minimum, const ZORCoord2D &maximum)
{
    searchMode_ = Envelope;
    minimum_ = minimum;
    maximum_ = maximum;
}

// The closest search uses just minimum_ as its point; both corners get their final values if the
// fallback builds the square.
void QZORReadEnvelopeIdsCommand::setMaxDistance(const ZORCoord2D &point, double distance, bool fallBack)
{
    searchMode_ = Closest;
    minimum_ = point;
    maximum_ = point;
    maxDistance_ = distance;
    fallBackToEnvelope_ = fallBack;
}

// Corners and distance set earlier stay but are not used in this mode.
void QZORReadEnvelopeIdsCommand::setConstraintsForFeatureTypeIds()
{
    searchMode_ = FeatureTypeIds;
}

const QHash<QString, QSet<ZOR_UInt32>> &QZORReadEnvelopeIdsCommand::getIds() const
{
    return ids_;
}

ZOR_UInt32 QZORReadEnvelopeIdsCommand::getCurrentFeatureIndex() const
{
    return currentFeatureIndex_;
}

void QZORReadEnvelopeIdsCommand::clearIds()
{
    ids_.clear();
}

void QZORReadEnvelopeIdsCommand::beginRead()
{
    clearIds();
}

void QZORReadEnvelopeIdsCommand::endRead()
{
    Q_EMIT resultReady(ids_);
    Q_EMIT stringResultReady(stringResults_);
}

ZOR_Status QZORReadEnvelopeIdsCommand::read()
{
    // An abort before the start counts as success: no signal is emitted and the earlier ids stay.
    if (isAborted())
        return ZOR_SUCCESS;
    beginRead();
    // Set once for the whole read; a fallback pass does not set it back to 0.
    currentFeatureIndex_ = 0;
    const ZOR_Status status = qzorcommand::IdSearch::run(getSession(), getReader(), !featureTypes_.isEmpty(),
                                                         [this](IZORFeature &feature, IZORFeature &constraints) {
                                                             // The second status replaces the first, so a closest
                                                             // search that failed without an answer still ends in
                                                             // success when the rectangle search succeeds.
                                                             ZOR_Status searched = search(&feature, &constraints);
                                                             if (shouldFallbackToEnvelopeIDs()) {
                                                                 fallbackToEnvelopeIDs();
                                                                 searched = search(&feature, &constraints);
                                                             }
                                                             return searched;
                                                         });
    // Runs after a failed search too, so receivers get their signals in either case.
    endRead();
    return status;
}

// The order matters: the reader must have the constraints before the answers are read. Called a
// second time for the fallback, with the same two features.
ZOR_Status QZORReadEnvelopeIdsCommand::search(IZORFeature *feature, IZORFeature *constraints)
{
    initConstraintsFeature(constraints);
    setConstraintsFeatureOnReader(constraints);
    return readAndProcessFeature(feature);
}

void QZORReadEnvelopeIdsCommand::initConstraintsFeature(IZORFeature *constraints)
{
    // Without this, a fallback pass would still have the closest search's point in front of the
    // two corners.
    constraints->reset();
    constraints->setDimension(2);
    switch (searchMode_) {
    case Envelope:
        constraints->setAttribute("zor_search_type", "zor_envelope_ids");
        constraints->setAttribute("zor_envelope_order_results", ZOR_Int32(1));
        // The corners go in as minimum, then maximum; z is a filler, as the feature is
        // two-dimensional.
        constraints->addCoordinate(minimum_.x, minimum_.y, 0);
        constraints->addCoordinate(maximum_.x, maximum_.y, 0);
        break;
    case Closest:
        constraints->setAttribute("zor_search_type", "zor_closest_id");
        constraints->addCoordinate(minimum_.x, minimum_.y, 0);
        constraints->setAttribute("zor_max_distance", ZOR_Real64(maxDistance_));
        break;
    case FeatureTypeIds:
        constraints->setAttribute("zor_search_type", "zor_feature_type_ids");
        break;
    default:
        constraints->setAttribute("zor_search_type", "zor_all_features");
        break;
    }
    if (!featureTypes_.isEmpty())
        constraints->setListAttribute("zor_feature_type", QZORStringArray(featureTypes_, QZORString::utf8Codec()));
}

void QZORReadEnvelopeIdsCommand::setConstraintsFeatureOnReader(IZORFeature *constraints)
{
    qzorcommand::IdSearch::setOnReader(getReader(), *constraints);
}

ZOR_Status QZORReadEnvelopeIdsCommand::readAndProcessFeature(IZORFeature *feature)
{
    // Starts at 0 for each pass, because the fallback decision is about the pass just made.
    processedCount_ = 0;
    return readAnswers(*feature, tr("envelope ids"), currentFeatureIndex_, [this](const IZORFeature &answer) {
        if (!processFeature(answer))
            return false;
        // Counts answers, not ids: an answer without an id list counts too and so prevents the
        // fallback.
        ++processedCount_;
        return true;
    });
}

// The mode test also ends the matter after one repeat, since the fallback leaves Closest mode.
bool QZORReadEnvelopeIdsCommand::shouldFallbackToEnvelopeIDs() const
{
    return processedCount_ == 0 && searchMode_ == Closest && fallBackToEnvelope_;
}

// Point (10, 20) with distance 5 becomes the square from (5, 15) to (15, 25). The point is copied
// first because minimum_ is overwritten before maximum_ is computed; otherwise the right edge
// would be 5 + 5 = 10.
void QZORReadEnvelopeIdsCommand::fallbackToEnvelopeIDs()
{
    searchMode_ = Envelope;
    const ZORCoord2D point = minimum_;
    minimum_.x = point.x - maxDistance_;
    minimum_.y = point.y - maxDistance_;
    maximum_.x = point.x + maxDistance_;
    maximum_.y = point.y + maxDistance_;
}

bool QZORReadEnvelopeIdsCommand::processFeature(const IZORFeature &feature)
{
    const QString type = QString::fromUtf8(feature.getFeatureType());
    ZORString text;
    // In this mode the list stays one unparsed text, and a second answer for the same type
    // replaces the first.
    if (searchMode_ == FeatureTypeIds) {
        if (feature.getAttribute("zor_feature_type_id_list", text) == ZOR_TRUE)
            stringResults_.insert(type, text.toUtf8String());
        return true;
    }
    if (feature.getAttribute("zor_envelope_id_list", text) != ZOR_TRUE)
        return true;
    const QSet<ZOR_UInt32> ids = qzorcommand::idSetFromList(text.toUtf8String());
    // The test matters because operator[] would create an entry for a type without ids. Answers
    // for one type are merged: {1, 2} and {2, 3} give {1, 2, 3}.
    if (!ids.isEmpty())
        ids_[type].unite(ids);
    return true;
}

void QZORReadEnvelopeIdsCommand::notify()
{
    Q_EMIT resultReady(ids_);
    Q_EMIT stringResultReady(stringResults_);
    QZORReaderCommand::notify();
}

void QZORReadEnvelopeIdsCommand::saveConfiguration(QDataStream &stream) const
{
    const ConfigurationTrailer trailer(*this, stream, false);
    QZORReaderCommand::saveConfiguration(stream);
    // The order of the fields is the stream format; loadConfiguration has to read them in the same
    // sequence.
    stream << featureTypes_ << minimum_ << maximum_ << currentFeatureIndex_ << processedCount_ << searchMode_
           << maxDistance_ << fallBackToEnvelope_;
}

void QZORReadEnvelopeIdsCommand::loadConfiguration(QDataStream &stream)
{
    const ConfigurationTrailer trailer(*this, stream, true);
    QZORReaderCommand::loadConfiguration(stream);
    qzorframe::read(stream, featureTypes_);
    stream >> minimum_ >> maximum_ >> currentFeatureIndex_ >> processedCount_ >> searchMode_ >> maxDistance_
        >> fallBackToEnvelope_;
}

void QZORReadEnvelopeIdsCommand::saveStateImp(QDataStream &stream) const
{
    QZORReaderCommand::saveStateImp(stream);
    // The id texts follow the ids, so that a worker process returns them too.
    stream << ids_ << stringResults_;
}

void QZORReadEnvelopeIdsCommand::loadStateImp(QDataStream &stream)
{
    QZORReaderCommand::loadStateImp(stream);
    qzorframe::read(stream, ids_, stringResults_);
}
