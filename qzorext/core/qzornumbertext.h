#pragma once

// Numbers as text for people and for files: full-precision coordinates and byte sizes with their
// unit. Re-entrant; the unit texts are translated once, at first use.

#include "qzorext_export.h"

#include <QString>
#include <QtGlobal>

// Enough digits that the text reads back as the same double.
QZOREXT_EXPORT QString QZORFloatToFullPrecisionString(double value);
// "1.5 MB" and the like; a null string for more than 1024 TB.
QZOREXT_EXPORT QString QZORToHumanReadableBytes(qint64 bytes);
