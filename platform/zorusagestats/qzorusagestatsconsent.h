#pragma once

#include <zorusagestats/zorusagestats_export.h>

// The user's opt-in to usage statistics: the setting "Statistics/TrackUsage" of the product's
// settings, off unless the user switched it on. Read afresh on every call, so a change made
// meanwhile (by another window or process) counts at once. Written through the settings
// manager: a settings file that cannot be read cleanly is not rewritten, the choice is then kept
// for the session. Any thread.
ZORUSAGESTATS_EXPORT bool QZORTrackUsageStats();
ZORUSAGESTATS_EXPORT void QZORSetTrackUsageStats(bool on);
