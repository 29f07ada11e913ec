/*
 * Turns colours round the HSV hue circle and paints a sample of a link line. For the sample, the
 * style's colour for the current theme is checked and converted to a QColor, with the other
 * theme's colour as the fallback, and the style's names choose the pen's width and dash pattern.
 */
#include "core/qzorcolours.h"

#include <qzorcore/qzorsettingsmgr.h>

#include <QBrush>
#include <QPainter>
#include <QPen>

namespace {

bool inByteRange(int component)
{
    // The cast turns a negative number into a very large one, so a single comparison rejects both
    // -1 and 256.
    return unsigned(component) <= 255u;
}

bool isValidColour(const QZORColour &c)
{
    // The first component is a hue in Hsv and Hsl and runs to 359; in the other forms it is an
    // ordinary byte.
    const int firstMax = c.spec == QZORColour::Hsv || c.spec == QZORColour::Hsl ? 359 : 255;
    return c.comp1 >= 0 && c.comp1 <= firstMax && inByteRange(c.comp2) && inByteRange(c.comp3)
           && (!c.hasComp4 || c.spec != QZORColour::Cmyk || inByteRange(c.comp4)) && inByteRange(c.alpha);
}

QColor toQColor(const QZORColour &c)
{
    // Checking here keeps out-of-range components away from the QColor functions below; the caller
    // gets an invalid QColor instead.
    if (!isValidColour(c))
        return QColor();
    switch (c.spec) {
    case QZORColour::Rgb:
        return QColor::fromRgb(c.comp1, c.comp2, c.comp3, c.alpha);
    case QZORColour::Hsv:
        return QColor::fromHsv(c.comp1, c.comp2, c.comp3, c.alpha);
    case QZORColour::Cmyk:
        return QColor::fromCmyk(c.comp1, c.comp2, c.comp3, c.comp4, c.alpha);
    case QZORColour::Hsl:
        return QColor::fromHsl(c.comp1, c.comp2, c.comp3, c.alpha);
    default:
        return QColor();
    }
}

Qt::PenStyle penStyleNamed(const QString &name)
{
    // The match is case-sensitive, so "dashline" falls through to a solid line.
    if (name == QLatin1String("DashLine"))
        return Qt::DashLine;
    if (name == QLatin1String("DotLine"))
        return Qt::DotLine;
    if (name == QLatin1String("DashDotLine"))
        return Qt::DashDotLine;
    if (name == QLatin1String("DashDotDotLine"))
        return Qt::DashDotDotLine;
    return Qt::SolidLine;
}

} // namespace

QColor QZORShiftHue(const QColor &color, int hueShift, int saturation, int value, int alpha)
{
    // The remainder keeps the sign of the sum, so a negative hue is lifted by a full turn: 30
    // shifted by -90 gives -60, then 300.
    int hue = (color.hsvHue() + hueShift) % 360;
    if (hue < 0)
        hue += 360;
    const int s = inByteRange(saturation) ? saturation : color.hsvSaturation();
    const int v = inByteRange(value) ? value : color.value();
    const int a = inByteRange(alpha) ? alpha : color.alpha();
    return QColor::fromHsv(hue, s, v, a);
}

QColor QZOROppositeColor(const QColor &color, int saturation, int value, int alpha)
{
    // A hue of 300 becomes 480, which wraps to 120.
    return QZORShiftHue(color, 180, saturation, value, alpha);
}

QPixmap QZORGetLinkStylePixmap(const QZORLinkStyle &style, int width, int height)
{
    QPixmap pixmap(width, height);
    // A new QPixmap has undefined contents, so it must be filled before the line is drawn.
    pixmap.fill(QColor(0, 0, 0, 0));
    const bool dark = QZORSettingsMgr::DarkMode();
    const QZORColour &preferred = dark ? style.darkColour : style.lightColour;
    const QZORColour &other = dark ? style.lightColour : style.darkColour;
    const QColor colour = toQColor(isValidColour(preferred) ? preferred : other);
    int penWidth = 2;
    if (style.thickness == QLatin1String("Thick"))
        penWidth = 4;
    else if (style.thickness == QLatin1String("ExtraThick"))
        penWidth = 6;
    QPen pen(QBrush(colour), penWidth, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    // Replaces the solid style given above. Qt measures dash patterns in pen widths, so a thicker
    // line also has longer dashes and gaps.
    pen.setStyle(penStyleNamed(style.lineStyle));
    QPainter painter(&pixmap);
    painter.setPen(pen);
    painter.drawLine(0, height / 2, width, height / 2);
    return pixmap;
}
