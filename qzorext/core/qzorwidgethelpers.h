#pragma once

// Small helpers shared by widgets that show or hide a view.

#include "qzorext_export.h"

#include <QString>

// The tip of an action that shows or hides a view: "Hide <title>" while the view is visible,
// "Show <title>" while it is hidden (translated). The tool tip is the same text.
QZOREXT_EXPORT QString QZORGetToggleViewActionStatusTip(bool visible, const QString &title);
QZOREXT_EXPORT QString QZORGetToggleViewActionToolTip(bool visible, const QString &title);
