#include "core/qzordirectives.h"

namespace {

// Names sit at even positions; a trailing name without a value is never a match.
int findDirective(const QStringList &directives, const QString &name)
{
    for (int i = 0; i < directives.size() - 1; i += 2) {
        if (directives.at(i) == name)
            return i;
    }
    return -1;
}

QString valueAfter(const QStringList &list, int namePos)
{
    return namePos + 1 < list.size() ? list.at(namePos + 1) : QString();
}

// A backslash is literal unless a run of them stands before a double quote, where readers of
// the file halve the run; doubling such runs (and the one before a closing quote) keeps every
// value one word, whatever it holds.
QString escapeQuotes(const QString &value, bool wrapped)
{
    QString out;
    out.reserve(value.size() + 8);
    int backslashes = 0;
    for (const QChar c : value) {
        if (c == QLatin1Char('\\')) {
            ++backslashes;
            continue;
        }
        if (c == QLatin1Char('"'))
            out += QString(backslashes * 2 + 1, QLatin1Char('\\')) + QLatin1Char('"');
        else
            out += QString(backslashes, QLatin1Char('\\')) + c;
        backslashes = 0;
    }
    out += QString(wrapped ? backslashes * 2 : backslashes, QLatin1Char('\\'));
    return out;
}

bool holdsWhitespace(const QString &value)
{
    for (const QChar c : value) {
        if (c.isSpace())
            return true;
    }
    return false;
}

QString quoteForParameterFile(const QString &value)
{
    return QLatin1Char('"') + escapeQuotes(value, true) + QLatin1Char('"');
}

} // namespace

bool QZORGetDirectiveValue(const QStringList &directives, const QString &name, QString &value)
{
    const int pos = findDirective(directives, name);
    if (pos < 0) {
        value.clear();
        return false;
    }
    value = directives.at(pos + 1);
    return true;
}

void QZORSetDirectiveNameAndValue(QStringList &directives, const QString &name, const QString &value)
{
    const int pos = findDirective(directives, name);
    if (pos >= 0)
        directives[pos + 1] = value;
    else
        directives << name << value;
}

bool QZORRemoveDirectiveNameAndValue(QStringList &directives, const QString &name)
{
    QList<int> found;
    for (int i = 0; i < directives.size() - 1; i += 2) {
        if (directives.at(i) == name)
            found << i;
    }
    for (int k = found.size() - 1; k >= 0; --k) {
        directives.removeAt(found.at(k) + 1);
        directives.removeAt(found.at(k));
    }
    return !found.isEmpty();
}

bool QZORCompareDirectives(const QStringList &a, const QStringList &b)
{
    if (a.size() != b.size())
        return false;
    QHash<QString, QStringList> values;
    for (int i = 0; i < a.size(); i += 2)
        values[a.at(i)].append(valueAfter(a, i));
    for (int i = 0; i < b.size(); i += 2) {
        const auto it = values.find(b.at(i));
        if (it == values.end())
            return false;
        const int at = it->indexOf(valueAfter(b, i));
        if (at < 0)
            return false;
        it->removeAt(at);
    }
    return true;
}

QString QZORQuotifyForZorParameterFile(const QString &value)
{
    if (value.isEmpty())
        return QStringLiteral("\"\"");
    // Any whitespace, not only the blank: a tab or line break would otherwise split the word.
    if (holdsWhitespace(value))
        return quoteForParameterFile(value);
    return escapeQuotes(value, false);
}

void QZORUpdatePortRenameDictionary(const QString &oldName, const QString &newName,
                                    QHash<QString, QString> &dictionary)
{
    QString key = oldName;
    if (!dictionary.contains(oldName)) {
        for (auto it = dictionary.cbegin(); it != dictionary.cend(); ++it) {
            if (it.value() == oldName) {
                key = it.key();
                break;
            }
        }
    }
    dictionary.insert(key, newName);
}
