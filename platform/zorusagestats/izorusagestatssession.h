#pragma once

#include <zorusagestats/zorusagestats_export.h>

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

// What a usage-statistics session reports and where to: filled by the host, handed over to
// IZORUsageStatsSession::startSession. Options left unset keep their defaults (not reported).
class ZORUSAGESTATS_EXPORT IZORUsageStatsOptions
{
public:
    // Where each payload goes instead of the network (any thread may call it).
    typedef std::function<void(const QByteArray &payload)> PayloadCallback;

    static std::unique_ptr<IZORUsageStatsOptions> create();
    virtual ~IZORUsageStatsOptions();

    // The command-line switch names (without "--").
    static QString cmdLineFlagEndpoint(); // "usage-stats-endpoint"
    static QString cmdLineFlagSleepDuration(); // "usage-stats-sleep"
    static QString cmdLineFlagForcePack(); // "usage-stats-force-pack"

    virtual void setHighDpiScalingDisabled(bool disabled) = 0;
    virtual void setDarkMode(bool dark) = 0;
    virtual void setDevicePixelRatio(int ratio) = 0;
    virtual void setScreenCount(int count) = 0;
    virtual void setScreenDetails(const QString &json) = 0;
    virtual void setProductName(const QString &name) = 0;
    // An https address (or one on the loopback); others are never sent to.
    virtual void setEndpoint(const QString &url) = 0;
    // Payloads are packed (compressed) rather than JSON text.
    virtual void setForcePack(bool force) = 0;
    virtual void setPayloadCallback(PayloadCallback callback) = 0;
    // How long the session waits before it reports: count and unit ("s", "m", "h").
    virtual void setSleepDuration(qint32 count, const QString &unit) = 0;
    // Never the machine's own id: a one-way hash of it (see ZOR_getMachineUUID).
    virtual void setMachineId(const QString &id) = 0;

    // The payload the options make: a JSON object of the options set, packed with force-pack.
    virtual QByteArray payload() const = 0;
};

// The usage-statistics session of the process.
class ZORUSAGESTATS_EXPORT IZORUsageStatsSession
{
public:
    // Takes the options over. With the user's opt-in (QZORTrackUsageStats) it reports one
    // payload after the sleep duration (at once without one) to the callback, else to the
    // endpoint; without the opt-in, or with neither, nothing is made or sent. The options stay
    // alive until the report is done. Returns at once; the report runs on the event loop of the
    // calling thread.
    static void startSession(std::unique_ptr<IZORUsageStatsOptions> options);
};

// A one-way hash of this machine's id (/etc/machine-id), as 32 hex digits in UUID form; the
// same on every call, and no way back to the id. Empty when the machine has none.
ZORUSAGESTATS_EXPORT QString ZOR_getMachineUUID();
