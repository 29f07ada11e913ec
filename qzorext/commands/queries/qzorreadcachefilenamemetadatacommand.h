/*
 * Narrows the metadata reader to a single attribute and keeps the answers in a hash, filled
 * feature by feature and handed out by signal.
 */
#pragma once

#include "commands/queries/qzorreadmetadatafeaturecommand.h"
#include "qzorext_export.h"

#include <QHash>

// Reads only the cache file name of each feature type from the metadata features.
class QZOREXT_EXPORT QZORReadCacheFilenameMetadataCommand : public QZORReadMetadataFeatureCommand
{
    Q_OBJECT

public:
    QZORReadCacheFilenameMetadataCommand();

    QString name() const override;
    void notify() override;

Q_SIGNALS:
    void cacheFilenamesRead(const QHash<QString, QString> &cacheFileNames);

protected:
    void saveStateImp(QDataStream &stream) const override;
    void loadStateImp(QDataStream &stream) override;
    void beginRead() override;
    bool processFeature(const IZORFeature &feature) override;
    void endRead() override;

private:
    // Keyed by feature type name; a type that comes twice keeps the later file name.
    QHash<QString, QString> cacheFileNames_;
};
