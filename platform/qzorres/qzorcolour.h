#pragma once

#include <qzorres/qzorres_export.h>

#include <QString>

// A theme colour as the theme file gives it: a colour model, up to four components and an
// alpha. The default is the invalid colour (-1, -1, -1), which a theme lookup's caller passes
// when it has no colour of its own.
struct QZORRES_EXPORT QZORColour
{
    enum Spec { Rgb = 0, Hsv = 1, Cmyk = 2, Hsl = 3 };

    int spec = Rgb;
    int comp1 = -1;
    int comp2 = -1;
    int comp3 = -1;
    int comp4 = 0;
    bool hasComp4 = false; // the CMYK black
    int alpha = 255;

    QZORColour() = default;
    QZORColour(int red, int green, int blue, int a = 255) : comp1(red), comp2(green), comp3(blue), alpha(a) {}
    static QZORColour fromSpec(int spec, int c1, int c2, int c3, int a = 255);
    static QZORColour fromCmyk(int c, int m, int y, int k, int a = 255);

    // Reads "#rrggbb", "#aarrggbb", "rgb(r, g, b)", "rgba(r, g, b, a)", "hsv(h, s, v[, a])",
    // "hsl(h, s, l[, a])" or "cmyk(c, m, y, k[, a])"; false (and the invalid colour) otherwise.
    static QZORColour fromText(const QString &text, bool *ok = nullptr);
    // The text fromText reads back.
    QString toText() const;

    bool operator==(const QZORColour &o) const
    {
        return spec == o.spec && comp1 == o.comp1 && comp2 == o.comp2 && comp3 == o.comp3 && hasComp4 == o.hasComp4
               && (!hasComp4 || comp4 == o.comp4) && alpha == o.alpha;
    }
    bool operator!=(const QZORColour &o) const { return !(*this == o); }
};
