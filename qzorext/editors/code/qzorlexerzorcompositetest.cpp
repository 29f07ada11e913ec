/*
 * Splits a composite test into brackets, words and blanks, then gives each piece that is not blank
 * a style by looking at the piece before it. tokenise does the cutting and findParts the judging;
 * parseParts only hands the text on, so findParts can also be used without a lexer object.
 * Brackets still open at the end are restyled once the whole text has been read.
 */
#include "editors/code/qzorlexerzorcompositetest.h"

#include <vector>

namespace {

using EL = ui::param::model::ExpressionLexer;

enum class TokenKind { Blank, Open, Close, Word };

struct Token
{
    TokenKind kind;
    int start;
    int length;
};

// The tokens cover the text without gaps, and each is at least one character long. A bracket ends
// a word even without a blank: "not(1)" gives a word at 0 of length 3, an opening bracket at 3, a
// word at 4 and a closing bracket at 5.
std::vector<Token> tokenise(const QString &text)
{
    std::vector<Token> tokens;
    const int n = text.size();
    int i = 0;
    while (i < n) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('(') || c == QLatin1Char(')')) {
            tokens.push_back({c == QLatin1Char('(') ? TokenKind::Open : TokenKind::Close, i, 1});
            ++i;
            continue;
        }
        const bool blank = c.isSpace();
        int j = i + 1;
        while (j < n && text.at(j).isSpace() == blank && text.at(j) != QLatin1Char('(')
               && text.at(j) != QLatin1Char(')'))
            ++j;
        tokens.push_back({blank ? TokenKind::Blank : TokenKind::Word, i, j - i});
        i = j;
    }
    return tokens;
}

} // namespace

QZORLexerZORCompositeTest::QZORLexerZORCompositeTest(QObject *parent) : QZORLexer(parent) {}

const char *QZORLexerZORCompositeTest::language() const
{
    return "ZOR Composite Test";
}

bool QZORLexerZORCompositeTest::caseSensitive() const
{
    return false;
}

// The set number is compared with style numbers, so the words are found under the style that
// colours them.
const char *QZORLexerZORCompositeTest::keywords(int set) const
{
    if (set == EL::Conjunction)
        return "and or";
    if (set == EL::Negate)
        return "not";
    return nullptr;
}

QZORLexer::Parts QZORLexerZORCompositeTest::parseParts(const QString &text)
{
    return findParts(text);
}

QZORLexer::Parts QZORLexerZORCompositeTest::findParts(const QString &text)
{
    const std::vector<Token> tokens = tokenise(text);
    Parts parts;
    // Holds indexes into parts, not into tokens, as blanks get no part. They stay valid because
    // parts only grows during the loop.
    std::vector<int> open;
    const int count = int(tokens.size());
    for (int t = 0; t < count; ++t) {
        const Token &token = tokens[size_t(t)];
        const StringPart *previous = parts.isEmpty() ? nullptr : &parts.constLast();
        const bool last = t == count - 1;
        // Invalid unless a case below proves otherwise; a word that is neither a keyword nor a
        // number keeps this style.
        int style = EL::InvalidCharacter;
        switch (token.kind) {
        case TokenKind::Blank:
            continue;
        case TokenKind::Open:
            style = EL::Bracket;
            open.push_back(parts.size());
            break;
        case TokenKind::Close:
            if (open.empty()) {
                style = EL::BracketMismatch;
            } else {
                // The bracket is paired off even when it is styled invalid, so in "(1 and )" only
                // the closing one is marked.
                open.pop_back();
                style = previous && previous->style == EL::Conjunction ? EL::InvalidCharacter : EL::Bracket;
            }
            break;
        case TokenKind::Word: {
            const QStringRef word = text.midRef(token.start, token.length);
            if (word.compare(QLatin1String("and"), Qt::CaseInsensitive) == 0
                || word.compare(QLatin1String("or"), Qt::CaseInsensitive) == 0) {
                // Both brackets share one style, so the character in the text tells "(" from ")".
                // In "1 and and 2" the second "and" is invalid, as the part before it is a
                // conjunction.
                const bool afterOpening =
                    previous && previous->style == EL::Bracket && text.at(previous->start) == QLatin1Char('(');
                style = previous && previous->style != EL::Conjunction && !afterOpening && !last ? EL::Conjunction
                                                                                                 : EL::InvalidCharacter;
            } else if (word.compare(QLatin1String("not"), Qt::CaseInsensitive) == 0) {
                // A "not" may start the text or follow a conjunction or a bracket. In "not not 1"
                // the second one follows a Negate and is invalid.
                const bool placed = !previous || previous->style == EL::Conjunction || previous->style == EL::Bracket;
                style = placed && !last ? EL::Negate : EL::InvalidCharacter;
            } else {
                bool number = false;
                // The whole word has to be a decimal number that fits an int, so "12a" and
                // "2147483648" stay invalid.
                word.toInt(&number, 10);
                if (number)
                    style = previous && previous->style == EL::TestNumber ? EL::InvalidCharacter : EL::TestNumber;
            }
            break;
        }
        }
        parts.append({style, token.start, token.length});
    }
    // Done after the loop, since until then an open bracket has to count as Bracket for the words
    // behind it. "(1 and 2" ends with index 0 marked.
    for (int index : open)
        parts[index].style = EL::BracketMismatch;
    return parts;
}
