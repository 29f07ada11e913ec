/*
 * Turns setter calls into search constraints, then pulls the answers from the reader one at a time
 * into a single feature object. The search setters pass their constraints to the base class;
 * read() puts beginRead and endRead around the loop, and readFeatures applies the start offset,
 * the limits, abort and endNow before a feature reaches processFeature. Since the object is reused
 * for the next read, a subclass must copy what it wants to keep after processFeature returns.
 * Saved configuration covers the index list, offset and limits, not the buffer or the count log
 * settings.
 */
#include "commands/readers/qzorreadfeaturecommand.h"

#include "commands/qzorcommandtyperegistry.h"

#include <limits>
#include <qzorlog/qzorlogmanager.h>
#include <zor/features/izorfeature.h>
#include <zor/izorsession.h>
#include <zor/readers/izoruniversalreader.h>

QZOR_REGISTER_COMMAND(QZORReadFeatureCommand);

namespace {
const QString kSearchType = QStringLiteral("zor_search_type");
// readFeatures looks the type list up again under this key, so the setters and the per-type limit
// must share it.
const QString kFeatureType = QStringLiteral("zor_feature_type");
} // namespace

QZORReadFeatureCommand::QZORReadFeatureCommand() = default;

QString QZORReadFeatureCommand::name() const
{
    return tr("Read Feature Command");
}

// The default of -1 becomes 4294967295 when readFeatures casts it to unsigned, which works as no
// limit.
void QZORReadFeatureCommand::setMaxNumFeatures(int max, bool perFeatureType)
{
    maxNumFeatures_ = max;
    perFeatureType_ = perFeatureType;
}

void QZORReadFeatureCommand::setStartFeatureIndex(ZOR_UInt32 index)
{
    startFeatureIndex_ = index;
}

void QZORReadFeatureCommand::setFeatureBuffer(IZORFeature *feature)
{
    featureBuffer_ = feature;
}

IZORFeature *QZORReadFeatureCommand::getFeatureBuffer() const
{
    return featureBuffer_;
}

void QZORReadFeatureCommand::setFeatureCountLog(QZORLogLevel::Level level, ZOR_UInt32 interval, const QString &context)
{
    featureCountLogIntervals_.insert(level, interval);
    featureCountLogContexts_.insert(level, context);
}

void QZORReadFeatureCommand::setReadAll()
{
    setConstraints({{kSearchType, QStringLiteral("zor_all_features")}}, {}, {});
}

void QZORReadFeatureCommand::setFeatureIndexes(const QList<ZOR_UInt32> &indexes, const QStringList &featureTypes)
{
    featureIndexes_ = indexes;
    QString list;
    // Indexes 7 and 3 give "7 3 ", with a space after each number.
    for (ZOR_UInt32 index : indexes)
        list += QString::number(index) + QLatin1Char(' ');
    QHash<QString, QStringList> lists;
    if (!featureTypes.isEmpty())
        lists.insert(kFeatureType, featureTypes);
    setConstraints(
        {{kSearchType, QStringLiteral("zor_specified_feature_list")}, {QStringLiteral("zor_index_list"), list}}, lists,
        {});
}

void QZORReadFeatureCommand::setEnvelopeIntersects(const QList<ZORCoord3D> &coordinates,
                                                   const QStringList &featureTypes, const QStringList &types,
                                                   const QString &where)
{
    QHash<QString, QVariant> attributes{{kSearchType, QStringLiteral("zor_envelope_intersects")}};
    if (!where.isEmpty())
        attributes.insert(QStringLiteral("zor_where"), where);
    QHash<QString, QStringList> lists;
    if (!featureTypes.isEmpty())
        lists.insert(kFeatureType, featureTypes);
    if (!types.isEmpty())
        lists.insert(QStringLiteral("zor_type"), types);
    setConstraints(attributes, lists, coordinates);
}

const QList<ZOR_UInt32> &QZORReadFeatureCommand::featureIndexes() const
{
    return featureIndexes_;
}

ZOR_UInt32 QZORReadFeatureCommand::getCurrentFeatureIndex() const
{
    return currentFeatureIndex_;
}

ZOR_UInt32 QZORReadFeatureCommand::featuresRead() const
{
    return currentFeatureIndex_ - startFeatureIndex_;
}

void QZORReadFeatureCommand::endNow()
{
    endNow_ = true;
}

void QZORReadFeatureCommand::beginRead() {}

bool QZORReadFeatureCommand::processFeature(const IZORFeature &)
{
    return true;
}

void QZORReadFeatureCommand::endRead() {}

ZOR_Status QZORReadFeatureCommand::read()
{
    if (isAborted())
        return ZOR_SUCCESS;
    // Cleared before beginRead, so an endNow called from there still stops the loop before its
    // first read.
    endNow_ = false;
    beginRead();
    currentFeatureIndex_ = 0;
    ZOR_Status status = ZOR_SUCCESS;
    if (featureBuffer_) {
        status = readFeatures(*featureBuffer_);
    } else {
        IZORSession *session = getSession();
        IZORFeature *feature = session ? session->createFeature() : nullptr;
        if (!feature) {
            QZORLogManager::instance()->logError(tr("The session failed to create a feature placeholder"),
                                                 QStringLiteral("zorobj"));
            status = ZOR_FAILURE;
        } else {
            status = readFeatures(*feature);
            // A feature made here goes back through the session that made it; a caller's buffer is
            // left alone.
            session->destroyFeature(feature);
        }
    }
    // Runs after a failed read too, so an override can't take the call as a sign of success.
    endRead();
    return status;
}

IZORFeature *QZORReadFeatureCommand::createResetConstraints()
{
    IZORSession *session = getSession();
    IZORFeature *feature = session ? session->createFeature() : nullptr;
    if (!feature) {
        QZORLogManager::instance()->logError(tr("Failed to create a constraint feature to read all features."),
                                             QStringLiteral("zorobj"));
        return nullptr;
    }
    feature->setAttribute("zor_search_type", "zor_all_features");
    return feature;
}

ZOR_Status QZORReadFeatureCommand::readFeatures(IZORFeature &feature)
{
    const QStringList featureTypes = listAttributeConstraints().value(kFeatureType);
    QHash<QString, ZOR_UInt32> counts;
    const ZOR_UInt32 max = ZOR_UInt32(maxNumFeatures_);
    const ZOR_UInt32 largest = std::numeric_limits<ZOR_UInt32>::max();
    // Comparing with the room left above the start keeps the sum below from wrapping. Start 10
    // with max 5 gives limit 15: ten features skipped, then five processed. With max 4294967295
    // the test is false for any start, and the loop has no overall limit.
    const bool limited = max < largest - startFeatureIndex_;
    const ZOR_UInt32 limit = limited ? startFeatureIndex_ + max : largest;

    ZOR_UInt32 n = 0;
    ZOR_Status status = ZOR_SUCCESS;
    for (;;) {
        if (!perFeatureType_ && limited && n >= limit)
            break;
        if (isAborted() || endNow_)
            break;
        IZORUniversalReader *reader = getReader();
        if (!reader) {
            // Only a command with reader creation off can get here; nothing to read from.
            logReadItemFailure(tr("features"), getDatasetName(), getFormatName());
            status = ZOR_FAILURE;
            break;
        }
        ZOR_Boolean endOfData = ZOR_FALSE;
        status = reader->read(feature, endOfData);
        // Maps read order to the requested indexes: with 7 and 3 set, the first read reports 7 and
        // the second 3. Reads past the end of the list, or without a list, report n itself.
        currentFeatureIndex_ = featureIndexes_.size() > int(n) ? featureIndexes_.at(int(n)) : n;
        ++n;
        logFeatureCount();
        if (status != ZOR_SUCCESS) {
            logReadItemFailure(tr("features"), getDatasetName(), getFormatName());
            break;
        }
        if (endOfData)
            break;
        // n is already incremented here: with start 2, the first two features are dropped and the
        // third goes on. Dropped features don't use up the per-type limit.
        if (n <= startFeatureIndex_)
            continue;
        if (perFeatureType_) {
            const QString type = QString::fromUtf8(feature.getFeatureType());
            const ZOR_UInt32 count = counts.value(type, 0);
            counts.insert(type, count + 1);
            // count is the number before this feature. With max 2, the third of a type finds 2 and
            // is dropped; only such a surplus feature triggers the check whether the other types
            // are full.
            if (count >= max) {
                if (areAllFeaturesReadPerFeatureType(featureTypes, counts))
                    break;
                continue;
            }
        }
        if (!processFeature(feature)) {
            status = ZOR_FAILURE;
            break;
        }
    }
    return status;
}

bool QZORReadFeatureCommand::areAllFeaturesReadPerFeatureType(const QStringList &featureTypes,
                                                              const QHash<QString, ZOR_UInt32> &counts) const
{
    // Without a list of types a new one could still turn up, so the per-type limit then never ends
    // the loop.
    if (featureTypes.isEmpty())
        return false;
    const ZOR_UInt32 max = ZOR_UInt32(maxNumFeatures_);
    for (const QString &type : featureTypes) {
        if (counts.value(type, 0) < max)
            return false;
    }
    return true;
}

void QZORReadFeatureCommand::logFeatureCount()
{
    for (auto it = featureCountLogIntervals_.cbegin(); it != featureCountLogIntervals_.cend(); ++it) {
        const ZOR_UInt32 interval = it.value();
        // The zero test also guards the remainder. Index 0 is a multiple of any interval, so
        // without an index list the first read already logs a line.
        if (interval != 0 && currentFeatureIndex_ % interval == 0)
            QZORLogManager::instance()->log(QZORLogLevel(it.key()), tr("Features read: %1").arg(currentFeatureIndex_),
                                            featureCountLogContexts_.value(it.key()));
    }
}

void QZORReadFeatureCommand::saveConfiguration(QDataStream &stream) const
{
    // Declared first so that its destructor runs last, once the fields below are in the stream.
    const ConfigurationTrailer trailer(*this, stream, false);
    QZORReaderCommand::saveConfiguration(stream);
    stream << featureIndexes_ << startFeatureIndex_ << qint32(maxNumFeatures_) << perFeatureType_;
}

void QZORReadFeatureCommand::loadConfiguration(QDataStream &stream)
{
    const ConfigurationTrailer trailer(*this, stream, true);
    QZORReaderCommand::loadConfiguration(stream);
    qint32 max = -1;
    qzorframe::read(stream, featureIndexes_, startFeatureIndex_, max, perFeatureType_);
    maxNumFeatures_ = max;
}

void QZORReadFeatureCommand::saveStateImp(QDataStream &stream) const
{
    // The loop's position is not added to the state; read() starts again from 0 on each run.
    QZORReaderCommand::saveStateImp(stream);
}

void QZORReadFeatureCommand::loadStateImp(QDataStream &stream)
{
    QZORReaderCommand::loadStateImp(stream);
}

void QZORReadFeatureCommand::notify()
{
    QZORReaderCommand::notify();
}
