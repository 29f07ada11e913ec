#pragma once

// The command framework's own debug lines; not installed. Usable from any thread.

#include "commands/qzorobjlog.h"
#include "qzorext_export.h"

#include <QString>

// Whether debug lines of the framework's context are written. Debug lines are mostly off:
// callers build a debug line's text only when this is true, so that a command pays nothing for
// them.
QZOREXT_EXPORT bool objDebugOn();

// A debug line.
QZOREXT_EXPORT void logObjDebug(const QString &message);
