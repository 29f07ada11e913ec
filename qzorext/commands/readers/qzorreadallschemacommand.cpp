/*
 * Builds one record for each schema feature it is handed and delivers the list with resultReady.
 * beginRead empties the list and makes a scratch feature if a function is set, processFeature
 * appends a record, and endRead emits the list and frees the scratch feature. The type name,
 * coordinate system and attribute names come from the transformed copy when the function
 * succeeded, while values and types come from the original feature. The save and load pairs stream
 * the settings and the records, so both sides of a pair must keep the same field order.
 */
#include "commands/readers/qzorreadallschemacommand.h"

#include "commands/qzorcommandtyperegistry.h"

#include <QTextCodec>
#include <qzorlog/qzorlogmanager.h>
#include <zor/features/izorfeature.h>
#include <zor/izorsession.h>
#include <zor/zorstring.h>
#include <zortransform/attributetype.h>

QZOR_REGISTER_COMMAND(QZORReadAllSchemaCommand);

namespace {

// A null codec means that the bytes are UTF-8, as encodedAttributeFromFeature leaves it.
QString decode(const QByteArray &bytes, QTextCodec *codec)
{
    return codec ? codec->toUnicode(bytes) : QString::fromUtf8(bytes);
}

// Takes the listing method as a member pointer, so that both attribute listings share one
// conversion to Qt strings.
QStringList namesOf(void (IZORFeature::*listing)(IZORStringArray &) const, const IZORFeature &feature)
{
    ZORStringArray names;
    (feature.*listing)(names);
    return names.toUtf8List();
}

} // namespace

QZORReadAllSchemaCommandSchema::QZORReadAllSchemaCommandSchema(const QString &name_) : name(name_) {}

QString QZORReadAllSchemaCommandSchema::geometry() const
{
    // The list alternates names and values, so index 1 is the first pair's value; a shorter list
    // holds no complete pair.
    return geometryAttributes.size() >= 2 ? geometryAttributes.at(1) : QString();
}

QString QZORReadAllSchemaCommandSchema::transformedGeometry() const
{
    return transformedGeometryAttributes.size() >= 2 ? transformedGeometryAttributes.at(1) : QString();
}

bool QZORReadAllSchemaCommandSchema::isValid() const
{
    return !name.isEmpty();
}

QDataStream &operator<<(QDataStream &stream, const QZORReadAllSchemaCommandSchema &schema)
{
    // The geometry lists, attributeList and attributeTypes are not part of this frame;
    // saveStateImp writes them after the whole list of records.
    return stream << schema.name << schema.coordinateSystem << schema.attributeNames << schema.attributes
                  << schema.listAttributes << schema.transformedAttributes;
}

QDataStream &operator>>(QDataStream &stream, QZORReadAllSchemaCommandSchema &schema)
{
    qzorframe::read(stream, schema.name, schema.coordinateSystem, schema.attributeNames, schema.attributes,
                    schema.listAttributes, schema.transformedAttributes);
    return stream;
}

namespace qzorcommand {

Feature::Feature(const IZORFeature *feature) : feature_(feature) {}

// Copies the record and leaves the feature pointer null, which is how the two getters know to
// answer from the record.
Feature::Feature(const QZORReadAllSchemaCommandSchema &schema) : schema_(schema) {}

bool Feature::hasAttribute(const QString &name) const
{
    if (feature_)
        return feature_->attributeExists(name.toUtf8().constData()) == ZOR_TRUE;
    return schema_.attributes.contains(name);
}

QString Feature::getAttribute(const QString &name) const
{
    if (feature_) {
        ZORString value;
        feature_->getAttribute(name.toUtf8().constData(), value);
        return value.toUtf8String();
    }
    // A name the record lacks yields an empty string, so only hasAttribute can tell a missing
    // attribute from an empty one.
    return schema_.attributes.value(name);
}

void geometryFromFeature(const Feature &feature, QStringList &geometry, QStringList &nativeGeometry)
{
    static const QString kGeometry = QStringLiteral("zor_geometry");
    static const QString kNativeGeometry = QStringLiteral("*zor_geometry");
    // Indexes are tried upwards until the first gap: with {0}, {1} and {3} present, only {0} and
    // {1} are collected. A native geometry is looked up only beside a plain one of the same index.
    for (int i = 0;; ++i) {
        const QString braces = QStringLiteral("{%1}").arg(i);
        const QString g = kGeometry + braces;
        if (!feature.hasAttribute(g))
            return;
        geometry << g << feature.getAttribute(g);
        const QString h = kNativeGeometry + braces;
        if (feature.hasAttribute(h))
            nativeGeometry << h << feature.getAttribute(h);
    }
}

} // namespace qzorcommand

QZORReadAllSchemaCommand::QZORReadAllSchemaCommand(RetrieveTypes retrieveTypes) : retrieveTypes_(retrieveTypes)
{
    // A queued connection can carry the list only if it is registered under the type name that the
    // signal uses.
    qRegisterMetaType<QList<QZORReadAllSchemaCommandSchema>>("QList<QZORReadAllSchemaCommandSchema>");
}

QZORReadAllSchemaCommand::~QZORReadAllSchemaCommand()
{
    // Covers a command destroyed after beginRead but before endRead; endRead clears the pointer,
    // so the feature is not freed twice.
    if (scratchFeature_) {
        if (IZORSession *session = getSession())
            session->destroyFeature(scratchFeature_);
    }
}

QString QZORReadAllSchemaCommand::name() const
{
    return tr("Read All Schema Command");
}

void QZORReadAllSchemaCommand::setZorFunction(const QString &function)
{
    function_ = function;
}

QString QZORReadAllSchemaCommand::zorFunction() const
{
    return function_;
}

void QZORReadAllSchemaCommand::setAttributeNames(const QStringList &names)
{
    attributeNames_ = names;
}

void QZORReadAllSchemaCommand::setListAttributeNames(const QStringList &names)
{
    listAttributeNames_ = names;
}

const QList<QZORReadAllSchemaCommandSchema> &QZORReadAllSchemaCommand::schemas() const
{
    return schemas_;
}

QZORReadAllSchemaCommand::RetrieveTypes QZORReadAllSchemaCommand::retrieveTypes() const
{
    return retrieveTypes_;
}

void QZORReadAllSchemaCommand::beginRead()
{
    schemas_.clear();
    // A scratch feature left from an earlier start is used again. If none can be made the pointer
    // stays null, and processFeature falls back to the original feature with a warning.
    if (!function_.isEmpty() && !scratchFeature_) {
        if (IZORSession *session = getSession())
            scratchFeature_ = session->createFeature();
    }
}

// Returns false for a missing attribute and then leaves bytes and codec untouched, so a caller
// that reuses them has to reset them first.
bool QZORReadAllSchemaCommand::encodedAttributeFromFeature(const IZORFeature *feature, const QString &name,
                                                           QByteArray &bytes, QTextCodec *&codec) const
{
    const QByteArray key = name.toUtf8();
    if (feature->attributeExists(key.constData()) != ZOR_TRUE)
        return false;
    ZORString encoding;
    ZORString value;
    codec = nullptr;
    // codecForName returns null for an encoding that Qt doesn't know, which selects the plain read
    // below.
    if (feature->getAttributeEncoding(key.constData(), encoding) == ZOR_TRUE && !encoding.isEmpty())
        codec = QTextCodec::codecForName(encoding.bytes());
    if (codec)
        feature->getAttributeInEncoding(key.constData(), value, encoding.data());
    else
        feature->getAttribute(key.constData(), value);
    bytes = value.bytes();
    return true;
}

bool QZORReadAllSchemaCommand::processFeature(const IZORFeature &s)
{
    QZORReadAllSchemaCommandSchema record;
    // Points to the feature that names are taken from: the original, or the scratch copy once the
    // function has succeeded on it.
    const IZORFeature *t = nullptr;
    // Receives the native geometry pairs, which the record has no field for.
    QStringList dropped;
    QZORLogManager *lm = QZORLogManager::instance();
    const QString context = QStringLiteral("zorobj");

    // Without a function only geometryAttributes is filled; with a successful one only
    // transformedGeometryAttributes is.
    if (function_.isEmpty()) {
        t = &s;
        qzorcommand::geometryFromFeature(qzorcommand::Feature(&s), record.geometryAttributes, dropped);
    } else {
        // The function runs on a copy because the schema feature is const and its original values
        // are still read further down.
        if (scratchFeature_ && s.copyInto(*scratchFeature_) == ZOR_SUCCESS) {
            ZORString result;
            const ZOR_Status status = scratchFeature_->performFunction(function_.toUtf8().constData(), result);
            if (status == ZOR_SUCCESS) {
                t = scratchFeature_;
                qzorcommand::geometryFromFeature(qzorcommand::Feature(scratchFeature_),
                                                 record.transformedGeometryAttributes, dropped);
            }
            // Text returned by the function is logged whether or not it succeeded.
            if (!result.isEmpty())
                lm->logWarning(tr("Schema feature function '%1' returns %2").arg(function_, result.toUtf8String()),
                               context);
        }
        // Reached when there is no scratch feature, the copy failed or the function failed.
        if (!t) {
            lm->logWarning(tr("Unable to perform function '%1' on the schema feature. The original schema feature "
                              "will be used")
                               .arg(function_),
                           context);
            t = &s;
        }
    }

    record.name = QString::fromUtf8(t->getFeatureType());
    record.coordinateSystem = QString::fromUtf8(t->getCoordSys());
    if (retrieveTypes_ & (AttributeList | AllAttributeNames)) {
        record.attributeList = namesOf(&IZORFeature::getAttributeList, *t);
        record.attributeNames = record.attributeList;
    }
    if (retrieveTypes_ & AllAttributeNames) {
        // The full listing is added after the plain one, and removeDuplicates keeps the first
        // occurrence: [a, b] plus [b, c] gives [a, b, c].
        record.attributeNames += namesOf(&IZORFeature::getAllAttributeNames, *t);
        record.attributeNames.removeDuplicates();
    }
    if (retrieveTypes_ & (AttributeValues | AttributeTypes)) {
        // The loop walks the names gathered above, so asking for values or types adds nothing
        // unless a flag that gathers names is set too.
        for (const QString &a : qAsConst(record.attributeNames)) {
            QByteArray bytes;
            QTextCodec *codec = nullptr;
            if (retrieveTypes_ & AttributeValues) {
                bytes.clear();
                encodedAttributeFromFeature(&s, a, bytes, codec);
                record.attributes[a] = QString::fromUtf8(bytes);
            }
            if (retrieveTypes_ & AttributeTypes) {
                // Reset because a missing type attribute would otherwise leave the value and codec
                // of the read before it.
                bytes.clear();
                codec = nullptr;
                // The type is held in an attribute of the same name with an asterisk in front, so
                // for "width" it is read from "*width".
                encodedAttributeFromFeature(&s, QStringLiteral("*") + a, bytes, codec);
                record.attributeTypes[a] = AttributeType::convertEncodingType(decode(bytes, codec), 0, 1);
            }
            // If the function failed, t is the original feature and these values are simply its
            // own.
            if (!function_.isEmpty()) {
                bytes.clear();
                encodedAttributeFromFeature(t, a, bytes, codec);
                record.transformedAttributes[a] = QString::fromUtf8(bytes);
            }
        }
    }
    // Names asked for explicitly are read whatever the flags say and replace an entry made above.
    // A missing one gets no entry here, whereas the loop above stores an empty value.
    for (const QString &a : qAsConst(attributeNames_)) {
        QByteArray bytes;
        QTextCodec *codec = nullptr;
        if (encodedAttributeFromFeature(&s, a, bytes, codec))
            record.attributes[a] = decode(bytes, codec);
    }
    for (const QString &a : qAsConst(listAttributeNames_)) {
        const QByteArray key = a.toUtf8();
        ZORString encoding;
        s.getAttributeEncoding(key.constData(), encoding);
        ZORStringArray values;
        if (s.getListAttributeInEncoding(key.constData(), values, encoding.data()) == ZOR_TRUE)
            record.listAttributes[a] = values.toUtf8List();
    }
    schemas_.append(record);
    return true;
}

void QZORReadAllSchemaCommand::endRead()
{
    // The records are emitted before the scratch feature goes; they hold Qt copies and don't
    // depend on it.
    Q_EMIT resultReady(schemas_);
    if (scratchFeature_) {
        if (IZORSession *session = getSession())
            session->destroyFeature(scratchFeature_);
        scratchFeature_ = nullptr;
    }
}

void QZORReadAllSchemaCommand::notify()
{
    // Emits the stored records, so a command whose state came in through loadStateImp delivers
    // them as endRead would.
    Q_EMIT resultReady(schemas_);
}

void QZORReadAllSchemaCommand::saveConfiguration(QDataStream &stream) const
{
    // Has to be declared first: its destructor then runs last, after this class's own fields are
    // in the stream. The trailer opened by a base class writes nothing, as the depth is still
    // above zero.
    const ConfigurationTrailer trailer(*this, stream, false);
    QZORReadSchemaCommand::saveConfiguration(stream);
    stream << qint32(retrieveTypes_) << function_ << attributeNames_ << listAttributeNames_;
}

void QZORReadAllSchemaCommand::loadConfiguration(QDataStream &stream)
{
    const ConfigurationTrailer trailer(*this, stream, true);
    QZORReadSchemaCommand::loadConfiguration(stream);
    qint32 types = 0;
    qzorframe::read(stream, types, function_, attributeNames_, listAttributeNames_);
    retrieveTypes_ = RetrieveTypes(types);
}

void QZORReadAllSchemaCommand::saveStateImp(QDataStream &stream) const
{
    QZORReadSchemaCommand::saveStateImp(stream);
    stream << schemas_;
    // The parts of each record the frame above leaves out follow it, so that a poster whose
    // command ran in a worker process gets whole records.
    stream << qint32(schemas_.size());
    for (const QZORReadAllSchemaCommandSchema &s : schemas_)
        stream << s.geometryAttributes << s.transformedGeometryAttributes << s.attributeList << s.attributeTypes;
}

void QZORReadAllSchemaCommand::loadStateImp(QDataStream &stream)
{
    QZORReadSchemaCommand::loadStateImp(stream);
    schemas_.clear();
    qzorframe::read(stream, schemas_);
    // A broken frame may have filled part of the list, so no half-read records are kept.
    if (stream.status() != QDataStream::Ok)
        schemas_.clear();
    // A state that ends after the frame is accepted; its records just have empty geometry,
    // attributeList and attributeTypes.
    if (stream.atEnd())
        return;
    qint32 count = 0;
    stream >> count;
    // The extra parts are matched to records by position alone, so with a different count they
    // would land on the wrong ones.
    if (count != schemas_.size())
        return;
    for (QZORReadAllSchemaCommandSchema &s : schemas_)
        qzorframe::read(stream, s.geometryAttributes, s.transformedGeometryAttributes, s.attributeList,
                        s.attributeTypes);
}
