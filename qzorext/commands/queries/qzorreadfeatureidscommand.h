#pragma once

#include "commands/queries/qzortestevaluator.h"
#include "commands/readers/qzorreadfeaturecommand.h"
#include "qzorext_export.h"

#include <QHash>
#include <QPair>
#include <QVector>
#include <memory>

typedef QHash<QString, QVector<QPair<ZOR_UInt32, ZOR_UInt32>>> FeatureTypeNameFeatureIndexHash;

// Reads every feature of a reader an earlier command left open (found through the reader id)
// and reports, per feature type, the positions within that type of the features that pass a
// filter, as ranges (first, last). Without a filter each type gets the one pair (0, count).
class QZOREXT_EXPORT QZORReadFeatureIdsCommand : public QZORReadFeatureCommand
{
    Q_OBJECT

public:
    QZORReadFeatureIdsCommand();
    ~QZORReadFeatureIdsCommand() override;

    QString name() const override;
    void saveConfiguration(QDataStream &stream) const override;
    void loadConfiguration(QDataStream &stream) override;
    void notify() override;

    // Replaces the constraints: the given types only (every type when empty).
    void setFeatureTypes(const QStringList &featureTypes);
    // A filter that makes no test fails the read.
    void setFilter(const QHash<QString, QString> &filter, bool negate);
    void getFilter(QHash<QString, QString> &filter) const;
    FeatureTypeNameFeatureIndexHash result() const;

Q_SIGNALS:
    void resultReady(const FeatureTypeNameFeatureIndexHash &result);

protected:
    ZOR_Status read() override;
    void saveStateImp(QDataStream &stream) const override;
    void loadStateImp(QDataStream &stream) override;
    void beginRead() override;
    bool processFeature(const IZORFeature &feature) override;
    void endRead() override;

private:
    void releaseTestEvaluator();

    QHash<QString, QString> filter_;
    std::unique_ptr<QZORTestEvaluator> testEvaluator_;
    bool negate_ = false;
    FeatureTypeNameFeatureIndexHash result_;
    QHash<QString, ZOR_UInt32> counters_;
    QHash<QString, QPair<ZOR_UInt32, ZOR_UInt32>> openRanges_;
};

Q_DECLARE_METATYPE(FeatureTypeNameFeatureIndexHash)
