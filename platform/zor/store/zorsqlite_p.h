#pragma once

#include <sqlite3.h>

#include <initializer_list>

namespace zor {

// Finalizes the statements and closes the connection, leaving every pointer null.
inline void closeDatabase(sqlite3 *&db, std::initializer_list<sqlite3_stmt **> statements)
{
    for (sqlite3_stmt **s : statements) {
        sqlite3_finalize(*s);
        *s = nullptr;
    }
    if (db) {
        sqlite3_close(db);
        db = nullptr;
    }
}

} // namespace zor
