#pragma once

// Key-value texts: lists of string pairs flattened into one separated text and back, and the
// test of one dictionary of texts against another. Re-entrant; any thread.

#include "qzorext_export.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>

using QZORStringPair = QPair<QString, QString>;
using QZORStringPairs = QList<QZORStringPair>;

QZOREXT_EXPORT QString QZORStringPairListToString(const QZORStringPairs &pairs, const QString &separator);
// Every complete pair of parts, empty parts included.
QZOREXT_EXPORT QZORStringPairs QZORStringToStringPairList(const QString &text, const QString &separator);
// Only the pairs whose two parts are both non-empty.
QZOREXT_EXPORT QZORStringPairs QZORStringToListOfStringPairs(const QString &text, const QString &separator);

// True when every key of b is in a with an equal value ("yes"/"no" in a compare in any case).
QZOREXT_EXPORT bool isSubDict(const QHash<QString, QString> &a, const QHash<QString, QString> &b);
