#pragma once

#include "qzorext_export.h"

#include <zorusagestats/izorusagestatssession.h>

#include <memory>

// Starts the usage-statistics session of the process with the facts Qt knows (screens, dark
// mode, product name, the switches of the command line). Starts nothing, and fills nothing in,
// without the user's opt-in. With "--usage-stats-endpoint <folder>" each payload is written to
// a new file there instead of being sent (indented JSON, or the raw bytes with
// "--usage-stats-force-pack"); with an address it goes there (https, or the loopback). GUI
// thread.
QZOREXT_EXPORT void QZORStartUsageStatsSession(std::unique_ptr<IZORUsageStatsOptions> options);
