#pragma once

#include "qzorext_export.h"

#include <QObject>
#include <QPointer>
#include <QString>

class QNetworkReply;

// Finds out whether one web address answers through the user's proxy settings: sends a GET as
// soon as it is made (and again on each testConnection()), and stays connected once an answer
// without a network error came back. A failed probe is reported through finished() and
// lastErrorMessage(). GUI thread (any one thread with an event loop).
class QZOREXT_EXPORT QZORTestNetworkConnection : public QObject
{
    Q_OBJECT

public:
    QZORTestNetworkConnection(const QString &address, QObject *parent);
    ~QZORTestNetworkConnection() override;

    // Takes in an answer that has already arrived (processes pending events once), then says
    // whether any probe got through.
    bool isConnected();
    QString lastErrorMessage() const { return lastError_; }

Q_SIGNALS:
    // Only for a failed probe: "Internet Connection Status: <error>", and the level 6.
    void finished(const QString &message, int level);

protected:
    // Sends another probe; each keeps its network manager as a child of this object.
    virtual void testConnection();

private Q_SLOTS:
    void updateConnectionStatus(QNetworkReply *reply);

private:
    QString address_;
    bool connected_ = false;
    QPointer<QNetworkReply> reply_;
    QString lastError_;
};
