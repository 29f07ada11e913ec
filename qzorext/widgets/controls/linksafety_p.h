#pragma once

#include <QString>

namespace qzor {

// The prefix of links that name a help topic.
inline QString helpLinkPrefix()
{
    return QStringLiteral("zorhelp://");
}

// Opens a link clicked in a label, message or rich text: "zorhelp://" + topic shows the topic
// through the help assistant (brought to the front); http, https and mailto addresses go to
// the desktop. Any other link is logged and not opened. True when something was shown.
bool openLink(const QString &link);

// Message markup for labels and documents: everything is shown literally except the small
// markup the library's own texts use (b, i, u, p, br, ul, ol, li) and links whose address has
// an allowed scheme; line breaks become <br/>. So engine, dataset and server texts mixed into a message can neither
// inject markup nor links.
QString sanitizedHtml(const QString &text);

} // namespace qzor
