#pragma once

#include <zor/zortypes.h>
#include <zorutil/zorutil_export.h>

#include <QStringList>

// Splits an SQL script into its statements. SQLite's own tokenizer decides where a statement
// ends: a ";" outside quoted texts ('…', "…", `…`, […]) and comments (-- to the end of the line,
// /* … */) ends one only when SQLite would take the text up to it as a complete statement, so
// the statements inside a trigger's body stay with their trigger. Each statement keeps its own
// text, comments included, trimmed of surrounding white space; pieces holding nothing but white
// space and comments are dropped. An unterminated quote or block comment runs to the end of the
// script and fails the split, which still returns the pieces.
ZORUTIL_EXPORT ZOR_Status ZOR_textEditSqlToArray(const QString &sql, QStringList &statements);
