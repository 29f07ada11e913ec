#pragma once

#include "commands/queries/qzortestevaluator.h"
#include "commands/readers/qzorreadfeaturecommand.h"
#include "qzorext_export.h"

#include <QHash>
#include <QMetaType>
#include <memory>

// How many features of one type passed a filter, failed it, or could not be tested.
struct QZOREXT_EXPORT FilterCounts
{
    qint32 passed = 0;
    qint32 failed = 0;
    qint32 errors = 0;
};

QZOREXT_EXPORT QDataStream &operator<<(QDataStream &stream, const FilterCounts &counts);
QZOREXT_EXPORT QDataStream &operator>>(QDataStream &stream, FilterCounts &counts);
QZOR_FRAME_RECORD(FilterCounts, 12)
Q_DECLARE_METATYPE(FilterCounts)

// Reads every feature of a reader an earlier command left open (found through the reader id),
// tests each against a filter and counts, per feature type, the passed, failed and untestable
// ones. An empty filter counts nothing; one that makes no test fails the read.
class QZOREXT_EXPORT QZORCountFilteredFeaturesCommand : public QZORReadFeatureCommand
{
    Q_OBJECT

public:
    QZORCountFilteredFeaturesCommand();
    ~QZORCountFilteredFeaturesCommand() override;

    QString name() const override;
    void saveConfiguration(QDataStream &stream) const override;
    void loadConfiguration(QDataStream &stream) override;
    void notify() override;

    void setFilter(const QHash<QString, QString> &filter);
    void getFilter(QHash<QString, QString> &filter) const;
    // A type never met answers 0, 0, 1; the empty name answers the sums over every type.
    FilterCounts getCounts(const QString &featureType) const;

Q_SIGNALS:
    void resultReady(const QHash<QString, FilterCounts> &counts);

protected:
    ZOR_Status read() override;
    void saveStateImp(QDataStream &stream) const override;
    void loadStateImp(QDataStream &stream) override;
    void beginRead() override;
    bool processFeature(const IZORFeature &feature) override;
    void endRead() override;

private:
    QHash<QString, QString> filter_;
    std::unique_ptr<QZORTestEvaluator> testEvaluator_;
    QHash<QString, FilterCounts> counts_;
    bool failureReported_ = false;
};
