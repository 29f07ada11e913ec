#pragma once

#include <zor/zor_export.h>
#include <zor/zortypes.h>

#include <QString>

class IZORFeature;

namespace zor {
// Evaluates an @-expression (or a plain literal) against a feature: the value of
// IZORFeature::performFunction. Non-zero with a reason in error when it cannot.
ZOR_EXPORT ZOR_Status evaluateExpression(IZORFeature &feature, const QString &text, QString &result, QString &error);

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
