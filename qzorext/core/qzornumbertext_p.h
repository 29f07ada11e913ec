#pragma once

// The library's own test of a number text; not installed. Re-entrant.

#include "qzorext_export.h"

#include <QString>

// True for a decimal int of 0 or more.
QZOREXT_EXPORT bool isPositiveInt(const QString &text);
