#pragma once

#include <zor/zor_export.h>
#include <zor/zortypes.h>

#include <QString>

#include <memory>

class IZORFeature;
class IZORString;

namespace zor {
// Evaluates an @-expression (or a plain literal) against a feature: the value of
// IZORFeature::performFunction. Non-zero with a reason in error when it cannot.
ZOR_EXPORT ZOR_Status evaluateExpression(IZORFeature &feature, const QString &text, QString &result, QString &error);

// An expression read once, for evaluating on many features: evaluate gives what
// evaluateExpression gives for the same text and feature, value or failure and reason alike,
// without reading the text again. A text that fails whatever the feature (a syntax error, an
// unknown function) is read again at each evaluation, so that it fails just as it would there.
// Immutable once made: evaluations may run on several threads at once.
class CompiledExpression;
// The value as the expression command reads performFunctionOnCopy's result (below): the bytes
// through the locale's codec, then unescaped (wwjdDecode); the same failures. For one
// @EvaluateExpression(STRING_ENCODED,…) under a UTF-8 locale the value is not escaped and read
// back, since it would come back unchanged.
ZOR_EXPORT ZOR_Status performDecodedFunctionOnCopy(const CompiledExpression &function, const IZORFeature &feature,
                                                   IZORFeature &copy, QString &value);

class ZOR_EXPORT CompiledExpression
{
public:
    explicit CompiledExpression(const QString &text);
    ~CompiledExpression();
    CompiledExpression(const CompiledExpression &) = delete;
    CompiledExpression &operator=(const CompiledExpression &) = delete;

    const QString &text() const { return text_; }
    // False when each evaluation reads the text again.
    bool isCompiled() const { return program_ != nullptr; }
    ZOR_Status evaluate(const IZORFeature &feature, QString &result, QString &error) const;

private:
    friend ZOR_Status performDecodedFunctionOnCopy(const CompiledExpression &, const IZORFeature &, IZORFeature &,
                                                   QString &);
    struct Program;
    QString text_;
    std::unique_ptr<Program> program_;
};

// What feature.copyInto(copy) and then copy.performFunction(function's text, result) give: the
// value in result, and on a failure its reason as the last error of the copy's session. The
// engine's own features are not copied: the function reads the feature itself, and copy is
// left as it was.
ZOR_EXPORT ZOR_Status performFunctionOnCopy(const CompiledExpression &function, const IZORFeature &feature,
                                            IZORFeature &copy, IZORString &result);

// The escaped text form that @EvaluateExpression(STRING_ENCODED,…) takes and gives: "@" is
// "<at>", "<" "<lt>", ">" "<gt>", blanks, separators, quotes and brackets "<uXXXX>". The core
// library's QZORWwjdEncode/QZORWwjdDecode read and write the same form.
ZOR_EXPORT QString wwjdEncode(const QString &text);
ZOR_EXPORT QString wwjdDecode(const QString &text);
// Whether a feature passes a "zor_where" clause of a search: a condition in the language of
// @Evaluate, where a bare name (POP > 1000) is also the attribute's value and texts may be
// 'single' or "double" quoted. Non-zero with a reason in error when the clause cannot be
// evaluated.
ZOR_EXPORT ZOR_Status testWhere(IZORFeature &feature, const QString &where, bool &passes, QString &error);
// Whether "@name(" calls a function of the language (names are case-sensitive). Safe on any
// thread once the first call has returned.
ZOR_EXPORT bool isExpressionFunction(const QString &name);
} // namespace zor
