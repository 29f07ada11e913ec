#pragma once

#include "commands/readers/qzorreadercommand.h"
#include "qzorext_export.h"

#include <QHash>
#include <QList>
#include <qzorcore/qzorloglevel.h>

// The reader command whose read is the feature loop: one feature after another into
// processFeature, with a start offset, an overall or per-type limit, a mapping from read
// order to feature indexes, and periodic "features read" lines.
class QZOREXT_EXPORT QZORReadFeatureCommand : public QZORReaderCommand
{
    Q_OBJECT

public:
    QZORReadFeatureCommand();

    QString name() const override;
    void saveConfiguration(QDataStream &stream) const override;
    void loadConfiguration(QDataStream &stream) override;
    void notify() override;

    void setMaxNumFeatures(int max, bool perFeatureType);
    void setStartFeatureIndex(ZOR_UInt32 index);
    // The caller's feature, into which every feature is read; it must outlive the run.
    void setFeatureBuffer(IZORFeature *feature);
    IZORFeature *getFeatureBuffer() const;
    void setFeatureCountLog(QZORLogLevel::Level level, ZOR_UInt32 interval, const QString &context);

    void setReadAll();
    void setFeatureIndexes(const QList<ZOR_UInt32> &indexes, const QStringList &featureTypes);
    void setEnvelopeIntersects(const QList<ZORCoord3D> &coordinates, const QStringList &featureTypes,
                               const QStringList &types, const QString &where);

protected:
    ZOR_Status read() override;
    void saveStateImp(QDataStream &stream) const override;
    void loadStateImp(QDataStream &stream) override;

    virtual void beginRead();
    // false ends the read and fails the command.
    virtual bool processFeature(const IZORFeature &feature);
    virtual void endRead();

    const QList<ZOR_UInt32> &featureIndexes() const;
    ZOR_UInt32 getCurrentFeatureIndex() const;
    ZOR_UInt32 featuresRead() const;
    // Stops the loop before its next read.
    void endNow();
    // A new constraints feature that reads every feature, for a subclass that hands the reader
    // one of its own; the caller owns it (it goes back through the session). Null, with an
    // error logged, when the session makes no feature.
    IZORFeature *createResetConstraints();

private:
    ZOR_Status readFeatures(IZORFeature &feature);
    bool areAllFeaturesReadPerFeatureType(const QStringList &featureTypes,
                                          const QHash<QString, ZOR_UInt32> &counts) const;
    void logFeatureCount();

    QList<ZOR_UInt32> featureIndexes_;
    ZOR_UInt32 startFeatureIndex_ = 0;
    ZOR_UInt32 currentFeatureIndex_ = 0;
    IZORFeature *featureBuffer_ = nullptr;
    int maxNumFeatures_ = -1;
    bool perFeatureType_ = false;
    bool endNow_ = false;
    QHash<QZORLogLevel::Level, ZOR_UInt32> featureCountLogIntervals_;
    QHash<QZORLogLevel::Level, QString> featureCountLogContexts_;
};
