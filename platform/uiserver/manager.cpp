/*
 * Runs server commands and sends their requests through one shared network access object. apiUrl
 * builds addresses below the server set by setSession or setServer; send decides whether the
 * session token goes along and records the reply so that abortReplies can reach it. Core adds
 * blocking calls that wait in a nested event loop, one for a command and one for a hub download
 * without the token.
 */
#include "manager.h"

#include "command.h"

#include <qzorcore/qzorsettingsmgr.h>

#include <QSettings>

#include <QElapsedTimer>
#include <QEventLoop>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace ui {
namespace server {

QString restItemType(ZORServerItemType type)
{
    switch (type) {
    case ZOR_SERVER_ITEM_WORKSPACE:
        return QStringLiteral("WORKSPACE");
    case ZOR_SERVER_ITEM_TEMPLATE:
        return QStringLiteral("TEMPLATE");
    case ZOR_SERVER_ITEM_CUSTOM_TRANSFORMER:
        return QStringLiteral("CUSTOMTRANSFORMER");
    case ZOR_SERVER_ITEM_CUSTOM_FORMAT:
        return QStringLiteral("CUSTOMFORMAT");
    case ZOR_SERVER_ITEM_NONE:
        break;
    }
    // ZOR_SERVER_ITEM_NONE and values outside the enum end here.
    return QString();
}

QString cleanUpHost(const QString &serverAddress)
{
    QString text = serverAddress.trimmed();
    if (!text.contains(QLatin1String("://")))
        text.prepend(QLatin1String("http://"));
    const QUrl url(text, QUrl::TolerantMode);
    QString result = url.scheme() + QLatin1String("://") + url.authority();
    while (result.endsWith(QLatin1Char('/')))
        result.chop(1);
    return result;
}

Manager *Manager::instance()
{
    static Manager *manager = new Manager();
    return manager;
}

Manager::Manager() : network_(new QNetworkAccessManager(this)) {}

void Manager::postCommand(command::Command *command)
{
    command->run();
}

void Manager::abortReplies()
{
    // abort() emits finished synchronously and a handler may send again, so the loop walks a copy:
    // its list stays stable and the new reply is spared.
    const QList<QPointer<QNetworkReply>> replies = replies_;
    replies_.clear();
    for (const QPointer<QNetworkReply> &reply : replies)
        if (reply)
            reply->abort();
}

void Manager::setSession(const QUrl &server, const QString &user, const QByteArray &token)
{
    server_ = server;
    user_ = user;
    token_ = token;
    session_ = true;
}

void Manager::clearSession()
{
    // server_ stays set, so apiUrl still works after the session ends.
    token_.clear();
    user_.clear();
    session_ = false;
}

QUrl Manager::apiUrl(const QString &path) const
{
    QUrl url = server_;
    const int query = path.indexOf(QLatin1Char('?'));
    QString base = url.path();
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    url.setPath(base + QLatin1String("/api") + (query < 0 ? path : path.left(query)));
    if (query >= 0)
        url.setQuery(path.mid(query + 1));
    return url;
}

bool Manager::mayCarryCredentials(const QUrl &url)
{
    if (url.scheme() == QLatin1String("https"))
        return true;
    if (url.scheme() != QLatin1String("http"))
        return false;
    return url.host() == QLatin1String("localhost") || QHostAddress(url.host()).isLoopback();
}

QNetworkReply *Manager::send(const QByteArray &verb, const QUrl &url, const QByteArray &body,
                             const QByteArray &contentType, bool withSession)
{
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
    request.setTransferTimeout(transferTimeout_);
    if (!contentType.isEmpty())
        request.setHeader(QNetworkRequest::ContentTypeHeader, contentType);
    const bool sameOrigin =
        url.scheme() == server_.scheme() && url.host() == server_.host() && url.port(-1) == server_.port(-1);
    if (withSession && session_ && sameOrigin && mayCarryCredentials(url))
        request.setRawHeader("Authorization", "Bearer " + token_);
    QNetworkReply *reply = network_->sendCustomRequest(request, verb, body);
    replies_.append(reply);
    // QPointers to the reply are already null when destroyed is emitted, so removing null entries
    // drops it.
    connect(reply, &QObject::destroyed, this, [this]() { replies_.removeAll(QPointer<QNetworkReply>()); });
    return reply;
}

int Core::executeServerCommand(command::Command *command)
{
    QEventLoop loop;
    // quit() before exec() has no effect, so done prevents an endless wait when the command
    // finishes inside postCommand.
    bool done = false;
    QObject::connect(command, &command::Command::executed, &loop, [&]() {
        done = true;
        loop.quit();
    });
    Manager::instance()->postCommand(command);
    if (!done)
        loop.exec();
    return command->errorCode();
}

namespace {
QUrl &hubOverride()
{
    static QUrl address;
    return address;
}
} // namespace

QUrl Core::hubAddress()
{
    // An empty override falls back to the setting; a missing setting gives an empty URL, which
    // getHubResource rejects.
    if (!hubOverride().isEmpty())
        return hubOverride();
    QScopedPointer<QSettings> settings(QZORSettingsMgr::getZORSettings());
    return QUrl(settings->value(QStringLiteral("Hub/Address")).toString());
}

void Core::setHubAddress(const QUrl &address)
{
    hubOverride() = address;
}

bool Core::getHubResource(const QString &resource, QByteArray &content)
{
    content.clear();
    constexpr qint64 kLimit = 16 << 20;
    const QUrl base = hubAddress();
    if (resource.isEmpty() || resource.startsWith(QLatin1Char('/')) || resource.contains(QLatin1String(".."))
        || resource.contains(QLatin1Char('\\')) || !base.isValid() || !Manager::mayCarryCredentials(base))
        return false;
    // Without the slash, "/hub" and "a.txt" would join as "/huba.txt".
    QString path = base.path();
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    QUrl url(base);
    url.setPath(path + resource);
    if (!url.isValid() || url.host() != base.host())
        return false;
    QNetworkReply *reply = Manager::instance()->send("GET", url, QByteArray(), QByteArray(), false);
    QEventLoop loop;
    bool tooLarge = false;
    QObject::connect(reply, &QNetworkReply::downloadProgress, &loop, [&](qint64 received, qint64 total) {
        // total is -1 while the length is unknown, so received is checked too; a declared length
        // above 16777216 bytes aborts at the first report.
        if (received > kLimit || total > kLimit) {
            tooLarge = true;
            reply->abort();
        }
    });
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    if (!reply->isFinished())
        loop.exec();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const bool ok = reply->error() == QNetworkReply::NoError && !tooLarge && status >= 200 && status < 300;
    if (ok)
        content = reply->readAll();
    reply->deleteLater();
    return ok;
}

} // namespace server
} // namespace ui
