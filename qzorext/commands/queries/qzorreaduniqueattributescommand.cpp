/*
 * Collects the distinct value lists of chosen attributes over the features read. processFeature
 * turns a feature's attributes into a list of texts and files it in a map under the joined text,
 * so a repeated list lands on its earlier entry. attributeValues copies the map's values, ordered
 * by that key, into a list member and returns it.
 */
#include "commands/queries/qzorreaduniqueattributescommand.h"

#include <QTextCodec>
#include <qzorcore/qzorcore.h>
#include <qzorcore/qzorstring.h>
#include <qzorcore/qzorstringcodecs.h>
#include <zor/features/izorfeature.h>

QZORReadUniqueAttributesCommand::QZORReadUniqueAttributesCommand() = default;

const QList<QStringList> &QZORReadUniqueAttributesCommand::attributeValues()
{
    // Rebuilt on each call, which also changes what an earlier returned reference shows.
    uniqueRows_ = rowsByText_.values();
    return uniqueRows_;
}

bool QZORReadUniqueAttributesCommand::processFeature(const IZORFeature &feature)
{
    QStringList values;
    bool allEmpty = true;
    for (const QString &name : namesToRead(feature)) {
        const QByteArray key = name.toUtf8();
        QZORString encoding;
        QTextCodec *codec = nullptr;
        // Without a stated encoding, or with one Qt has no codec for, codec stays null and the
        // plain call fetches the value.
        if (feature.getAttributeEncoding(key.constData(), encoding) == ZOR_TRUE)
            codec = QTextCodec::codecForName(encoding.bytes());
        QZORString value(codec);
        if (codec)
            feature.getAttributeInEncoding(key.constData(), value, encoding.bytes().constData());
        else
            feature.getAttribute(key.constData(), value);
        QString text = value.toQString();
        // Empty text alone does not show a null; a null value gets its marker here, before the
        // emptiness test below.
        if (text.isEmpty()) {
            ZOR_Boolean isNull = ZOR_FALSE;
            ZOR_Boolean isMissing = ZOR_FALSE;
            ZOR_AttributeType type = ZOR_ATTR_UNDEFINED;
            feature.getAttributeNullMissingAndType(key.constData(), isNull, isMissing, type);
            if (isNull == ZOR_TRUE)
                text = QZORCore::kZORNullValueString;
        }
        allEmpty = allEmpty && text.isEmpty();
        values.append(text);
    }
    // A feature with no text in any chosen attribute adds no row, while ["", "5"] does.
    if (allEmpty)
        return true;
    // Values holding the separator or a quote are quoted, so distinct lists never share a key.
    rowsByText_.insert(QZORListToString(values, QStringLiteral("%"), true, false), values);
    return true;
}

void QZORReadUniqueAttributesCommand::saveConfiguration(QDataStream &stream) const
{
    const ConfigurationTrailer trailer(*this, stream, false);
    QZORReadAttributesCommand::saveConfiguration(stream);
    stream << uniqueRows_ << rowsByText_;
}

void QZORReadUniqueAttributesCommand::loadConfiguration(QDataStream &stream)
{
    const ConfigurationTrailer trailer(*this, stream, true);
    QZORReadAttributesCommand::loadConfiguration(stream);
    qzorframe::read(stream, uniqueRows_, rowsByText_);
}
