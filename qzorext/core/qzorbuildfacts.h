#pragma once

// Facts of this build and process that need no engine session.

#include "qzorext_export.h"

#include <QString>

QZOREXT_EXPORT QString QZORGetBuildNumber();
// The version part of the product text, from its first blank: " 2021.1".
QZOREXT_EXPORT QString QZORVersionForTitleBar();
QZOREXT_EXPORT QString QZORGetGeometryHandling();
// The login name of the process, lower-cased; empty when it cannot be read.
QZOREXT_EXPORT QString QZORGetUserName();
