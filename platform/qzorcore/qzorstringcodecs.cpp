/*
 * Turns lists, names and numbers into text forms and back, and sorts and derives names. The list
 * writers enclose or escape what would clash with the separator and the readers undo it, so the
 * two sides of a form must change together. The double-quote form runs through splitOutsideQuotes
 * and QZORDeQuotifyString, the delimited form has its own scanner, and the escaped form leaves the
 * encoding to the zor library. Both less-than predicates and the natural sort share
 * naturalCompare.
 */
#include "qzorstringcodecs.h"

#include <zor/expressions/zorexpression.h>

#include <QRegularExpression>
#include <QTextCodec>
#include <algorithm>
#include <functional>
#include <numeric>

namespace {

const QChar kQuote(QLatin1Char('"'));

bool enclosedIn(const QString &s, const QString &quote)
{
    // The length test keeps a lone quote from counting as both the opening and the closing one.
    return !quote.isEmpty() && s.size() >= 2 * quote.size() && s.startsWith(quote) && s.endsWith(quote);
}

QString quoted(const QString &s, const QString &quote)
{
    QString inner = s;
    inner.replace(quote, quote + quote);
    return quote + inner + quote;
}

// Splits at separators outside quotes, leaving every entry exactly as written.
QStringList splitOutsideQuotes(const QString &text, const QString &separator, bool respectQuotes)
{
    QStringList parts;
    // Without this exit an empty separator would match at i and advance by nothing, so the loop
    // would not end.
    if (separator.isEmpty()) {
        parts << text;
        return parts;
    }
    bool inQuotes = false;
    int start = 0;
    for (int i = 0; i < text.size();) {
        // A doubled quote flips the state twice and leaves it unchanged, so "a"",b" stays one
        // entry without looking ahead. After an unclosed quote no later separator splits.
        if (respectQuotes && text.at(i) == kQuote) {
            inQuotes = !inQuotes;
            ++i;
        } else if (!inQuotes && text.midRef(i, separator.size()) == separator) {
            parts << text.mid(start, i - start);
            i += separator.size();
            start = i;
        } else {
            ++i;
        }
    }
    parts << text.mid(start);
    return parts;
}

bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

// Natural comparison: <0, 0 or >0, digits by value and letters without regard to case.
int naturalCompare(const QString &a, const QString &b)
{
    int i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        // Long shared prefixes are the common case in sorted lists; equal letters need no folding.
        if (a.at(i) == b.at(j) && !a.at(i).isDigit()) {
            ++i;
            ++j;
            continue;
        }
        // Digits are kept out of the shortcut above because runs compare whole: past the shared 1,
        // 15 and 103 would leave 5 and 03, putting 15 last.
        if (a.at(i).isDigit() && b.at(j).isDigit()) {
            int ie = i, je = j;
            while (ie < a.size() && a.at(ie).isDigit())
                ++ie;
            while (je < b.size() && b.at(je).isDigit())
                ++je;
            // Leading zeros do not count, but the last digit stays, so "000" compares as "0".
            int is = i, js = j;
            while (is < ie - 1 && a.at(is) == QLatin1Char('0'))
                ++is;
            while (js < je - 1 && b.at(js) == QLatin1Char('0'))
                ++js;
            // Without leading zeros the longer run is the larger number, and no conversion to int
            // means no overflow. For "a2" and "a10" the lengths are 1 and 2, so "a2" comes first.
            const int lenA = ie - is, lenB = je - js;
            if (lenA != lenB)
                return lenA < lenB ? -1 : 1;
            const int c = QStringRef(&a, is, lenA).compare(QStringRef(&b, js, lenB));
            if (c != 0)
                return c;
            i = ie;
            j = je;
            continue;
        }
        const QChar ca = a.at(i).toCaseFolded(), cb = b.at(j).toCaseFolded();
        if (ca != cb)
            return ca < cb ? -1 : 1;
        ++i;
        ++j;
    }
    if (i < a.size() || j < b.size())
        return i < a.size() ? 1 : -1;
    // Equal in that order ("a01" and "A1"): fall back to the plain order so sorting is stable.
    return QString::compare(a, b);
}

} // namespace

QStringList QZORStringToList(const QString &text, const QString &separator, bool respectQuotes, bool unescapeQuotes,
                             bool trimEntries, bool skipEmpty)
{
    QStringList result;
    if (text.isEmpty())
        return result;
    for (QString entry : splitOutsideQuotes(text, separator, respectQuotes)) {
        // Trimming first exposes quotes with blanks around them, while blanks inside the quotes
        // survive. The empty test comes last, so with respectQuotes a quoted empty entry is
        // skipped too.
        if (trimEntries)
            entry = entry.trimmed();
        if (respectQuotes)
            entry = QZORDeQuotifyString(entry, unescapeQuotes);
        if (skipEmpty && entry.isEmpty())
            continue;
        result << entry;
    }
    return result;
}

QString QZORListToString(const QStringList &list, const QString &separator, bool quoteWhereNeeded, bool quoteAll)
{
    QStringList parts;
    const QString quote(kQuote);
    for (const QString &entry : list) {
        const bool needs = quoteAll
                           || (quoteWhereNeeded
                               && ((!separator.isEmpty() && entry.contains(separator))
                                   || entry.contains(kQuote)
                                   // A list of one empty entry must not read back as no entries.
                                   || (entry.isEmpty() && list.size() == 1)));
        parts << (needs ? quoted(entry, quote) : entry);
    }
    return parts.join(separator);
}

QStringList QZORSdfStringToList(const QString &text, QChar separator, const QString &quote)
{
    QStringList fields;
    if (text.isEmpty())
        return fields;
    const int n = text.size();
    int i = 0;
    // i is the start of the field and later the separator that ended it, j the first character
    // past leading blanks, and k runs through a quoted body.
    while (true) {
        // One field from i up to the next separator outside quotes.
        int j = i;
        // Blanks are passed only to look for an opening quote; an unquoted field starts at i and
        // keeps them. A tab may itself be the separator.
        while (j < n && isBlank(text.at(j)) && text.at(j) != separator)
            ++j;
        QString field;
        bool wasQuoted = false;
        if (!quote.isEmpty() && text.midRef(j, quote.size()) == quote) {
            // A quoted field: doubled quotes are one; an unterminated one is taken literally.
            QString inner;
            int k = j + quote.size();
            bool closed = false;
            while (k < n) {
                if (text.midRef(k, quote.size()) == quote) {
                    // Two quotes in a row are data, so this test precedes closing the field:
                    // "a""b" yields a"b.
                    if (text.midRef(k + quote.size(), quote.size()) == quote) {
                        inner += quote;
                        k += 2 * quote.size();
                        continue;
                    }
                    closed = true;
                    k += quote.size();
                    break;
                }
                inner += text.at(k++);
            }
            if (closed) {
                wasQuoted = true;
                field = inner;
                // Blanks after the closing quote are padding; anything else is kept.
                int m = k;
                while (m < n && isBlank(text.at(m)) && text.at(m) != separator)
                    ++m;
                // Text after the closing quote is appended with the blanks before it: "ab" x,c
                // gives ab x and c.
                int end = m;
                while (end < n && text.at(end) != separator)
                    ++end;
                if (end > m)
                    field += text.mid(k, end - k);
                i = end;
            } else {
                field = text.mid(i);
                i = n;
            }
        }
        if (!wasQuoted && i < n) {
            int end = i;
            while (end < n && text.at(end) != separator)
                ++end;
            field = text.mid(i, end - i);
            i = end;
        }
        fields << field;
        if (i >= n)
            break;
        ++i; // the separator
        // A separator at the very end is followed by one more field: "a," gives "a" and an empty
        // one.
        if (i == n) {
            fields << QString();
            break;
        }
    }
    return fields;
}

QString QZORListToSdfString(const QStringList &list, QChar separator, int options, const QString *extraSpecials,
                            const QString &quote)
{
    QStringList parts;
    for (const QString &field : list) {
        // A single empty field is quoted because empty text reads back as no fields; with two, the
        // separator already shows both.
        bool needs = (options & QZORSdfQuoteAll) || field.contains(separator)
                     || (!quote.isEmpty() && field.contains(quote)) || field.contains(QLatin1Char('\n'))
                     || field.contains(QLatin1Char('\r'))
                     || (!field.isEmpty() && (isBlank(field.at(0)) || isBlank(field.back())))
                     || (field.isEmpty() && list.size() == 1);
        if (!needs && extraSpecials) {
            needs = std::any_of(extraSpecials->begin(), extraSpecials->end(),
                                [&field](QChar c) { return field.contains(c); });
        }
        parts << ((needs && !quote.isEmpty()) ? quoted(field, quote) : field);
    }
    return parts.join(separator);
}

// The engine reads and writes this form in @EvaluateExpression; it keeps the one definition.
QString QZORWwjdEncode(const QString &text)
{
    return zor::wwjdEncode(text);
}

QString QZORWwjdDecode(const QString &text)
{
    return zor::wwjdDecode(text);
}

QString QZORListToWwjdEncodedPartsString(const QStringList &parts, const QString &separator)
{
    QStringList encoded;
    // Encoding each part before joining leaves only the true boundaries bare, as long as the form
    // escapes the separator.
    for (const QString &part : parts)
        encoded << zor::wwjdEncode(part);
    return encoded.join(separator);
}

QStringList QZORStringToWwjdDecodedPartsList(const QString &text, const QString &separator)
{
    QStringList parts;
    // Splitting has to come before decoding, since a decoded part can hold the separator.
    for (const QString &part : text.split(separator))
        parts << zor::wwjdDecode(part);
    return parts;
}

QString QZORDeQuotifyString(const QString &value, bool unescapeQuotes)
{
    if (!enclosedIn(value, QStringLiteral("\"")))
        return value;
    QString inner = value.mid(1, value.size() - 2);
    if (unescapeQuotes)
        inner.replace(QStringLiteral("\"\""), QStringLiteral("\""));
    return inner;
}

QStringList QZORPathSplitter(const QString &value, QChar separator, QChar quote)
{
    QStringList paths;
    QString current;
    bool inQuotes = false;
    for (QChar c : value) {
        // Quotes are dropped wherever they stand, and a doubled one is no escape here. After an
        // unclosed quote the rest stays in one path, separators included.
        if (c == quote) {
            inQuotes = !inQuotes;
        } else if (c == separator && !inQuotes) {
            if (!current.isEmpty())
                paths << current;
            current.clear();
        } else {
            current += c;
        }
    }
    if (!current.isEmpty())
        paths << current;
    return paths;
}

QHash<QString, QString> QZORNameValuePairStringListToDict(const QStringList &pairs, bool upperCaseNames,
                                                          bool deQuotifyValues, bool decodeValues)
{
    QHash<QString, QString> dict;
    for (int i = 0; i < pairs.size(); i += 2) {
        QString name = pairs.at(i);
        QString value = i + 1 < pairs.size() ? pairs.at(i + 1) : QString();
        if (upperCaseNames)
            name = name.toUpper();
        // Enclosing quotes come off before decoding, because decoding can produce quotes that
        // belong to the value.
        if (deQuotifyValues)
            value = QZORDeQuotifyString(value);
        if (decodeValues)
            value = QZORWwjdDecode(value);
        dict.insert(name, value);
    }
    return dict;
}

bool QZORNaturalStringCompare(const QString &left, const QString &right)
{
    return naturalCompare(left, right) < 0;
}

bool QZORAttributeStringCompare(const QString &left, const QString &right)
{
    return naturalCompare(left, right) < 0;
}

namespace {

std::function<bool(const QString &, const QString &)> sortPredicate(int option)
{
    if (option == QZORSortNatural)
        return QZORNaturalStringCompare;
    // Texts that differ only in case fall back to the plain order, so "A" comes before "a".
    return [](const QString &a, const QString &b) {
        const int c = QString::compare(a, b, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a < b;
    };
}

} // namespace

QStringList QZORSortStringList(const QStringList &list, int option)
{
    QStringList sorted = list;
    std::stable_sort(sorted.begin(), sorted.end(), sortPredicate(option));
    return sorted;
}

std::vector<int> QZORSortedIndex(const std::vector<QString> &values, int option)
{
    std::vector<int> order(values.size());
    // Only positions move: for the values b, a, c the order starts as 0, 1, 2 and ends as 1, 0, 2.
    std::iota(order.begin(), order.end(), 0);
    const auto less = sortPredicate(option);
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return less(values[size_t(a)], values[size_t(b)]); });
    return order;
}

QString QZORWorkspaceEncodingName(const QString &firstLine)
{
    // Inside an XML declaration [^>]*? passes over earlier attributes such as version without
    // leaving the tag. Being static, the pattern is built once.
    static const QRegularExpression header(
        QStringLiteral("^\\s*(?:#!|<\\?xml\\b[^>]*?)\\s*encoding\\s*=\\s*[\"']?([A-Za-z0-9._:-]+)[\"']?"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = header.match(firstLine);
    if (!m.hasMatch())
        return QString();
    const QString name = m.captured(1);
    // The codec serves only as a test; the name is returned as the line spells it.
    return QTextCodec::codecForName(name.toLatin1()) ? name : QString();
}

bool QZORParseIntRange(const QString &text, QList<int> &numbers, int limit)
{
    numbers.clear();
    QList<int> result;
    const QStringList parts = text.split(QLatin1Char(','));
    for (const QString &raw : parts) {
        const QString part = raw.trimmed();
        // A leading minus counts as the dash and leaves an empty first number, so "-5" fails just
        // as "5-" does.
        const int dash = part.indexOf(QLatin1Char('-'));
        bool okFirst = false;
        bool okLast = false;
        int first = 0;
        int last = 0;
        if (dash < 0) {
            first = last = part.toInt(&okFirst);
            okLast = okFirst;
        } else {
            first = part.left(dash).trimmed().toInt(&okFirst);
            last = part.mid(dash + 1).trimmed().toInt(&okLast);
        }
        if (!okFirst || !okLast || first < 0 || last < first)
            return false;
        // Checked before expanding, in 64 bits because 0-2147483647 has one number more than an
        // int can count. With limit 10 and 8 numbers read, 3-5 needs 3 places and is refused.
        if (qint64(last) - first + 1 > qint64(limit) - result.size())
            return false;
        // n is 64-bit so that it can pass last even when last is the largest int.
        for (qint64 n = first; n <= last; ++n)
            result.append(int(n));
    }
    numbers = result;
    return !numbers.isEmpty();
}

QString QZORMakePrompt(const QString &prompt)
{
    // Stripping first makes "Input" and "Input:" both come out as "Input:".
    const QString bare = QZORNoPrompt(prompt);
    return bare.isEmpty() ? bare : bare + QLatin1Char(':');
}

QString QZORNoPrompt(const QString &prompt)
{
    QString bare = prompt.trimmed();
    while (bare.endsWith(QLatin1Char(':')))
        bare.chop(1);
    return bare.trimmed();
}

QString QZORFindNewName(const QString &name, const QSet<QString> &taken, int start, QChar separator)
{
    // Counting in 64 bits gives even the largest int as start a next number. With start 0 and
    // roads_1 taken, Roads becomes Roads_2.
    for (qint64 n = qint64(start) + 1;; ++n) {
        const QString candidate = name + separator + QString::number(n);
        if (!taken.contains(candidate.toLower()))
            return candidate;
    }
}
