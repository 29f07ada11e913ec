#pragma once

#include <zorutil/zorutil_export.h>
#include <zor/zortypes.h>

#include <QStringList>

// Splits an SQL script into its statements at every ";" that stands outside a quoted text
// ('…', "…", `…`, […]) and outside a comment (-- to the end of the line, /* … */). Each
// statement keeps its own text, comments included, trimmed of surrounding white space; pieces
// holding nothing but white space and comments are dropped. An unterminated quote or block
// comment runs to the end of the script and fails the split, which still returns the pieces.
ZORUTIL_EXPORT ZOR_Status ZOR_textEditSqlToArray(const QString &sql, QStringList &statements);
