#pragma once

#include "qzorext_export.h"

#include <QByteArray>
#include <QStringList>

// The message the help assistant sends the help viewer over its local socket, one per
// connection: a 32-bit big-endian length, then that many bytes of UTF-8 text, the command items
// joined with "%%". Items: "ZOR_URL" and an address, "text/html" and an HTML text,
// "ZOR_HOMEURL" and the home page's address, "BRING_TO_FRONT" on its own, "ZOR_THEME" and
// "dark" or "light" (the host switched its look at run time; a viewer skips items it does not
// know, so older viewers go on as before).
namespace QZORHelpViewerMessage {

QZOREXT_EXPORT extern const QString kUrl;
QZOREXT_EXPORT extern const QString kHtml;
QZOREXT_EXPORT extern const QString kHomeUrl;
QZOREXT_EXPORT extern const QString kBringToFront;
QZOREXT_EXPORT extern const QString kTheme;
QZOREXT_EXPORT extern const QString kDarkTheme;
QZOREXT_EXPORT extern const QString kLightTheme;
QZOREXT_EXPORT extern const QString kSeparator;

// The length-prefixed frame of the items.
QZOREXT_EXPORT QByteArray frame(const QStringList &items);

// Takes one whole frame off the front of `buffer` into `items`: true when one was there. A
// length over maxBytes sets `tooLong` (the sender is to be dropped) and takes nothing.
QZOREXT_EXPORT bool takeFrame(QByteArray &buffer, QStringList &items, quint32 maxBytes, bool &tooLong);

} // namespace QZORHelpViewerMessage
