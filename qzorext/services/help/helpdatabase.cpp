/*
 * Puts a clock on SQLite statements and uses that guard while checking a database's schema. SQLite
 * calls progress() as a statement runs on the connection, and a non-zero return interrupts it;
 * expired() then tells the caller that the results were cut short. A guard must be destroyed
 * before its connection closes, because its destructor still uses the handle.
 */
#include "services/help/helpdatabase_p.h"

#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QThread>
#include <QVariant>

#include <sqlite3.h>

namespace {

// Virtual machine steps between two looks at the clock.
const int kProgressSteps = 1000;

sqlite3 *sqliteHandle(const QSqlDatabase &db)
{
    // A connection that is closed or not SQLite yields no handle, and the guard then limits
    // nothing.
    if (!db.isOpen() || !db.driver())
        return nullptr;
    const QVariant handle = db.driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3 *const *>(handle.constData());
}

} // namespace

const int HelpStatementLimit::kLimitMs = 3000;

HelpStatementLimit::HelpStatementLimit(const QSqlDatabase &db, int limitMs)
    : handle_(sqliteHandle(db))
    , deadline_(limitMs)
{
    if (handle_)
        sqlite3_progress_handler(static_cast<sqlite3 *>(handle_), kProgressSteps, &HelpStatementLimit::progress, this);
}

HelpStatementLimit::~HelpStatementLimit()
{
    if (handle_)
        sqlite3_progress_handler(static_cast<sqlite3 *>(handle_), 0, nullptr, nullptr);
}

int HelpStatementLimit::progress(void *self)
{
    auto *limit = static_cast<HelpStatementLimit *>(self);
    if (limit->deadline_.hasExpired() || QThread::currentThread()->isInterruptionRequested())
        limit->expired_ = true;
    // expired_ stays set, so later long-running statements under the same guard are interrupted
    // too.
    return limit->expired_ ? 1 : 0;
}

bool isHelpSchema(const QSqlDatabase &db)
{
    HelpStatementLimit limit(db);
    QSqlQuery schema(db);
    if (!schema.exec(QStringLiteral("SELECT type, name, sql FROM sqlite_master")))
        return false;
    int required = 0;
    while (schema.next()) {
        const QString type = schema.value(0).toString();
        const QString name = schema.value(1).toString();
        const QString sql = schema.value(2).toString().simplified();
        if (type == QLatin1String("table")) {
            if (sql.startsWith(QLatin1String("CREATE VIRTUAL TABLE"), Qt::CaseInsensitive)
                && !sql.contains(QRegularExpression(QStringLiteral("\\bUSING\\s+fts[345]\\b"),
                                                    QRegularExpression::CaseInsensitiveOption)))
                return false;
            if (name == QLatin1String("help_settings") || name == QLatin1String("doc_aliases"))
                ++required;
        } else if (type != QLatin1String("index")) {
            return false;
        }
    }
    // An interrupted statement ends the loop just as the last row does, so the limit is checked
    // before the schema is accepted.
    return required == 2 && !limit.expired();
}
