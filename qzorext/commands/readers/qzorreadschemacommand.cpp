/*
 * Runs the read loop for schema features: read() takes them one by one from the reader and hands
 * each to the virtual processFeature, with beginRead and endRead around the loop. The three hooks
 * do nothing here, so a subclass supplies what is done with a feature. schemaFromRead_ picks which
 * reader call is used and is part of the saved configuration.
 */
#include "commands/readers/qzorreadschemacommand.h"

#include "commands/qzorcommandtyperegistry.h"

#include <qzorlog/qzorlogmanager.h>
#include <zor/features/izorfeature.h>
#include <zor/izorsession.h>
#include <zor/readers/izoruniversalreader.h>

QZOR_REGISTER_COMMAND(QZORReadSchemaCommand);

QZORReadSchemaCommand::QZORReadSchemaCommand() = default;

QString QZORReadSchemaCommand::name() const
{
    return tr("Read Schema Command");
}

void QZORReadSchemaCommand::setSchemaFromRead(bool fromRead)
{
    schemaFromRead_ = fromRead;
}

void QZORReadSchemaCommand::setGenericizeSchema(bool generic)
{
    const QString directive = QStringLiteral("KEEP_FORMAT_ATTR_TYPES");
    if (generic)
        removeDirective(directive);
    else
        addDirective(directive, QStringLiteral("YES"));
}

ZOR_UInt32 QZORReadSchemaCommand::getCurrentFeatureIndex() const
{
    return currentFeatureIndex_;
}

void QZORReadSchemaCommand::beginRead() {}

bool QZORReadSchemaCommand::processFeature(const IZORFeature &)
{
    return true;
}

void QZORReadSchemaCommand::endRead() {}

ZOR_Status QZORReadSchemaCommand::read()
{
    // beginRead runs before the session is looked at, and both exits below call endRead, so the
    // hooks stay paired even when no feature can be created.
    beginRead();
    IZORSession *session = getSession();
    IZORFeature *feature = session ? session->createFeature() : nullptr;
    currentFeatureIndex_ = 0;
    if (!feature) {
        QZORLogManager::instance()->logError(tr("The session failed to create a feature placeholder"),
                                             QStringLiteral("zorobj"));
        endRead();
        return ZOR_FAILURE;
    }
    QZORLogManager::instance()->logInfo(tr("Reading schema ..."), QStringLiteral("zorobj"));
    ZOR_Status status = ZOR_SUCCESS;
    ZOR_UInt32 n = 0;
    while (!isAborted()) {
        IZORUniversalReader *reader = getReader();
        if (!reader) {
            logReadItemFailure(tr("schema features"), getDatasetName(), getFormatName());
            status = ZOR_FAILURE;
            break;
        }
        ZOR_Boolean endOfData = ZOR_FALSE;
        status = schemaFromRead_ ? reader->read(*feature, endOfData) : reader->readSchema(*feature, endOfData);
        // Zero-based index of the read just made, set before the checks, so a failed read or the
        // one that finds the end counts too: three features and then the end leave 3.
        currentFeatureIndex_ = n++;
        if (status != ZOR_SUCCESS) {
            logReadItemFailure(tr("schema features"), getDatasetName(), getFormatName());
            break;
        }
        if (endOfData)
            break;
        if (!processFeature(*feature)) {
            status = ZOR_FAILURE;
            break;
        }
    }
    // One feature object serves all the reads and is gone before endRead runs, so a subclass must
    // copy what it wants to keep inside processFeature.
    session->destroyFeature(feature);
    endRead();
    return status;
}

void QZORReadSchemaCommand::saveConfiguration(QDataStream &stream) const
{
    // Named so that it lives until the last field is written; a temporary would end at its own
    // semicolon.
    const ConfigurationTrailer trailer(*this, stream, false);
    QZORReaderCommand::saveConfiguration(stream);
    stream << schemaFromRead_;
}

void QZORReadSchemaCommand::loadConfiguration(QDataStream &stream)
{
    const ConfigurationTrailer trailer(*this, stream, true);
    QZORReaderCommand::loadConfiguration(stream);
    stream >> schemaFromRead_;
}

void QZORReadSchemaCommand::notify() {}
