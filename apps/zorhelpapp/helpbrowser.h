#pragma once

#include <QHash>
#include <QList>
#include <QPair>
#include <QSet>
#include <QTextBrowser>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;

// The page view of the help viewer. Pages and their images come from file, http and https
// addresses only; a link to any other scheme is not followed (mailto goes to the desktop).
//
// What a page may read is bounded by where it comes from: a local page reads local files of its
// own help folder (the folder that holds the help database above it, or its own folder when
// there is none) and of the installation's help folder; a web page reads only from its own
// scheme, host and port. A link to a local file is followed only from a local page. Every
// resource is capped at kMaxResourceBytes, and the fetched ones that are kept at
// kMaxCachedBytes together.
//
// Web pages and their resources are fetched without blocking: a page shows a short notice until
// it arrives, and its images appear as they arrive. GUI thread only.
class HelpBrowser : public QTextBrowser
{
    Q_OBJECT

public:
    static const qint64 kMaxResourceBytes;
    static const qint64 kMaxCachedBytes;

    explicit HelpBrowser(QWidget *parent = nullptr);

    static bool isViewable(const QUrl &url);
    // Whether a page shown from `page` may load the resource at the absolute address `resource`.
    static bool mayLoad(const QUrl &page, const QUrl &resource);
    // Whether a link on the page at `page` to the absolute address `link` is followed.
    static bool mayFollow(const QUrl &page, const QUrl &link);

    // Shows the address when it is viewable; false (nothing changes) otherwise.
    bool showUrl(const QUrl &url);

    // A resource the page may not load, or one still being fetched, is empty data (an empty
    // image for an image), never no data.
    QVariant loadResource(int type, const QUrl &name) override;

    // Fetches started or queued and not yet answered.
    int pendingFetches() const { return int(running_.size() + queued_.size()); }

Q_SIGNALS:
    // A fetch ended: its bytes are kept (ok) or it failed, was refused or was too large.
    void fetchFinished(const QUrl &url, bool ok);

private Q_SLOTS:
    void followLink(const QUrl &url);

private:
    // The page whose resources are being asked for: the one being loaded, else the shown one.
    QUrl page() const;

    QVariant loadLocal(const QUrl &url) const;
    static QVariant placeholder(int type);
    void request(int type, const QUrl &url);
    void startQueued();
    void replyFinished(QNetworkReply *reply, int type, bool tooLarge);
    void keep(const QUrl &url, const QByteArray &bytes);

    QNetworkAccessManager *network_ = nullptr;
    QUrl loading_;
    QHash<QUrl, QByteArray> fetched_;
    qint64 fetchedBytes_ = 0;
    QSet<QUrl> failed_;
    QHash<QUrl, QNetworkReply *> running_;
    QList<QPair<int, QUrl>> queued_;
};
