/*
 * Gathers usage facts into a JSON object and delivers them once, to a callback or by an HTTP POST.
 * startSession() checks the opt-in, takes the options over and either reports directly or sets a
 * timer whose lambda shares ownership of them. The report then builds the payload, so a delayed
 * one needs a running event loop. The machine id function stands apart: the host passes its result
 * in like any other option.
 */
#include "izorusagestatssession.h"

#include "qzorusagestatsconsent.h"

#include <QCryptographicHash>
#include <QFile>
#include <QHostAddress>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>
#include <QUrl>

#include <limits>

namespace {

// Values to report go into values_, so an unset one is missing from the JSON; the delivery
// settings are separate members and never appear in it.
class Options : public IZORUsageStatsOptions
{
public:
    void setHighDpiScalingDisabled(bool disabled) override
    {
        values_.insert(QStringLiteral("highDpiScalingDisabled"), disabled);
    }
    void setDarkMode(bool dark) override { values_.insert(QStringLiteral("darkMode"), dark); }
    void setDevicePixelRatio(int ratio) override { values_.insert(QStringLiteral("devicePixelRatio"), ratio); }
    void setScreenCount(int count) override { values_.insert(QStringLiteral("screenCount"), count); }
    void setScreenDetails(const QString &json) override
    {
        // Text that is not a JSON array, invalid JSON included, is stored as an empty array.
        values_.insert(QStringLiteral("screens"), QJsonDocument::fromJson(json.toUtf8()).array());
    }
    void setProductName(const QString &name) override { values_.insert(QStringLiteral("productName"), name); }
    void setEndpoint(const QString &url) override { endpoint = QUrl(url); }
    void setForcePack(bool force) override { forcePack = force; }
    void setPayloadCallback(PayloadCallback cb) override { callback = std::move(cb); }
    void setSleepDuration(qint32 count, const QString &unit) override
    {
        const qint64 factor = unit == QLatin1String("h") ? 3600000 : unit == QLatin1String("m") ? 60000 : 1000;
        // Multiplied in 64 bits, then capped because the timer takes an int: 5 with "m" gives
        // 300000 ms, while 1000 with "h" would be 3600000000 and becomes 2147483647. A negative
        // count becomes 0, which reports at once.
        sleepMs = qBound<qint64>(0, qint64(count) * factor, std::numeric_limits<int>::max());
    }
    void setMachineId(const QString &id) override { values_.insert(QStringLiteral("machineId"), id); }
    QByteArray payload() const override
    {
        const QByteArray json = QJsonDocument(values_).toJson(QJsonDocument::Compact);
        // qCompress() puts the uncompressed length in four big-endian bytes before the zlib data;
        // a receiver not using qUncompress() must skip them.
        return forcePack ? qCompress(json) : json;
    }

    QUrl endpoint;
    bool forcePack = false;
    PayloadCallback callback;
    qint64 sleepMs = 0;

private:
    QJsonObject values_;
};

// Plain http passes for the name "localhost" or a loopback address such as 127.0.0.1. Another host
// name does not parse as an address and is refused, even if it resolves to this machine.
bool acceptableEndpoint(const QUrl &url)
{
    if (!url.isValid() || url.host().isEmpty())
        return false;
    return url.scheme() == QLatin1String("https")
           || (url.scheme() == QLatin1String("http")
               && (url.host() == QLatin1String("localhost") || QHostAddress(url.host()).isLoopback()));
}

void report(const std::shared_ptr<Options> &options)
{
    // Consent is asked again when the report is due: a switch flipped off meanwhile sends nothing.
    if (!QZORTrackUsageStats())
        return;
    const QByteArray payload = options->payload();
    if (options->callback) {
        options->callback(payload);
        return;
    }
    if (!acceptableEndpoint(options->endpoint))
        return;
    auto *network = new QNetworkAccessManager;
    QNetworkRequest request(options->endpoint);
    request.setHeader(QNetworkRequest::ContentTypeHeader, options->forcePack
                                                              ? QByteArrayLiteral("application/octet-stream")
                                                              : QByteArrayLiteral("application/json"));
    // Redirects must keep scheme, host and port, so none can lead to a host that
    // acceptableEndpoint() did not check.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
    request.setTransferTimeout(30000);
    QNetworkReply *reply = network->post(request, payload);
    // finished is also emitted after errors and the timeout, so the parentless manager and its
    // reply are freed in those cases too.
    QObject::connect(reply, &QNetworkReply::finished, network, [network, reply] {
        reply->deleteLater();
        network->deleteLater();
    });
}

} // namespace

IZORUsageStatsOptions::~IZORUsageStatsOptions() = default;

std::unique_ptr<IZORUsageStatsOptions> IZORUsageStatsOptions::create()
{
    return std::make_unique<Options>();
}

QString IZORUsageStatsOptions::cmdLineFlagEndpoint()
{
    return QStringLiteral("usage-stats-endpoint");
}

QString IZORUsageStatsOptions::cmdLineFlagSleepDuration()
{
    return QStringLiteral("usage-stats-sleep");
}

QString IZORUsageStatsOptions::cmdLineFlagForcePack()
{
    return QStringLiteral("usage-stats-force-pack");
}

void IZORUsageStatsSession::startSession(std::unique_ptr<IZORUsageStatsOptions> options)
{
    // Options of another implementation give null here and are destroyed with the unique_ptr on
    // return.
    auto *own = dynamic_cast<Options *>(options.get());
    if (!own || !QZORTrackUsageStats())
        return;
    options.release();
    const std::shared_ptr<Options> shared(own);
    if (shared->sleepMs > 0)
        QTimer::singleShot(int(shared->sleepMs), [shared] { report(shared); });
    else
        report(shared);
}

QString ZOR_getMachineUUID()
{
    QByteArray id;
    for (const char *path : {"/etc/machine-id", "/var/lib/dbus/machine-id"}) {
        QFile file(QString::fromLatin1(path));
        if (file.open(QIODevice::ReadOnly)) {
            id = file.readAll().trimmed();
            if (!id.isEmpty())
                break;
        }
    }
    if (id.isEmpty())
        return QString();
    // Salted with a text of our own, so that the hash matches no other program's use of the id.
    const QByteArray hex =
        QCryptographicHash::hash("ZOR usage statistics\n" + id, QCryptographicHash::Sha256).toHex().left(32);
    // Half of the 64 hex digits are kept and grouped 8-4-4-4-12; no UUID version or variant bits
    // are set.
    return QStringLiteral("%1-%2-%3-%4-%5")
        .arg(QLatin1String(hex.mid(0, 8)), QLatin1String(hex.mid(8, 4)), QLatin1String(hex.mid(12, 4)),
             QLatin1String(hex.mid(16, 4)), QLatin1String(hex.mid(20, 12)));
}
