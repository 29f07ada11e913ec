/*
 * Rewrites texts by pattern: the general replacement returns a new text, while newline folding and
 * password masking change the caller's text in place.
 */
#include "core/qzortextrewrites.h"

#include <QList>
#include <QRegularExpression>

QString QZORRegexReplace(const QString &text, const QString &pattern, const QString &replacement)
{
    // An invalid pattern yields no matches, so the text comes back unchanged.
    const QRegularExpression re(pattern);
    struct Hit
    {
        int start;
        int length;
    };
    QList<Hit> hits;
    int lastEnd = -1;
    QRegularExpressionMatchIterator it = re.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        // An empty match right behind the previous one is the same position seen twice.
        if (m.capturedLength() == 0 && m.capturedStart() == lastEnd)
            continue;
        hits.append({m.capturedStart(), m.capturedLength()});
        lastEnd = m.capturedEnd();
    }
    QString result = text;
    // Working from the last hit to the first keeps the recorded positions of the earlier hits
    // valid, although the replacement may be longer or shorter than the match.
    for (int i = hits.size() - 1; i >= 0; --i)
        result.replace(hits.at(i).start, hits.at(i).length, replacement);
    return result;
}

void QZORReplaceNewlines(QString &text)
{
    static const QRegularExpression newlines(QStringLiteral("[\\n\\f\\r]+"));
    text.replace(newlines, QStringLiteral(" "));
}

void QZORHideZORDecrypt(QString &text)
{
    // Both stored-password forms carry the secret; greedy within one line.
    static const QRegularExpression decrypt(QStringLiteral("zor_decrypt(?:base64)?\\(.*\\)"));
    text.replace(decrypt, QStringLiteral("********"));
}

QChar QZORHorizontalEllipsis()
{
    return QChar(0x2026);
}
