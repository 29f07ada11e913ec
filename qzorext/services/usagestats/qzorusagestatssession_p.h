#pragma once

// The session start's own reading of its command-line switches and its payload writer; not
// installed. GUI thread.

#include "qzorext_export.h"
#include "services/usagestats/qzorusagestatssession.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>

// The value after the endpoint switch; empty when the switch is missing or last.
QZOREXT_EXPORT QString usageStatsEndpointFlagValue(const QStringList &arguments);
// (count, unit) after the sleep-duration switch, e.g. "15m" → (15, "m").
QZOREXT_EXPORT std::optional<std::pair<qint32, QString>> usageStatsSleepDurationFlagValue(const QStringList &arguments);
// Writes one payload to a new file "usagestats_submit*.data" in the folder.
QZOREXT_EXPORT void dumpUsageStatsPayload(const QString &folder, bool forcePack, const QByteArray &payload);
