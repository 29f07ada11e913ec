#include "zorsqlsplit.h"

#include <sqlite3.h>

#include <cstring>

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// A byte of a word as SQLite's tokenizer reads one: END inside a longer word is no END.
bool isWordByte(char c)
{
    return static_cast<unsigned char>(c) >= 0x80 || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')
           || (c >= '0' && c <= '9') || c == '_' || c == '$';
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
    const QByteArray text = sql.toUtf8();
    const char *const bytes = text.constData();
    const int n = text.size();
    // SQLite reads UTF-8 up to a NUL: its copy has a NUL put behind each candidate end in turn,
    // and a stray NUL of the script, which is no SQL, as a blank.
    QByteArray probe = text;
    probe.replace('\0', ' ');
    char *const probed = probe.data();
    int start = 0;
    bool hasCode = false;
    bool unterminated = false;
    // Once SQLite has found a ";" that does not end the statement, it is in a trigger's body,
    // which only a ";" right behind the word END can end: asking at every other ";" too would
    // rescan a long body once per inner statement.
    bool inBody = false;
    bool afterEnd = false;
    auto flush = [&](int end) {
        const QString s = QString::fromUtf8(bytes + start, end - start).trimmed();
        if (hasCode && !s.isEmpty())
            statements.append(s);
        hasCode = false;
        inBody = false;
    };
    int i = 0;
    while (i < n) {
        const char c = bytes[i];
        const char next = i + 1 < n ? bytes[i + 1] : '\0';
        if (c == ';') {
            bool complete = false;
            if (!inBody || afterEnd) {
                const char behind = probed[i + 1];
                probed[i + 1] = '\0';
                complete = sqlite3_complete(probed + start) != 0;
                probed[i + 1] = behind;
            }
            inBody = !complete;
            afterEnd = false;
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
            afterEnd = false;
            i = end < 0 ? n : end;
        } else if (isWordByte(c)) {
            int j = i + 1;
            while (j < n && isWordByte(bytes[j]))
                ++j;
            afterEnd = j - i == 3 && qstrnicmp(bytes + i, "END", 3) == 0;
            hasCode = true;
            i = j;
        } else {
            if (!isBlank(c)) {
                hasCode = true;
                afterEnd = false;
            }
            ++i;
        }
    }
    flush(n);
    return unterminated ? ZOR_FAILURE : ZOR_SUCCESS;
}
