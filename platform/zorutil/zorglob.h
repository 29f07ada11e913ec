#pragma once

#include <zor/zortypes.h>
#include <zorutil/zorutil_export.h>

#include <QStringList>

// The files and folders matching a path pattern: "*", "?" and "[…]" in any path component
// (a "**" component matches any number of folders), sorted by path. A pattern without wild
// cards matches the path itself when it exists. ZOR_FAILURE only for an empty pattern; no
// match is success with an empty list.
ZORUTIL_EXPORT ZOR_Status ZOR_getGlobFileList(const QString &pattern, QStringList &paths);
