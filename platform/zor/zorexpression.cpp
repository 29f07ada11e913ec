#include "zorexpression.h"

#include "izorfeature.h"
#include "zorstring.h"

#include <QRegularExpression>

namespace zor {

// A first evaluator: "@Value(name)" and literal text. The full @-language replaces it.
ZOR_Status evaluateExpression(IZORFeature &feature, const QString &text, QString &result, QString &error)
{
    static const QRegularExpression value(QStringLiteral("^\\s*@Value\\(\\s*([^)]*?)\\s*\\)\\s*$"));
    const QRegularExpressionMatch m = value.match(text);
    if (m.hasMatch()) {
        ZORString v;
        const QByteArray name = m.captured(1).toUtf8();
        if (!feature.attributeExists(name.constData())) {
            result.clear();
            return ZOR_SUCCESS;
        }
        feature.getAttribute(name.constData(), v);
        result = v.toUtf8String();
        return ZOR_SUCCESS;
    }
    if (text.trimmed().startsWith(QLatin1Char('@'))) {
        error = QStringLiteral("Unknown function in '%1'").arg(text);
        return ZOR_FAILURE;
    }
    result = text;
    return ZOR_SUCCESS;
}

// A first version: the clause is evaluated as an expression and passes when its value is
// neither empty, "0" nor "false".
ZOR_Status testWhere(IZORFeature &feature, const QString &where, bool &passes, QString &error)
{
    QString value;
    const ZOR_Status s = evaluateExpression(feature, where, value, error);
    if (s != ZOR_SUCCESS)
        return s;
    const QString v = value.trimmed();
    passes = !v.isEmpty() && v != QLatin1String("0") && v.compare(QLatin1String("false"), Qt::CaseInsensitive) != 0;
    return ZOR_SUCCESS;
}

} // namespace zor
