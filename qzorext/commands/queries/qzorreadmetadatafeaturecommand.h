#pragma once

#include "commands/readers/qzorreadercommand.h"
#include "core/qzormetadata.h"
#include "qzorext_export.h"

#include <QList>
#include <QStringList>

// Asks a reader for its metadata features (one per feature type: cache file, extent, count,
// geometry classes, coordinate systems) instead of its data and keeps one record per answer.
class QZOREXT_EXPORT QZORReadMetadataFeatureCommand : public QZORReaderCommand
{
    Q_OBJECT

public:
    QZORReadMetadataFeatureCommand();
    ~QZORReadMetadataFeatureCommand() override;

    QString name() const override;
    void saveConfiguration(QDataStream &stream) const override;
    void loadConfiguration(QDataStream &stream) override;
    void notify() override;

    // Above 0: the reader reports its progress every that many features, and an abort stops it.
    // Not streamed: only the process that runs the read has the reader.
    void setCachingCallbackFrequency(quint64 frequency);

public Q_SLOTS:
    // Empty: the search names no feature type.
    void setFeatureTypes(const QStringList &featureTypes);
    void setAttributes(const QStringList &attributes);

Q_SIGNALS:
    void resultReady(const QList<qzorobjects::QZORMetadata> &results);

protected:
    ZOR_Status read() override;
    void saveStateImp(QDataStream &stream) const override;
    void loadStateImp(QDataStream &stream) override;

    virtual void beginRead();
    virtual bool processFeature(const IZORFeature &feature);
    virtual void endRead();

    ZOR_UInt32 getCurrentFeatureIndex() const;

private:
    ZOR_Status readMetadataFeatures(IZORFeature &feature, IZORFeature &constraints);
    static ZOR_Boolean cachingCallback(ZOR_UInt64 featuresRead);

    QStringList featureTypes_;
    QStringList attributes_;
    ZOR_UInt32 currentFeatureIndex_ = 0;
    QList<qzorobjects::QZORMetadata> results_;
    quint64 cachingCallbackFrequency_ = 0;
};
