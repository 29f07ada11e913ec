#include "core/qzordatasetlist.h"

#include <QRegularExpression>

QString quoteAndJoinDatasets(const QStringList &paths)
{
    static const QRegularExpression needsQuotes(QStringLiteral("[, \"]"));
    QStringList entries;
    entries.reserve(paths.size());
    for (const QString &path : paths) {
        if (path.contains(needsQuotes))
            entries << QLatin1Char('"') + QString(path).replace(QLatin1String("\""), QLatin1String("\"\"")) + QLatin1Char('"');
        else
            entries << path;
    }
    return entries.join(QLatin1Char(','));
}
