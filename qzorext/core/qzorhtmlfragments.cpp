/*
 * Builds small pieces of rich text and takes link colours out of existing HTML. The list and image
 * builders return finished tags made from their arguments, while the colour stripper edits a copy
 * of the caller's HTML by position and also reads the application palette. It is a plain,
 * case-sensitive text search and not an HTML parser, so it expects lower-case tags and links that
 * open with the exact text it looks for.
 */
#include "core/qzorhtmlfragments.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QIcon>
#include <QObject>
#include <QPalette>
#include <QPixmap>

QString QZORCreateLimitedUnorderedList(const QStringList &items, int limit)
{
    QStringList shown = items;
    if (limit >= 1 && shown.size() > limit) {
        // With five items and a limit of 3, index 3 becomes "... (2 more)" and index 4 is erased,
        // so four lines remain.
        shown[limit] = QObject::tr("... (%1 more)").arg(items.size() - limit);
        shown.erase(shown.begin() + limit + 1, shown.end());
    }
    QString html;
    for (QString item : qAsConst(shown)) {
        // Cutting comes before escaping, so an escaped character is never split: 81 characters
        // become the first 80 and three dots.
        if (item.size() >= 81)
            item = QStringLiteral("%1...").arg(item.left(80));
        html += QStringLiteral("<li>%1</li>").arg(item.toHtmlEscaped());
    }
    return QStringLiteral("<ul>%1</ul>").arg(html);
}

QString QZORStripLinkColorFromHtml(const QString &html, bool anyColor)
{
    static const QString linkOpen = QStringLiteral("<a href=");
    // The leading space keeps "background-color:" from matching; a colour written directly after
    // the opening quote does not match either.
    static const QString colorDecl = QStringLiteral(" color:");
    QString out = html;
    const QString linkColorDecl =
        colorDecl + QGuiApplication::palette().color(QPalette::Link).name() + QLatin1Char(';');

    int pos = out.indexOf(linkOpen);
    while (pos >= 0) {
        const int spanStart = out.indexOf(QLatin1String("<span"), pos);
        int spanEnd = out.indexOf(QLatin1String("</span>"), pos);
        int linkEnd = out.indexOf(QLatin1String("</a>"), pos);
        if (spanStart >= 0 && spanEnd >= 0 && linkEnd >= 0 && spanEnd < linkEnd) {
            const int style = out.indexOf(QLatin1String("style="), spanStart);
            if (style >= 0) {
                bool quoted = false;
                // Six is the length of "style=", so the scan starts at the value and removes
                // nothing before the opening quote.
                int i = style + 6;
                while (i < spanEnd) {
                    const QChar c = out.at(i);
                    const bool closing = quoted && c == QLatin1Char('"');
                    if (!quoted) {
                        quoted = c == QLatin1Char('"');
                        if (!quoted) {
                            ++i;
                            continue;
                        }
                    }
                    int declStart = -1;
                    int declLength = 0;
                    if (anyColor) {
                        declStart = out.indexOf(colorDecl, i);
                        const int semicolon = declStart >= 0 ? out.indexOf(QLatin1Char(';'), declStart) : -1;
                        declLength = semicolon >= 0 ? semicolon - declStart + 1 : 0;
                    } else {
                        declStart = out.indexOf(linkColorDecl, i);
                        declLength = linkColorDecl.size();
                    }
                    if (declStart >= 0 && declStart < spanEnd && declLength > 0) {
                        // Taking out " color:#0000ff;" shortens the text by 15, so both end
                        // positions drop by 15.
                        out.remove(declStart, declLength);
                        // Positions behind the removal move with the text, so that a link
                        // written right after this one is still found.
                        spanEnd -= declLength;
                        linkEnd -= declLength;
                        // The scan resumes at the gap itself, because another declaration may now
                        // start there.
                        i = declStart;
                        continue;
                    }
                    ++i;
                    if (closing)
                        break;
                }
            }
        }
        // A link without a closing tag ends the loop, and the text after it stays as it is.
        pos = linkEnd >= 0 ? out.indexOf(linkOpen, linkEnd) : -1;
    }
    return out;
}

QString QZORiconToHtmlImgTag(const QIcon &icon, int width, int height)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    icon.pixmap(width, height, QIcon::Normal, QIcon::Off).save(&buffer, "PNG");
    // Base64 has no percent sign, so the later arg calls fill only the template's own places.
    return QStringLiteral("<img src=\"data:image/png;base64,%1\" width=%2 height=%3/>")
        .arg(QString::fromLatin1(bytes.toBase64()))
        .arg(width)
        .arg(height);
}
