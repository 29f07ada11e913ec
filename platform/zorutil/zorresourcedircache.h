#pragma once

#include <zorutil/zorutil_export.h>

#include <QString>

// The engine's cache of resource folders it found missing or unusable, so that a lookup does
// not probe them again and again. A folder made afterwards (a download's target folder) must be
// taken out, or the engine keeps ignoring it. Paths are compared in their cleaned absolute
// form. Any thread.
ZORUTIL_EXPORT void ZOR_addToInvalidResourceDirectoryCache(const QString &folder);
ZORUTIL_EXPORT void ZOR_removeFromInvalidResourceDirectoryCache(const QString &folder);
ZORUTIL_EXPORT bool ZOR_isInInvalidResourceDirectoryCache(const QString &folder);
