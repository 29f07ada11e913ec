#include "zorsqlsplit.h"

namespace {

// The words of a statement's code, outside quotes and comments, as far as they decide whether
// a ";" ends it: a trigger's body holds statements of its own and ends with END.
class Words
{
public:
    void add(QChar c)
    {
        if (c.isLetterOrNumber() || c == QLatin1Char('_')) {
            word_ += c.toUpper();
            return;
        }
        endWord();
    }
    void endWord()
    {
        if (word_.isEmpty())
            return;
        if (leading_.size() < 4)
            leading_.append(word_);
        last_ = word_;
        word_.clear();
    }
    bool inTriggerBody()
    {
        endWord();
        const bool trigger = leading_.size() >= 2 && leading_.at(0) == QLatin1String("CREATE")
            && (leading_.at(1) == QLatin1String("TRIGGER")
                || (leading_.size() >= 3 && leading_.at(2) == QLatin1String("TRIGGER")
                    && (leading_.at(1) == QLatin1String("TEMP") || leading_.at(1) == QLatin1String("TEMPORARY"))));
        return trigger && last_ != QLatin1String("END");
    }
    void clear()
    {
        leading_.clear();
        last_.clear();
        word_.clear();
    }

private:
    QStringList leading_;
    QString last_;
    QString word_;
};

} // namespace

ZOR_Status ZOR_textEditSqlToArray(const QString &sql, QStringList &statements)
{
    statements.clear();
    QString current;
    bool hasCode = false;
    bool unterminated = false;
    Words words;
    const int n = sql.size();
    auto flush = [&]() {
        const QString s = current.trimmed();
        if (hasCode && !s.isEmpty())
            statements.append(s);
        current.clear();
        hasCode = false;
        words.clear();
    };
    int i = 0;
    while (i < n) {
        const QChar c = sql.at(i);
        const QChar next = i + 1 < n ? sql.at(i + 1) : QChar();
        if (c == QLatin1Char(';') && words.inTriggerBody()) {
            current += c;
            ++i;
        } else if (c == QLatin1Char(';')) {
            flush();
            ++i;
        } else if (c == QLatin1Char('-') && next == QLatin1Char('-')) {
            words.endWord();
            const int end = sql.indexOf(QLatin1Char('\n'), i);
            const int stop = end < 0 ? n : end;
            current += sql.midRef(i, stop - i);
            i = stop;
        } else if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
            words.endWord();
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
            words.endWord();
            i = stop;
        } else {
            current += c;
            hasCode |= !c.isSpace();
            words.add(c);
            ++i;
        }
    }
    flush();
    return unterminated ? ZOR_FAILURE : ZOR_SUCCESS;
}
