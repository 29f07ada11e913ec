/*
 * testConnection() sends a probe, the manager's finished signal runs updateConnectionStatus() from
 * the event loop, and connected_ or lastError_ keeps the outcome until isConnected() or
 * lastErrorMessage() is asked.
 */
#include "services/network/qzortestnetworkconnection.h"

#include <qzornet/qzornetworkproxy.h>

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QUrl>

QZORTestNetworkConnection::QZORTestNetworkConnection(const QString &address, QObject *parent)
    : QObject(parent)
    , address_(address)
{
    // Called from the constructor, this runs the testConnection() of this class, not an override
    // in a subclass.
    testConnection();
}

QZORTestNetworkConnection::~QZORTestNetworkConnection()
{
    if (reply_)
        reply_->deleteLater();
}

bool QZORTestNetworkConnection::isConnected()
{
    QCoreApplication::processEvents();
    return connected_;
}

void QZORTestNetworkConnection::testConnection()
{
    lastError_.clear();
    auto *network = new QNetworkAccessManager(this);
    QZORSetNetworkProxy(network, address_);
    QObject::connect(network, &QNetworkAccessManager::finished, this,
                     &QZORTestNetworkConnection::updateConnectionStatus);
    QNetworkRequest request(QUrl(address_, QUrl::TolerantMode));
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    reply_ = network->get(request);
}

void QZORTestNetworkConnection::updateConnectionStatus(QNetworkReply *reply)
{
    // After one success, the failure of a later probe is neither stored nor reported.
    if (connected_)
        return;
    if (reply->error() == QNetworkReply::NoError) {
        connected_ = true;
        return;
    }
    lastError_ = reply->errorString();
    Q_EMIT finished(tr("Internet Connection Status: %0").replace(QLatin1String("%0"), lastError_), 6);
}
