#include "parameter.h"

namespace ui {
namespace param {
namespace model {

bool Parameter::extractAttributeFromAtValueExpression(QString &text)
{
    const QString trimmed = text.trimmed();
    const QString open = QStringLiteral("@Value(");
    if (!trimmed.startsWith(open) || !trimmed.endsWith(QLatin1Char(')')))
        return false;
    const QString name = trimmed.mid(open.size(), trimmed.size() - open.size() - 1).trimmed();
    // A bracket, quote, comma or further call inside makes it an expression of its own.
    for (const QChar c : name) {
        if (c == QLatin1Char('(') || c == QLatin1Char(')') || c == QLatin1Char('"') || c == QLatin1Char(',')
            || c == QLatin1Char('@'))
            return false;
    }
    if (name.isEmpty())
        return false;
    text = name;
    return true;
}

} // namespace model
} // namespace param
} // namespace ui
