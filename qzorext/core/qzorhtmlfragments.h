#pragma once

// Small HTML pieces for rich-text views: a bounded bullet list, an inline image, and link
// colours taken out of a span. They read the application palette or paint: GUI thread only.

#include "qzorext_export.h"

#include <QString>
#include <QStringList>

class QIcon;

// At most limit items (all when limit < 1), then one that tells how many more; long items are
// cut and every item is escaped.
QZOREXT_EXPORT QString QZORCreateLimitedUnorderedList(const QStringList &items, int limit);
// Drops the colour declarations from the first span of each link: only the palette's link
// colour, or any colour with anyColor.
QZOREXT_EXPORT QString QZORStripLinkColorFromHtml(const QString &html, bool anyColor);
// An <img> whose source is the icon's PNG at that size, inline.
QZOREXT_EXPORT QString QZORiconToHtmlImgTag(const QIcon &icon, int width, int height);
