#pragma once

#include <zor/zor_export.h>
#include <zor/zortypes.h>

#include <QString>

class IZORFeature;

namespace zor {
// Evaluates an @-expression (or a plain literal) against a feature: the value of
// IZORFeature::performFunction. Non-zero with a reason in error when it cannot.
ZOR_EXPORT ZOR_Status evaluateExpression(IZORFeature &feature, const QString &text, QString &result, QString &error);
// Whether a feature passes a "zor_where" clause of a search. Non-zero with a reason in error
// when the clause cannot be evaluated.
ZOR_EXPORT ZOR_Status testWhere(IZORFeature &feature, const QString &where, bool &passes, QString &error);
} // namespace zor
