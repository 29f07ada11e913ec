#include "helpbrowser.h"

#include <qzorcore/qzorfolders.h>
#include <qzorlog/qzorlogmanager.h>
#include <qzornet/qzornetworkproxy.h>

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTextDocument>

#include <memory>

namespace {

// A server that stops sending for this long loses the fetch.
const int kFetchTimeoutMs = 15000;
// Fetches running at once; the rest wait their turn, and a page asks for at most kMaxQueued.
const int kMaxRunning = 6;
const int kMaxQueued = 1000;
// A local page's help folder is found this many folders up at most.
const int kMaxRootDepth = 32;

QUrl withoutFragment(const QUrl &url)
{
    return url.adjusted(QUrl::RemoveFragment);
}

bool isWeb(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

// The folder a local page may read below: the folder of the help database the page belongs to,
// or the page's own folder when no database lies above it.
QString helpRootOf(const QString &canonicalPage)
{
    QDir dir = QFileInfo(canonicalPage).dir();
    const QString own = dir.absolutePath();
    for (int depth = 0; depth < kMaxRootDepth; ++depth) {
        if (QFileInfo(dir.filePath(QStringLiteral("help_system.db"))).isFile())
            return dir.absolutePath();
        if (!dir.cdUp())
            break;
    }
    return own;
}

bool isBelow(const QString &canonicalPath, const QString &folder)
{
    const QString root = QFileInfo(folder).canonicalFilePath();
    if (root.isEmpty())
        return false;
    return canonicalPath == root
           || canonicalPath.startsWith(root.endsWith(QLatin1Char('/')) ? root : root + QLatin1Char('/'));
}

void logWarning(const QString &text)
{
    QZORLogManager::instance()->logWarning(text);
}

} // namespace

const qint64 HelpBrowser::kMaxResourceBytes = 16 * 1024 * 1024;
const qint64 HelpBrowser::kMaxCachedBytes = 64 * 1024 * 1024;

HelpBrowser::HelpBrowser(QWidget *parent) : QTextBrowser(parent), network_(new QNetworkAccessManager(this))
{
    setOpenLinks(false);
    setObjectName(QStringLiteral("HelpBrowser"));
    connect(this, &QTextBrowser::anchorClicked, this, &HelpBrowser::followLink);
    // Another page may ask again for what failed for this one.
    connect(this, &QTextBrowser::sourceChanged, this, [this] {
        loading_.clear();
        failed_.clear();
    });
}

bool HelpBrowser::isViewable(const QUrl &url)
{
    return url.isValid() && (url.scheme().compare(QLatin1String("file"), Qt::CaseInsensitive) == 0 || isWeb(url));
}

bool HelpBrowser::mayLoad(const QUrl &page, const QUrl &resource)
{
    if (!isViewable(page) || !isViewable(resource))
        return false;
    if (page.isLocalFile()) {
        if (!resource.isLocalFile())
            return false;
        const QString pagePath = QFileInfo(page.toLocalFile()).canonicalFilePath();
        const QString path = QFileInfo(resource.toLocalFile()).canonicalFilePath();
        if (pagePath.isEmpty() || path.isEmpty())
            return false;
        return isBelow(path, helpRootOf(pagePath)) || isBelow(path, QZORZorHome() + QStringLiteral("help"));
    }
    return resource.scheme().compare(page.scheme(), Qt::CaseInsensitive) == 0
           && resource.host().compare(page.host(), Qt::CaseInsensitive) == 0
           && resource.port(page.scheme() == QLatin1String("https") ? 443 : 80)
                  == page.port(page.scheme() == QLatin1String("https") ? 443 : 80);
}

bool HelpBrowser::mayFollow(const QUrl &page, const QUrl &link)
{
    if (!isViewable(link))
        return false;
    return !link.isLocalFile() || page.isLocalFile();
}

bool HelpBrowser::showUrl(const QUrl &url)
{
    if (!isViewable(url)) {
        logWarning(
            tr("The help address %1 is not shown: only file, http and https addresses are.").arg(url.toString()));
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
    if (isViewable(url) && !mayFollow(source(), url)) {
        logWarning(tr("The help page %1 may not open the local file %2.").arg(source().toString(), url.toString()));
        return;
    }
    showUrl(url);
}

QUrl HelpBrowser::page() const
{
    return loading_.isEmpty() ? source() : loading_;
}

QVariant HelpBrowser::loadResource(int type, const QUrl &name)
{
    // Only the page itself is asked for as HTML: it is what the host or a followed link named,
    // and the text browser names it its source only once it is loaded. What it loads is checked.
    const bool isPage = type == QTextDocument::HtmlResource;
    if (isPage)
        loading_ = withoutFragment(source().resolved(name));
    const QUrl url = withoutFragment(page().resolved(name));
    // Data carried in the address itself is the text document's to decode; it reads nothing.
    if (!isPage && url.scheme().compare(QLatin1String("data"), Qt::CaseInsensitive) == 0)
        return QVariant();
    if (!isViewable(url) || (!isPage && !mayLoad(page(), url)))
        return placeholder(type);
    if (url.isLocalFile()) {
        const QVariant bytes = loadLocal(url);
        return bytes.isNull() ? placeholder(type) : bytes;
    }
    const auto found = fetched_.constFind(url);
    if (found != fetched_.constEnd())
        return *found;
    if (isPage || !failed_.contains(url))
        request(type, url);
    if (isPage)
        return QStringLiteral("<p>%1</p>").arg(tr("Loading %1 …").arg(url.toString()).toHtmlEscaped());
    return placeholder(type);
}

QVariant HelpBrowser::placeholder(int type)
{
    // Given no data, the text document opens the resource's address as a local file itself,
    // which would read what the page may not read (and a device for ever). Empty data stands
    // in until a fetched resource is added to the document.
    if (type == QTextDocument::ImageResource) {
        QImage empty(1, 1, QImage::Format_ARGB32);
        empty.fill(Qt::transparent);
        return empty;
    }
    return QByteArray("");
}

QVariant HelpBrowser::loadLocal(const QUrl &url) const
{
    // Only regular files: a device or a pipe has no size to check and may never end.
    const QFileInfo info(url.toLocalFile());
    if (!info.isFile())
        return QVariant();
    if (info.size() > kMaxResourceBytes) {
        logWarning(tr("The help file %1 is larger than %2 bytes and is not shown.")
                       .arg(url.toString())
                       .arg(kMaxResourceBytes));
        return QVariant();
    }
    QFile file(info.absoluteFilePath());
    if (!file.open(QIODevice::ReadOnly))
        return QVariant();
    const QByteArray bytes = file.read(kMaxResourceBytes + 1);
    if (bytes.size() > kMaxResourceBytes)
        return QVariant();
    return bytes;
}

void HelpBrowser::request(int type, const QUrl &url)
{
    if (running_.contains(url))
        return;
    for (const auto &waiting : qAsConst(queued_)) {
        if (waiting.second == url)
            return;
    }
    if (queued_.size() >= kMaxQueued) {
        failed_.insert(url);
        return;
    }
    queued_.append({type, url});
    startQueued();
}

void HelpBrowser::startQueued()
{
    while (running_.size() < kMaxRunning && !queued_.isEmpty()) {
        const QPair<int, QUrl> next = queued_.takeFirst();
        const int type = next.first;
        QNetworkRequest request(next.second);
        request.setTransferTimeout(kFetchTimeoutMs);
        // A redirect elsewhere would escape the page's origin.
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
        QZORSetNetworkProxy(network_, next.second.toString());
        QNetworkReply *reply = network_->get(request);
        running_.insert(next.second, reply);
        auto tooLarge = std::make_shared<bool>(false);
        connect(reply, &QNetworkReply::metaDataChanged, reply, [reply, tooLarge] {
            if (reply->header(QNetworkRequest::ContentLengthHeader).toLongLong() > kMaxResourceBytes) {
                *tooLarge = true;
                reply->abort();
            }
        });
        connect(reply, &QNetworkReply::downloadProgress, reply, [reply, tooLarge](qint64 received, qint64) {
            if (received > kMaxResourceBytes) {
                *tooLarge = true;
                reply->abort();
            }
        });
        connect(reply, &QNetworkReply::finished, this,
                [this, reply, type, tooLarge] { replyFinished(reply, type, *tooLarge); });
    }
}

void HelpBrowser::replyFinished(QNetworkReply *reply, int type, bool tooLarge)
{
    reply->deleteLater();
    const QUrl url = withoutFragment(reply->request().url());
    running_.remove(url);
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const bool httpOk = !status.isValid() || (status.toInt() >= 200 && status.toInt() < 300);
    QByteArray bytes;
    if (!tooLarge && reply->error() == QNetworkReply::NoError && httpOk) {
        bytes = reply->read(kMaxResourceBytes + 1);
        tooLarge = bytes.size() > kMaxResourceBytes;
    }
    const bool ok = !tooLarge && reply->error() == QNetworkReply::NoError && httpOk;
    if (ok) {
        keep(url, bytes);
    } else {
        failed_.insert(url);
        if (tooLarge)
            logWarning(tr("The help page %1 is larger than %2 bytes and is not shown.")
                           .arg(url.toString())
                           .arg(kMaxResourceBytes));
        else
            logWarning(tr("The help page %1 could not be read: %2").arg(url.toString(), reply->errorString()));
    }
    const bool shownPage = url == withoutFragment(page());
    if (type == QTextDocument::HtmlResource && shownPage) {
        if (ok)
            reload();
        else
            setHtml(QStringLiteral("<h2>%1</h2><p>%2</p>")
                        .arg(tr("The help page could not be read").toHtmlEscaped(), url.toString().toHtmlEscaped()));
    } else if (ok) {
        // The document keeps the stand-in it was given; the resource added here takes its place.
        document()->addResource(
            type, url, type == QTextDocument::ImageResource ? QVariant(QImage::fromData(bytes)) : QVariant(bytes));
        // A style sheet is read with the page's text: the page is read again.
        if (type == QTextDocument::StyleSheetResource)
            reload();
        else
            document()->markContentsDirty(0, document()->characterCount());
    }
    startQueued();
    Q_EMIT fetchFinished(url, ok);
}

void HelpBrowser::keep(const QUrl &url, const QByteArray &bytes)
{
    if (fetchedBytes_ + bytes.size() > kMaxCachedBytes) {
        // The shown page holds what it already laid out; the rest is fetched again when asked.
        fetched_.clear();
        fetchedBytes_ = 0;
    }
    fetched_.insert(url, bytes);
    fetchedBytes_ += bytes.size();
}
