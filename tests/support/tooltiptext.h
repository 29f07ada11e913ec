#pragma once

#include <QString>
#include <QTextDocument>

// The text a person reads in a tool tip: QToolTip renders a tip as markup when Qt takes it for
// markup, else as it stands.
inline QString shownToolTipText(const QString &tip)
{
    QTextDocument document;
    if (Qt::mightBeRichText(tip))
        document.setHtml(tip);
    else
        document.setPlainText(tip);
    return document.toPlainText();
}
