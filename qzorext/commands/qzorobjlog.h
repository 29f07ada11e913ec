#pragma once

#include "qzorext_export.h"

#include <QString>

// The command framework's own log lines, all under the log context "zorobj". Usable from
// any thread; the lines go through the log manager.

// The log context of the command framework's lines.
inline QString objLogContext()
{
    return QStringLiteral("zorobj");
}

// Whether debug lines of that context are written. Debug lines are mostly off: callers build
// a debug line's text only when this is true, so that a command pays nothing for them.
QZOREXT_EXPORT bool objDebugOn();

// A debug line, and a notice (the level of the process-failure reports).
QZOREXT_EXPORT void logObjDebug(const QString &message);
QZOREXT_EXPORT void logObjNotice(const QString &message);
