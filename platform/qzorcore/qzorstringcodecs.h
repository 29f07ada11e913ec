#pragma once

#include <qzorcore/qzorcore_export.h>

#include <QChar>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <vector>

// Text forms that engine strings and stored lists travel in. Every decoder accepts any text
// (unbalanced quotes, stray '<', unknown escapes are kept as they are) and reads back exactly
// what its encoder wrote.

// Splits at `separator`. respectQuotes: separators inside double quotes do not split, and an
// entry wholly enclosed in double quotes loses them. unescapeQuotes: inside such an entry a
// doubled quote becomes one. trimEntries: blanks around each entry are dropped. skipEmpty:
// empty entries are left out. An empty text gives no entries.
QZORCORE_EXPORT QStringList QZORStringToList(const QString &text, const QString &separator, bool respectQuotes,
                                             bool unescapeQuotes, bool trimEntries, bool skipEmpty);
// Joins with `separator`. quoteWhereNeeded: entries holding the separator or a double quote
// are enclosed in double quotes with their quotes doubled, so that QZORStringToList(...,
// true, true, false, false) reads the list back. quoteAll: every entry is enclosed.
QZORCORE_EXPORT QString QZORListToString(const QStringList &list, const QString &separator, bool quoteWhereNeeded,
                                         bool quoteAll);

// The quoted delimited form of dataset lists and macro strings: a field holding the
// separator, the quote, a line break or blanks at its ends is enclosed in the quote with
// inner quotes doubled.
QZORCORE_EXPORT QStringList QZORSdfStringToList(const QString &text, QChar separator = QLatin1Char(','),
                                                const QString &quote = QStringLiteral("\""));
enum QZORSdfOption { QZORSdfQuoteWhereNeeded = 0, QZORSdfQuoteAll = 1 };
// extraSpecials: further characters that make a field quoted (none when null).
QZORCORE_EXPORT QString QZORListToSdfString(const QStringList &list, QChar separator = QLatin1Char(','),
                                            int options = QZORSdfQuoteWhereNeeded,
                                            const QString *extraSpecials = nullptr,
                                            const QString &quote = QStringLiteral("\""));

// The escaped text form: "@" is "<at>", "<" is "<lt>", ">" is "<gt>", and blanks, commas,
// quotes, brackets, separators and control characters are "<uXXXX>" (four lower-case hex
// digits). The result holds none of those characters and the empty text stays empty.
QZORCORE_EXPORT QString QZORWwjdEncode(const QString &text);
QZORCORE_EXPORT QString QZORWwjdDecode(const QString &text);
// Parts in the escaped text form, joined by a separator that the form escapes (such as "'"), so
// that QZORStringToWwjdDecodedPartsList gives the parts back exactly, empty ones included.
QZORCORE_EXPORT QString QZORListToWwjdEncodedPartsString(const QStringList &parts, const QString &separator);
QZORCORE_EXPORT QStringList QZORStringToWwjdDecodedPartsList(const QString &text, const QString &separator);

// Removes one pair of double quotes enclosing the whole value; with unescapeQuotes doubled
// quotes inside become one. Any other value is returned as it is.
QZORCORE_EXPORT QString QZORDeQuotifyString(const QString &value, bool unescapeQuotes = false);

// Splits a list of paths at `separator` outside `quote` characters; quotes are removed and
// empty paths (runs of separators) are skipped.
QZORCORE_EXPORT QStringList QZORPathSplitter(const QString &value, QChar separator = QLatin1Char(' '),
                                             QChar quote = QLatin1Char('"'));

// A flat name/value list as a dictionary; a last name without value gets the empty text and
// a later name wins. upperCaseNames: names are upper-cased; deQuotifyValues: enclosing quotes
// of values are removed; decodeValues: values are read with QZORWwjdDecode.
QZORCORE_EXPORT QHash<QString, QString> QZORNameValuePairStringListToDict(const QStringList &pairs,
                                                                          bool upperCaseNames = false,
                                                                          bool deQuotifyValues = false,
                                                                          bool decodeValues = false);

// Less-than predicates. Natural order compares runs of digits by value and letters without
// regard to case (ties by case, so the order is total). Attribute names sort in natural
// order too, so that list attributes follow their index: "a{2}.b" before "a{10}.b".
QZORCORE_EXPORT bool QZORNaturalStringCompare(const QString &left, const QString &right);
QZORCORE_EXPORT bool QZORAttributeStringCompare(const QString &left, const QString &right);

// A name derived from `name` that is not taken: the first of name + separator + n, for
// n = start + 1, start + 2, ..., whose lower-case form is not in `taken`. The caller passes
// the taken names in lower case; the comparison thus ignores letter case.
QZORCORE_EXPORT QString QZORFindNewName(const QString &name, const QSet<QString> &taken, int start = 0,
                                        QChar separator = QLatin1Char('_'));

enum QZORSortOption {
    QZORSortAlphabetic = 0, // without regard to case
    QZORSortNatural = 1 // the display order of names: natural order
};
Q_REQUIRED_RESULT QZORCORE_EXPORT QStringList QZORSortStringList(const QStringList &list,
                                                                 int option = QZORSortAlphabetic);
// The permutation that sorts `values` by the option, stably: entry k is the position in
// `values` of the k-th value in sorted order.
Q_REQUIRED_RESULT QZORCORE_EXPORT std::vector<int> QZORSortedIndex(const std::vector<QString> &values,
                                                                   int option = QZORSortAlphabetic);

// Reads element numbers such as "0-5,6,7" (commas between parts, a part a number or an
// ascending range "first-last", blanks around parts allowed) into `numbers`, in order. False,
// with `numbers` empty, for a text that does not parse, for an empty text, or when it would
// give more than `limit` numbers (a range like "0-2147483647" is refused, not expanded).
QZORCORE_EXPORT bool QZORParseIntRange(const QString &text, QList<int> &numbers, int limit = 10000);

// A parameter's prompt with its closing colon, and without it.
QZORCORE_EXPORT QString QZORMakePrompt(const QString &prompt);
QZORCORE_EXPORT QString QZORNoPrompt(const QString &prompt);

// The encoding a workspace names in its first line ("#! encoding=\"utf-8\"", or an XML
// declaration's encoding); empty when it names none or one this system cannot read.
QZORCORE_EXPORT QString QZORWorkspaceEncodingName(const QString &firstLine);
