#pragma once

#include <QString>
#include <QStringList>
#include <QTextDocument>

// Tool tips are shown through QToolTip, which renders any text that looks like markup. Text that
// comes from engines, datasets and users must be shown as it is: a text that Qt would take for
// markup is escaped into a paragraph of its own (line breaks kept), anything else stays as it is,
// so that ordinary tips read the same to callers that compare them.
inline QString qzorPlainToolTip(const QString &text)
{
    if (!Qt::mightBeRichText(text))
        return text;
    return QStringLiteral("<p style='white-space:pre-wrap'>") + text.toHtmlEscaped() + QStringLiteral("</p>");
}

// Several plain texts in one tip, a blank line between them.
inline QString qzorPlainToolTip(const QStringList &texts)
{
    if (texts.size() < 2)
        return qzorPlainToolTip(texts.value(0));
    QStringList escaped;
    escaped.reserve(texts.size());
    for (const QString &text : texts)
        escaped.append(text.toHtmlEscaped());
    return QStringLiteral("<p style='white-space:pre-wrap'>") + escaped.join(QStringLiteral("<br><br>"))
           + QStringLiteral("</p>");
}
