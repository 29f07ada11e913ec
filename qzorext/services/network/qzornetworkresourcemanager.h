#pragma once

#include "qzorext_export.h"

#include <QCache>
#include <QHash>
#include <QObject>
#include <QPixmap>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;

// Fetches images by web address and keeps the decoded pixmaps in a memory cache bounded by
// their size, so that an image is fetched once while it stays cached. Every request is
// answered through pixmapRetrieved (at once from the cache, else when the fetch ends); a
// failed fetch, a body over 32 MiB, an address that is not http(s), data that is no image, or
// an image whose pixels would take more than 128 MiB (refused from its header, before
// decoding, with a warning in the log) answers a null pixmap and is never cached, so a later
// request tries again. GUI thread.
class QZOREXT_EXPORT QZORNetworkResourceManager : public QObject
{
    Q_OBJECT

public:
    explicit QZORNetworkResourceManager(QObject *parent = nullptr);
    // Pending fetches are dropped: no signal comes for them.
    ~QZORNetworkResourceManager() override;

    void requestPixmap(const QUrl &url);
    // Switching it off empties the cache.
    void setCacheEnabled(bool enabled);
    // The cache's bound, in KiB of decoded pixels (32 MiB at construction); the oldest
    // pixmaps go first when it is reached.
    void setCacheLimit(int kibibytes);
    int cacheLimit() const { return cache_.maxCost(); }
    // The KiB the cached pixmaps take.
    int cacheCost() const { return cache_.totalCost(); }

Q_SIGNALS:
    void pixmapRetrieved(const QUrl &url, const QPixmap &pixmap);

private Q_SLOTS:
    void onNetworkManagerFinished(QNetworkReply *reply);

private:
    QNetworkAccessManager *network_ = nullptr;
    QHash<QNetworkReply *, QUrl> pending_;
    bool cacheEnabled_ = true;
    QCache<QUrl, QPixmap> cache_;
};
