#pragma once

#include "commands/queries/qzortestevaluator.h"
#include "commands/readers/qzorreadfeaturecommand.h"
#include "qzorext_export.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <memory>

// Reads given features by index from a reader an earlier command left open (found through the
// reader id), tests each against a filter and reports, per feature type, which of the indexes
// passed and which failed.
class QZOREXT_EXPORT QZOREvaluateFeatureCommand : public QZORReadFeatureCommand
{
    Q_OBJECT

public:
    typedef QHash<QString, QSet<ZOR_UInt32>> IndexesByType;

    QZOREvaluateFeatureCommand();
    explicit QZOREvaluateFeatureCommand(const QList<ZOR_UInt32> &featureIndexes);
    ~QZOREvaluateFeatureCommand() override;

    QString name() const override;
    void saveConfiguration(QDataStream &stream) const override;
    void loadConfiguration(QDataStream &stream) override;
    void notify() override;

    // An empty filter passes every feature; one that makes no test fails the read.
    void setFilter(const QHash<QString, QString> &filter, bool negate);
    void getResult(IndexesByType &passed, IndexesByType &failed) const;

Q_SIGNALS:
    void resultReady(const QHash<QString, QSet<ZOR_UInt32>> &passed, const QHash<QString, QSet<ZOR_UInt32>> &failed);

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
    bool negate_ = false;
    std::unique_ptr<QZORTestEvaluator> testEvaluator_;
    int evaluatedCount_ = 0;
    bool failureReported_ = false;
    IndexesByType passed_;
    IndexesByType failed_;
};
