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

QString qzor::sanitizedHtml(const QString &text)
{
    // Work on the escaped text, so that anything not given back below stays literal.
    QString html = text.toHtmlEscaped();
    // Plain texts keep their line breaks.
    html.replace(QLatin1Char('\n'), QLatin1String("<br/>"));
    static const QRegularExpression simpleTag(
        QStringLiteral("&lt;(/?)(b|i|u|p|br|ul|ol|li)\\s*(/?)&gt;"), QRegularExpression::CaseInsensitiveOption);
    html.replace(simpleTag, QStringLiteral("<\\1\\2\\3>"));

    static const QRegularExpression anchor(QStringLiteral("&lt;a\\s+href=&quot;((?:(?!&quot;).)*)&quot;\\s*&gt;"),
                                           QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression anchorEnd(QStringLiteral("&lt;/a&gt;"), QRegularExpression::CaseInsensitiveOption);
    QString result;
    int from = 0;
    int open = 0;
    QRegularExpressionMatchIterator it = anchor.globalMatch(html);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        result += html.mid(from, m.capturedStart() - from);
        if (allowedLink(unescapeAttribute(m.captured(1)))) {
            result += QStringLiteral("<a href=\"%1\">").arg(m.captured(1));
            ++open;
        } else {
            result += m.captured(0);
        }
        from = m.capturedEnd();
    }
    result += html.mid(from);
    if (open == 0)
        return result;
    // Close tags are given back only as many as allowed links were opened.
    QString closed;
    from = 0;
    QRegularExpressionMatchIterator ends = anchorEnd.globalMatch(result);
    while (ends.hasNext()) {
        const QRegularExpressionMatch m = ends.next();
        closed += result.mid(from, m.capturedStart() - from);
        closed += open > 0 ? QStringLiteral("</a>") : m.captured(0);
        if (open > 0)
            --open;
        from = m.capturedEnd();
    }
    return closed + result.mid(from);
}
