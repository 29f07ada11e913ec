#pragma once

#include "commands/readers/qzorreadfeaturecommand.h"
#include "qzorext_export.h"

#include <QSet>
#include <QStringList>
#include <memory>
#include <qzorcore/qzorstring.h>

// Reads the features of one dataset and collects the distinct, non-empty texts one expression
// takes on them, handing them out in batches through resultsReady while the read goes on. A
// plain attribute reference is read straight from each feature; any other expression is
// evaluated by the engine on a scratch copy of it.
namespace zor {
class CompiledExpression;
}

class QZOREXT_EXPORT QZOREvaluateExpressionCommand : public QZORReadFeatureCommand
{
    Q_OBJECT

public:
    QZOREvaluateExpressionCommand();
    ~QZOREvaluateExpressionCommand() override;

    QString name() const override;
    void saveConfiguration(QDataStream &stream) const override;
    void loadConfiguration(QDataStream &stream) override;
    void notify() override;

    QString expression() const;
    void setExpression(const QString &expression);
    // 0 or less: no limit. The read stops after the value that exceeds it, with status 1.
    int maxUniqueValues() const;
    void setMaxUniqueValues(int max);
    // In UTF-16 code units; 0 or less: no limit. Longer values are skipped.
    int maxValueLength() const;
    void setMaxValueLength(int max);

Q_SIGNALS:
    // Values no earlier batch of this read held; the last batch of a read may be empty.
    void resultsReady(const QStringList &values);

public Q_SLOTS:
    void sendResults();

protected:
    // An abort during the read ends it with status 1: the values sent so far are not all there are.
    ZOR_Status read() override;
    void saveStateImp(QDataStream &stream) const override;
    void loadStateImp(QDataStream &stream) override;
    void beginRead() override;
    bool processFeature(const IZORFeature &feature) override;
    void endRead() override;

private:
    bool includeResult(const QString &value) const;
    // Adds the feature's value when includeResult takes it.
    void collect(const IZORFeature &feature);
    bool add(const QString &value);
    void emitPending();

    QString expression_;
    QZORString attributeName_;
    QZORString functionText_;
    IZORFeature *scratchFeature_ = nullptr;
    // The function text, read once per read.
    std::unique_ptr<zor::CompiledExpression> function_;
    int maxUniqueValues_ = 0;
    int maxValueLength_ = 0;
    QSet<QString> uniqueValues_;
    QStringList pendingValues_;
    // The bytes of the attribute values collected in this read.
    QSet<QByteArray> collectedBytes_;
};
