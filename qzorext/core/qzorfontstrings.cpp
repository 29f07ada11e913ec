/*
 * Writes a font as a comma-separated string, family first, and reads such a string back. Reading
 * fills an intermediate record, then builds the font from it. Family and size can fall back to the
 * default font, but the style flags cannot: an absent word turns its flag off.
 */
#include "core/qzorfontstrings.h"

#include <qzorcore/qzorfont.h>

#include <QFont>
#include <QStringList>

#include <utility>

namespace {

struct ParsedFont
{
    QString family;
    int pointSize = -1;
    bool bold = false;
    bool italic = false;
    bool strikeOut = false;
    bool underline = false;
    QStringList rest;
};

ParsedFont parseFontString(const QString &text, const QString &defaultFamily, int defaultPointSize)
{
    ParsedFont parsed;
    QStringList parts = text.split(QLatin1Char(','));
    // split never yields a null part, so an empty one stands for "no family given".
    const QString first = parts.takeFirst();
    parsed.family = first.isEmpty() || first == QZORFont::kReadFromFeature ? defaultFamily : first;
    const std::pair<const QString *, bool *> words[] = {{&QZORFont::kBOLD, &parsed.bold},
                                                        {&QZORFont::kITALIC, &parsed.italic},
                                                        {&QZORFont::kSTRIKEOUT, &parsed.strikeOut},
                                                        {&QZORFont::kUNDERLINE, &parsed.underline}};
    // removeOne tells whether it found the word, so one call sets the flag and clears the word out
    // of the way of the size.
    for (const auto &word : words)
        *word.second = parts.removeOne(*word.first);
    bool ok = false;
    // With the style words gone, a size must be the first part left, so Arial,BOLD,12 still yields
    // 12.
    const int size = parts.isEmpty() ? 0 : parts.first().toInt(&ok, 10);
    parsed.pointSize = ok ? size : defaultPointSize;
    if (ok)
        parts.removeFirst();
    parsed.rest = parts;
    return parsed;
}

} // namespace

QString QZORFontToString(const QFont &font, const ui::param::def::FontSettings &settings)
{
    QStringList parts{font.family()};
    // A font sized in pixels reports -1, which is written as it is; reading applies positive sizes
    // only.
    if (settings.includeSize())
        parts << QString::number(font.pointSize());
    if (settings.includeStyle()) {
        if (font.bold())
            parts << QZORFont::kBOLD;
        if (font.italic())
            parts << QZORFont::kITALIC;
    }
    if (settings.includeEffects()) {
        if (font.strikeOut())
            parts << QZORFont::kSTRIKEOUT;
        if (font.underline())
            parts << QZORFont::kUNDERLINE;
    }
    return parts.join(QLatin1Char(','));
}

QFont QZORStringToFont(const QString &text, const QFont &defaultFont)
{
    const ParsedFont parsed = parseFontString(text, defaultFont.family(), defaultFont.pointSize());
    // The -1 arguments leave size and weight to Qt, and the size stays so when no positive one is
    // known.
    QFont font(parsed.family, -1, -1, false);
    // A pixel-sized default font has no point size to pass on.
    if (parsed.pointSize > 0)
        font.setPointSize(parsed.pointSize);
    font.setBold(parsed.bold);
    font.setItalic(parsed.italic);
    font.setStrikeOut(parsed.strikeOut);
    font.setUnderline(parsed.underline);
    return font;
}
