/*
 * Splits expression text into styled ranges for function names, brackets, attribute names and
 * published parameters. run() walks from left to right and picks a helper by the character at
 * hand; each helper adds its parts and returns the index at which run() goes on. Parts therefore
 * come out in ascending order without overlapping, and text that is not recognised gets none. An
 * empty list of valid names turns the check of those names off.
 */
#include <uiparammodel/expressionlexer.h>

#include <zor/expressions/zorexpression.h>

namespace ui {
namespace param {
namespace model {

namespace {

bool isNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

bool isBlank(QChar c)
{
    return c.isSpace();
}

class Scanner
{
public:
    Scanner(const QString &text, const QStringList &attributes, const QStringList &parameters)
        : s_(text)
        , n_(text.size())
        , attributes_(attributes)
        , parameters_(parameters)
    {}

    ExpressionLexer::Parts run()
    {
        int i = 0;
        while (i < n_) {
            const QChar c = s_.at(i);
            // Quotes count only inside a call's brackets, where brackets, "@" and "$(" between
            // them yield no parts. Outside a call a quote is plain text.
            if (argDepth_ > 0 && c == QLatin1Char('"')) {
                quoted_ = !quoted_;
                ++i;
            } else if (quoted_) {
                ++i;
            } else if (c == QLatin1Char('@')) {
                i = atSign(i);
            } else if (c == QLatin1Char('$') && i + 1 < n_ && s_.at(i + 1) == QLatin1Char('(')) {
                i = publishedParameter(i);
            } else if (c == QLatin1Char('(')) {
                add(ExpressionLexer::OpenParen, i, 1);
                // A bracket outside a call gets its part but starts no depth count; only atSign()
                // does that.
                if (argDepth_ > 0)
                    ++argDepth_;
                ++i;
            } else if (c == QLatin1Char(')')) {
                add(ExpressionLexer::CloseParen, i, 1);
                if (argDepth_ > 0 && --argDepth_ == 0)
                    quoted_ = false;
                ++i;
            } else {
                ++i;
            }
        }
        return parts_;
    }

private:
    // Empty ranges are dropped, so "$()" yields its start and end but no name between them.
    void add(int style, int start, int length)
    {
        if (length > 0)
            parts_.append({style, start, length});
    }

    // "@" starts a call only before a name and "(": elsewhere (an e-mail address) it is text.
    int atSign(int at)
    {
        int j = at + 1;
        while (j < n_ && isNameChar(s_.at(j)))
            ++j;
        if (j == at + 1 || j >= n_ || s_.at(j) != QLatin1Char('('))
            return at + 1;
        const QString name = s_.mid(at + 1, j - at - 1);
        // An unknown function gets no part for its name, yet its bracket still opens an argument
        // list, which keeps the depth and quote tracking right.
        if (zor::isExpressionFunction(name)) {
            add(ExpressionLexer::AtSign, at, 1);
            add(ExpressionLexer::Function, at + 1, j - at - 1);
        }
        add(ExpressionLexer::OpenParen, j, 1);
        ++argDepth_;
        if (name == QLatin1String("Value"))
            return attributeReference(j + 1);
        return j + 1;
    }

    // The argument of @Value when it is a plain name: up to the closing bracket, with
    // nothing in it that the engine would evaluate first.
    int attributeReference(int from)
    {
        int k = from;
        while (k < n_) {
            const QChar c = s_.at(k);
            if (c == QLatin1Char(')') || c == QLatin1Char('(') || c == QLatin1Char(',') || c == QLatin1Char('"')
                || c == QLatin1Char('@') || c == QLatin1Char('$'))
                break;
            ++k;
        }
        // When the argument is not a plain name, run() scans it again from its start and finds the
        // nested calls and parameters in it.
        if (k >= n_ || s_.at(k) != QLatin1Char(')'))
            return from;
        int b = from;
        // Blanks around the name are left out: in "@Value( A )" from is 7 and k is 10, and the
        // part starts at 8 with length 1.
        int e = k;
        while (b < e && isBlank(s_.at(b)))
            ++b;
        while (e > b && isBlank(s_.at(e - 1)))
            --e;
        if (e > b) {
            const bool known = attributes_.isEmpty() || attributes_.contains(s_.mid(b, e - b));
            add(known ? ExpressionLexer::AttributeName : ExpressionLexer::InvalidAttribute, b, e - b);
        }
        // This is the index of the ")" itself, so that run() adds its part and lowers the depth.
        return k;
    }

    // "$(NAME)": the engine reads up to the first ")" after it.
    int publishedParameter(int at)
    {
        // For "$(DIR)/a" close is 5: the parts are 0 to 1, the name at 2 with length 3 and the
        // bracket at 5, and scanning goes on at 6.
        const int close = nextClose(at + 2);
        add(ExpressionLexer::StartPublishedParameter, at, 2);
        if (close < 0) {
            // Without a closing bracket only the name characters are marked invalid: "$(DIR/a"
            // marks "DIR" and goes on at 5.
            int e = at + 2;
            while (e < n_ && isNameChar(s_.at(e)))
                ++e;
            add(ExpressionLexer::InvalidGlobalParameter, at + 2, e - at - 2);
            return e;
        }
        const QString name = s_.mid(at + 2, close - at - 2);
        const bool known = parameters_.isEmpty() || parameters_.contains(name.trimmed());
        add(known ? ExpressionLexer::PublishedParam : ExpressionLexer::InvalidGlobalParameter, at + 2, close - at - 2);
        add(ExpressionLexer::EndPublishedParameter, close, 1);
        return close + 1;
    }

    // The first ")" at or after from; the answer is kept, so that many open parameters in
    // one text cost one pass, not one pass each.
    int nextClose(int from)
    {
        // This relies on `from` never decreasing between calls. A kept position at or after `from`
        // is then still the first one, and an earlier miss rules out any later bracket.
        if (closeSearched_ && (close_ < 0 || close_ >= from))
            return close_;
        close_ = s_.indexOf(QLatin1Char(')'), from);
        closeSearched_ = true;
        return close_;
    }

    // The text and lists are held by reference, so a scanner must not outlive them; findParts()
    // uses it within a single expression.
    const QString &s_;
    const int n_;
    const QStringList &attributes_;
    const QStringList &parameters_;
    ExpressionLexer::Parts parts_;
    int argDepth_ = 0; // brackets open since the outermost call's "("
    bool quoted_ = false;
    bool closeSearched_ = false;
    int close_ = -1;
};

} // namespace

ExpressionLexer::Parts ExpressionLexer::findParts(const QString &text, const QStringList &validAttributes,
                                                  const QStringList &validGlobalParameters)
{
    return Scanner(text, validAttributes, validGlobalParameters).run();
}

} // namespace model
} // namespace param
} // namespace ui
