#pragma once

#include <zorutil/zorutil_export.h>

#include <QString>

namespace zorutil {

// A value of the product's settings store (INI, user scope over machine scope). The utility
// library reads it directly because it sits below the core library.
ZORUTIL_EXPORT QString settingsStoreValue(const QString &key, const QString &defaultValue);

} // namespace zorutil
