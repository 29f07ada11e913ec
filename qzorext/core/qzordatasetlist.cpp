/*
 * Joins dataset paths into one comma-separated string and splits such a string back into paths,
 * doubling inner quotes on the way out and halving them on the way in.
 */
#include "core/qzordatasetlist_p.h"

#include <qzorcore/qzorstringcodecs.h>

#include <QRegularExpression>

QString quoteAndJoinDatasets(const QStringList &paths)
{
    static const QRegularExpression needsQuotes(QStringLiteral("[, \"]"));
    QStringList entries;
    entries.reserve(paths.size());
    for (const QString &path : paths) {
        // The path a,b"c becomes "a,b""c" while a plain path is written unchanged.
        if (path.contains(needsQuotes))
            entries << QLatin1Char('"') + QString(path).replace(QLatin1String("\""), QLatin1String("\"\""))
                           + QLatin1Char('"');
        else
            entries << path;
    }
    return entries.join(QLatin1Char(','));
}

QStringList splitDatasetList(const QString &list)
{
    QStringList entries = QZORStringToList(list, QStringLiteral(","), true, false, false, false);
    for (QString &entry : entries)
        entry.replace(QLatin1String("\"\""), QLatin1String("\""));
    return entries;
}
