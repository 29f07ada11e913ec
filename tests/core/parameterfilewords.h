#pragma once

// Reads the words of a parameter-file line the way the engine reads them: whitespace separates
// words outside double quotes, a double quote opens or closes a quoted part, 2n backslashes
// before a quote stand for n and leave the quote a delimiter, 2n+1 stand for n and a literal
// quote, and other backslashes are literal. A test that gets its values back from this reader
// shows that no value could have added or merged words.

#include <QString>
#include <QStringList>

inline QStringList parameterFileWords(const QString &line)
{
    QStringList words;
    QString word;
    bool inWord = false;
    bool quoted = false;
    for (int i = 0; i < line.size(); ++i) {
        const QChar c = line.at(i);
        if (c == QLatin1Char('\\')) {
            int run = 0;
            while (i < line.size() && line.at(i) == QLatin1Char('\\')) {
                ++run;
                ++i;
            }
            inWord = true;
            if (i < line.size() && line.at(i) == QLatin1Char('"')) {
                word += QString(run / 2, QLatin1Char('\\'));
                if (run % 2) {
                    word += QLatin1Char('"');
                    continue;
                }
                quoted = !quoted;
                continue;
            }
            word += QString(run, QLatin1Char('\\'));
            --i;
            continue;
        }
        if (c == QLatin1Char('"')) {
            quoted = !quoted;
            inWord = true;
            continue;
        }
        if (c.isSpace() && !quoted) {
            if (inWord)
                words << word;
            word.clear();
            inWord = false;
            continue;
        }
        word += c;
        inWord = true;
    }
    if (inWord)
        words << word;
    return words;
}
