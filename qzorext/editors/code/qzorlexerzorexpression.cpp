/*
 * Colours expressions in two passes: parseParts leaves the division into parts to the engine's
 * ExpressionLexer, and postStyleText then restyles single characters over that result. The two
 * name lists are read at each parse, so a changed list shows only when the text is styled again.
 */
#include "editors/code/qzorlexerzorexpression.h"

#include <vector>

QZORLexerZORExpression::QZORLexerZORExpression(QObject *parent) : QZORLexer(parent) {}

void QZORLexerZORExpression::setValidAttributes(const QStringList &attributes)
{
    validAttributes_ = attributes;
}

void QZORLexerZORExpression::setValidGlobalParameters(const QStringList &parameters)
{
    validGlobalParameters_ = parameters;
}

const char *QZORLexerZORExpression::language() const
{
    return "ZOR Mapping File";
}

const char *QZORLexerZORExpression::wordCharacters() const
{
    return "$(@";
}

QZORLexer::Parts QZORLexerZORExpression::parseParts(const QString &text)
{
    return ui::param::model::ExpressionLexer::findParts(text, validAttributes_, validGlobalParameters_);
}

void QZORLexerZORExpression::postStyleText(const QString &text)
{
    styleBraceMismatch(text, QLatin1Char('('), QLatin1Char(')'));
    styleNumberReplace(text);
}

// Keeps the positions of open brackets on a stack; a closing one without a partner is marked at
// once, the leftovers at the end. In "(()" the bracket at 1 is paired and the one at 0 marked.
void QZORLexerZORExpression::styleBraceMismatch(const QString &text, QChar open, QChar close)
{
    std::vector<int> opened;
    const QChar *s = text.constData();
    const int n = text.size();
    for (int i = 0; i < n; ++i) {
        if (s[i] == open) {
            opened.push_back(i);
        } else if (s[i] == close) {
            if (opened.empty())
                styleCharacters(i, 1, StyleType::BracketMismatch);
            else
                opened.pop_back();
        }
    }
    for (int at : opened)
        styleCharacters(at, 1, StyleType::BracketMismatch);
}

void QZORLexerZORExpression::styleNumberReplace(const QString &text)
{
    const QString marker = QStringLiteral("{#}");
    // The match starts at "{", so the "#" is one further: in "a{#}" the match is at 1 and
    // character 2 is styled.
    for (int at = text.indexOf(marker); at >= 0; at = text.indexOf(marker, at + 1))
        styleCharacters(at + 1, 1, StyleType::ReplaceParam);
}
