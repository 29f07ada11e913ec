#pragma once

#include "qzorext_export.h"

#include <zorusagestats/izorusagestatssession.h>

#include <QStringList>

#include <memory>
#include <optional>
#include <utility>

// Starts the usage-statistics session of the process with the facts Qt knows (screens, dark
// mode, product name, the switches of the command line). Starts nothing, and fills nothing in,
// without the user's opt-in. With "--usage-stats-endpoint <folder>" each payload is written to
// a new file there instead of being sent (indented JSON, or the raw bytes with
// "--usage-stats-force-pack"); with an address it goes there (https, or the loopback). GUI
// thread.
QZOREXT_EXPORT void QZORStartUsageStatsSession(std::unique_ptr<IZORUsageStatsOptions> options);

// The value after the endpoint switch; empty when the switch is missing or last.
QZOREXT_EXPORT QString usageStatsEndpointFlagValue(const QStringList &arguments);
// (count, unit) after the sleep-duration switch, e.g. "15m" → (15, "m").
QZOREXT_EXPORT std::optional<std::pair<qint32, QString>> usageStatsSleepDurationFlagValue(const QStringList &arguments);
// Writes one payload to a new file "usagestats_submit*.data" in the folder.
QZOREXT_EXPORT void dumpUsageStatsPayload(const QString &folder, bool forcePack, const QByteArray &payload);
