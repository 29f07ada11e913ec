#include "widgets/controls/linksafety_p.h"

#include <qzorhelp/qzorhelpassistant.h>
#include <qzorlog/qzorlogmanager.h>

#include <QDesktopServices>
#include <QRegularExpression>
#include <QUrl>

namespace {

bool allowedScheme(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https") || scheme == QLatin1String("mailto");
}

bool allowedLink(const QString &link)
{
    return link.startsWith(qzor::helpLinkPrefix()) || allowedScheme(QUrl(link, QUrl::TolerantMode));
}

QString unescapeAttribute(QString text)
{
    text.replace(QLatin1String("&quot;"), QLatin1String("\""));
    text.replace(QLatin1String("&lt;"), QLatin1String("<"));
    text.replace(QLatin1String("&gt;"), QLatin1String(">"));
    text.replace(QLatin1String("&amp;"), QLatin1String("&"));
    return text;
}

} // namespace

bool qzor::openLink(const QString &link)
{
    if (link.startsWith(helpLinkPrefix())) {
        QZORHelpAssistant::instance().showHelp(link.mid(helpLinkPrefix().size()), true);
        return true;
    }
    const QUrl url(link, QUrl::TolerantMode);
    if (!allowedScheme(url)) {
        QZORLogManager::instance()->logWarning(
            QStringLiteral("A link with the scheme '%1' was not opened: %2").arg(url.scheme(), link));
        return false;
    }
    return QDesktopServices::openUrl(url);
}

namespace {

// What a person reads of a link's label: its markup (only the simple tags can be real tags in
// it) taken out and the entities read.
QString visibleText(const QString &label)
{
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    return unescapeAttribute(QString(label).remove(tag)).trimmed();
}

QString sanitize(const QString &text, bool writeOutTargets)
{
    // Work on the escaped text, so that anything not given back below stays literal.
    QString html = text.toHtmlEscaped();
    // Plain texts keep their line breaks.
    html.replace(QLatin1Char('\n'), QLatin1String("<br/>"));
    static const QRegularExpression simpleTag(QStringLiteral("&lt;(/?)(b|i|u|p|br|ul|ol|li)\\s*(/?)&gt;"),
                                              QRegularExpression::CaseInsensitiveOption);
    html.replace(simpleTag, QStringLiteral("<\\1\\2\\3>"));

    static const QRegularExpression anchor(QStringLiteral("&lt;a\\s+href=&quot;((?:(?!&quot;).)*)&quot;\\s*&gt;"),
                                           QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression anchorEnd(QStringLiteral("&lt;/a&gt;"), QRegularExpression::CaseInsensitiveOption);
    // A link is given back whole, with its own close tag, or not at all: an allowed link
    // without one, a link inside a link and a stray close tag stay literal.
    QString result;
    int from = 0;
    QRegularExpressionMatchIterator it = anchor.globalMatch(html);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        if (m.capturedStart() < from)
            continue;
        const QString target = unescapeAttribute(m.captured(1));
        if (!allowedLink(target))
            continue;
        QRegularExpressionMatch end;
        const int close = html.indexOf(anchorEnd, m.capturedEnd(), &end);
        if (close < 0)
            break; // nor has any later link one
        const QString label = html.mid(m.capturedEnd(), close - m.capturedEnd());
        result += html.mid(from, m.capturedStart() - from);
        result += QStringLiteral("<a href=\"%1\">%2</a>").arg(m.captured(1), label);
        if (writeOutTargets && !target.startsWith(qzor::helpLinkPrefix())) {
            const QString shown = visibleText(label);
            const bool mailto = target.startsWith(QLatin1String("mailto:"), Qt::CaseInsensitive);
            if (shown != target && !(mailto && shown == target.mid(7)))
                result += QStringLiteral(" (%1)").arg(m.captured(1));
        }
        from = end.capturedEnd();
    }
    return result + html.mid(from);
}

} // namespace

QString qzor::sanitizedHtml(const QString &text)
{
    return sanitize(text, false);
}

QString qzor::sanitizedOutsideHtml(const QString &text)
{
    return sanitize(text, true);
}
