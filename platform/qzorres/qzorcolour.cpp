/*
 * Converts theme colours between their text form and QZORColour. fromText handles hex itself and
 * passes functional notation on to fromSpec or fromCmyk; toText writes a form that fromText
 * accepts. Components stay in the model they were given in, and nothing is converted to RGB.
 */
#include "qzorcolour.h"

#include <QRegularExpression>
#include <QStringList>

QZORColour QZORColour::fromSpec(int spec, int c1, int c2, int c3, int a)
{
    QZORColour c(c1, c2, c3, a);
    c.spec = spec;
    return c;
}

QZORColour QZORColour::fromCmyk(int c, int m, int y, int k, int a)
{
    QZORColour colour = fromSpec(Cmyk, c, m, y, a);
    colour.comp4 = k;
    // Equality compares comp4 only while this flag is set.
    colour.hasComp4 = true;
    return colour;
}

QZORColour QZORColour::fromText(const QString &text, bool *ok)
{
    if (ok)
        *ok = false;
    const QString t = text.trimmed();
    if (t.startsWith(QLatin1Char('#'))) {
        bool hexOk = false;
        const uint v = t.midRef(1).toUInt(&hexOk, 16);
        // The length includes the '#', so 7 means six digits and 9 means eight.
        if (!hexOk || (t.size() != 7 && t.size() != 9))
            return {};
        if (ok)
            *ok = true;
        // The eight-digit form puts alpha first: "#80ff0000" gives alpha 128, red 255, green 0 and
        // blue 0.
        const int a = t.size() == 9 ? int((v >> 24) & 0xff) : 255;
        return QZORColour(int((v >> 16) & 0xff), int((v >> 8) & 0xff), int(v & 0xff), a);
    }
    static const QRegularExpression functional(QStringLiteral("^(rgba?|hsv|hsl|cmyk)\\s*\\(([^()]*)\\)$"),
                                               QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = functional.match(t);
    if (!m.hasMatch())
        return {};
    const QString model = m.captured(1).toLower();
    QList<int> n;
    // An empty part fails toInt, so "rgb(1,,3)" and "rgb()" are both rejected.
    for (const QString &part : m.captured(2).split(QLatin1Char(','))) {
        bool numOk = false;
        n << part.trimmed().toInt(&numOk);
        if (!numOk)
            return {};
    }
    QZORColour c;
    if (model == QLatin1String("cmyk")) {
        if (n.size() != 4 && n.size() != 5)
            return {};
        c = fromCmyk(n[0], n[1], n[2], n[3], n.size() == 5 ? n[4] : 255);
    } else {
        if (n.size() != 3 && n.size() != 4)
            return {};
        // "rgb" may carry a fourth number as alpha, but "rgba" must.
        if (model == QLatin1String("rgba") && n.size() != 4)
            return {};
        const int spec = model == QLatin1String("hsv") ? Hsv : model == QLatin1String("hsl") ? Hsl : Rgb;
        c = fromSpec(spec, n[0], n[1], n[2], n.size() == 4 ? n[3] : 255);
    }
    if (ok)
        *ok = true;
    return c;
}

QString QZORColour::toText() const
{
    // An alpha of 255 is left out since fromText fills it in; 128 gives "hsv(10, 20, 30, 128)".
    const QString a = alpha == 255 ? QString() : QStringLiteral(", %1").arg(alpha);
    switch (spec) {
    case Hsv:
        return QStringLiteral("hsv(%1, %2, %3%4)").arg(comp1).arg(comp2).arg(comp3).arg(a);
    case Hsl:
        return QStringLiteral("hsl(%1, %2, %3%4)").arg(comp1).arg(comp2).arg(comp3).arg(a);
    case Cmyk:
        return QStringLiteral("cmyk(%1, %2, %3, %4%5)").arg(comp1).arg(comp2).arg(comp3).arg(comp4).arg(a);
    default:
        if (alpha == 255)
            return QStringLiteral("rgb(%1, %2, %3)").arg(comp1).arg(comp2).arg(comp3);
        return QStringLiteral("rgba(%1, %2, %3, %4)").arg(comp1).arg(comp2).arg(comp3).arg(alpha);
    }
}
