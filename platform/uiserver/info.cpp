/*
 * Splits the credential bytes at their first colon, once at construction for the user name and
 * again on each password() call.
 */
#include "info.h"

namespace ui {
namespace server {
namespace command {

Info::Info(const QString &serverUrl, const QByteArray &credential, bool useWindowsSession)
    : serverUrl_(serverUrl)
    , credential_(credential)
    , useWindowsSession_(useWindowsSession)
{
    const int colon = credential.indexOf(':');
    userName_ = QString::fromUtf8(colon < 0 ? credential : credential.left(colon));
}

QString Info::password() const
{
    const int colon = credential_.indexOf(':');
    // Without a colon the password is null; "ann:a:b" gives "a:b".
    return colon < 0 ? QString() : QString::fromUtf8(credential_.mid(colon + 1));
}

} // namespace command
} // namespace server
} // namespace ui
