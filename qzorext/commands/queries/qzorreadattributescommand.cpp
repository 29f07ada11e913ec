/*
 * Turns each feature into a hash from attribute name to text and reports the finished list through
 * signals. beginRead empties both result lists, processFeature appends one entry to each, and
 * endRead emits them, so the same index in both lists means the same feature. Names and row number
 * travel with the configuration, the results with the state, each behind the base class's own
 * fields.
 */
#include "commands/queries/qzorreadattributescommand.h"

#include "commands/qzorcommandtyperegistry.h"

#include <qzorcore/qzorstring.h>
#include <zor/features/izorfeature.h>
#include <zor/zorstring.h>

QZOR_REGISTER_COMMAND(QZORReadAttributesCommand);

// Queued connections can carry the signals' list arguments only when the types are registered
// under these names.
QZORReadAttributesCommand::QZORReadAttributesCommand()
{
    qRegisterMetaType<QList<QStringDict>>("QList<QStringDict>");
    qRegisterMetaType<QStringList>("QStringList");
}

QString QZORReadAttributesCommand::name() const
{
    return tr("Read Attributes Command");
}

void QZORReadAttributesCommand::setAttributeNames(const QStringList &names)
{
    attributeNames_ = names;
}

const QStringList &QZORReadAttributesCommand::attributeNames() const
{
    return attributeNames_;
}

void QZORReadAttributesCommand::setSystemEncodedAttributeRow(int row)
{
    systemEncodedRow_ = row;
}

const QList<QStringDict> &QZORReadAttributesCommand::attributes() const
{
    return rows_;
}

const QStringList &QZORReadAttributesCommand::featureTypeNames() const
{
    return featureTypeNames_;
}

// Asked anew for each feature: with no names set, two rows can have different keys.
QStringList QZORReadAttributesCommand::namesToRead(const IZORFeature &feature) const
{
    if (!attributeNames_.isEmpty())
        return attributeNames_;
    ZORStringArray names;
    feature.getAttributeList(names);
    return names.toUtf8List();
}

void QZORReadAttributesCommand::beginRead()
{
    rows_.clear();
    featureTypeNames_.clear();
}

bool QZORReadAttributesCommand::processFeature(const IZORFeature &feature)
{
    // Compared before the append, when the size equals the index of the row about to be added:
    // with 2 set, the third feature matches. A size is never -1, so that value matches no row.
    const bool systemEncoded = rows_.size() == systemEncodedRow_;
    rows_.append(QStringDict());
    featureTypeNames_.append(QString::fromUtf8(feature.getFeatureType()));
    // Taken after the append, since growing the list could move the rows.
    QStringDict &row = rows_.last();
    for (const QString &name : namesToRead(feature)) {
        // Holds the UTF-8 bytes for as long as the calls below use the pointer.
        const QByteArray key = name.toUtf8();
        ZOR_Boolean isNull = ZOR_FALSE;
        ZOR_Boolean isMissing = ZOR_FALSE;
        ZOR_AttributeType type = ZOR_ATTR_UNDEFINED;
        feature.getAttributeNullMissingAndType(key.constData(), isNull, isMissing, type);
        if (isMissing == ZOR_TRUE)
            continue;
        if (isNull == ZOR_TRUE) {
            // The key is kept with a null text, so contains() tells a null attribute from a
            // missing one.
            row.insert(name, QString());
        } else if (systemEncoded) {
            QZORString value;
            // If the value cannot be fetched, the row gets no entry, just as for a missing
            // attribute.
            if (feature.getAttribute(key.constData(), value) == ZOR_TRUE)
                row.insert(name, value.toQString());
        } else {
            ZORString value;
            if (feature.getAttributeInEncoding(key.constData(), value, "utf-8") == ZOR_TRUE)
                row.insert(name, value.toUtf8String());
        }
    }
    return true;
}

void QZORReadAttributesCommand::endRead()
{
    emitRows();
}

void QZORReadAttributesCommand::emitRows()
{
    Q_EMIT attributesRead(rows_);
    Q_EMIT attributesOfFeatureTypesRead(rows_, featureTypeNames_);
}

void QZORReadAttributesCommand::notify()
{
    emitRows();
    QZORReadFeatureCommand::notify();
}

void QZORReadAttributesCommand::saveConfiguration(QDataStream &stream) const
{
    // Declared first and named so that it lives until the last field is written; an unnamed
    // temporary would end on this line.
    const ConfigurationTrailer trailer(*this, stream, false);
    QZORReadFeatureCommand::saveConfiguration(stream);
    stream << attributeNames_ << qint32(systemEncodedRow_);
}

void QZORReadAttributesCommand::loadConfiguration(QDataStream &stream)
{
    const ConfigurationTrailer trailer(*this, stream, true);
    QZORReadFeatureCommand::loadConfiguration(stream);
    // Read through the same fixed-width type that was written, then widened to int.
    qint32 row = -1;
    qzorframe::read(stream, attributeNames_, row);
    systemEncodedRow_ = row;
}

void QZORReadAttributesCommand::saveStateImp(QDataStream &stream) const
{
    QZORReadFeatureCommand::saveStateImp(stream);
    stream << rows_ << featureTypeNames_;
}

void QZORReadAttributesCommand::loadStateImp(QDataStream &stream)
{
    QZORReadFeatureCommand::loadStateImp(stream);
    qzorframe::read(stream, rows_, featureTypeNames_);
}
