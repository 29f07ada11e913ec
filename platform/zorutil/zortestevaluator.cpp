/*
 * Holds a list of clauses (left operand, operator, right operand) and tests a feature against
 * them. Appending checks the mode and operator and turns the operator into a kind; evaluating runs
 * clauses in the order they were added, joined by AND or OR, or runs a single one by its number.
 * Operands are evaluated as expressions against the feature where the clause asks for it, then
 * decoded and compared as numbers or text depending on the mode. Failures gather in shared message
 * lists, which a full evaluation empties first.
 */
#include "zortestevaluator.h"

#include <zor/expressions/zorexpression.h>
#include <zor/features/izorfeature.h>
#include <zor/izorlogfile.h>
#include <zor/izorstring.h>
#include <zor/izorstringarray.h>

#include <QHash>
#include <QLocale>
#include <QRegularExpression>

namespace {

enum Kind {
    Equal,
    NotEqual,
    Less,
    LessEqual,
    Greater,
    GreaterEqual,
    BeginsWith,
    EndsWith,
    Contains,
    Like,
    Matches,
    In,
    NotIn,
    Between,
    IsNull,
    IsMissing,
    IsEmpty,
    HasValue
};

// The keys are upper case because appendTest upper-cases the operator before the lookup; a
// lower-case key would never be found.
const QHash<QString, int> &operators()
{
    static const QHash<QString, int> ops{
        {"=", Equal},
        {"==", Equal},
        {"!=", NotEqual},
        {"<>", NotEqual},
        {"<", Less},
        {"<=", LessEqual},
        {">", Greater},
        {">=", GreaterEqual},
        {"BEGINS_WITH", BeginsWith},
        {"ENDS_WITH", EndsWith},
        {"CONTAINS", Contains},
        {"LIKE", Like},
        {"MATCHES", Matches},
        {"IN", In},
        {"NOT_IN", NotIn},
        {"BETWEEN", Between},
        {"IS_NULL", IsNull},
        {"IS_MISSING", IsMissing},
        {"IS_EMPTY", IsEmpty},
        {"HAS_VALUE", HasValue},
    };
    return ops;
}

// These kinds take the left operand as an attribute name and ignore the right operand, the mode
// and evaluateOperands.
bool isAttributeTest(int kind)
{
    return kind == IsNull || kind == IsMissing || kind == IsEmpty || kind == HasValue;
}

// The C locale makes the decimal sign a point whatever the user's locale is. Empty text is no
// number.
bool toNumber(const QString &text, double &value)
{
    bool ok = false;
    value = QLocale::c().toDouble(text.trimmed(), &ok);
    return ok;
}

// Items of "a, b, "c,d"": separated by commas outside double quotes, trimmed, unquoted.
QStringList listItems(const QString &text)
{
    QStringList items;
    QString current;
    bool quoted = false;
    for (const QChar c : text) {
        if (c == QLatin1Char('"'))
            quoted = !quoted;
        else if (c == QLatin1Char(',') && !quoted)
            items.append(current.trimmed()), current.clear();
        else
            current += c;
    }
    // The last item has no comma behind it, so it is added here. An empty text thus gives one
    // empty item, and "a," gives "a" and an empty one.
    items.append(current.trimmed());
    return items;
}

QRegularExpression likePattern(const QString &like)
{
    // Characters other than the two wildcards are escaped, so they match only themselves: "a.b%_"
    // becomes "a\.b.*.".
    QString re;
    for (const QChar c : like) {
        if (c == QLatin1Char('%'))
            re += QStringLiteral(".*");
        else if (c == QLatin1Char('_'))
            re += QLatin1Char('.');
        else
            re += QRegularExpression::escape(QString(c));
    }
    // Anchoring makes the pattern cover the whole text, and the option lets a wildcard match line
    // breaks too. Letter case counts.
    return QRegularExpression(QRegularExpression::anchoredPattern(re), QRegularExpression::DotMatchesEverythingOption);
}

// The attribute an operand names: "@Value(name)" or the plain name.
QString attributeOf(const QString &operand)
{
    // "@Value( width )" gives "width". An operand of another form, such as one with nested
    // parentheses, is taken whole as the name.
    static const QRegularExpression value(QStringLiteral("^\\s*@Value\\(\\s*([^()]*?)\\s*\\)\\s*$"));
    const auto m = value.match(operand);
    return m.hasMatch() ? m.captured(1) : operand.trimmed();
}

// <0, 0, >0; false when the mode needs numbers that are not there.
bool compareValues(ZORTestEvaluator::Mode mode, const QString &a, const QString &b, int &order, QString &error)
{
    double x = 0, y = 0;
    const bool ax = toNumber(a, x);
    const bool by = toNumber(b, y);
    if (mode == ZORTestEvaluator::NumericTest && (!ax || !by)) {
        // The left value is named unless it is a number, so when both are bad only the left one is
        // reported.
        error = QStringLiteral("The value '%1' is not a number").arg(ax ? b : a);
        return false;
    }
    // Mode Test compares as numbers only when both sides are numbers, else as text. "10" against
    // "9" is greater in Test, but less in StringTest, since "1" sorts before "9".
    if (mode != ZORTestEvaluator::StringTest && ax && by)
        order = x < y ? -1 : (x > y ? 1 : 0);
    else
        order = a.compare(b);
    return true;
}

} // namespace

ZORTestEvaluator::ZORTestEvaluator(IZORGeometryTools *, IZORLogFile *log) : log_(log) {}

ZORTestEvaluator::~ZORTestEvaluator() = default;

ZORTestEvaluator::Mode ZORTestEvaluator::getMode(const char *mode)
{
    // The names are case-sensitive. A null pointer reads as an empty name and gives InvalidMode,
    // which appendTest refuses.
    const QByteArray m(mode ? mode : "");
    if (m == "TEST")
        return Test;
    if (m == "STRING_TEST")
        return StringTest;
    if (m == "NUM_TEST")
        return NumericTest;
    return InvalidMode;
}

bool ZORTestEvaluator::appendTest(const IZORString &left, const IZORString &op, const IZORString &right, Mode mode,
                                  bool evaluateOperands)
{
    return appendTest(QString::fromUtf8(left.data(), int(left.length())),
                      QString::fromUtf8(op.data(), int(op.length())),
                      QString::fromUtf8(right.data(), int(right.length())), mode, evaluateOperands);
}

bool ZORTestEvaluator::appendTest(const QString &left, const QString &op, const QString &right, Mode mode,
                                  bool evaluateOperands)
{
    // A refused test leaves a message and no clause, so the numbers of the tests count accepted
    // ones only. Read that message before calling evaluate, which clears the lists.
    if (mode != Test && mode != StringTest && mode != NumericTest) {
        errors_.append(
            QStringLiteral("The test mode of '%1 %2 %3' is not TEST, STRING_TEST or NUM_TEST").arg(left, op, right));
        return false;
    }
    const auto it = operators().constFind(op.toUpper());
    if (it == operators().constEnd()) {
        errors_.append(QStringLiteral("The test operator '%1' is not known").arg(op));
        return false;
    }
    Clause c;
    c.left = left;
    // The operator is kept as the caller wrote it for failure messages; running the clause goes by
    // kind.
    c.op = op;
    c.right = right;
    c.kind = it.value();
    c.mode = mode;
    c.evaluateOperands = evaluateOperands;
    clauses_.append(c);
    return true;
}

ZOR_UInt32 ZORTestEvaluator::numTests() const
{
    return ZOR_UInt32(clauses_.size());
}

void ZORTestEvaluator::clearMessages()
{
    errors_.clear();
    warnings_.clear();
}

ZOR_Status ZORTestEvaluator::evaluate(IZORFeature &feature, ZOR_Boolean conjunction, bool &result)
{
    clearMessages();
    const bool all = conjunction != 0;
    // This stands when there are no clauses: an empty list passes for AND and OR alike.
    result = true;
    for (int i = 0; i < clauses_.size(); ++i) {
        bool pass = false;
        if (run(clauses_.at(i), ZOR_UInt32(i + 1), feature, pass) != ZOR_SUCCESS)
            return ZOR_FAILURE;
        result = pass;
        // AND stops at the first false and OR at the first true, so the last outcome is the
        // answer. With OR, outcomes false then true stop at the second test with true; later
        // clauses are not run and cannot fail.
        if (pass != all)
            break;
    }
    return ZOR_SUCCESS;
}

ZOR_Status ZORTestEvaluator::evaluateTest(ZOR_UInt32 number, IZORFeature &feature, bool &result)
{
    // Messages are not cleared here, so they add up over several calls until clearMessages or
    // evaluate.
    if (number < 1 || number > numTests()) {
        errors_.append(
            QStringLiteral("There is no test %1; the tests are numbered 1 to %2").arg(number).arg(numTests()));
        return ZOR_FAILURE;
    }
    return run(clauses_.at(int(number - 1)), number, feature, result);
}

ZOR_Status ZORTestEvaluator::run(const Clause &c, ZOR_UInt32 number, IZORFeature &feature, bool &result)
{
    // Adds one error and one warning per failure, logs the error when there is a log, and returns
    // the status for the caller to pass on.
    auto fail = [&](const QString &why) {
        errors_.append(QStringLiteral("Test %1 (%2 %3 %4) failed: %5").arg(number).arg(c.left, c.op, c.right, why));
        warnings_.append(QStringLiteral("Feature type: %1").arg(QString::fromUtf8(feature.getFeatureType())));
        if (log_)
            log_->logMessageString(errors_.last().toUtf8().constData(), ZOR_ERROR);
        return ZOR_FAILURE;
    };

    if (isAttributeTest(c.kind)) {
        const QByteArray name = attributeOf(c.left).toUtf8();
        ZOR_Boolean isNull = ZOR_FALSE, isMissing = ZOR_FALSE;
        ZOR_AttributeType type{};
        feature.getAttributeNullMissingAndType(name.constData(), isNull, isMissing, type);
        QString value;
        // The value is read only when there is one, so a null or missing attribute gives an answer
        // instead of an expression error.
        if (!isNull && !isMissing) {
            QString error;
            if (zor::evaluateExpression(feature, QStringLiteral("@Value(%1)").arg(QString::fromUtf8(name)), value,
                                        error)
                != ZOR_SUCCESS)
                return fail(error);
        }
        switch (c.kind) {
        case IsNull:
            result = isNull;
            break;
        case IsMissing:
            result = isMissing;
            break;
        case IsEmpty:
            // Null and missing do not count as empty, so for them both IS_EMPTY and HAS_VALUE are
            // false.
            result = !isNull && !isMissing && value.isEmpty();
            break;
        default:
            result = !isNull && !isMissing && !value.isEmpty();
            break;
        }
        return ZOR_SUCCESS;
    }

    // Without evaluation the operands keep these literal texts.
    QString left = c.left, right = c.right, error;
    if (c.evaluateOperands) {
        if (zor::evaluateExpression(feature, c.left, left, error) != ZOR_SUCCESS)
            return fail(QStringLiteral("the left operand: %1").arg(error));
        if (zor::evaluateExpression(feature, c.right, right, error) != ZOR_SUCCESS)
            return fail(QStringLiteral("the right operand: %1").arg(error));
    }
    // Clause fields are split at blanks, so operands travel in the escaped form, and encoded
    // expressions answer in it: both sides are compared as the texts they stand for.
    left = zor::wwjdDecode(left);
    right = zor::wwjdDecode(right);

    int order = 0;
    switch (c.kind) {
    case Equal:
    case NotEqual:
    case Less:
    case LessEqual:
    case Greater:
    case GreaterEqual:
        if (!compareValues(c.mode, left, right, order, error))
            return fail(error);
        result = c.kind == Equal       ? order == 0
                 : c.kind == NotEqual  ? order != 0
                 : c.kind == Less      ? order < 0
                 : c.kind == LessEqual ? order <= 0
                 : c.kind == Greater   ? order > 0
                                       : order >= 0;
        return ZOR_SUCCESS;
    case BeginsWith:
        result = left.startsWith(right);
        return ZOR_SUCCESS;
    case EndsWith:
        result = left.endsWith(right);
        return ZOR_SUCCESS;
    case Contains:
        result = left.contains(right);
        return ZOR_SUCCESS;
    case Like:
        // The pattern is the right operand and must match the whole left one.
        result = likePattern(right).match(left).hasMatch();
        return ZOR_SUCCESS;
    case Matches: {
        // Unlike LIKE, a match anywhere in the left text is enough unless the pattern anchors
        // itself.
        const QRegularExpression re(right);
        if (!re.isValid())
            return fail(QStringLiteral("'%1' is not a valid regular expression: %2").arg(right, re.errorString()));
        result = re.match(left).hasMatch();
        return ZOR_SUCCESS;
    }
    case In:
    case NotIn: {
        bool found = false;
        for (const QString &item : listItems(right)) {
            // Items are compared in order up to the first equal one. In NumericTest an item that
            // is no number fails the test if it is reached, but not if it stands behind the match.
            if (!compareValues(c.mode, left, item, order, error))
                return fail(error);
            if (order == 0) {
                found = true;
                break;
            }
        }
        result = c.kind == In ? found : !found;
        return ZOR_SUCCESS;
    }
    case Between: {
        const QStringList ends = listItems(right);
        if (ends.size() != 2)
            return fail(QStringLiteral("the range '%1' is not two values separated by a comma").arg(right));
        int low = 0, high = 0;
        if (!compareValues(c.mode, left, ends.at(0), low, error)
            || !compareValues(c.mode, left, ends.at(1), high, error))
            return fail(error);
        // Both ends belong to the range, and the lower must come first. "5" with "1,10" passes in
        // Test, but not in StringTest, where "5" sorts after "10".
        result = low >= 0 && high <= 0;
        return ZOR_SUCCESS;
    }
    default:
        return fail(QStringLiteral("the operator is not known"));
    }
}

void ZORTestEvaluator::getMessagesUtf8(IZORStringArray &errors, IZORStringArray &warnings) const
{
    // Whatever the caller's arrays held is dropped; the evaluator's own lists stay as they are.
    errors.clear();
    warnings.clear();
    for (const QString &e : errors_) {
        const QByteArray b = e.toUtf8();
        errors.append(b.constData(), ZOR_UInt32(b.size()));
    }
    for (const QString &w : warnings_) {
        const QByteArray b = w.toUtf8();
        warnings.append(b.constData(), ZOR_UInt32(b.size()));
    }
}
