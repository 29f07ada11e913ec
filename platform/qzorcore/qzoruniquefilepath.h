#pragma once

#include <qzorcore/qzorcore_export.h>

#include <QString>

// A path in the folder that names no existing file: "<base><extension>", else
// "<base>_1<extension>", "<base>_2<extension>", ... The file is made empty (user-only
// permissions) so that a second caller, even in another process, gets another name; empty
// when the folder cannot be written. extension includes its dot.
QZORCORE_EXPORT QString QZORCreateUniqueFilePath(const QString &folder, const QString &base, const QString &extension);
