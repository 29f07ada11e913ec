/*
 * Flattens pairs into one text, splits such a text back into pairs, and tests one dictionary
 * against another. Nothing escapes the separator, so a key or value containing it shifts all later
 * parts on the way back.
 */
#include "core/qzorstringpairs.h"

#include "core/qzorstringpairs_p.h"

#include <QStringList>

namespace {

QStringList pairPartsOf(const QString &text, const QString &separator)
{
    return text.split(separator, Qt::KeepEmptyParts, Qt::CaseSensitive);
}

} // namespace

QString QZORStringPairListToString(const QZORStringPairs &pairs, const QString &separator)
{
    QStringList flat;
    flat.reserve(pairs.size() * 2);
    for (const QZORStringPair &pair : pairs)
        flat << pair.first << pair.second;
    return flat.join(separator);
}

QZORStringPairs QZORStringToStringPairList(const QString &text, const QString &separator)
{
    const QStringList parts = pairPartsOf(text, separator);
    QZORStringPairs pairs;
    // The index stands on the second part of each pair, so a trailing part without a partner is
    // dropped: "a;1;b" split at ";" gives only (a, 1).
    for (int i = 1; i < parts.size(); i += 2)
        pairs.append({parts.at(i - 1), parts.at(i)});
    return pairs;
}

QZORStringPairs QZORStringToListOfStringPairs(const QString &text, const QString &separator)
{
    const QStringList parts = pairPartsOf(text, separator);
    QZORStringPairs pairs;
    for (int i = 1; i < parts.size(); i += 2) {
        // Whole pairs are skipped, not single parts, which keeps keys and values aligned: "a;;b;2"
        // gives only (b, 2).
        if (!parts.at(i - 1).isEmpty() && !parts.at(i).isEmpty())
            pairs.append({parts.at(i - 1), parts.at(i)});
    }
    return pairs;
}

bool isSubDict(const QHash<QString, QString> &a, const QHash<QString, QString> &b)
{
    for (auto it = b.cbegin(); it != b.cend(); ++it) {
        const auto found = a.constFind(it.key());
        if (found == a.cend())
            return false;
        const QString &mine = found.value();
        const bool yesNo = mine.compare(QLatin1String("yes"), Qt::CaseInsensitive) == 0
                           || mine.compare(QLatin1String("no"), Qt::CaseInsensitive) == 0;
        // The value in a alone decides how to compare: "Yes" matches "YES", but "Red" does not
        // match "red".
        const Qt::CaseSensitivity cs = yesNo ? Qt::CaseInsensitive : Qt::CaseSensitive;
        if (mine.compare(it.value(), cs) != 0)
            return false;
    }
    return true;
}
