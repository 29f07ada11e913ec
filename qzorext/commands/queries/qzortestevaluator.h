#pragma once

#include "qzorext_export.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>
#include <zor/zortypes.h>

class IZORFeature;
class ZORTestEvaluator;
class ZORTestParser;

// Turns a filter (the keys below: how the clauses combine, the clauses one per line, and a
// composite expression over their numbers) into a test that passes or fails one feature.
// Lives on the thread of the command that owns it; not thread-safe.
class QZOREXT_EXPORT QZORTestEvaluator : public QObject
{
    Q_OBJECT

public:
    static const QString kParamTestModeClause;
    static const QString kParamTestClause;
    static const QString kParamCompositeTestClause;
    static const QString kOrOp;
    static const QString kAndOp;
    static const QString kCompositeOp;
    static const QString kTestClause;
    static const QString kStringTestClause;
    static const QString kNumericTestClause;

    explicit QZORTestEvaluator(QObject *parent = nullptr);
    ~QZORTestEvaluator() override;

    // Builds the test; a filter that makes none is logged and leaves the object without one.
    virtual void init(const QHash<QString, QString> &filter);
    // Whether the last init made a test.
    bool hasTest() const;
    // 0 when the test ran, result then holding pass or fail; 1 without a test or when the test
    // could not run on this feature (its messages are logged).
    ZOR_Status evaluate(IZORFeature &feature, bool &result);
    bool negateEnabled() const;
    void setNegateEnabled(bool negate);

    static void parse(const QHash<QString, QString> &filter, QString &booleanOperator, QString &compositeExpression,
                      QStringList &clauses);

    // The evaluator of one read of a filtering command: none for an empty filter, and status 1
    // for a filter that makes no test.
    static ZOR_Status forRead(const QHash<QString, QString> &filter, bool negate,
                              std::unique_ptr<QZORTestEvaluator> &evaluator);

private:
    void destroyTestEvaluator();
    void destroyTestParser();

    ZORTestEvaluator *testEvaluator_ = nullptr;
    ZORTestParser *testParser_ = nullptr;
    int booleanOperator_ = 1;
    bool negate_ = false;
};
