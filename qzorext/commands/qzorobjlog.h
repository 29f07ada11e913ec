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

// A notice line (the level of the process-failure reports).
QZOREXT_EXPORT void logObjNotice(const QString &message);
