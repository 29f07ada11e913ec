#pragma once

#include "commands/readers/qzorreadercommand.h"
#include "qzorext_export.h"

#include <QHash>
#include <QSet>
#include <QStringList>

// Asks a reader which features of given types lie in a rectangle, which one lies closest to a
// point (optionally falling back to the square around it), or which ids each type has, and
// collects the answer per feature type without reading the features themselves.
class QZOREXT_EXPORT QZORReadEnvelopeIdsCommand : public QZORReaderCommand
{
    Q_OBJECT

public:
    QZORReadEnvelopeIdsCommand();

    QString name() const override;
    void saveConfiguration(QDataStream &stream) const override;
    void loadConfiguration(QDataStream &stream) override;
    void notify() override;

    // At least one is required.
    void setFeatureTypes(const QStringList &featureTypes);
    void setEnvelope(const ZORCoord2D &minimum, const ZORCoord2D &maximum);
    // The feature closest to the point within the distance; with fallBack, the square of half
    // side distance around the point when none is found.
    void setMaxDistance(const ZORCoord2D &point, double distance, bool fallBack);
    // Each type's id list as one text (stringResultReady).
    void setConstraintsForFeatureTypeIds();
    const QHash<QString, QSet<ZOR_UInt32>> &getIds() const;

Q_SIGNALS:
    void resultReady(const QHash<QString, QSet<ZOR_UInt32>> &ids);
    void stringResultReady(const QHash<QString, QString> &idLists);

protected:
    ZOR_Status read() override;
    void saveStateImp(QDataStream &stream) const override;
    void loadStateImp(QDataStream &stream) override;

    virtual void beginRead();
    virtual bool processFeature(const IZORFeature &feature);
    virtual void endRead();

    ZOR_UInt32 getCurrentFeatureIndex() const;

private:
    void clearIds();
    void initConstraintsFeature(IZORFeature *constraints);
    void setConstraintsFeatureOnReader(IZORFeature *constraints);
    ZOR_Status readAndProcessFeature(IZORFeature *feature);
    bool shouldFallbackToEnvelopeIDs() const;
    void fallbackToEnvelopeIDs();
    ZOR_Status search(IZORFeature *feature, IZORFeature *constraints);

    QStringList featureTypes_;
    ZORCoord2D minimum_;
    ZORCoord2D maximum_;
    ZOR_UInt32 currentFeatureIndex_ = 0;
    ZOR_UInt32 processedCount_ = 0;
    qint32 searchMode_ = 0;
    double maxDistance_ = -1.0;
    bool fallBackToEnvelope_ = false;
    QHash<QString, QSet<ZOR_UInt32>> ids_;
    QHash<QString, QString> stringResults_;
};
