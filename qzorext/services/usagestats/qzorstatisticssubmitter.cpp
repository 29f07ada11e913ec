/*
 * Uploads locally stored usage rows to one HTTP endpoint and deletes those the service
 * acknowledged. start() checks the endpoint and the user's consent, then has each table grouped
 * into one POST per session. Every reply is recorded in pending_ with its table, session and
 * highest row id; submitStatsCompleted() takes that record back, deletes up to that id on success,
 * and emits finished() once the map is empty. The thread id links passes: an answer stores it in
 * the settings, and later uploads send it along.
 */
#include "services/usagestats/qzorstatisticssubmitter.h"

#include "core/qzorlizard.h"
#include "services/network/qzortestnetworkconnection.h"

#include <qzorcore/qzorsettingsmgr.h>
#include <qzornet/qzornetworkproxy.h>
#include <uiserver/manager.h>
#include <zorusagestats/qzorusagestatsconsent.h>

#include <QMap>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <utility>

namespace {

// Statistics are sent over TLS (Qt's certificate checks), or to this machine for tests.
bool acceptableEndpoint(const QUrl &url)
{
    return url.isValid() && !url.host().isEmpty() && ui::server::Manager::mayCarryCredentials(url);
}

// 1 << 20 is 1,048,576 bytes; a reply of exactly this size still passes, one byte more is aborted.
constexpr qint64 kReplyLimit = 1 << 20;

// Kept through the settings manager, which never rewrites a settings file it could not read.
const QString kThreadIdKey = QStringLiteral("Statistics/thread_id");
constexpr ZORStatValType kValueType = 0;

} // namespace

const QStringList &QZORStatisticsSubmitter::tables()
{
    // These names are put into SQL text with arg(), because identifiers cannot be bound, so they
    // must stay plain fixed words.
    static const QStringList names{"readerWriterStats", "transformerStats", "toolbarStats",   "publishStats",
                                   "templateStats",     "zorStats",         "startPageStats", "pythonVersion"};
    return names;
}

QZORStatisticsSubmitter::QZORStatisticsSubmitter(const QString &connectionName, const QUrl &endpoint, QObject *parent)
    : QObject(parent)
    , connectionName_(connectionName)
    , endpoint_(endpoint)
{
    // For any other endpoint probe_ stays null and endpointReachable() answers false.
    if (acceptableEndpoint(endpoint_))
        probe_ = new QZORTestNetworkConnection(endpoint_.toString(), this);
}

QZORStatisticsSubmitter::~QZORStatisticsSubmitter()
{
    // abort() finishes a reply at once, and its finished handler would take it out of pending_
    // under the loop: the handler is cut off and the map emptied first. The replies are the
    // network manager's children and go with it.
    if (network_)
        QObject::disconnect(network_, nullptr, this, nullptr);
    const QHash<QNetworkReply *, Sent> pending = std::exchange(pending_, {});
    for (auto it = pending.cbegin(); it != pending.cend(); ++it)
        it.key()->abort();
}

bool QZORStatisticsSubmitter::endpointReachable()
{
    return probe_ && probe_->isConnected();
}

void QZORStatisticsSubmitter::start()
{
    // This return leaves network_ null and emits no finished().
    if (!acceptableEndpoint(endpoint_) || !QZORTrackUsageStats())
        return;
    network_ = new QNetworkAccessManager(this);
    QZORSetNetworkProxy(network_, endpoint_.toString());
    // The false argument keeps Qt from opening the connection here, so its owner must have opened
    // it already.
    QSqlDatabase db = QSqlDatabase::database(connectionName_, false);
    for (const QString &existing : db.tables(QSql::Tables))
        if (existing.compare(QLatin1String("stats"), Qt::CaseInsensitive) == 0)
            QSqlQuery(db).exec(QStringLiteral("DROP TABLE %1").arg(QStringLiteral("stats")));
    QObject::connect(network_, &QNetworkAccessManager::finished, this, &QZORStatisticsSubmitter::submitStatsCompleted);
    for (const QString &table : tables())
        submitTable(table);
    // Without a single request no reply would ever arrive to emit finished(), so it is emitted
    // here.
    if (pending_.isEmpty())
        Q_EMIT finished();
}

void QZORStatisticsSubmitter::submitTable(const QString &table)
{
    QSqlDatabase db = QSqlDatabase::database(connectionName_, false);
    bool exists = false;
    for (const QString &existing : db.tables(QSql::Tables))
        exists = exists || existing.compare(table, Qt::CaseInsensitive) == 0;
    if (!exists)
        return;
    QSqlQuery select(db);
    // The row id is put in front of the table's own columns: value(0) is the id, value(1) must be
    // the session and value(2) the item text. Sorting by session and then id keeps the items in
    // row order.
    if (!select.exec(
            QStringLiteral("SELECT RowID AS ID, * FROM %1 ORDER BY %2, ID").arg(table, QStringLiteral("session_id"))))
        return;
    QMap<QString, QStringList> sessions;
    // The highest row id read per session bounds the later delete. Rows 3 and 5 of session A and
    // row 4 of session B give A → 5 and B → 4.
    QHash<QString, qint64> lastRows;
    while (select.next()) {
        const QString session = select.value(1).toString();
        sessions[session] << select.value(2).toString();
        lastRows[session] = qMax(lastRows.value(session), select.value(0).toLongLong());
    }
    const QString threadId = QZORSettingsMgr::instance()->value(kValueType, kThreadIdKey).toString();
    // Until a thread id is stored, only zorStats is sent. Replies are handled after start()
    // returns, so an id they bring helps the other tables only in a later pass; their rows stay
    // until then.
    if (threadId.isEmpty() && table != QLatin1String("zorStats"))
        return;
    for (auto it = sessions.begin(); it != sessions.end(); ++it) {
        QStringList items = it.value();
        // Items "a" and "b" of session "s1" with thread id "7" become
        // "a,b,session_id=s1,thread_id=7" before encoding.
        items << QStringLiteral("session_id=") + it.key();
        if (!threadId.isEmpty())
            items << QStringLiteral("thread_id=") + threadId;
        QNetworkRequest request(endpoint_);
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
        // A redirect to another scheme, host or port is not followed, so the rows go only to the
        // origin that start() checked.
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
        // After 30 seconds without data the reply ends with an error, which keeps the rows and
        // still lets the pass finish.
        request.setTransferTimeout(30000);
        QNetworkReply *reply =
            network_->post(request, QByteArrayLiteral("str=") + QZORLizardEncode(items.join(QLatin1Char(','))));
        // The total is -1 while the length is unknown, so the bytes received are checked as well.
        QObject::connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64 total) {
            if (received > kReplyLimit || total > kReplyLimit)
                reply->abort();
        });
        pending_.insert(reply, Sent{table, it.key(), lastRows.value(it.key())});
    }
}

void QZORStatisticsSubmitter::submitStatsCompleted(QNetworkReply *reply)
{
    // An unknown reply yields a default record, whose empty table name stops the delete below.
    const Sent sent = pending_.take(reply);
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QByteArray body = reply->readAll().trimmed();
    const QString answer = QZORLizardDecode(body);
    // Only an answer in the service's own form acknowledges the rows; anything else (an error
    // page, garbage) leaves them for a later pass.
    const bool acknowledged = reply->error() == QNetworkReply::NoError && status >= 200 && status < 300
                              && !answer.isEmpty() && QZORLizardEncode(answer) == body;
    if (acknowledged && !sent.table.isEmpty()) {
        const QString prefix = QStringLiteral("thread_id=");
        for (const QString &item : answer.split(QLatin1Char(','))) {
            if (item.startsWith(prefix)) {
                const QString id = QString(item).remove(prefix);
                // The id goes back to the service in every upload: nothing that could add list items.
                if (!id.isEmpty() && !id.contains(QLatin1Char('%')))
                    QZORSettingsMgr::instance()->setValue(kValueType, kThreadIdKey, id);
                // Only the first thread_id item counts, even if its value was refused.
                break;
            }
        }
        QSqlQuery remove(QSqlDatabase::database(connectionName_, false));
        // With :last = 5, a row 6 written while the request was under way survives.
        remove.prepare(QStringLiteral("DELETE FROM %1 WHERE %2 = :uuid AND RowID <= :last")
                           .arg(sent.table, QStringLiteral("session_id")));
        remove.bindValue(QStringLiteral(":uuid"), sent.session);
        remove.bindValue(QStringLiteral(":last"), sent.lastRow);
        remove.exec();
    }
    reply->deleteLater();
    // Failed replies count here too, so finished() means that the pass is over, not that it
    // succeeded.
    if (pending_.isEmpty())
        Q_EMIT finished();
}
