/*
 * Reads and edits data source definitions in two INI files, the user's and the system's, as plain
 * lines of text. readLines loads a file, sectionOf and dataSources find the names in it, and both
 * public functions build on these. Names are compared without regard to letter case. Only
 * ZOR_removeDSN writes, and only to the user's file.
 */
#include "zorodbc.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QSet>
#include <QTextStream>

namespace {

QString userFile()
{
    const QString env = qEnvironmentVariable("ODBCINI");
    return env.isEmpty() ? QDir::homePath() + QStringLiteral("/.odbc.ini") : env;
}

QString systemFile()
{
    const QString dir = qEnvironmentVariable("ODBCSYSINI");
    return (dir.isEmpty() ? QStringLiteral("/etc") : dir) + QStringLiteral("/odbc.ini");
}

bool readLines(const QString &path, QStringList &lines)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    // A final newline yields an empty last item, which is dropped here; ZOR_removeDSN adds the
    // newline back when it writes.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return true;
}

// The section name of a "[name]" line, or a null text.
QString sectionOf(const QString &line)
{
    const QString t = line.trimmed();
    if (t.size() >= 2 && t.startsWith(QLatin1Char('[')) && t.endsWith(QLatin1Char(']')))
        return t.mid(1, t.size() - 2).trimmed();
    return QString();
}

bool isListing(const QString &section)
{
    return section.compare(QLatin1String("ODBC Data Sources"), Qt::CaseInsensitive) == 0
           || section.compare(QLatin1String("ODBC"), Qt::CaseInsensitive) == 0;
}

QStringList dataSources(const QStringList &lines)
{
    QStringList out;
    for (const QString &line : lines) {
        const QString s = sectionOf(line);
        if (!s.isEmpty() && !isListing(s))
            out.append(s);
    }
    return out;
}

bool containsName(const QStringList &list, const QString &name)
{
    return list.contains(name, Qt::CaseInsensitive);
}

} // namespace

bool ZOR_getAllDSN(QStringList &names)
{
    names.clear();
    QStringList user, system;
    // Both reads are done before their results are combined, so a readable user file does not keep
    // the system file from being read.
    const bool userOk = readLines(userFile(), user);
    const bool systemOk = readLines(systemFile(), system);
    for (const QString &n : dataSources(user) + dataSources(system)) {
        if (!containsName(names, n))
            names.append(n);
    }
    return userOk || systemOk;
}

bool ZOR_removeDSN(const QStringList &names)
{
    QStringList lines;
    const bool haveUser = readLines(userFile(), lines);
    const QStringList defined = haveUser ? dataSources(lines) : QStringList();
    bool allRemoved = true;
    QSet<QString> doomed;
    for (const QString &n : names) {
        if (containsName(defined, n))
            doomed.insert(n.toLower());
        else
            allRemoved = false;
    }
    // Nothing to remove: the file is not rewritten, and the result is false both for an empty list
    // and for names the user's file does not define.
    if (doomed.isEmpty())
        return allRemoved && !names.isEmpty();

    QStringList kept;
    bool dropping = false;
    bool inListing = false;
    for (const QString &line : lines) {
        const QString s = sectionOf(line);
        // Both flags hold until the next section header, so all lines below a doomed header go
        // with it, comments included.
        if (!s.isNull()) {
            dropping = doomed.contains(s.toLower());
            inListing = isListing(s);
        }
        if (dropping)
            continue;
        if (inListing && s.isNull()) {
            // The name is the text before "=": the line "Sales = Driver" goes when "sales" is
            // doomed.
            const int eq = line.indexOf(QLatin1Char('='));
            if (eq > 0 && doomed.contains(line.left(eq).trimmed().toLower()))
                continue;
        }
        kept.append(line);
    }
    // QSaveFile writes to a temporary file and puts it in place in commit, so a failed write
    // leaves the old file whole.
    QSaveFile out(userFile());
    if (!out.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    out.write(kept.join(QLatin1Char('\n')).toUtf8());
    if (!kept.isEmpty())
        out.write("\n");
    return out.commit() && allRemoved;
}
