#pragma once

// The library's own test of one dictionary of texts against another; not installed. Re-entrant;
// any thread.

#include "qzorext_export.h"

#include <QHash>
#include <QString>

// True when every key of b is in a with an equal value ("yes"/"no" in a compare in any case).
QZOREXT_EXPORT bool isSubDict(const QHash<QString, QString> &a, const QHash<QString, QString> &b);
