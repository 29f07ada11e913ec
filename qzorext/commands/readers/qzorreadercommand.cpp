/*
 * Takes an engine reader through its life: find or create it, open the dataset, apply constraints,
 * read, then close and destroy it unless it is to be kept. executeImp fixes that order, and flags
 * switch single steps off. Readers are entered by id in a table shared between commands, so a
 * later command with the same id can carry on with a kept one. The steps taken are noted in
 * booleans, which saveStateImp and loadStateImp carry and notify turns back into signals. Settings
 * travel separately, closed by a trailer that the outermost class writes.
 */
#include "commands/readers/qzorreadercommand.h"

#include "commands/qzorcommandtyperegistry.h"
#include "core/qzortextrewrites.h"

#include <qzorlog/qzorlogmanager.h>
#include <zor/features/izorfeature.h>
#include <zor/izorsession.h>
#include <zor/readers/izoruniversalreader.h>
#include <zor/zorstring.h>

#include <cstring>

QZOR_REGISTER_COMMAND(QZORReaderCommand);

// One table for the whole process: it is what lets a reader outlive the command that created it.
QZORCommandResources<IZORUniversalReader> QZORReaderCommand::readers_;

namespace {

const QString kContext = QStringLiteral("zorobj");

QZORLogManager *logManager()
{
    return QZORLogManager::instance();
}

// Pads an odd name/value list with one empty value; true when it had to.
bool padPairs(QStringList &pairs)
{
    // An even size means complete pairs: [A, 1, B] becomes [A, 1, B, ""], while an empty list
    // stays empty.
    if (pairs.size() % 2 == 0)
        return false;
    pairs.append(QString());
    return true;
}

} // namespace

QZORReaderCommand::QZORReaderCommand()
{
    // The flag properties are of the engine's boolean type, which the property system knows
    // only once its name is registered.
    static const int booleanType = qRegisterMetaType<ZOR_Boolean>("ZOR_Boolean");
    Q_UNUSED(booleanType)
}

QZORReaderCommand::~QZORReaderCommand()
{
    // Only the constraints feature belongs to the command. A kept reader stays in the table and is
    // not touched here.
    if (constraintsFeature_) {
        if (IZORSession *session = getSession())
            session->destroyFeature(constraintsFeature_);
    }
}

QString QZORReaderCommand::name() const
{
    return tr("Reader Command");
}

QString QZORReaderCommand::getFormatName() const
{
    return formatName_;
}

void QZORReaderCommand::setFormatName(const QString &formatName)
{
    formatName_ = formatName;
}

QString QZORReaderCommand::getDatasetName() const
{
    return datasetName_;
}

void QZORReaderCommand::setDatasetName(const QString &datasetName)
{
    datasetName_ = datasetName;
}

QStringList QZORReaderCommand::getDirectives() const
{
    return directives_;
}

void QZORReaderCommand::setDirectives(const QStringList &directives)
{
    directives_ = directives;
    // Padding keeps the name and value positions valid for removeDirective and logPairs, which
    // step through the list in twos.
    if (padPairs(directives_))
        logManager()->logWarning(tr("Reader directives should be paired values. An empty string was added to the end "
                                    "to the directive list"),
                                 kContext);
}

void QZORReaderCommand::addDirective(const QString &name, const QString &value)
{
    // Removing the name first leaves it in the list once, with the new value and at the end.
    removeDirective(name);
    directives_ << name << value;
}

void QZORReaderCommand::removeDirective(const QString &name)
{
    if (directives_.size() <= 1)
        return;
    int i = 0;
    while (i + 1 < directives_.size()) {
        if (directives_.at(i) == name) {
            // After the first removal the value has moved to index i, so the same index is removed
            // twice. The index then stays, as the next pair is now there: removing A from [A, 1,
            // A, 2, B, 3] leaves [B, 3].
            directives_.removeAt(i);
            directives_.removeAt(i);
        } else {
            // Stepping by two compares names only, so a value equal to the name is not mistaken
            // for one.
            i += 2;
        }
    }
}

QStringList QZORReaderCommand::getParameters() const
{
    return parameters_;
}

void QZORReaderCommand::setParameters(const QStringList &parameters)
{
    parameters_ = parameters;
    if (padPairs(parameters_))
        logManager()->logWarning(tr("Dataset parameters should be paired values. An empty string was added to the end "
                                    "to the parameter list"),
                                 kContext);
}

ZOR_Boolean QZORReaderCommand::isCacheFeaturesEnabled() const
{
    return cacheFeaturesEnabled_;
}

void QZORReaderCommand::setCacheFeaturesEnabled(ZOR_Boolean enabled)
{
    cacheFeaturesEnabled_ = enabled;
}

void QZORReaderCommand::setCreateReaderEnabled(ZOR_Boolean enabled)
{
    createReaderEnabled_ = enabled;
}

ZOR_Boolean QZORReaderCommand::getOpenDatasetEnabled() const
{
    return openDatasetEnabled_;
}

void QZORReaderCommand::setOpenDatasetEnabled(ZOR_Boolean enabled)
{
    openDatasetEnabled_ = enabled;
}

ZOR_Boolean QZORReaderCommand::getKeepDatasetOpenEnabled() const
{
    return keepDatasetOpenEnabled_;
}

void QZORReaderCommand::setKeepDatasetOpenEnabled(ZOR_Boolean enabled)
{
    keepDatasetOpenEnabled_ = enabled;
}

ZOR_Boolean QZORReaderCommand::getKeepReaderAliveEnabled() const
{
    return keepReaderAliveEnabled_;
}

void QZORReaderCommand::setKeepReaderAliveEnabled(ZOR_Boolean enabled)
{
    keepReaderAliveEnabled_ = enabled;
}

void QZORReaderCommand::setOneTimeUse()
{
    // With both keep flags off, a run creates the reader, opens the dataset, reads, closes and
    // destroys, leaving nothing in the table.
    createReaderEnabled_ = ZOR_TRUE;
    openDatasetEnabled_ = ZOR_TRUE;
    keepDatasetOpenEnabled_ = ZOR_FALSE;
    keepReaderAliveEnabled_ = ZOR_FALSE;
}

void QZORReaderCommand::flushCachedGeometries(bool flush)
{
    flushCachedGeometries_ = flush;
}

QUuid QZORReaderCommand::getReaderId() const
{
    return readerId_;
}

void QZORReaderCommand::setReaderId(const QUuid &readerId)
{
    readerId_ = readerId;
}

ZOR_Status QZORReaderCommand::readStatus() const
{
    return readStatus_;
}

void QZORReaderCommand::setReadStatus(ZOR_Status status)
{
    readStatus_ = status;
}

void QZORReaderCommand::setConstraints(const QHash<QString, QVariant> &attributes,
                                       const QHash<QString, QStringList> &listAttributes,
                                       const QList<ZORCoord3D> &coordinates)
{
    // Replaces the three collections as a whole; a feature given to setConstraintsFeature is left
    // as it is.
    attributeConstraints_ = attributes;
    listAttributeConstraints_ = listAttributes;
    coordinateConstraints_ = coordinates;
}

void QZORReaderCommand::addConstraints(const QHash<QString, QVariant> &attributes,
                                       const QHash<QString, QStringList> &listAttributes,
                                       const QList<ZORCoord3D> &coordinates)
{
    // A name that is already present takes the new value, whereas coordinates are added behind the
    // existing ones.
    for (auto it = attributes.cbegin(); it != attributes.cend(); ++it)
        attributeConstraints_.insert(it.key(), it.value());
    for (auto it = listAttributes.cbegin(); it != listAttributes.cend(); ++it)
        listAttributeConstraints_.insert(it.key(), it.value());
    coordinateConstraints_.append(coordinates);
}

void QZORReaderCommand::clearConstraints()
{
    setConstraints({}, {}, {});
}

const QHash<QString, QVariant> &QZORReaderCommand::attributeConstraints() const
{
    return attributeConstraints_;
}

const QHash<QString, QStringList> &QZORReaderCommand::listAttributeConstraints() const
{
    return listAttributeConstraints_;
}

const QList<ZORCoord3D> &QZORReaderCommand::coordinateConstraints() const
{
    return coordinateConstraints_;
}

bool QZORReaderCommand::hasConstraints() const
{
    // Looks at the three collections only; hasConstraintsFeature answers for the feature.
    return !attributeConstraints_.isEmpty() || !listAttributeConstraints_.isEmpty()
           || !coordinateConstraints_.isEmpty();
}

// Stores a copy that the command owns, so the caller keeps its own feature. Null just drops the
// stored one and succeeds.
ZOR_Status QZORReaderCommand::setConstraintsFeature(IZORFeature *feature)
{
    IZORSession *session = getSession();
    if (!session) {
        logManager()->logError(tr("Failed to make constraint feature since the session is invalid"), kContext);
        return ZOR_FAILURE;
    }
    // The old copy goes before the new one is made, so after a failure the command has no
    // constraints feature rather than an outdated one.
    if (constraintsFeature_)
        session->destroyFeature(constraintsFeature_);
    constraintsFeature_ = nullptr;
    if (!feature)
        return ZOR_SUCCESS;
    IZORFeature *copy = session->createFeature();
    if (copy && feature->copyInto(*copy) == ZOR_SUCCESS) {
        constraintsFeature_ = copy;
        return ZOR_SUCCESS;
    }
    logManager()->logError(tr("Failed to make constraint feature.  Unable to clone constraint feature."), kContext);
    // The copy was not stored in the command, so nothing else would free it.
    if (copy)
        session->destroyFeature(copy);
    return ZOR_FAILURE;
}

bool QZORReaderCommand::hasConstraintsFeature() const
{
    return constraintsFeature_ != nullptr;
}

IZORUniversalReader *QZORReaderCommand::getReader() const
{
    // Asked for every feature read: looked up again only when the table or the id changed (the
    // ids compared as their 16 bytes, which QUuid's field-by-field operator takes longer over).
    static_assert(sizeof(QUuid) == 16, "a QUuid is its 16 bytes");
    // lookedUp_ makes the first call look up whatever the other cached fields hold. A null result
    // is cached too, and holds until the table or the id changes.
    if (!lookedUp_ || lookedUpAt_ != readers_.changes() || std::memcmp(&lookedUpId_, &readerId_, sizeof(QUuid)) != 0) {
        lookedUpReader_ = readers_.value(readerId_);
        lookedUpAt_ = readers_.changes();
        lookedUpId_ = readerId_;
        lookedUp_ = true;
    }
    return lookedUpReader_;
}

bool QZORReaderCommand::keepsDatasetOpen() const
{
    return keepDatasetOpenEnabled_ == ZOR_TRUE;
}

bool QZORReaderCommand::keepsReaderAlive() const
{
    return keepReaderAliveEnabled_ == ZOR_TRUE;
}

ZOR_Status QZORReaderCommand::read()
{
    // Reads nothing, so a plain reader command consists of its opening and closing steps.
    return ZOR_SUCCESS;
}

// Runs the steps in their fixed order and stores the outcome in readStatus_ on the failing paths
// too. A failed step undoes what the keep flags don't ask to keep.
ZOR_Status QZORReaderCommand::executeImp()
{
    if (!getSession()) {
        logManager()->logError(tr("Failed to execute the reader command since the session is invalid"), kContext);
        setReadStatus(ZOR_FAILURE);
        return ZOR_FAILURE;
    }
    // Must come before creation, which enters the new reader in the table under the id settled
    // here.
    resolveReader();
    if (createReaderIfNeeded() != ZOR_SUCCESS) {
        setReadStatus(ZOR_FAILURE);
        return ZOR_FAILURE;
    }
    if (openDatasetIfNeeded() != ZOR_SUCCESS) {
        // The dataset did not open, so there is nothing to close; a reader to be kept stays in the
        // table for a later command.
        if (!keepsReaderAlive())
            destroyReader();
        setReadStatus(ZOR_FAILURE);
        return ZOR_FAILURE;
    }
    if (applySetConstraints() != ZOR_SUCCESS) {
        // The dataset may be open by now, so this path closes and destroys as the normal end does.
        if (!(keepsDatasetOpen() && keepsReaderAlive())) {
            closeDatasetIfNeeded();
            destroyReaderIfNeeded();
        }
        setReadStatus(ZOR_FAILURE);
        return ZOR_FAILURE;
    }

    // A failed read doesn't return early: flushing, closing and destroying still follow, and its
    // status is returned at the end.
    setReadStatus(read());
    readFinished_ = true;

    if (flushCachedGeometries_) {
        // reader_ is null when no reader was found and creating is off; the table is then asked
        // once more.
        if (IZORUniversalReader *reader = reader_ ? reader_ : getReader()) {
            if (reader->flushCachedGeometries() != ZOR_SUCCESS)
                logManager()->logWarning(tr("Unable to flush the cached geometries from the reader"), kContext);
        }
    }
    Q_EMIT readFinished();

    // A dataset stays open only together with its reader. Keeping just the reader closes the
    // dataset, and keeping just the dataset closes it and destroys the reader as well.
    if (keepsDatasetOpen() && keepsReaderAlive())
        return readStatus_;
    closeDatasetIfNeeded();
    destroyReaderIfNeeded();
    return readStatus_;
}

void QZORReaderCommand::resolveReader()
{
    // A fresh id cannot be in the table yet, so no lookup is needed.
    if (readerId_.isNull()) {
        readerId_ = QUuid::createUuid();
        return;
    }
    // Null when no reader is kept under this id, which leaves it to createReaderIfNeeded to make
    // one.
    reader_ = readers_.value(readerId_);
}

ZOR_Status QZORReaderCommand::createReaderIfNeeded()
{
    // A reader found by id is used as it is, without regard to the format and directives set here.
    // With creating off, a missing reader is not an error, and the later steps cope with a null
    // reader_.
    if (reader_ || createReaderEnabled_ == ZOR_FALSE)
        return ZOR_SUCCESS;
    IZORSession *session = getSession();
    const ZORStringArray directives = ZORStringArray::fromUtf8List(directives_);
    reader_ = session->createReader(formatName_.toUtf8().constData(), cacheFeaturesEnabled_, &directives);
    if (!reader_) {
        logManager()->logError(tr("Failed to create '%1' reader").arg(formatName_), kContext);
        logReaderInfo(QZORLogLevel::ERROR);
        return ZOR_FAILURE;
    }
    logManager()->logInfo(tr("'%1' reader was created successfully").arg(formatName_), kContext);
    if (logManager()->detailedDiagnostics(QString()))
        logReaderInfo(QZORLogLevel::DEBUG);
    // Entered before the signal, so that a directly connected receiver can already find the reader
    // by its id.
    readers_.insert(readerId_, reader_);
    readerCreated_ = true;
    Q_EMIT readerCreated(readerId_);
    return ZOR_SUCCESS;
}

ZOR_Status QZORReaderCommand::openDatasetIfNeeded()
{
    // Without a reader there is nothing to open, which counts as success.
    if (openDatasetEnabled_ == ZOR_FALSE || !reader_)
        return ZOR_SUCCESS;
    const ZORStringArray parameters = ZORStringArray::fromUtf8List(parameters_);
    // The flag and the signal below come only after a successful open, so notify doesn't report an
    // opening that failed.
    if (reader_->open(datasetName_.toUtf8().constData(), parameters) != ZOR_SUCCESS) {
        logManager()->logError(tr("Failed to open the dataset '%1'").arg(datasetName_), kContext);
        logDatasetInfo(QZORLogLevel::ERROR);
        return ZOR_FAILURE;
    }
    logManager()->logInfo(tr("The dataset '%1' was opened successfully").arg(datasetName_), kContext);
    if (logManager()->detailedDiagnostics(QString()))
        logDatasetInfo(QZORLogLevel::DEBUG);
    datasetOpened_ = true;
    Q_EMIT readerOpened(readerId_);
    return ZOR_SUCCESS;
}

ZOR_Status QZORReaderCommand::applySetConstraints()
{
    ZOR_Status result = ZOR_SUCCESS;
    // The collections take precedence: if any of them is filled, a stored constraints feature is
    // not used.
    if (hasConstraints()) {
        result = applyConstraints();
    } else if (constraintsFeatureLeftBehind_) {
        // Reading without the poster's constraints would answer something else: refuse.
        logManager()->logError(tr("The constraints feature was not carried to this process"), kContext);
        result = ZOR_FAILURE;
    } else if (constraintsFeature_ && reader_) {
        // The stored feature goes to the reader directly, with no temporary one to build as
        // applyConstraints does.
        result = reader_->setConstraints(*constraintsFeature_);
    } else {
        return ZOR_SUCCESS;
    }
    if (result != ZOR_SUCCESS)
        logManager()->logError(tr("Failed to apply the constraints feature to the reader"), kContext);
    return result;
}

ZOR_Status QZORReaderCommand::applyConstraints()
{
    if (!hasConstraints())
        return ZOR_SUCCESS;
    IZORSession *session = getSession();
    if (!session)
        return ZOR_FAILURE;
    // Uses the table lookup rather than reader_, so it works with whatever reader is registered
    // under the current id.
    IZORUniversalReader *reader = getReader();
    if (!reader)
        return ZOR_FAILURE;
    IZORFeature *feature = session->createFeature();
    if (!feature)
        return ZOR_FAILURE;

    for (auto it = attributeConstraints_.cbegin(); it != attributeConstraints_.cend(); ++it) {
        const QByteArray name = it.key().toUtf8();
        const QVariant &value = it.value();
        // An invalid variant stands for a null attribute. The other cases choose the engine setter
        // of matching width and sign, so that a number is not passed as text.
        switch (value.isValid() ? int(value.type()) : int(QMetaType::UnknownType)) {
        case QMetaType::UnknownType:
            feature->setAttributeNull(name.constData());
            break;
        case QMetaType::Bool:
            feature->setBooleanAttribute(name.constData(), value.toBool() ? ZOR_TRUE : ZOR_FALSE);
            break;
        case QMetaType::Int:
        // A short fits into 32 bits, so it shares the int case without loss; the unsigned pair
        // below does the same.
        case QMetaType::Short:
            feature->setAttribute(name.constData(), ZOR_Int32(value.toInt()));
            break;
        case QMetaType::UInt:
        case QMetaType::UShort:
            feature->setAttribute(name.constData(), ZOR_UInt32(value.toUInt()));
            break;
        case QMetaType::LongLong:
            feature->setAttribute(name.constData(), ZOR_Int64(value.toLongLong()));
            break;
        case QMetaType::ULongLong:
            feature->setAttribute(name.constData(), ZOR_UInt64(value.toULongLong()));
            break;
        case QMetaType::Double:
            feature->setAttribute(name.constData(), ZOR_Real64(value.toDouble()));
            break;
        case QMetaType::Float:
            feature->setAttribute(name.constData(), ZOR_Real32(value.toFloat()));
            break;
        default: {
            // Strings and the remaining types go as UTF-8 text with an explicit byte length. A
            // type that QVariant can't turn into a string gives an empty text.
            const QByteArray bytes = value.toString().toUtf8();
            feature->setEncodedAttribute(name.constData(), bytes.constData(), ZOR_UInt32(bytes.size()), "utf-8");
            break;
        }
        }
    }
    // The temporary UTF-8 key lives until the end of the full statement, so its pointer is valid
    // during the call.
    for (auto it = listAttributeConstraints_.cbegin(); it != listAttributeConstraints_.cend(); ++it)
        feature->setListAttribute(it.key().toUtf8().constData(), ZORStringArray::fromUtf8List(it.value()));
    for (const ZORCoord3D &c : coordinateConstraints_)
        feature->addCoordinate(c.x, c.y, c.z);

    const ZOR_Status result = reader->setConstraints(*feature);
    // Destroyed before the status is looked at, so the temporary feature is freed on success and
    // failure alike.
    session->destroyFeature(feature);
    if (result != ZOR_SUCCESS)
        logManager()->logError(tr("Failed to apply the constraints feature to the reader"), kContext);
    return result;
}

ZOR_Status QZORReaderCommand::closeDataset()
{
    // Closing depends on having a reader, not on this command having opened the dataset; that is
    // how a command can close one that an earlier command left open.
    if (!reader_)
        return ZOR_SUCCESS;
    // After a failed close the flag stays unset and no signal is sent; executeImp ignores the
    // status and still goes on to destroy the reader.
    if (reader_->close() != ZOR_SUCCESS) {
        logManager()->logWarning(tr("Failed to close the dataset"), kContext);
        return ZOR_FAILURE;
    }
    // A command that reached the reader by id alone may have no dataset name to report.
    if (!datasetName_.isEmpty())
        logManager()->logInfo(tr("The dataset '%1' was closed successfully").arg(datasetName_), kContext);
    else
        logManager()->logInfo(tr("The dataset was closed successfully"), kContext);
    datasetClosed_ = true;
    Q_EMIT readerClosed(readerId_);
    return ZOR_SUCCESS;
}

ZOR_Status QZORReaderCommand::closeDatasetIfNeeded()
{
    // Repeats the test made in executeImp, so the keep rule also holds when this is called from
    // elsewhere.
    if (keepsDatasetOpen() && keepsReaderAlive())
        return ZOR_SUCCESS;
    return closeDataset();
}

void QZORReaderCommand::destroyReader()
{
    if (reader_) {
        if (IZORSession *session = getSession())
            session->destroyReader(reader_);
        reader_ = nullptr;
        // The id has to leave the table with the reader, or a later command using it would get a
        // pointer to a destroyed object.
        readers_.remove(readerId_);
    }
    if (!formatName_.isEmpty())
        logManager()->logInfo(tr("The '%1' reader was destroyed successfully").arg(formatName_), kContext);
    else
        logManager()->logInfo(tr("The reader was destroyed successfully"), kContext);
    readerDestroyed_ = true;
    // By now the id no longer leads to a reader; receivers can use it only to identify which one
    // has gone.
    Q_EMIT readerDestroyed(readerId_);
}

ZOR_Status QZORReaderCommand::destroyReaderIfNeeded()
{
    if (!keepsReaderAlive())
        destroyReader();
    return ZOR_SUCCESS;
}

QString qzorcommand::maskedPairValue(const QString &name, const QString &value)
{
    // The name decides, in any letter case: "DB_Password" with any value gives the same eight
    // asterisks, so not even the length shows.
    if (name.contains(QLatin1String("password"), Qt::CaseInsensitive))
        return QStringLiteral("********");
    // QZORHideZORDecrypt edits the string it is given, so it works on a copy of the const value.
    QString masked = value;
    QZORHideZORDecrypt(masked);
    return masked;
}

void QZORReaderCommand::hidePassword(const QString &name, QString &value) const
{
    value = qzorcommand::maskedPairValue(name, value);
}

void QZORReaderCommand::logPairs(const QZORLogLevel &level, const QStringList &pairs)
{
    QZORLogManager *lm = logManager();
    const QString indent = lm->getIndentation();
    // The bound on i + 1 skips a last name that has no value.
    for (int i = 0; i + 1 < pairs.size(); i += 2) {
        QString value = pairs.at(i + 1);
        hidePassword(pairs.at(i), value);
        // The indent is used twice to set the pairs one level below the heading's details. Passing
        // the three texts in a single arg call keeps a "%1" inside a value from being replaced.
        lm->log(level, QStringLiteral("%1%1%2 = %3").arg(indent, pairs.at(i), value), kContext);
    }
}

void QZORReaderCommand::logReaderInfo(const QZORLogLevel &level)
{
    QZORLogManager *lm = logManager();
    // Returns before any text is built when this level is not logged.
    if (!lm->isLogged(level, QString()))
        return;
    const QString indent = lm->getIndentation();
    lm->log(level, tr("READER INFO:"), kContext);
    lm->log(level, tr("%1FORMAT: %2").arg(indent, formatName_), kContext);
    lm->log(level,
            tr("%1CACHE FEATURES ENABLED: %2").arg(indent, cacheFeaturesEnabled_ == ZOR_TRUE ? tr("YES") : tr("NO")),
            kContext);
    // Names and values are separate entries, so six entries count as three directives.
    lm->log(level, tr("%1NUMBER OF DIRECTIVES: %2").arg(indent).arg(directives_.size() / 2), kContext);
    logPairs(level, directives_);
}

void QZORReaderCommand::logDatasetInfo(const QZORLogLevel &level)
{
    QZORLogManager *lm = logManager();
    if (!lm->isLogged(level, QString()))
        return;
    const QString indent = lm->getIndentation();
    lm->log(level, tr("DATASET INFO:"), kContext);
    lm->log(level, tr("%1DATASET: %2").arg(indent, datasetName_), kContext);
    lm->log(level, tr("%1NUMBER OF PARAMETERS: %2").arg(indent).arg(parameters_.size() / 2), kContext);
    logPairs(level, parameters_);
}

void QZORReaderCommand::logReadItemFailure(const QString &item, const QString &dataset, const QString &format)
{
    QString text;
    // Each combination is a sentence of its own, so a translation can order its words freely.
    if (!dataset.isEmpty() && !format.isEmpty())
        text = tr("Failed to read %1 from dataset '%2' using the '%3' reader").arg(item, dataset, format);
    else if (!dataset.isEmpty())
        text = tr("Failed to read %1 from dataset '%2'").arg(item, dataset);
    else if (!format.isEmpty())
        text = tr("Failed to read %1 using the '%2' reader").arg(item, format);
    else
        text = tr("Failed to read %1").arg(item);
    logManager()->logError(text, kContext);
}

// Reads into the one feature again and again and passes it to process until the data ends, a read
// fails, process returns false or the command is aborted. The feature is reused, so process has to
// copy what it wants to keep.
ZOR_Status QZORReaderCommand::readAnswers(IZORFeature &feature, const QString &item, ZOR_UInt32 &index,
                                          const std::function<bool(const IZORFeature &)> &process)
{
    // Fetched once for the whole loop, so process must not destroy the reader.
    IZORUniversalReader *reader = getReader();
    ZOR_Status status = ZOR_SUCCESS;
    // An abort is noticed between features. It returns the status of the last read, or success if
    // there was none, and in that case index is left unset.
    for (ZOR_UInt32 call = 0; !isAborted(); ++call) {
        ZOR_Boolean endOfData = ZOR_FALSE;
        status = reader ? reader->read(feature, endOfData) : ZOR_FAILURE;
        // Holds the zero-based number of the latest read call, including one that fails or finds
        // the end: after three features and the end it is 3, and if the second read fails it is 1.
        index = call;
        if (status != ZOR_SUCCESS) {
            logReadItemFailure(item, getDatasetName(), getFormatName());
            return status;
        }
        if (endOfData)
            return status;
        if (!process(feature))
            return ZOR_FAILURE;
    }
    return status;
}

QZORReaderCommand::ConfigurationTrailer::ConfigurationTrailer(const QZORReaderCommand &command, QDataStream &stream,
                                                              bool loading)
    : command_(const_cast<QZORReaderCommand &>(command))
    , stream_(stream)
    , loading_(loading)
{
    // Counts nested save or load calls: a derived class raises it to 1 and this class to 2, and
    // only the drop back to 0 handles the trailer. That puts the trailer behind the fields of the
    // most derived class.
    ++command_.configurationDepth_;
}

QZORReaderCommand::ConfigurationTrailer::~ConfigurationTrailer()
{
    if (--command_.configurationDepth_ != 0)
        return;
    if (loading_) {
        // A configuration without a trailer is accepted, and the command keeps the values it has.
        if (stream_.atEnd() || stream_.status() != QDataStream::Ok)
            return;
        // Read into locals and assigned only once all three have arrived, so a cut-off trailer
        // changes nothing.
        bool create = true;
        bool flush = false;
        bool leftBehind = false;
        stream_ >> create >> flush >> leftBehind;
        if (stream_.status() != QDataStream::Ok)
            return;
        command_.createReaderEnabled_ = create ? ZOR_TRUE : ZOR_FALSE;
        command_.flushCachedGeometries_ = flush;
        command_.constraintsFeatureLeftBehind_ = leftBehind;
    } else {
        // The engine feature itself is not streamed, only the fact that it was there. It is not
        // reported when the collections are filled, since those are applied instead. A flag that
        // was loaded earlier is passed on, so it survives being saved again.
        stream_ << (command_.createReaderEnabled_ != ZOR_FALSE) << command_.flushCachedGeometries_
                << ((command_.constraintsFeature_ != nullptr && !command_.hasConstraints())
                    || command_.constraintsFeatureLeftBehind_);
    }
}

void QZORReaderCommand::saveConfiguration(QDataStream &stream) const
{
    // Declared before anything is written, so that its destructor runs after the last field. The
    // order below must match loadConfiguration.
    const ConfigurationTrailer trailer(*this, stream, false);
    QZORCommand::saveConfiguration(stream);
    stream << formatName_ << datasetName_ << directives_ << parameters_;
    qzorcommand::writeBoolean(stream, cacheFeaturesEnabled_);
    qzorcommand::writeBoolean(stream, openDatasetEnabled_);
    qzorcommand::writeBoolean(stream, keepDatasetOpenEnabled_);
    qzorcommand::writeBoolean(stream, keepReaderAliveEnabled_);
    stream << attributeConstraints_ << listAttributeConstraints_ << coordinateConstraints_ << readerId_;
}

void QZORReaderCommand::loadConfiguration(QDataStream &stream)
{
    // Its destructor reads the trailer when the outermost load returns, after the fields of
    // derived classes.
    const ConfigurationTrailer trailer(*this, stream, true);
    QZORCommand::loadConfiguration(stream);
    qzorframe::read(stream, formatName_, datasetName_, directives_, parameters_);
    qzorcommand::readBoolean(stream, cacheFeaturesEnabled_);
    qzorcommand::readBoolean(stream, openDatasetEnabled_);
    qzorcommand::readBoolean(stream, keepDatasetOpenEnabled_);
    qzorcommand::readBoolean(stream, keepReaderAliveEnabled_);
    qzorframe::read(stream, attributeConstraints_, listAttributeConstraints_, coordinateConstraints_, readerId_);
}

void QZORReaderCommand::saveStateImp(QDataStream &stream) const
{
    // The id is part of the state because a run with a null id makes one up, and the poster needs
    // it to reach a kept reader.
    stream << qint32(readStatus_) << readerId_ << readerCreated_ << datasetOpened_ << datasetClosed_ << readerDestroyed_
           << readFinished_;
}

void QZORReaderCommand::loadStateImp(QDataStream &stream)
{
    // The status is streamed as a qint32, so it goes through a local of that type before the
    // conversion.
    qint32 status = 0;
    stream >> status >> readerId_ >> readerCreated_ >> datasetOpened_ >> datasetClosed_ >> readerDestroyed_
        >> readFinished_;
    readStatus_ = ZOR_Status(status);
}

void QZORReaderCommand::notify()
{
    // Replays the steps of the run from the stored booleans, so signals also reach receivers when
    // the state was loaded from a stream. A failed or unfinished command skips them and goes
    // straight to the base class.
    if (status() == ZOR_SUCCESS && isFinished()) {
        if (readerCreated_)
            Q_EMIT readerCreated(readerId_);
        if (datasetOpened_)
            Q_EMIT readerOpened(readerId_);
        if (datasetClosed_)
            Q_EMIT readerClosed(readerId_);
        if (readerDestroyed_)
            Q_EMIT readerDestroyed(readerId_);
        if (readFinished_)
            Q_EMIT readFinished();
    }
    QZORCommand::notify();
}
