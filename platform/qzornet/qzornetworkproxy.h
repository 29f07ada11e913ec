#pragma once

#include <qzornet/qzornet_export.h>

#include <QString>

class QNetworkAccessManager;

// Gives the network manager the proxy the user chose for that address. The choice is the group
// "Proxy" of the product's settings: "Type" "none" (a direct connection), "http" or "socks5"
// (with "Host" and "Port"), or "system" (the default: the system's proxy configuration for that
// address). Any thread; the manager must belong to the caller's thread.
QZORNET_EXPORT void QZORSetNetworkProxy(QNetworkAccessManager *manager, const QString &address);
