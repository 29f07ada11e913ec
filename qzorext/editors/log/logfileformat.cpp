/*
 * Turns log text into entries in a single pass over its lines, with one flag deciding whether a
 * line of fewer than five fields still has an entry to continue.
 */
#include "editors/log/logfileformat_p.h"

QVector<qzor::LogFileEntry> qzor::parseLogFileEntries(const QString &text)
{
    QVector<LogFileEntry> entries;
    QStringList lines = text.split(QLatin1Char('\n'));
    // The line end of the last line starts no line of its own.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    bool inEntry = false;
    for (QString &line : lines) {
        // Files are read with text-mode line ends.
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (line.count(QLatin1Char('|')) < 4) {
            if (inEntry)
                entries.last().continuation.append(line);
            continue;
        }
        // Cleared before the severity is checked: short lines after an unknown severity are
        // dropped, not attached to the entry before it.
        inEntry = false;
        int fourth = -1;
        int fifth = -1;
        int fieldStart = 0;
        for (int field = 0; field < 4; ++field) {
            const int bar = line.indexOf(QLatin1Char('|'), fieldStart);
            if (field == 3) {
                fourth = fieldStart;
                fifth = bar + 1;
            }
            fieldStart = bar + 1;
        }
        // For "a|b|c|WARN|x|y" fourth is 6 and fifth is 11, which gives "WARN" here and "x|y" as
        // the message, later bars included.
        const QString severity = line.mid(fourth, fifth - 1 - fourth).trimmed();
        bool known = false;
        const QZORLogLevel level = QZORLogLevel::fromLoggedSeverity(severity, &known);
        if (!known)
            continue;
        entries.append(LogFileEntry{severity, level, line.mid(fifth).trimmed(), {}});
        inEntry = true;
    }
    return entries;
}
