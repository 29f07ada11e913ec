#pragma once

#include <zor/zortypes.h>
#include <zorutil/zorutil_export.h>

#include <QList>
#include <QString>
#include <QStringList>

// Searches text for a regular expression (PCRE2 syntax; positions and lengths in QString
// characters). With all, every match that does not overlap an earlier one, else only the
// first; empty matches are skipped. Each match attempt is held to a backtracking budget and the
// whole search to about 50 ms, so that no pattern can hang the caller: a pattern over either
// budget, like an invalid one, gives ZOR_FAILURE with the reason in error and no matches. The
// search runs on a thread of its own and the caller waits for it at most about 60 ms; one that
// runs over is left to stop by itself. A pattern that begins with an option setting a limit or
// turning the compiled matcher off ((*LIMIT_MATCH=n), (*LIMIT_DEPTH=n), (*LIMIT_HEAP=n),
// (*NO_JIT)) is refused, since it would lift those budgets. Re-entrant; any thread.
ZORUTIL_EXPORT ZOR_Status ZOR_containsRegex(const QString &text, const QString &pattern, bool all, bool caseSensitive,
                                            QStringList &matches, QList<int> &starts, QString &error);
