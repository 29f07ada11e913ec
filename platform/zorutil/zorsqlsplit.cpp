#include "zorsqlsplit.h"

#include <sqlite3.h>

#include <cstring>

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// The index just behind the quoted text that opens at start, or -1 when it never closes. A
// doubled quote inside a quoted text is the quote itself, not its end.
int quotedEnd(const QByteArray &text, int start)
{
    const char open = text.at(start);
    const char close = open == '[' ? ']' : open;
    const int n = text.size();
    int j = start + 1;
    while (j < n) {
        if (text.at(j) == close) {
            if (close != ']' && j + 1 < n && text.at(j + 1) == close) {
                j += 2;
                continue;
            }
            return j + 1;
        }
        ++j;
    }
    return -1;
}

} // namespace

ZOR_Status ZOR_textEditSqlToArray(const QString &sql, QStringList &statements)
{
    statements.clear();
    // SQLite reads UTF-8 up to a NUL: a NUL is put behind each candidate end in turn.
    QByteArray text = sql.toUtf8();
    char *const bytes = text.data();
    const int n = text.size();
    int start = 0;
    bool hasCode = false;
    bool unterminated = false;
    auto flush = [&](int end) {
        const QString s = QString::fromUtf8(bytes + start, end - start).trimmed();
        if (hasCode && !s.isEmpty())
            statements.append(s);
        hasCode = false;
    };
    int i = 0;
    while (i < n) {
        const char c = bytes[i];
        const char next = i + 1 < n ? bytes[i + 1] : '\0';
        if (c == ';') {
            const char behind = bytes[i + 1];
            bytes[i + 1] = '\0';
            const bool complete = sqlite3_complete(bytes + start) != 0;
            bytes[i + 1] = behind;
            ++i;
            if (complete) {
                flush(i - 1);
                start = i;
            }
        } else if (c == '-' && next == '-') {
            const char *end = static_cast<const char *>(std::memchr(bytes + i, '\n', std::size_t(n - i)));
            i = end ? int(end - bytes) : n;
        } else if (c == '/' && next == '*') {
            const int end = text.indexOf("*/", i + 2);
            unterminated |= end < 0;
            i = end < 0 ? n : end + 2;
        } else if (c == '\'' || c == '"' || c == '`' || c == '[') {
            const int end = quotedEnd(text, i);
            unterminated |= end < 0;
            hasCode = true;
            i = end < 0 ? n : end;
        } else {
            hasCode |= !isBlank(c);
            ++i;
        }
    }
    flush(n);
    return unterminated ? ZOR_FAILURE : ZOR_SUCCESS;
}
