#pragma once

// Key-value texts: lists of string pairs flattened into one separated text and back.
// Re-entrant; any thread.

#include "qzorext_export.h"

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
