/*
 * Builds the path of a feature cache file from its arguments alone, without creating the folder or
 * looking at the disk.
 */
#include <zor/features/zorfeaturecache.h>

#include <QDir>

namespace zor {

QString featureCacheFileName(const QString &cacheRoot, const QString &run, const QString &unique6,
                             const QString &workspace, const QString &node, int port, int sequence, int typeIndex,
                             const QString &featureType, int count, const QByteArray &digest)
{
    // These characters have a fixed width: longer input is cut, shorter input is filled with zeros
    // on the right, so "ab" becomes "ab0000".
    const QString folder =
        QStringLiteral("ls-cache-%1-%2").arg(run, unique6.left(6).leftJustified(6, QLatin1Char('0')));
    const QString file = QStringLiteral("%1_%2 %3 %4 fo %5 %6  %7  %8.pvq")
                             .arg(workspace, node)
                             .arg(port)
                             .arg(sequence)
                             .arg(typeIndex)
                             .arg(featureType)
                             .arg(count)
                             .arg(QString::fromLatin1(digest.toLower()));
    return QDir(cacheRoot).filePath(folder + QLatin1Char('/') + file);
}

} // namespace zor
