#pragma once

#include "qzorext_export.h"

#include <QHash>
#include <QObject>
#include <QPair>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;
class QZORTestNetworkConnection;

// One upload pass of the usage statistics: each table's rows, one request per session, and the
// deletion of exactly the rows the service acknowledged (rows written after the request stay).
// Only an answer in the service's Lizard form acknowledges; an error or garbage keeps the rows.
// Made by the tracker as its child; GUI thread.
class QZOREXT_EXPORT QZORStatisticsSubmitter : public QObject
{
    Q_OBJECT

public:
    // The tables in upload order.
    static const QStringList &tables();

    QZORStatisticsSubmitter(const QString &connectionName, const QUrl &endpoint, QObject *parent);
    ~QZORStatisticsSubmitter() override;

    // Sends every table. Nothing is sent to an endpoint that is neither https nor the loopback.
    void start();
    bool hasPendingReplies() const { return !pending_.isEmpty(); }
    // Whether the endpoint answered a probe.
    bool endpointReachable();

Q_SIGNALS:
    void finished();

private Q_SLOTS:
    void submitStatsCompleted(QNetworkReply *reply);

private:
    struct Sent
    {
        QString table;
        QString session;
        qint64 lastRow = 0;
    };
    void submitTable(const QString &table);

    QString connectionName_;
    QUrl endpoint_;
    QNetworkAccessManager *network_ = nullptr;
    QHash<QNetworkReply *, Sent> pending_;
    QZORTestNetworkConnection *probe_ = nullptr;
};
