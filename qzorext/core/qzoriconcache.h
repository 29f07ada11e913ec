#pragma once

// Icons by resource name for the current theme, with every size and the disabled variant.

#include "qzorext_export.h"

#include <QIcon>
#include <QString>

// Built once per name and theme and cached for the process, except while the user's drop-in
// folder of replacement resources exists, so that replacements show without a restart. Out of
// line, so that the library and its hosts share one cache.
QZOREXT_EXPORT QIcon QZORThemedIcon(const QString &name);
