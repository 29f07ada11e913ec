/*
 * Runs one id query on the command's reader and gathers the answers into a hash from feature type
 * to id set. read drives it: beginRead empties the hash, then the callback given to IdSearch::run
 * fills the constraints, hands them to the reader and goes through the answers. processFeature
 * merges an answer into the hash, and endRead emits the result. The feature type names are
 * streamed as configuration, the collected ids as state.
 */
#include "commands/queries/qzorreadnonspatialidscommand.h"

#include "commands/queries/qzoridsearch_p.h"
#include "commands/qzorcommandtyperegistry.h"

#include <qzorcore/qzorstring.h>
#include <zor/features/izorfeature.h>
#include <zor/zorstring.h>

QZOR_REGISTER_COMMAND(QZORReadNonSpatialIdsCommand);

QZORReadNonSpatialIdsCommand::QZORReadNonSpatialIdsCommand()
{
    // Spelled with the space in "> >", as in Qt's normalised signal signatures, so that a queued
    // resultReady finds the type by name.
    qRegisterMetaType<QHash<QString, QSet<ZOR_UInt32>>>("QHash<QString, QSet<ZOR_UInt32> >");
}

QString QZORReadNonSpatialIdsCommand::name() const
{
    return tr("Read Non-spatial Ids Command");
}

void QZORReadNonSpatialIdsCommand::setFeatureTypes(const QStringList &featureTypes)
{
    featureTypes_ = featureTypes;
}

const QHash<QString, QSet<ZOR_UInt32>> &QZORReadNonSpatialIdsCommand::getIds() const
{
    return ids_;
}

ZOR_UInt32 QZORReadNonSpatialIdsCommand::getCurrentFeatureIndex() const
{
    return currentFeatureIndex_;
}

void QZORReadNonSpatialIdsCommand::clearIds()
{
    ids_.clear();
}

void QZORReadNonSpatialIdsCommand::beginRead()
{
    clearIds();
}

void QZORReadNonSpatialIdsCommand::endRead()
{
    Q_EMIT resultReady(ids_);
}

ZOR_Status QZORReadNonSpatialIdsCommand::read()
{
    // An abort before the start counts as success and skips endRead, so no resultReady is emitted
    // from here and ids of an earlier read stay.
    if (isAborted())
        return ZOR_SUCCESS;
    beginRead();
    currentFeatureIndex_ = 0;
    const ZOR_Status status = qzorcommand::IdSearch::run(getSession(), getReader(), !featureTypes_.isEmpty(),
                                                         [this](IZORFeature &feature, IZORFeature &constraints) {
                                                             initConstraintsFeature(&constraints);
                                                             setConstraintsFeatureOnReader(&constraints);
                                                             return readAndProcessFeature(&feature);
                                                         });
    // Runs whatever status came back, so listeners also get the ids gathered before a failure.
    endRead();
    return status;
}

void QZORReadNonSpatialIdsCommand::initConstraintsFeature(IZORFeature *constraints)
{
    constraints->reset();
    constraints->setDimension(2);
    constraints->setAttribute("zor_search_type", "zor_nonspatial_ids");
    if (!featureTypes_.isEmpty())
        constraints->setListAttribute("zor_feature_type", QZORStringArray(featureTypes_, QZORString::utf8Codec()));
}

void QZORReadNonSpatialIdsCommand::setConstraintsFeatureOnReader(IZORFeature *constraints)
{
    qzorcommand::IdSearch::setOnReader(getReader(), *constraints);
}

ZOR_Status QZORReadNonSpatialIdsCommand::readAndProcessFeature(IZORFeature *feature)
{
    processedCount_ = 0;
    return readAnswers(*feature, tr("envelope ids"), currentFeatureIndex_, [this](const IZORFeature &answer) {
        if (!processFeature(answer))
            return false;
        ++processedCount_;
        return true;
    });
}

bool QZORReadNonSpatialIdsCommand::processFeature(const IZORFeature &feature)
{
    ZORString text;
    // An answer without an id list is no error: it adds nothing and the read goes on.
    if (feature.getAttribute("zor_nonspatial_id_list", text) != ZOR_TRUE)
        return true;
    const QSet<ZOR_UInt32> ids = qzorcommand::idSetFromList(text.toUtf8String());
    // An empty set makes no entry. Several answers for one type are merged: {1, 2} and {2, 3} give
    // {1, 2, 3}.
    if (!ids.isEmpty())
        ids_[QString::fromUtf8(feature.getFeatureType())].unite(ids);
    return true;
}

void QZORReadNonSpatialIdsCommand::notify()
{
    Q_EMIT resultReady(ids_);
    QZORReaderCommand::notify();
}

void QZORReadNonSpatialIdsCommand::saveConfiguration(QDataStream &stream) const
{
    // A named local, so that its destructor runs after the last field below has been streamed.
    const ConfigurationTrailer trailer(*this, stream, false);
    QZORReaderCommand::saveConfiguration(stream);
    // Beyond the reader command's fields, so that a worker process asks for the same types.
    stream << featureTypes_;
}

void QZORReadNonSpatialIdsCommand::loadConfiguration(QDataStream &stream)
{
    const ConfigurationTrailer trailer(*this, stream, true);
    QZORReaderCommand::loadConfiguration(stream);
    qzorframe::read(stream, featureTypes_);
}

void QZORReadNonSpatialIdsCommand::saveStateImp(QDataStream &stream) const
{
    QZORReaderCommand::saveStateImp(stream);
    stream << ids_;
}

void QZORReadNonSpatialIdsCommand::loadStateImp(QDataStream &stream)
{
    QZORReaderCommand::loadStateImp(stream);
    qzorframe::read(stream, ids_);
}
