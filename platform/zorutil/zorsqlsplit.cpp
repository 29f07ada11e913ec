#include "zorsqlsplit.h"

ZOR_Status ZOR_textEditSqlToArray(const QString &sql, QStringList &statements)
{
    statements.clear();
    QString current;
    bool hasCode = false;
    bool unterminated = false;
    const int n = sql.size();
    auto flush = [&]() {
        const QString s = current.trimmed();
        if (hasCode && !s.isEmpty())
            statements.append(s);
        current.clear();
        hasCode = false;
    };
    int i = 0;
    while (i < n) {
        const QChar c = sql.at(i);
        const QChar next = i + 1 < n ? sql.at(i + 1) : QChar();
        if (c == QLatin1Char(';')) {
            flush();
            ++i;
        } else if (c == QLatin1Char('-') && next == QLatin1Char('-')) {
            const int end = sql.indexOf(QLatin1Char('\n'), i);
            const int stop = end < 0 ? n : end;
            current += sql.midRef(i, stop - i);
            i = stop;
        } else if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
            const int end = sql.indexOf(QLatin1String("*/"), i + 2);
            const int stop = end < 0 ? n : end + 2;
            unterminated |= end < 0;
            current += sql.midRef(i, stop - i);
            i = stop;
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`')
                   || c == QLatin1Char('[')) {
            const QChar close = c == QLatin1Char('[') ? QLatin1Char(']') : c;
            int j = i + 1;
            // A doubled quote inside a quoted text is the quote itself, not its end.
            while (j < n) {
                if (sql.at(j) == close) {
                    if (close != QLatin1Char(']') && j + 1 < n && sql.at(j + 1) == close) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            unterminated |= j >= n;
            const int stop = j >= n ? n : j + 1;
            current += sql.midRef(i, stop - i);
            hasCode = true;
            i = stop;
        } else {
            current += c;
            hasCode |= !c.isSpace();
            ++i;
        }
    }
    flush();
    return unterminated ? ZOR_FAILURE : ZOR_SUCCESS;
}
