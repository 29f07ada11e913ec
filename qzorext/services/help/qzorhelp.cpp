/*
 * Ties a default keyword and two checks, one for keywords and one for addresses, to the shared
 * help engine. Without an engine both checks answer false, and a default is stored only after the
 * keyword check passes.
 */
#include "services/help/qzorhelp.h"

#include "services/help/qzorhelpengine.h"

QZORHelp::QZORHelp() : engine_(QZORHelpEngine::instance()) {}

QZORHelp::~QZORHelp() = default;

bool QZORHelp::setDefault(const QString &keyword)
{
    if (!hasKeyword(keyword))
        return false;
    defaultKeyword_ = keyword;
    return true;
}

bool QZORHelp::hasKeyword(const QString &keyword)
{
    return engine_ && engine_->keywordExists(keyword);
}

bool QZORHelp::isHelpUrl(const QUrl &url)
{
    if (!engine_)
        return false;
    // Dot segments are resolved first: ".../help/../admin/x.htm" is not below ".../help".
    const QString path = url.adjusted(QUrl::NormalizePathSegments).path(QUrl::FullyDecoded);
    // Decoding can bring up a step that the resolving did not see: "help/..%2Fadmin" becomes
    // "help/../admin" here.
    if (path.split(QLatin1Char('/')).contains(QStringLiteral("..")))
        return false;
    for (const QString &active : engine_->activeHelpUrls()) {
        const QUrl root = QUrl(active, QUrl::TolerantMode).adjusted(QUrl::NormalizePathSegments);
        if (root.scheme() != url.scheme() || root.host() != url.host() || root.port() != url.port())
            continue;
        const QString rootPath = root.path(QUrl::FullyDecoded);
        QString prefix = rootPath;
        // The closing slash keeps sibling folders out: "/help" gives "/help/", which "/help/a.htm"
        // matches and "/helpers/a.htm" does not.
        if (!prefix.endsWith(QLatin1Char('/')))
            prefix += QLatin1Char('/');
        if (path == rootPath || path.startsWith(prefix))
            return true;
    }
    return false;
}
