#pragma once

#include "qzorext_export.h"

#include <qzorcore/qzorloglevel.h>

#include <QString>
#include <QStringList>
#include <QVector>

namespace qzor {

// One entry of a log file: a line of at least five '|' fields whose fourth field is a known
// severity word, and the lines of fewer fields that follow it.
struct LogFileEntry
{
    QString severity; // the fourth field, trimmed
    QZORLogLevel level;
    QString message; // from the fifth field to the end of the first line, trimmed
    QStringList continuation; // kept whole
};

// The entries of log-file text in order; lines before the first entry and lines of five or
// more fields with an unknown severity belong to none.
QZOREXT_EXPORT QVector<LogFileEntry> parseLogFileEntries(const QString &text);

} // namespace qzor
