#pragma once

#include "qzorext_export.h"

#include <QDeadlineTimer>
#include <QSqlDatabase>

// Runs the statements of one scope on a help database under a time limit: a downloaded
// database is not ours, and a statement over a hostile one (a huge table, a recursive query)
// must not hold the GUI thread, the tester's thread or the end of the process. A statement that
// outruns the limit, or runs in a thread asked to stop, is interrupted and fails. Any thread;
// one guard per connection at a time.
class QZOREXT_EXPORT HelpStatementLimit
{
public:
    static const int kLimitMs;

    explicit HelpStatementLimit(const QSqlDatabase &db, int limitMs = kLimitMs);
    ~HelpStatementLimit();
    HelpStatementLimit(const HelpStatementLimit &) = delete;
    HelpStatementLimit &operator=(const HelpStatementLimit &) = delete;

    bool expired() const { return expired_; }

private:
    static int progress(void *self);

    void *handle_ = nullptr;
    QDeadlineTimer deadline_;
    bool expired_ = false;
};

// Whether the open database's schema is that of a help database: help_settings and
// doc_aliases are tables, and there is no trigger, no view and no virtual table other than a
// full-text one. Statements that the help system runs on it then do only what they say.
QZOREXT_EXPORT bool isHelpSchema(const QSqlDatabase &db);
