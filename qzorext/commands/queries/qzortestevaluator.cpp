/*
 * Builds a pass or fail test from a filter's text and applies it to features. init parses the
 * filter, feeds the clause lines to a ZORTestEvaluator and, for a composite expression, sets a
 * ZORTestParser on top of it. evaluate runs the parser if there is one, otherwise the evaluator
 * with an and/or flag, then applies the negation. A failed init leaves no evaluator, which hasTest
 * reports and forRead turns into a failure status.
 */
#include "commands/queries/qzortestevaluator.h"

#include <qzorcore/qzorsession.h>
#include <qzorcore/qzorstring.h>
#include <qzorcore/qzorstringcodecs.h>
#include <qzorlog/qzorlogmanager.h>
#include <zor/izorsession.h>
#include <zorutil/zortestevaluator.h>
#include <zorutil/zortestparser.h>

const QString QZORTestEvaluator::kParamTestModeClause = QStringLiteral("BOOL_OP");
const QString QZORTestEvaluator::kParamTestClause = QStringLiteral("TEST_CLAUSE");
const QString QZORTestEvaluator::kParamCompositeTestClause = QStringLiteral("COMPOSITE_TEST");
const QString QZORTestEvaluator::kOrOp = QStringLiteral("OR");
const QString QZORTestEvaluator::kAndOp = QStringLiteral("AND");
const QString QZORTestEvaluator::kCompositeOp = QStringLiteral("COMPOSITE");
const QString QZORTestEvaluator::kTestClause = QStringLiteral("TEST");
const QString QZORTestEvaluator::kStringTestClause = QStringLiteral("STRING_TEST");
const QString QZORTestEvaluator::kNumericTestClause = QStringLiteral("NUM_TEST");

namespace {

const QString kContext = QStringLiteral("zorobj");

// evaluate compares with AndOperator alone, so without a parser the other two values give the same
// flag.
enum Operator { AndOperator = 0, OrOperator = 1, CompositeOperator = 2 };

// An operand holding an encoded expression is evaluated; any other is taken as it stands.
QString operand(const QString &text)
{
    // For example "<at>Width" becomes "@EvaluateExpression(STRING_ENCODED,<at>Width,internal)",
    // while "Width" is passed on unchanged.
    if (!text.contains(QLatin1String("<at>")))
        return text;
    return QStringLiteral("@EvaluateExpression(STRING_ENCODED,%1,internal)").arg(text);
}

// Logs the first error of a failed run and, when asked, every warning.
void logMessages(const QZORStringArray &errors, const QZORStringArray &warnings, bool withWarnings)
{
    QZORLogManager *lm = QZORLogManager::instance();
    const QStringList errorList = errors.toStringList();
    if (!errorList.isEmpty())
        lm->logError(errorList.first(), kContext);
    if (withWarnings) {
        for (const QString &warning : warnings.toStringList())
            lm->logWarning(warning, kContext);
    }
}

} // namespace

QZORTestEvaluator::QZORTestEvaluator(QObject *parent) : QObject(parent) {}

QZORTestEvaluator::~QZORTestEvaluator()
{
    // The parser was built on a reference to the evaluator, so it goes first; init keeps the same
    // order.
    destroyTestParser();
    destroyTestEvaluator();
}

void QZORTestEvaluator::parse(const QHash<QString, QString> &filter, QString &booleanOperator,
                              QString &compositeExpression, QStringList &clauses)
{
    booleanOperator = filter.value(kParamTestModeClause);
    compositeExpression = filter.value(kParamCompositeTestClause);
    // Blank lines between clauses are dropped when they hold no characters; an absent key gives an
    // empty string and so no clauses.
    clauses = filter.value(kParamTestClause).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

void QZORTestEvaluator::init(const QHash<QString, QString> &filter)
{
    // The old test goes before the new filter is looked at, so a bad filter leaves no test instead
    // of the previous one.
    destroyTestParser();
    destroyTestEvaluator();
    QZORLogManager *lm = QZORLogManager::instance();
    QString booleanOperator;
    QString composite;
    QStringList clauses;
    parse(filter, booleanOperator, composite, clauses);
    if (booleanOperator == kOrOp) {
        booleanOperator_ = OrOperator;
    } else if (booleanOperator == kAndOp) {
        booleanOperator_ = AndOperator;
    } else if (booleanOperator == kCompositeOp) {
        booleanOperator_ = CompositeOperator;
    } else {
        lm->logError(tr("The test operator '%1' is invalid. The operator must be %2, %3, or %4")
                         .arg(booleanOperator, kOrOp, kAndOp, kCompositeOp),
                     kContext);
        return;
    }
    IZORSession *session = QZORGetSession();
    // Without a session the evaluator is still made, with null geometry tools.
    testEvaluator_ = new ZORTestEvaluator(session ? session->getGeometryTools() : nullptr, nullptr);
    for (const QString &clause : qAsConst(clauses)) {
        // A clause needs exactly four fields: mode, left operand, operator, right operand. "TEST a
        // = 5" gives TEST, a, = and 5; a line with three fields is logged as invalid.
        const QStringList fields = QZORStringToList(clause, QStringLiteral(" "), false, false, false, false);
        bool added = false;
        if (fields.size() == 4) {
            const ZORTestEvaluator::Mode mode = ZORTestEvaluator::getMode(fields.at(0).toLocal8Bit().constData());
            // A clause the evaluator refuses (unknown mode or operator) would otherwise drop out
            // of the test unnoticed and change its answer.
            added = testEvaluator_->appendTest(QZORString(operand(fields.at(1))), QZORString(fields.at(2)),
                                               QZORString(operand(fields.at(3))), mode, true);
        }
        // One bad clause voids the whole test; the clauses accepted before it go with the
        // evaluator.
        if (!added) {
            lm->logError(tr("The test clause '%1' is invalid").arg(clause), kContext);
            destroyTestEvaluator();
            return;
        }
    }
    // COMPOSITE with an empty expression makes no parser, and evaluate then combines the clauses
    // as for OR.
    if (booleanOperator_ == CompositeOperator && !composite.isEmpty()) {
        testParser_ = new ZORTestParser(*testEvaluator_);
        const QString expression = QZORDeQuotifyString(composite, false);
        if (!testParser_->buildTree(expression.toLocal8Bit().constData())) {
            lm->logError(tr("The composite expression '%1' is invalid").arg(expression), kContext);
            destroyTestParser();
            destroyTestEvaluator();
        }
    }
}

bool QZORTestEvaluator::hasTest() const
{
    return testEvaluator_ != nullptr;
}

ZOR_Status QZORTestEvaluator::evaluate(IZORFeature &feature, bool &result)
{
    if (!testEvaluator_)
        return ZOR_FAILURE;
    bool passed = false;
    QZORStringArray errors(QZORString::utf8Codec());
    QZORStringArray warnings(QZORString::utf8Codec());
    if (testParser_) {
        if (testParser_->evaluate(feature, passed) != ZOR_SUCCESS) {
            testParser_->getMessagesUtf8(errors, warnings);
            logMessages(errors, warnings, false);
            return ZOR_FAILURE;
        }
    } else {
        const ZOR_Boolean conjunction = booleanOperator_ == AndOperator ? ZOR_TRUE : ZOR_FALSE;
        if (testEvaluator_->evaluate(feature, conjunction, passed) != ZOR_SUCCESS) {
            testEvaluator_->getMessagesUtf8(errors, warnings);
            logMessages(errors, warnings, true);
            return ZOR_FAILURE;
        }
    }
    // Reached when the test has run, so negation never turns a failed run into a pass; on failure
    // result keeps its old value.
    result = negate_ ? !passed : passed;
    return ZOR_SUCCESS;
}

bool QZORTestEvaluator::negateEnabled() const
{
    return negate_;
}

void QZORTestEvaluator::setNegateEnabled(bool negate)
{
    negate_ = negate;
}

ZOR_Status QZORTestEvaluator::forRead(const QHash<QString, QString> &filter, bool negate,
                                      std::unique_ptr<QZORTestEvaluator> &evaluator)
{
    // Success with a null evaluator means there was no filter, so the caller must check the
    // pointer as well as the status.
    evaluator.reset();
    if (filter.isEmpty())
        return ZOR_SUCCESS;
    evaluator.reset(new QZORTestEvaluator);
    evaluator->init(filter);
    evaluator->setNegateEnabled(negate);
    if (evaluator->hasTest())
        return ZOR_SUCCESS;
    evaluator.reset();
    return ZOR_FAILURE;
}

void QZORTestEvaluator::destroyTestEvaluator()
{
    delete testEvaluator_;
    // Set to null so that hasTest turns false and a second call deletes nothing.
    testEvaluator_ = nullptr;
}

void QZORTestEvaluator::destroyTestParser()
{
    delete testParser_;
    testParser_ = nullptr;
}
