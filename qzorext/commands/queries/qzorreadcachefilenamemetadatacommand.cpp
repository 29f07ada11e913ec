/*
 * Collects one file name per feature type from the metadata features and emits the hash when the
 * read ends. Both beginRead and loadStateImp replace the content, and notify() emits it again, so
 * receivers can also get names that were loaded rather than read here.
 */
#include "commands/queries/qzorreadcachefilenamemetadatacommand.h"

#include "commands/qzorcommandtyperegistry.h"

#include <zor/features/izorfeature.h>
#include <zor/zorstring.h>

QZOR_REGISTER_COMMAND(QZORReadCacheFilenameMetadataCommand);

QZORReadCacheFilenameMetadataCommand::QZORReadCacheFilenameMetadataCommand()
{
    qRegisterMetaType<QHash<QString, QString>>("QHash<QString, QString>");
    // Narrows the metadata request to the one attribute that processFeature fetches.
    setAttributes({QStringLiteral("zor_cache_file_name")});
}

QString QZORReadCacheFilenameMetadataCommand::name() const
{
    return tr("Read Cache Filename Metadata Command");
}

void QZORReadCacheFilenameMetadataCommand::beginRead()
{
    cacheFileNames_.clear();
}

bool QZORReadCacheFilenameMetadataCommand::processFeature(const IZORFeature &feature)
{
    ZORString fileName;
    // The result is not tested, so a type gets its entry whether or not the attribute was there.
    feature.getAttribute("zor_cache_file_name", fileName);
    // Type names are UTF-8 like everywhere else, so names beyond ASCII survive.
    cacheFileNames_.insert(QString::fromUtf8(feature.getFeatureType()), fileName.toUtf8String());
    return true;
}

void QZORReadCacheFilenameMetadataCommand::endRead()
{
    Q_EMIT cacheFilenamesRead(cacheFileNames_);
}

void QZORReadCacheFilenameMetadataCommand::notify()
{
    QZORReadMetadataFeatureCommand::notify();
    Q_EMIT cacheFilenamesRead(cacheFileNames_);
}

void QZORReadCacheFilenameMetadataCommand::saveStateImp(QDataStream &stream) const
{
    QZORReadMetadataFeatureCommand::saveStateImp(stream);
    // Beyond the metadata list, so that the names come back from a worker process too.
    stream << cacheFileNames_;
}

void QZORReadCacheFilenameMetadataCommand::loadStateImp(QDataStream &stream)
{
    QZORReadMetadataFeatureCommand::loadStateImp(stream);
    // Must follow the base class's part, in the order saveStateImp wrote them.
    qzorframe::read(stream, cacheFileNames_);
}
