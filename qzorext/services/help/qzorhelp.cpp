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
    for (const QString &active : engine_->activeHelpUrls()) {
        const QUrl root(active, QUrl::TolerantMode);
        if (root.scheme() != url.scheme() || root.host() != url.host() || root.port() != url.port())
            continue;
        QString prefix = root.path();
        if (!prefix.endsWith(QLatin1Char('/')))
            prefix += QLatin1Char('/');
        if (url.path() == root.path() || url.path().startsWith(prefix))
            return true;
    }
    return false;
}
