#include "core/qzorpathutils.h"

#include <qzorcore/qzorfolders.h>
#include <qzorcore/qzorstringcodecs.h>
#include <uiparamdef/parameter.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <QRegularExpression>
#include <QUrl>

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

QString QZORPathToNativeSeparators(const QString &path)
{
    static const QRegularExpression scheme(QStringLiteral("^[a-z][a-z]+\\:"));
    if (scheme.match(QZORDeQuotifyString(path)).hasMatch())
        return path;
    return QDir::toNativeSeparators(path);
}

void QZORRemoveDirectory(const QString &path)
{
    if (path.isEmpty())
        return;
    // Each level looks at its own path afresh (lstat), and entries are taken by their path in
    // the tree, never by a resolved one, so no link is ever followed into its target.
    const QFileInfo top(path);
    // Only an existing folder is removed: a link to a file, or one whose target is gone, is no
    // folder and stays. A link to a folder goes as that link alone.
    if (!top.isDir())
        return;
    if (top.isSymLink()) {
        QFile::remove(top.absoluteFilePath());
        return;
    }
    const QFileInfoList entries = QDir(path).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot);
    for (const QFileInfo &entry : entries) {
        if (entry.isDir() && !entry.isSymLink())
            QZORRemoveDirectory(entry.absoluteFilePath());
        else
            QFile::remove(entry.absoluteFilePath());
    }
    QDir().rmdir(top.absoluteFilePath());
}

bool QZORHasWildCards(const QString &text)
{
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '*':
        case '[':
        case ']':
        case '{':
        case '}':
        case '?':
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

QString QZORUriMimeDataToString(const QMimeData *data, QZOREncodingType encoding, char separator)
{
    if (!data || !data->hasFormat(QStringLiteral("text/uri-list")))
        return QString();
    QStringList paths;
    const QList<QUrl> urls = data->urls();
    for (const QUrl &url : urls) {
        const QString local = url.toLocalFile();
        paths << (local.isEmpty() ? url.toString() : QDir::toNativeSeparators(local));
    }
    const QChar sep = QLatin1Char(separator);
    if (encoding == QZORQuotedList)
        return QZORListToSdfString(paths, sep, QZORSdfQuoteWhereNeeded, nullptr, QStringLiteral("\""));
    return paths.join(sep);
}

QString QZORwwjdEncodeExtra(const QString &text, const QChar &extra, const QString &replacement)
{
    QString encoded = QZORWwjdEncode(text);
    if (encoded.contains(extra)) {
        const QString escape =
            replacement.isEmpty() ? QStringLiteral("<u%1>").arg(extra.unicode(), 4, 16, QLatin1Char('0')) : replacement;
        encoded.replace(extra, escape);
    }
    return encoded;
}

QDir getFormatsDir()
{
    QDir formats(QZORUserResourceDirectory(QStringLiteral("format")));
    if (!formats.exists())
        formats.mkpath(QStringLiteral("."));
    return formats.exists() ? formats : QDir::home();
}

bool skipPathValidation(const ui::param::def::Parameter &parameter, const QString &value)
{
    if (parameter.type() != ui::param::def::Parameter::Dataset || !parameter.acceptsPatterns())
        return false;
    static const QRegularExpression pattern(QStringLiteral("[][{}*?]"));
    return value.contains(pattern) || QZORPathSplitter(value, QLatin1Char(' '), QLatin1Char('"')).size() > 1;
}

namespace {

const QRegularExpression &featureCachePattern()
{
    static const QRegularExpression pattern(
        QStringLiteral("^.*%1ls-cache-.*-.{6}%1.*?_(?<node_name>.*) [-0-9]+ \\d+ "
                       "([-0-9]+|fo \\d+ (?<ft_name>.*))  \\d+  ([0-9a-f]{40})?.pvq$")
            .replace(QStringLiteral("%1"), QStringLiteral("[\\\\/]")));
    return pattern;
}

} // namespace

QZORFeatureCachePathParser::QZORFeatureCachePathParser(const QString &path)
    : path_(path)
    , match_(featureCachePattern().match(path))
{}

bool QZORFeatureCachePathParser::isValid() const
{
    return match_.hasMatch();
}

QString QZORFeatureCachePathParser::featureTypeName() const
{
    if (!match_.hasMatch())
        return QString();
    static const QRegularExpression unicodeEscape(QStringLiteral("_(u[0-9a-f]{4})_"));
    static const QRegularExpression angleEscape(QStringLiteral("_lt_(.*?)_gt_"));
    QString name = match_.captured(QStringLiteral("node_name"));
    const QString featureType = match_.captured(QStringLiteral("ft_name"));
    if (!featureType.isEmpty())
        name += QLatin1Char('_') + featureType;
    name.replace(unicodeEscape, QStringLiteral("<\\1>"));
    name.replace(angleEscape, QStringLiteral("<\\1>"));
    return QZORWwjdDecode(name);
}
