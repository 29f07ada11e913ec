#include "core/qzorpathutils.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

QString cutInMiddle(const QString &text, int maxLength)
{
    // Below a maximum of 6 the halves would go negative; an empty side is the sane reading.
    const int head = qMax(0, maxLength / 2 - 3);
    const int tail = qMax(0, maxLength / 2);
    return text.left(head) + QStringLiteral("...") + text.right(tail);
}

bool endsInSeparator(const QString &text)
{
    return text.endsWith(QLatin1Char('/')) || text.endsWith(QLatin1Char('\\'));
}

} // namespace

void QZORCleanupPaths(QStringList &paths, SlashOption option)
{
    static const QRegularExpression trailing(QStringLiteral("[/\\\\]+$"));
    for (QString &path : paths) {
        if (option == NoTrailingBackslash) {
            if (path.endsWith(QLatin1String(":\\")))
                path[path.size() - 1] = QLatin1Char('/');
            else if (path.endsWith(QLatin1String("**")))
                path += QLatin1String("\\/");
            else if (path.endsWith(QLatin1String("**\\")))
                path += QLatin1Char('/');
            else if (path.endsWith(QLatin1Char('\\')))
                path.chop(1);
        } else if (option == RemoveTrailingSeparators) {
            if (path.endsWith(QLatin1String(":/")) || path.endsWith(QLatin1String(":\\")))
                path.replace(path.size() - 2, 2, QStringLiteral(":\\"));
            else
                path.remove(trailing);
        }
    }
}

void QZORRemoveDirectory(const QString &path)
{
    if (path.isEmpty())
        return;
    const QFileInfo top(path);
    if (top.isSymLink()) {
        QFile::remove(top.absoluteFilePath());
        return;
    }
    if (!top.isDir())
        return;
    const QFileInfoList entries = QDir(path).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot);
    for (const QFileInfo &entry : entries) {
        if (entry.isSymLink()) {
            QFile::remove(entry.absoluteFilePath());
            continue;
        }
        const QString canonical = entry.canonicalFilePath();
        if (canonical.isEmpty())
            continue;
        if (entry.isDir())
            QZORRemoveDirectory(canonical);
        else
            QFile::remove(canonical);
    }
    QDir().rmdir(top.canonicalFilePath());
}

bool QZORHasWildCards(const QString &text)
{
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '*': case '[': case ']': case '{': case '}': case '?':
            return true;
        default:
            break;
        }
    }
    return false;
}

QString QZORShortenDataset(const QString &path, int maxLength)
{
    if (path.size() <= maxLength)
        return path;
    static const QRegularExpression separators(QStringLiteral("[/\\\\]"));
    static const QRegularExpression scheme(QStringLiteral("^\"?[a-z][a-z]+:"));
    QStringList parts = path.split(separators, Qt::SkipEmptyParts);
    if (parts.size() < 4)
        return cutInMiddle(path, maxLength);

    QString separator = QDir::separator();
    if (scheme.match(parts.first()).hasMatch()) {
        separator = QStringLiteral("/");
        parts.first() += QLatin1Char('/');
    } else if (parts.first() == QLatin1String("\"")) {
        parts.first() += separator;
    }
    QString result = parts.join(separator);
    while (result.size() > maxLength) {
        if (parts.size() < 4)
            return cutInMiddle(path, maxLength);
        const int middle = parts.size() / 2;
        parts[middle] = QStringLiteral("...");
        result = parts.join(separator);
        parts.removeAt(middle);
    }
    return result;
}

QString QZORShortenFilePath(const QString &path, int maxLength)
{
    const int cut = qMax(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    QString folder = path.left(cut + 1);
    const QString name = path.mid(cut + 1);
    const int half = maxLength / 2;
    if (name.size() <= half) {
        folder = QZORShortenDataset(folder, half);
        if (endsInSeparator(folder))
            folder.chop(1);
        return name + QStringLiteral("  [") + folder + QLatin1Char(']');
    }
    if (name.size() <= maxLength)
        return name;
    return cutInMiddle(name, maxLength);
}

qint64 QZORTotalFileSize(const QStringList &files)
{
    qint64 total = 0;
    for (const QString &file : files)
        total += QFileInfo(file).size();
    return total;
}
