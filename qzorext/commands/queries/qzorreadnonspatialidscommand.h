/*
 * Declares a reader command whose result is a hash of id sets by feature type. Subclasses can step
 * into a read through beginRead, processFeature and endRead, which read calls before, during and
 * after the answers. The state functions carry the ids, the configuration functions the feature
 * type names.
 */
#pragma once

#include "commands/readers/qzorreadercommand.h"
#include "qzorext_export.h"

#include <QHash>
#include <QSet>
#include <QStringList>

// Asks a reader for the ids of the features without geometry of given feature types and
// collects them per type.
class QZOREXT_EXPORT QZORReadNonSpatialIdsCommand : public QZORReaderCommand
{
    Q_OBJECT

public:
    QZORReadNonSpatialIdsCommand();

    QString name() const override;
    void saveConfiguration(QDataStream &stream) const override;
    void loadConfiguration(QDataStream &stream) override;
    void notify() override;

    // At least one is required.
    void setFeatureTypes(const QStringList &featureTypes);
    // Refers to the member itself, which beginRead empties at the start of the next read.
    const QHash<QString, QSet<ZOR_UInt32>> &getIds() const;

Q_SIGNALS:
    // Emitted at the end of a read and again from notify.
    void resultReady(const QHash<QString, QSet<ZOR_UInt32>> &ids);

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

    QStringList featureTypes_;
    ZOR_UInt32 currentFeatureIndex_ = 0;
    ZOR_UInt32 processedCount_ = 0;
    QHash<QString, QSet<ZOR_UInt32>> ids_;
};
