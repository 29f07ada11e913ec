#pragma once

#include <uiserver/info.h>
#include <uiserver/uiserver_export.h>

#include <QList>
#include <QObject>
#include <QPointer>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;
class QNetworkRequest;
#include <qzorcore/qzorabstractlogger.h>

// Kinds of repository item; 0 is no item type.
enum ZORServerItemType {
    ZOR_SERVER_ITEM_NONE = 0,
    ZOR_SERVER_ITEM_WORKSPACE = 1,
    ZOR_SERVER_ITEM_TEMPLATE = 2,
    ZOR_SERVER_ITEM_CUSTOM_TRANSFORMER = 3,
    ZOR_SERVER_ITEM_CUSTOM_FORMAT = 4
};

// Kinds of entry in a shared-resource folder.
enum ZORServerFileType { ZOR_SERVER_FILE = 0, ZOR_SERVER_FOLDER = 1 };

namespace ui {
namespace server {

namespace command {
class Command;
}

// The item type's name in the server's REST interface ("" for none).
UISERVER_EXPORT QString restItemType(ZORServerItemType type);
// The address as links into the web interface use it: scheme (http when none was given) and
// authority, without trailing slashes.
UISERVER_EXPORT QString cleanUpHost(const QString &serverAddress);

// The process-wide client: holds the logged-in session (server address and session token) and
// the network access, and runs commands. GUI thread only. TLS certificates are checked as Qt
// does by default; credentials and the session token travel only to https addresses or to the
// loopback; redirects are followed only within the same origin.
class UISERVER_EXPORT Manager : public QObject
{
    Q_OBJECT

public:
    static Manager *instance();

    // Starts the command and returns at once; its signals come later on the event loop.
    void postCommand(command::Command *command);
    // Drops every outstanding reply; their commands end with Aborted.
    void abortReplies();

    // Not owned; null by default.
    QZORAbstractLogger *logger() const { return logger_; }
    void setLogger(QZORAbstractLogger *logger) { logger_ = logger; }

    QString restUsername() const { return session_ ? user_ : QString(); }
    // 1 while a session is logged in, else 0.
    int state() const { return session_ ? 1 : 0; }

    // How long a reply may stay silent before it fails (milliseconds; 60000 by default).
    void setTransferTimeout(int ms) { transferTimeout_ = ms; }
    int transferTimeout() const { return transferTimeout_; }

    // For the commands: the session, and requests with its token.
    void setSession(const QUrl &server, const QString &user, const QByteArray &token);
    void clearSession();
    void setServer(const QUrl &server) { server_ = server; }
    QUrl server() const { return server_; }
    QUrl apiUrl(const QString &path) const;
    QNetworkReply *send(const QByteArray &verb, const QUrl &url, const QByteArray &body, const QByteArray &contentType,
                        bool withSession);
    static bool mayCarryCredentials(const QUrl &url);

private:
    Manager();

    QNetworkAccessManager *network_;
    QList<QPointer<QNetworkReply>> replies_;
    QPointer<QZORAbstractLogger> logger_;
    QUrl server_;
    QString user_;
    QByteArray token_;
    bool session_ = false;
    int transferTimeout_ = 60000;
};

// Synchronous use of commands, for callers without a window to wait in.
class UISERVER_EXPORT Core
{
public:
    // Runs the command to its end in a local event loop and returns its error code.
    static int executeServerCommand(command::Command *command);
    // Fetches a resource of the hub (a relative path below the hub's address) into content,
    // waiting in a local event loop. False, with content empty, for a resource path that is
    // absolute or climbs out, a hub address that is neither https nor the loopback, a failed or
    // redirected request, or more than 16 MiB. No credentials go along.
    static bool getHubResource(const QString &resource, QByteArray &content);
    // The hub's address: the setting "Hub/Address" of the product's settings unless set here.
    static QUrl hubAddress();
    static void setHubAddress(const QUrl &address);
};

} // namespace server
} // namespace ui
