#include "helpbrowser.h"

#include <qzorlog/qzorlogmanager.h>

#include <QDesktopServices>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>

namespace {

const int kFetchTimeoutMs = 15000;
const qint64 kMaxPageBytes = 32 * 1024 * 1024;

} // namespace

HelpBrowser::HelpBrowser(QWidget *parent) : QTextBrowser(parent), network_(new QNetworkAccessManager(this))
{
    setOpenLinks(false);
    setObjectName(QStringLiteral("HelpBrowser"));
    connect(this, &QTextBrowser::anchorClicked, this, &HelpBrowser::followLink);
}

bool HelpBrowser::isViewable(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid()
           && (scheme == QLatin1String("file") || scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

bool HelpBrowser::showUrl(const QUrl &url)
{
    if (!isViewable(url)) {
        QZORLogManager::instance()->logWarning(tr("The help address %1 is not shown: only file, http and https "
                                                  "addresses are.")
                                                   .arg(url.toString()));
        return false;
    }
    setSource(url);
    return true;
}

void HelpBrowser::followLink(const QUrl &link)
{
    const QUrl url = source().resolved(link);
    if (url.scheme() == QLatin1String("mailto")) {
        QDesktopServices::openUrl(url);
        return;
    }
    if (url.scheme().isEmpty() && url.hasFragment()) {
        scrollToAnchor(url.fragment());
        return;
    }
    showUrl(url);
}

QVariant HelpBrowser::loadResource(int type, const QUrl &name)
{
    const QUrl url = source().resolved(name);
    if (!isViewable(url))
        return QVariant();
    if (url.isLocalFile())
        return QTextBrowser::loadResource(type, url);
    QNetworkReply *reply = network_->get(QNetworkRequest(url));
    QEventLoop loop;
    QTimer limit;
    limit.setSingleShot(true);
    connect(&limit, &QTimer::timeout, reply, &QNetworkReply::abort);
    connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64) {
        if (received > kMaxPageBytes)
            reply->abort();
    });
    connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    limit.start(kFetchTimeoutMs);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    QVariant result;
    if (reply->error() == QNetworkReply::NoError)
        result = reply->readAll();
    else
        QZORLogManager::instance()->logWarning(tr("The help page %1 could not be read: %2")
                                                   .arg(url.toString(), reply->errorString()));
    reply->deleteLater();
    return result;
}
