/*
 * Checks a link's scheme against a fixed list and hands links that pass to the desktop.
 */
#include "editors/text/textlinks_p.h"

#include <QDesktopServices>
#include <QUrl>

bool qzor::isOpenableTextLink(const QString &link)
{
    const QUrl url(link, QUrl::TolerantMode);
    if (!url.isValid())
        return false;
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https") || scheme == QLatin1String("ftp")
           || scheme == QLatin1String("ftps") || scheme == QLatin1String("mailto");
}

bool qzor::openTextLink(const QString &link)
{
    if (!isOpenableTextLink(link))
        return false;
    // Parsed in the same mode as in the check, so the address opened is the one that was tested.
    return QDesktopServices::openUrl(QUrl(link, QUrl::TolerantMode));
}
