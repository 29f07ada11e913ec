/*
 * Expands a path pattern into the existing paths it matches, walking the file system one path
 * component at a time. ZOR_getGlobFileList splits the pattern at its slashes; expand then calls
 * itself with a longer base for each match and appends the base once all parts are used. The list
 * is sorted last, since the walk does not follow the order of whole paths.
 */
#include "zorglob.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

bool hasWildcard(const QString &part)
{
    return part.contains(QLatin1Char('*')) || part.contains(QLatin1Char('?')) || part.contains(QLatin1Char('['));
}

void expand(const QString &base, const QStringList &parts, int index, QStringList &out)
{
    if (index == parts.size()) {
        if (QFileInfo::exists(base))
            out.append(base);
        return;
    }
    const QString &part = parts.at(index);
    auto join = [&](const QString &name) {
        return base.endsWith(QLatin1Char('/')) ? base + name : base + QLatin1Char('/') + name;
    };
    // The first call lets "**" stand for no folder; the loop keeps the same index, so deeper
    // levels match too. Symbolic links are skipped, as one that points to a parent could send the
    // walk in circles.
    if (part == QLatin1String("**")) {
        expand(base, parts, index + 1, out);
        const QStringList dirs = QDir(base).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
        for (const QString &d : dirs) {
            if (!QFileInfo(join(d)).isSymLink())
                expand(join(d), parts, index, out);
        }
        return;
    }
    if (!hasWildcard(part)) {
        expand(join(part), parts, index + 1, out);
        return;
    }
    const QRegularExpression re(QRegularExpression::wildcardToRegularExpression(part));
    const bool last = index + 1 == parts.size();
    QDir::Filters filters = QDir::NoDotAndDotDot | (last ? QDir::AllEntries : QDir::Dirs);
    // "*" leaves out hidden names such as ".git", while ".g*" lists them.
    if (part.startsWith(QLatin1Char('.')))
        filters |= QDir::Hidden;
    const QStringList names = QDir(base).entryList(filters, QDir::Name);
    for (const QString &name : names) {
        if (re.match(name).hasMatch())
            expand(join(name), parts, index + 1, out);
    }
}

} // namespace

ZOR_Status ZOR_getGlobFileList(const QString &pattern, QStringList &paths)
{
    paths.clear();
    if (pattern.isEmpty())
        return ZOR_FAILURE;
    const QString clean = QDir::fromNativeSeparators(pattern);
    const bool absolute = clean.startsWith(QLatin1Char('/'));
    const QStringList parts = clean.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    expand(absolute ? QStringLiteral("/") : QStringLiteral("."), parts, 0, paths);
    // The walk began at ".", so "./src/a.h" becomes "src/a.h".
    if (!absolute) {
        for (QString &p : paths)
            p = p.mid(2);
    }
    paths.removeDuplicates();
    paths.sort();
    return ZOR_SUCCESS;
}
