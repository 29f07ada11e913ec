#pragma once

// Plain-text rewrites before a text is shown or logged: literal regular-expression
// replacement, newline folding, masking of stored passwords, and the ellipsis character.
// Re-entrant; the newline pattern is compiled once, at first use.

#include "qzorext_export.h"

#include <QChar>
#include <QString>

// The replacement is taken literally: no back-references.
QZOREXT_EXPORT QString QZORRegexReplace(const QString &text, const QString &pattern, const QString &replacement);
// Each run of line feeds, form feeds and carriage returns becomes one blank, in place.
QZOREXT_EXPORT void QZORReplaceNewlines(QString &text);
// Masks stored-password expressions, in place, before a text is logged.
QZOREXT_EXPORT void QZORHideZORDecrypt(QString &text);
QZOREXT_EXPORT QChar QZORHorizontalEllipsis();
