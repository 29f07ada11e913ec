#pragma once

#include <zor/zortypes.h>
#include <zorutil/zorutil_export.h>

#include <QString>

// The operating system as one line for about boxes and usage statistics, e.g.
// "Debian GNU/Linux 12 (bookworm) (Linux 6.1.0-13-amd64 x86_64)".
ZORUTIL_EXPORT ZOR_Status ZOR_getOperatingSystem(QString &text);

// The geometry-handling mode of the engine: "Enhanced" unless the product setting
// "Engine/GeometryHandling" names "Classic".
ZORUTIL_EXPORT ZOR_Status ZOR_getZorGeometryHandling(QString &text);
