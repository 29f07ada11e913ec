#pragma once

#include <zorutil/zorutil_export.h>

#include <QStringList>

// ODBC data sources as the driver manager's configuration files define them: the user's file
// ($ODBCINI, else ~/.odbc.ini) and the system file ($ODBCSYSINI/odbc.ini, else /etc/odbc.ini).
// Every section but the listing sections "ODBC Data Sources" and "ODBC" is a data source.

// All data source names, the user's first, each once. False when neither file could be read.
ZORUTIL_EXPORT bool ZOR_getAllDSN(QStringList &names);

// Removes the named data sources from the user's file (their section and their line in the
// listing section); other lines are kept as written. The system file is never written: a name
// defined only there, or unknown, makes the result false, while the other names are removed.
ZORUTIL_EXPORT bool ZOR_removeDSN(const QStringList &names);
