/*
 * Reads the user's proxy choice from the settings and applies it to the given network manager,
 * asking the system for a proxy for the address when no usable choice is stored.
 */
#include "qzornetworkproxy.h"

#include <qzorcore/qzorsettingsmgr.h>

#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkProxyFactory>
#include <QNetworkProxyQuery>
#include <QSettings>
#include <QUrl>

void QZORSetNetworkProxy(QNetworkAccessManager *manager, const QString &address)
{
    if (!manager)
        return;
    // The scoped pointer deletes the settings object on return.
    QScopedPointer<QSettings> settings(QZORSettingsMgr::getZORSettings());
    settings->beginGroup(QStringLiteral("Proxy"));
    const QString type = settings->value(QStringLiteral("Type"), QStringLiteral("system")).toString().toLower();
    const QString host = settings->value(QStringLiteral("Host")).toString();
    const quint16 port = quint16(settings->value(QStringLiteral("Port")).toUInt());
    if (type == QLatin1String("none")) {
        manager->setProxy(QNetworkProxy(QNetworkProxy::NoProxy));
    } else if ((type == QLatin1String("http") || type == QLatin1String("socks5")) && !host.isEmpty() && port) {
        manager->setProxy(QNetworkProxy(
            type == QLatin1String("http") ? QNetworkProxy::HttpProxy : QNetworkProxy::Socks5Proxy, host, port));
    } else {
        // Reached for "system", for an unknown type, and for "http" or "socks5" with an empty host
        // or port 0; a missing port reads as 0.
        const QList<QNetworkProxy> proxies =
            QNetworkProxyFactory::systemProxyForQuery(QNetworkProxyQuery(QUrl(address, QUrl::TolerantMode)));
        manager->setProxy(proxies.isEmpty() ? QNetworkProxy(QNetworkProxy::NoProxy) : proxies.first());
    }
}
