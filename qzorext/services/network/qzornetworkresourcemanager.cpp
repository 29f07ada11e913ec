/*
 * A request ends in pixmapRetrieved by one of three ways: from the cache, with a null pixmap for
 * an unsupported scheme, or from the slot that runs when a network fetch ends. pending_ ties each
 * running reply to the address asked for, and the signal and the cache use that address even after
 * a redirect. The network manager is made at the first fetch.
 */
#include "services/network/qzornetworkresourcemanager.h"

#include "core/qzorboundedimage.h"

#include <qzorlog/qzorlogmanager.h>

#include <QBuffer>
#include <QNetworkAccessManager>
#include <QNetworkReply>

#include <limits>

namespace {

constexpr qint64 kBodyLimit = 32 << 20;
constexpr int kDefaultCacheKiB = 32 * 1024;

// The cost in KiB: 1024 x 1024 pixels at 32 bits are 4194304 bytes, so 4096. At least 1 is
// counted, or tiny pixmaps could pile up without ever reaching the cache's limit.
int pixmapCost(const QPixmap &pixmap)
{
    const qint64 bytes = qint64(pixmap.width()) * pixmap.height() * qMax(1, pixmap.depth()) / 8;
    return int(qBound<qint64>(1, bytes / 1024, std::numeric_limits<int>::max()));
}

} // namespace

QZORNetworkResourceManager::QZORNetworkResourceManager(QObject *parent) : QObject(parent), cache_(kDefaultCacheKiB) {}

QZORNetworkResourceManager::~QZORNetworkResourceManager()
{
    // abort() emits finished at once. If still connected, the slot would take entries out of
    // pending_ during the loop below and emit signals from an object being destroyed.
    if (network_)
        QObject::disconnect(network_, &QNetworkAccessManager::finished, this,
                            &QZORNetworkResourceManager::onNetworkManagerFinished);
    for (auto it = pending_.cbegin(); it != pending_.cend(); ++it) {
        it.key()->abort();
        it.key()->deleteLater();
    }
}

void QZORNetworkResourceManager::requestPixmap(const QUrl &url)
{
    if (cacheEnabled_) {
        if (const QPixmap *cached = cache_.object(url)) {
            Q_EMIT pixmapRetrieved(url, *cached);
            return;
        }
    }
    if (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https")) {
        Q_EMIT pixmapRetrieved(url, QPixmap());
        return;
    }
    if (!network_) {
        network_ = new QNetworkAccessManager(this);
        QObject::connect(network_, &QNetworkAccessManager::finished, this,
                         &QZORNetworkResourceManager::onNetworkManagerFinished);
    }
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkReply *reply = network_->get(request);
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64 total) {
        // total is -1 when the length is unknown, so the received count is tested too. The abort
        // reaches the finished slot as an error, which answers a null pixmap.
        if (received > kBodyLimit || total > kBodyLimit)
            reply->abort();
    });
    pending_.insert(reply, url);
}

void QZORNetworkResourceManager::setCacheEnabled(bool enabled)
{
    cacheEnabled_ = enabled;
    if (!enabled)
        cache_.clear();
}

void QZORNetworkResourceManager::setCacheLimit(int kibibytes)
{
    cache_.setMaxCost(qMax(0, kibibytes));
}

void QZORNetworkResourceManager::onNetworkManagerFinished(QNetworkReply *reply)
{
    const QUrl url = pending_.take(reply);
    QPixmap pixmap;
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() == QNetworkReply::NoError && status >= 200 && status < 300) {
        // The body is bounded, but not what it decodes to.
        QByteArray body = reply->readAll();
        QBuffer buffer(&body);
        buffer.open(QIODevice::ReadOnly);
        QString error;
        const QImage image = QZORReadBoundedImage(&buffer, &error);
        if (image.isNull())
            QZORLogManager::instance()->logWarning(
                tr("The image at %1 was not shown: %2").arg(url.toDisplayString(QUrl::RemoveUserInfo), error));
        else
            pixmap = QPixmap::fromImage(image);
    }
    // The cache owns this copy and deletes it at once if its cost exceeds the limit, so the signal
    // below uses the local pixmap.
    if (cacheEnabled_ && !pixmap.isNull())
        cache_.insert(url, new QPixmap(pixmap), pixmapCost(pixmap));
    reply->deleteLater();
    Q_EMIT pixmapRetrieved(url, pixmap);
}
