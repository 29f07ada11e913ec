#pragma once

#include <uiserver/uiserver_export.h>

#include <QByteArray>
#include <QString>

namespace ui {
namespace server {
namespace command {

// One server connection: the server's address, the credential bytes (UTF-8 "user:password";
// the user name is what comes before the first colon) and whether to log in with the desktop
// session instead. A plain value; an empty one stands for no connection. The credential is
// never part of any text the library logs or shows.
class UISERVER_EXPORT Info
{
public:
    Info() = default;
    Info(const QString &serverUrl, const QByteArray &credential, bool useWindowsSession);

    const QString &serverUrl() const { return serverUrl_; }
    const QString &userName() const { return userName_; }
    const QByteArray &credential() const { return credential_; }
    bool useWindowsSession() const { return useWindowsSession_; }
    bool isEmpty() const { return serverUrl_.isEmpty() && credential_.isEmpty(); }
    // The part after the user name's colon.
    QString password() const;

private:
    QString serverUrl_;
    QString userName_;
    QByteArray credential_;
    bool useWindowsSession_ = false;
};

} // namespace command
} // namespace server
} // namespace ui
