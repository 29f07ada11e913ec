#pragma once

// Colour shifts, and the small picture of a link line in the current theme's colour. The
// shifts are re-entrant; the picture reads the theme and paints: GUI thread only.

#include "qzorext_export.h"

#include <QColor>
#include <QPixmap>
#include <QString>

#include <qzorres/qzorcolour.h>

// How a link line is drawn in each theme.
struct QZORLinkStyle
{
    QString name; // not drawn: names the style for its owner
    QZORColour lightColour;
    QZORColour darkColour;
    QString lineStyle; // "DashLine", "DotLine", "DashDotLine", "DashDotDotLine", else solid
    QString thickness; // "Thick", "ExtraThick", else thin
};

// The hue turned by hueShift degrees; saturation, value and alpha from the arguments where they
// lie in 0 to 255, else from the colour.
QZOREXT_EXPORT QColor QZORShiftHue(const QColor &color, int hueShift, int saturation, int value, int alpha);
// The hue turned half-way round.
QZOREXT_EXPORT QColor QZOROppositeColor(const QColor &color, int saturation, int value, int alpha);

// One horizontal line across the middle in the style's colour for the current theme, on a
// transparent picture.
QZOREXT_EXPORT QPixmap QZORGetLinkStylePixmap(const QZORLinkStyle &style, int width, int height);
