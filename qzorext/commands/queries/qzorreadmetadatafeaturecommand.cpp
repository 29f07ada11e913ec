/*
 * Asks a reader for its metadata features and turns each answer into a record in results_. read()
 * calls beginRead(), readMetadataFeatures() and endRead() in that order, with processFeature()
 * called for the answers in between. If a callback frequency is set, the reader reports progress
 * to a static function, which finds the running command through a shared pointer and tells the
 * reader whether it was aborted. The records are also the saved state that notify() emits.
 */
#include "commands/queries/qzorreadmetadatafeaturecommand.h"

#include "commands/qzorcommandtyperegistry.h"

#include <QPointer>
#include <limits>
#include <qzorcore/qzorstring.h>
#include <qzorcore/qzorstringcodecs.h>
#include <qzorlog/qzorlogmanager.h>
#include <zor/coordsys/izorcoordsysmanager.h>
#include <zor/features/izorfeature.h>
#include <zor/izorsession.h>
#include <zor/readers/izoruniversalreader.h>
#include <zor/zorstring.h>

QZOR_REGISTER_COMMAND(QZORReadMetadataFeatureCommand);

namespace {

const QString kContext = QStringLiteral("zorobj");

// The command whose read the reader's progress callback reports to; one read at a time.
QPointer<QZORReadMetadataFeatureCommand> &callbackHolder()
{
    // QPointer turns null when the command is destroyed, so the callback cannot follow a dangling
    // pointer.
    static QPointer<QZORReadMetadataFeatureCommand> holder;
    return holder;
}

// Returns NaN for a missing attribute, so that an absent bound cannot be taken for the coordinate
// 0. A fresh NaN is returned on failure in case the call has changed value.
double doubleAttribute(const IZORFeature &feature, const char *name)
{
    ZOR_Real64 value = std::numeric_limits<double>::quiet_NaN();
    if (feature.getAttribute(name, value) != ZOR_TRUE)
        return std::numeric_limits<double>::quiet_NaN();
    return value;
}

} // namespace

QZORReadMetadataFeatureCommand::QZORReadMetadataFeatureCommand()
{
    // Queued connections look the type up by this string, which leaves out the namespace.
    qRegisterMetaType<QList<qzorobjects::QZORMetadata>>("QList<QZORMetadata>");
}

QZORReadMetadataFeatureCommand::~QZORReadMetadataFeatureCommand() = default;

QString QZORReadMetadataFeatureCommand::name() const
{
    return tr("Read Metadata Feature Command");
}

void QZORReadMetadataFeatureCommand::setFeatureTypes(const QStringList &featureTypes)
{
    featureTypes_ = featureTypes;
}

void QZORReadMetadataFeatureCommand::setAttributes(const QStringList &attributes)
{
    attributes_ = attributes;
}

// Zero means that no callback is installed. The value must not change during a read, because
// beginRead() and endRead() both test it to decide whether to install and remove the callback.
void QZORReadMetadataFeatureCommand::setCachingCallbackFrequency(quint64 frequency)
{
    cachingCallbackFrequency_ = frequency;
}

ZOR_UInt32 QZORReadMetadataFeatureCommand::getCurrentFeatureIndex() const
{
    return currentFeatureIndex_;
}

// Being static, it has no command of its own and takes it from callbackHolder(). Without one the
// read is told to go on; ZOR_FALSE is returned only for an aborted command.
ZOR_Boolean QZORReadMetadataFeatureCommand::cachingCallback(ZOR_UInt64 featuresRead)
{
    QZORLogManager::instance()->logStatus(tr("Features read: %1").arg(featuresRead));
    QZORReadMetadataFeatureCommand *command = callbackHolder().data();
    if (!command)
        return ZOR_TRUE;
    return command->isAborted() ? ZOR_FALSE : ZOR_TRUE;
}

ZOR_Status QZORReadMetadataFeatureCommand::read()
{
    // An abort before the start counts as success and skips both hooks, so earlier results stay
    // and no signal is emitted from here.
    if (isAborted())
        return ZOR_SUCCESS;
    beginRead();
    IZORSession *session = getSession();
    // Stays a failure unless readMetadataFeatures() runs, which covers a missing session and both
    // failed creations.
    ZOR_Status status = ZOR_FAILURE;
    IZORFeature *feature = session ? session->createFeature() : nullptr;
    currentFeatureIndex_ = 0;
    if (!session) {
        QZORLogManager::instance()->logError(tr("Failed to read metadata since the session is invalid"), kContext);
    } else if (!feature) {
        QZORLogManager::instance()->logError(tr("The session failed to create a feature placeholder"), kContext);
    } else {
        IZORFeature *constraints = session->createFeature();
        if (!constraints) {
            QZORLogManager::instance()->logError(tr("The session failed to create a constraint feature"), kContext);
        } else {
            status = readMetadataFeatures(*feature, *constraints);
            // The session created both features and has to destroy them; each is released only on
            // the branch where its creation succeeded.
            session->destroyFeature(constraints);
        }
        session->destroyFeature(feature);
    }
    // Runs after failures too, so that the progress callback is removed and listeners get whatever
    // was collected, possibly an empty list.
    endRead();
    return status;
}

ZOR_Status QZORReadMetadataFeatureCommand::readMetadataFeatures(IZORFeature &feature, IZORFeature &constraints)
{
    QZORLogManager *lm = QZORLogManager::instance();
    IZORUniversalReader *reader = getReader();
    if (!reader) {
        logReadItemFailure(tr("metadata features"), getDatasetName(), getFormatName());
        return ZOR_FAILURE;
    }
    constraints.setAttribute("zor_search_type", "zor_metadata");
    // An empty list adds no type constraint, so the search is not narrowed by type.
    if (!featureTypes_.isEmpty())
        constraints.setListAttribute("zor_feature_type", QZORStringArray(featureTypes_, QZORString::utf8Codec()));
    // Each attribute is named with a null value: the constraint carries its name but no value to
    // compare with.
    for (const QString &attribute : qAsConst(attributes_))
        constraints.setAttributeNull(attribute.toUtf8().constData());
    ZOR_Status status = reader->setConstraints(constraints);
    if (status != ZOR_SUCCESS) {
        lm->logError(tr("Failed to specify the feature index as constraints on the reader"), kContext);
        return status;
    }
    // processFeature() is virtual, so a subclass such as QZORReadExtentsCommand can treat the
    // answers its own way and still share the handling of constraints.
    status = readAnswers(feature, tr("metadata features"), currentFeatureIndex_,
                         [this](const IZORFeature &answer) { return processFeature(answer); });
    // After a failure the reader keeps the metadata search; only a completed or aborted read
    // goes back to all features.
    if (status != ZOR_SUCCESS)
        return status;
    // The reset drops the type list and the null attributes along with the metadata search, which
    // would otherwise still narrow later reads. The status of this last step becomes that of the
    // read, so failing to restore the reader fails the command.
    constraints.reset();
    constraints.setAttribute("zor_search_type", "zor_all_features");
    return reader->setConstraints(constraints);
}

void QZORReadMetadataFeatureCommand::beginRead()
{
    results_.clear();
    IZORUniversalReader *reader = getReader();
    if (reader && cachingCallbackFrequency_ > 0) {
        // Set before the callback is installed, so that its first call already finds the command.
        callbackHolder() = this;
        reader->setProgressCallback(&QZORReadMetadataFeatureCommand::cachingCallback, cachingCallbackFrequency_);
    }
}

bool QZORReadMetadataFeatureCommand::processFeature(const IZORFeature &feature)
{
    // The empty record is appended first and filled in place; the reference stays valid because
    // nothing else is appended before the method returns.
    results_.append(qzorobjects::QZORMetadata());
    qzorobjects::QZORMetadata &record = results_.last();
    record.featureType = QString::fromUtf8(feature.getFeatureType());
    ZORString text;
    // Each optional attribute is stored only when the call reports ZOR_TRUE; otherwise the record
    // keeps its initial value.
    if (feature.getAttribute("zor_feature_type_displayname", text) == ZOR_TRUE)
        record.displayName = QZORWwjdDecode(text.toUtf8String());
    if (feature.getAttribute("zor_cache_file_name", text) == ZOR_TRUE)
        record.cacheFileName = text.toUtf8String();
    // All three minima come first, then the maxima. A bound the feature lacks arrives as NaN.
    record.bounds = QZORBounds(doubleAttribute(feature, "zor_min_x"), doubleAttribute(feature, "zor_min_y"),
                               doubleAttribute(feature, "zor_min_z"), doubleAttribute(feature, "zor_max_x"),
                               doubleAttribute(feature, "zor_max_y"), doubleAttribute(feature, "zor_max_z"));
    ZOR_Int32 entries = 0;
    if (feature.getAttribute("zor_num_entries", entries) == ZOR_TRUE)
        record.numEntries = quint32(entries);
    ZORStringArray coordSystems;
    if (feature.getListAttribute("zor_coordinate_system", coordSystems) == ZOR_TRUE) {
        record.coordinateSystems = coordSystems.toUtf8List();
        IZORSession *session = getSession();
        IZORCoordSysManager *manager = session ? session->coordSysManager() : nullptr;
        for (const QString &name : qAsConst(record.coordinateSystems)) {
            // Skips the lookup for empty names, for names already defined in this record and when
            // there is no manager. The names themselves stay in coordinateSystems either way.
            if (name.isEmpty() || record.coordinateSystemDefinitions.contains(name) || !manager)
                continue;
            QZORStringArray parameters;
            if (manager->getCoordSysParms(name.toUtf8().constData(), parameters) == ZOR_SUCCESS)
                record.coordinateSystemDefinitions.insert(name, parameters.toStringList());
        }
    }
    ZOR_UInt64 classes = 0;
    if (feature.getAttribute("zor_geometry_class", classes) == ZOR_TRUE)
        record.geometryClasses = classes;
    return true;
}

void QZORReadMetadataFeatureCommand::endRead()
{
    // From here on a callback finds no command and lets the reader continue.
    callbackHolder() = nullptr;
    IZORUniversalReader *reader = getReader();
    if (reader && cachingCallbackFrequency_ > 0)
        reader->setProgressCallback(nullptr, cachingCallbackFrequency_);
    // Testing the level once avoids going through all records when debug output is off.
    if (QZORLogManager::instance()->isLogged(QZORLogLevel::DEBUG, QString())) {
        for (const qzorobjects::QZORMetadata &record : qAsConst(results_))
            record.log(QZORLogLevel::DEBUG);
    }
    Q_EMIT resultReady(results_);
}

void QZORReadMetadataFeatureCommand::notify()
{
    Q_EMIT resultReady(results_);
}

void QZORReadMetadataFeatureCommand::saveConfiguration(QDataStream &stream) const
{
    const ConfigurationTrailer trailer(*this, stream, false);
    QZORReaderCommand::saveConfiguration(stream);
    stream << featureTypes_ << attributes_;
}

// Mirrors saveConfiguration(): the reader command's fields come first, then the feature types,
// then the attributes.
void QZORReadMetadataFeatureCommand::loadConfiguration(QDataStream &stream)
{
    const ConfigurationTrailer trailer(*this, stream, true);
    QZORReaderCommand::loadConfiguration(stream);
    qzorframe::read(stream, featureTypes_, attributes_);
}

void QZORReadMetadataFeatureCommand::saveStateImp(QDataStream &stream) const
{
    QZORReaderCommand::saveStateImp(stream);
    stream << results_;
}

void QZORReadMetadataFeatureCommand::loadStateImp(QDataStream &stream)
{
    QZORReaderCommand::loadStateImp(stream);
    // Replaces the records with the saved ones, which notify() can then emit without a reader.
    qzorframe::read(stream, results_);
}
