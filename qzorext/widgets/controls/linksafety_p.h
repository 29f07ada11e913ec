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
// markup the library's own texts use (b, i, u, p, br, ul, ol, li) and links, with their close
// tag, whose address has an allowed scheme; line breaks become <br/>. So engine, dataset and
// server texts mixed into a message can inject neither markup nor links of other schemes.
QString sanitizedHtml(const QString &text);

// The same for a text that comes from outside the library (an engine or server message, a
// detail text the host relays): a web or mail link also shows its address written out after
// it, unless its label already reads so, so that a person sees where a click goes before
// clicking. Help topic links stay as they are.
QString sanitizedOutsideHtml(const QString &text);

} // namespace qzor
