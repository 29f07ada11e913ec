#pragma once

#include <zor/zortypes.h>
#include <zorutil/zorutil_export.h>

#include <QString>
#include <QStringList>
#include <QVector>

class IZORFeature;
class IZORGeometryTools;
class IZORLogFile;
class IZORString;
class IZORStringArray;

// Tests features against clauses "left operator right". Operands are engine expressions
// (literal text, @Value(name), any @-function, @EvaluateExpression of an encoded expression),
// evaluated on each feature; their values are then read in the escaped text form
// (zor::wwjdDecode), in which blanks and separators reach a clause.
//
// Modes: "TEST" compares as numbers when both sides read as numbers and as text otherwise;
// "STRING_TEST" always as text; "NUM_TEST" always as numbers (a side that is no number is an
// error). Operators, upper or lower case:
//   = == != <> < <= > >=      comparison
//   BEGINS_WITH ENDS_WITH CONTAINS     text
//   LIKE                       SQL pattern: % any run, _ one character
//   MATCHES                    a regular expression matches somewhere in the left side
//   IN NOT_IN                  right side a comma-separated list, items optionally "quoted"
//   BETWEEN                    right side "low,high", both ends included
//   IS_NULL IS_MISSING IS_EMPTY HAS_VALUE   the left side's attribute (a name or @Value(name));
//                              the right side is not read
// Clauses are numbered from 1 in the order appended. Messages of the last failed evaluation:
// errors (the first says what failed) and warnings (context).
class ZORUTIL_EXPORT ZORTestEvaluator
{
public:
    enum Mode : ZOR_Int32 { InvalidMode = -1, Test = 0, StringTest = 1, NumericTest = 2 };

    // Geometry functions of the operands read the feature's own geometry, so the tools are
    // not needed; the log, when given, receives the errors of failed evaluations.
    explicit ZORTestEvaluator(IZORGeometryTools *tools, IZORLogFile *log = nullptr);
    ~ZORTestEvaluator();
    ZORTestEvaluator(const ZORTestEvaluator &) = delete;
    ZORTestEvaluator &operator=(const ZORTestEvaluator &) = delete;

    // "TEST", "STRING_TEST", "NUM_TEST"; InvalidMode for anything else.
    static Mode getMode(const char *mode);

    // False, with an error message, for an unknown operator or mode; the clause is not added.
    // evaluateOperands false takes both operands as literal text.
    bool appendTest(const IZORString &left, const IZORString &op, const IZORString &right, Mode mode,
                    bool evaluateOperands);
    bool appendTest(const QString &left, const QString &op, const QString &right, Mode mode, bool evaluateOperands);
    ZOR_UInt32 numTests() const;

    // All clauses joined by AND (conjunction 1) or OR (0). No clauses: the feature passes.
    ZOR_Status evaluate(IZORFeature &feature, ZOR_Boolean conjunction, bool &result);
    // One clause, numbered from 1.
    ZOR_Status evaluateTest(ZOR_UInt32 number, IZORFeature &feature, bool &result);

    void getMessagesUtf8(IZORStringArray &errors, IZORStringArray &warnings) const;
    QStringList errors() const { return errors_; }
    QStringList warnings() const { return warnings_; }
    void clearMessages();

private:
    struct Clause
    {
        QString left;
        QString op;
        QString right;
        int kind = 0;
        Mode mode = Test;
        bool evaluateOperands = true;
    };
    ZOR_Status run(const Clause &clause, ZOR_UInt32 number, IZORFeature &feature, bool &result);

    IZORLogFile *log_;
    QVector<Clause> clauses_;
    QStringList errors_;
    QStringList warnings_;
};
