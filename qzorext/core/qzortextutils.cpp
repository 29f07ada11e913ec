/*
 * Converts between texts and the values a user interface shows: separated pairs, fonts, numbers,
 * HTML fragments, colours, encoded bytes, log messages and network errors. The functions share
 * helpers in the unnamed namespace and keep no state beyond constants built at first use. Fonts
 * make a round trip: QZORFontToString writes the comma-separated form that parseFontString takes
 * apart for QZORStringToFont. Link pixmaps choose a colour with isValidColour and convert it with
 * toQColor before drawing. Functions that use the palette, icons or pixmaps need a running GUI
 * application.
 */
#include "core/qzortextutils.h"

#include <plugvane/zorlocalizedmessagedatabase.h>
#include <qzorcore/qzorfont.h>
#include <qzorcore/qzorsettingsmgr.h>

#include <QApplication>
#include <QBuffer>
#include <QFont>
#include <QObject>
#include <QPainter>
#include <QPalette>
#include <QRegularExpression>

#include <array>

namespace {

QStringList pairPartsOf(const QString &text, const QString &separator)
{
    return text.split(separator, Qt::KeepEmptyParts, Qt::CaseSensitive);
}

// Applying it twice gives the input back, so the same function serves encoding and decoding.
// Digits and the signs +, / and = pass unchanged, so Base64 text stays within the Base64 alphabet.
QByteArray rot13Bytes(QByteArray bytes)
{
    for (char &c : bytes) {
        if ((c >= 'a' && c <= 'm') || (c >= 'A' && c <= 'M'))
            c = char(c + 13);
        else if ((c >= 'n' && c <= 'z') || (c >= 'N' && c <= 'Z'))
            c = char(c - 13);
    }
    return bytes;
}

// What parseFontString found; rest keeps, in order, the parts it took neither as family, style
// word nor size.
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

// The family is fixed by its place, the style words may stand anywhere behind it, and the size
// must be the first part left once those words are gone. "Arial,12" gives Arial at 12, ",12" the
// default family at 12, and "Arial" alone the default size.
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
    // Each word is matched exactly and one occurrence is removed; this has to happen before the
    // size is read, or a style word in front of the number would hide it.
    for (const auto &word : words)
        *word.second = parts.removeOne(*word.first);
    bool ok = false;
    // With no parts left toInt is not called, so ok stays false and the default size applies.
    const int size = parts.isEmpty() ? 0 : parts.first().toInt(&ok, 10);
    parsed.pointSize = ok ? size : defaultPointSize;
    if (ok)
        parts.removeFirst();
    parsed.rest = parts;
    return parsed;
}

bool inByteRange(int component)
{
    // The cast turns a negative number into a very large one, -1 into 4294967295, so one
    // comparison checks both ends of the range.
    return unsigned(component) <= 255u;
}

bool isValidColour(const QZORColour &c)
{
    // For HSV and HSL the first component is a hue in degrees, where 360 would be 0 again, so it
    // ends at 359; elsewhere it is a byte.
    const int firstMax = c.spec == QZORColour::Hsv || c.spec == QZORColour::Hsl ? 359 : 255;
    return c.comp1 >= 0 && c.comp1 <= firstMax && inByteRange(c.comp2) && inByteRange(c.comp3)
        && (!c.hasComp4 || c.spec != QZORColour::Cmyk || inByteRange(c.comp4)) && inByteRange(c.alpha);
}

QColor toQColor(const QZORColour &c)
{
    // Out-of-range components end here as an invalid QColor, before Qt's factory functions see
    // them.
    if (!isValidColour(c))
        return QColor();
    switch (c.spec) {
    case QZORColour::Rgb: return QColor::fromRgb(c.comp1, c.comp2, c.comp3, c.alpha);
    case QZORColour::Hsv: return QColor::fromHsv(c.comp1, c.comp2, c.comp3, c.alpha);
    case QZORColour::Cmyk: return QColor::fromCmyk(c.comp1, c.comp2, c.comp3, c.comp4, c.alpha);
    case QZORColour::Hsl: return QColor::fromHsl(c.comp1, c.comp2, c.comp3, c.alpha);
    default: return QColor();
    }
}

// Names are matched with case, and an unknown or empty one draws a solid line.
Qt::PenStyle penStyleNamed(const QString &name)
{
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

// Parts are joined without escaping, so reading the text back gives the same pairs only if no key
// or value contains the separator. The pairs (k, 1) and (m, 2) with "|" become "k|1|m|2".
QString QZORStringPairListToString(const QZORStringPairs &pairs, const QString &separator)
{
    QStringList flat;
    flat.reserve(pairs.size() * 2);
    for (const QZORStringPair &pair : pairs)
        flat << pair.first << pair.second;
    return flat.join(separator);
}

QZORStringPairs QZORStringToStringPairList(const QString &text, const QString &separator)
{
    const QStringList parts = pairPartsOf(text, separator);
    QZORStringPairs pairs;
    // Starting at 1 and stepping by 2 visits complete pairs only; an empty text splits into one
    // empty part and so gives no pairs.
    for (int i = 1; i < parts.size(); i += 2)
        pairs.append({parts.at(i - 1), parts.at(i)});
    return pairs;
}

QZORStringPairs QZORStringToListOfStringPairs(const QString &text, const QString &separator)
{
    const QStringList parts = pairPartsOf(text, separator);
    QZORStringPairs pairs;
    for (int i = 1; i < parts.size(); i += 2) {
        // One empty half discards the pair as a whole: "k||m|2" split at "|" gives (m, 2) alone.
        if (!parts.at(i - 1).isEmpty() && !parts.at(i).isEmpty())
            pairs.append({parts.at(i - 1), parts.at(i)});
    }
    return pairs;
}

// The family goes first and the size directly behind it, as parseFontString expects. Parts that
// the settings leave out are not marked: on reading, a missing size becomes the default size and a
// missing style word means off. A pixel-sized font writes -1, which QZORStringToFont does not
// apply.
QString QZORFontToString(const QFont &font, const ui::param::def::FontSettings &settings)
{
    QStringList parts{font.family()};
    if (settings.includeSize)
        parts << QString::number(font.pointSize());
    if (settings.includeStyle) {
        if (font.bold())
            parts << QZORFont::kBOLD;
        if (font.italic())
            parts << QZORFont::kITALIC;
    }
    if (settings.includeEffects) {
        if (font.strikeOut())
            parts << QZORFont::kSTRIKEOUT;
        if (font.underline())
            parts << QZORFont::kUNDERLINE;
    }
    return parts.join(QLatin1Char(','));
}

// The default font supplies family and size only; bold, italic, strike-out and underline come from
// the text alone, so a bold default font does not make the result bold.
QFont QZORStringToFont(const QString &text, const QFont &defaultFont)
{
    const ParsedFont parsed = parseFontString(text, defaultFont.family(), defaultFont.pointSize());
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

QString QZORFloatToFullPrecisionString(double value)
{
    // Seventeen significant digits are enough to read back exactly the same double, at the price
    // of visible rounding digits: 0.1 becomes 0.10000000000000001.
    return QString::number(value, 'g', 17);
}

QString QZORToHumanReadableBytes(qint64 bytes)
{
    // Filled once, translated in the language active at first use.
    static const std::array<QString, 5> units = {
        QObject::tr("%1 bytes"), QObject::tr("%1 KB"), QObject::tr("%1 MB"),
        QObject::tr("%1 GB"), QObject::tr("%1 TB")};
    double v = double(bytes);
    std::size_t unit = 0;
    // The factor is exactly 1/1024, so scaling adds no rounding error. The comparison is strict:
    // 1024 stays "1024 bytes", and 1025 becomes "1 KB" because KB are cut to whole numbers.
    // 1572864 passes through 1536 KB to "1.5 MB". Anything above 1024 TB runs out of units and
    // gives an empty text, and negative counts never enter the loop.
    while (v > 1024.0) {
        v *= 0.0009765625;
        if (++unit == units.size())
            return QString();
    }
    // Truncated as a 64-bit count: a large negative count stays in bytes and would overflow an int.
    if (unit < 2)
        return units[unit].arg(qint64(v));
    return units[unit].arg(v, 0, 'f', 1);
}

// A limit below 1 means no limit. Otherwise the entry at the limit is overwritten with the count
// of hidden items and the rest is erased: five items with a limit of 3 give three items and "...
// (2 more)", four lines in all.
QString QZORCreateLimitedUnorderedList(const QStringList &items, int limit)
{
    QStringList shown = items;
    if (limit >= 1 && shown.size() > limit) {
        shown[limit] = QObject::tr("... (%1 more)").arg(items.size() - limit);
        shown.erase(shown.begin() + limit + 1, shown.end());
    }
    QString html;
    for (QString item : qAsConst(shown)) {
        // Texts of up to 80 characters stay whole; longer ones keep their first 80. Cutting before
        // escaping keeps an entity such as &amp; from being split.
        if (item.size() >= 81)
            item = QStringLiteral("%1...").arg(item.left(80));
        html += QStringLiteral("<li>%1</li>").arg(item.toHtmlEscaped());
    }
    return QStringLiteral("<ul>%1</ul>").arg(html);
}

// Hits are collected first, so inserted text is never searched again. Replacing "a*" by "-" in
// "baac" finds an empty match at 0, "aa" at 1 and an empty match at 4, while the one at 3 is
// skipped; the result is "-b-c-".
QString QZORRegexReplace(const QString &text, const QString &pattern, const QString &replacement)
{
    const QRegularExpression re(pattern);
    struct Hit { int start; int length; };
    QList<Hit> hits;
    int lastEnd = -1;
    QRegularExpressionMatchIterator it = re.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        // An empty match right behind the previous one is the same position seen twice.
        if (m.capturedLength() == 0 && m.capturedStart() == lastEnd)
            continue;
        hits.append({m.capturedStart(), m.capturedLength()});
        lastEnd = m.capturedEnd();
    }
    QString result = text;
    // Going backwards leaves the positions of the hits still to be replaced unchanged.
    for (int i = hits.size() - 1; i >= 0; --i)
        result.replace(hits.at(i).start, hits.at(i).length, replacement);
    return result;
}

// A whole run becomes one blank, so a Windows line end or several empty lines leave a single gap.
void QZORReplaceNewlines(QString &text)
{
    static const QRegularExpression newlines(QStringLiteral("[\\n\\f\\r]+"));
    text.replace(newlines, QStringLiteral(" "));
}

// Walks the links one after another and, where a span closes inside the link, removes colour
// declarations from its style, so that the viewer's own link colour can apply. Without anyColor
// only the current palette's link colour is removed, and other colours stay.
QString QZORStripLinkColorFromHtml(const QString &html, bool anyColor)
{
    static const QString linkOpen = QStringLiteral("<a href=");
    // The leading blank keeps "background-color:" from matching.
    static const QString colorDecl = QStringLiteral(" color:");
    QString out = html;
    const QString linkColorDecl = colorDecl
        + QApplication::palette().color(QPalette::Link).name() + QLatin1Char(';');

    int pos = out.indexOf(linkOpen);
    while (pos >= 0) {
        const int spanStart = out.indexOf(QLatin1String("<span"), pos);
        int spanEnd = out.indexOf(QLatin1String("</span>"), pos);
        int linkEnd = out.indexOf(QLatin1String("</a>"), pos);
        if (spanStart >= 0 && spanEnd >= 0 && linkEnd >= 0 && spanEnd < linkEnd) {
            const int style = out.indexOf(QLatin1String("style="), spanStart);
            if (style >= 0) {
                bool quoted = false;
                // Six characters skip "style=", and the loop then passes over everything up to the
                // opening quote before it looks for declarations.
                int i = style + 6;
                while (i < spanEnd) {
                    const QChar c = out.at(i);
                    const bool closing = quoted && c == QLatin1Char('"');
                    if (!quoted) {
                        quoted = c == QLatin1Char('"');
                        if (!quoted) {
                            ++i;
                            continue;
                        }
                    }
                    int declStart = -1;
                    int declLength = 0;
                    if (anyColor) {
                        declStart = out.indexOf(colorDecl, i);
                        const int semicolon = declStart >= 0 ? out.indexOf(QLatin1Char(';'), declStart) : -1;
                        // The length includes the semicolon: " color:#ff0000;" gives 14 + 1 = 15.
                        // A declaration without one gets length 0 and is left alone.
                        declLength = semicolon >= 0 ? semicolon - declStart + 1 : 0;
                    } else {
                        declStart = out.indexOf(linkColorDecl, i);
                        declLength = linkColorDecl.size();
                    }
                    if (declStart >= 0 && declStart < spanEnd && declLength > 0) {
                        out.remove(declStart, declLength);
                        // Positions behind the removal move with the text, so that a link
                        // written right after this one is still found.
                        spanEnd -= declLength;
                        linkEnd -= declLength;
                        // The text behind the removed declaration now begins here, so resuming at
                        // this position also finds a second declaration.
                        i = declStart;
                        continue;
                    }
                    ++i;
                    if (closing)
                        break;
                }
            }
        }
        // Continuing behind the closing tag moves the search forward on each round; a link that is
        // never closed ends the loop.
        pos = linkEnd >= 0 ? out.indexOf(linkOpen, linkEnd) : -1;
    }
    return out;
}

QString QZORiconToHtmlImgTag(const QIcon &icon, int width, int height)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    icon.pixmap(width, height, QIcon::Normal, QIcon::Off).save(&buffer, "PNG");
    // Base64 contains no percent sign, so the later arg calls cannot mistake image data for a
    // placeholder. A null icon gives a tag without image data.
    return QStringLiteral("<img src=\"data:image/png;base64,%1\" width=%2 height=%3/>")
        .arg(QString::fromLatin1(bytes.toBase64()))
        .arg(width)
        .arg(height);
}

// A saturation, value or alpha outside 0 to 255, such as -1, keeps that component of the given
// colour.
QColor QZORShiftHue(const QColor &color, int hueShift, int saturation, int value, int alpha)
{
    // The remainder keeps the sign of the sum, hence the correction below: hue 300 shifted by 180
    // gives 120, and hue 30 shifted by -90 gives -60 and then 300.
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
    return QZORShiftHue(color, 180, saturation, value, alpha);
}

QPixmap QZORGetLinkStylePixmap(const QZORLinkStyle &style, int width, int height)
{
    QPixmap pixmap(width, height);
    // A new pixmap has undefined content, so it is made fully transparent before the line is
    // drawn.
    pixmap.fill(QColor(0, 0, 0, 0));
    const bool dark = QZORSettingsMgr::DarkMode();
    const QZORColour &preferred = dark ? style.darkColour : style.lightColour;
    const QZORColour &other = dark ? style.lightColour : style.darkColour;
    // The colour of the active theme wins if its components are in range; otherwise the other
    // theme's colour stands in.
    const QColor colour = toQColor(isValidColour(preferred) ? preferred : other);
    int penWidth = 2;
    if (style.thickness == QLatin1String("Thick"))
        penWidth = 4;
    else if (style.thickness == QLatin1String("ExtraThick"))
        penWidth = 6;
    QPen pen(QBrush(colour), penWidth, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    pen.setStyle(penStyleNamed(style.lineStyle));
    QPainter painter(&pixmap);
    painter.setPen(pen);
    painter.drawLine(0, height / 2, width, height / 2);
    return pixmap;
}

// Base64, a letter rotation and Base64 again: "a" becomes "YQ==", then "LD==", then "TEQ9PQ==".
QByteArray QZORLizardEncode(const QString &text)
{
    return rot13Bytes(text.toLatin1().toBase64()).toBase64();
}

// Undoes the encoder's steps in reverse order; the rotation is its own inverse, so "TEQ9PQ=="
// leads back to "a".
QString QZORLizardDecode(const QByteArray &bytes)
{
    return QString::fromUtf8(QByteArray::fromBase64(rot13Bytes(QByteArray::fromBase64(bytes))));
}

// Matching runs to the last closing parenthesis on the line, so a password that contains one is
// covered whole. Text in between goes too: "f(zor_decrypt(ab), 1)" becomes "f(********".
void QZORHideZORDecrypt(QString &text)
{
    // Both stored-password forms carry the secret; greedy within one line.
    static const QRegularExpression decrypt(QStringLiteral("zor_decrypt(?:base64)?\\(.*\\)"));
    text.replace(decrypt, QStringLiteral("********"));
}

QChar QZORHorizontalEllipsis()
{
    return QChar(0x2026);
}

QString QZORLocalizedLogMessage(qint32 number, const QStringList &arguments)
{
    ZORMessagePack pack;
    pack.number = number;
    for (const QString &argument : arguments)
        pack.arguments.emplace_back(reinterpret_cast<const char16_t *>(argument.utf16()), std::size_t(argument.size()));
    const pkv::ex::UString text = ZORLocalizedMessageDatabase::instance()->createFilledInMessage(pack).second;
    return QString::fromUtf16(text.utf16(), int(text.length()));
}

// The codes are the numbers of QNetworkReply::NetworkError. No error gives an empty text, and a
// code without a case, such as 401, gives the general message with its number.
QString QZORNetworkErrorString(int code)
{
    switch (code) {
    case 0: return QString();
    case 1: return QObject::tr("Remote server refused the connection (the server is not accepting requests)");
    case 2: return QObject::tr("Remote server closed the connection prematurely, before the entire reply was received and processed");
    case 3: return QObject::tr("Remote host name was not found (invalid host name)");
    case 4: return QObject::tr("Connection to the remote server timed out");
    case 5: return QObject::tr("Operation was canceled by user before it was finished");
    case 6: return QObject::tr("SSL/TLS handshake failed and the encrypted channel could not be established");
    case 7: return QObject::tr("Connection was broken due to disconnection from the network");
    case 99: return QObject::tr("Unknown network-related error was detected");
    case 101: return QObject::tr("Connection to the proxy server was refused (the proxy server is not accepting requests)");
    case 102: return QObject::tr("Proxy server closed the connection prematurely, before the entire reply was received and processed");
    case 103: return QObject::tr("Proxy host name was not found (invalid proxy host name)");
    case 104: return QObject::tr("Connection to the proxy timed out or the proxy did not reply in time to the request sent");
    case 105: return QObject::tr("Proxy requires authentication in order to honour the request or credential provided were not accepted");
    case 199: return QObject::tr("Unknown proxy-related error was detected");
    case 201: return QObject::tr("Access to the remote content was denied (similar to HTTP error 401)");
    case 202: return QObject::tr("Operation requested on the remote content is not permitted");
    case 203: return QObject::tr("Remote content was not found on the server (similar to HTTP error 404)");
    case 204: return QObject::tr("Remote server requires authentication to serve the content or credential provided were not accepted");
    case 205: return QObject::tr("Request needed to be sent again");
    case 299: return QObject::tr("Unknown error related to the remote content was detected");
    case 301: return QObject::tr("Network Access API cannot honor the request because the protocol is not known");
    case 302: return QObject::tr("Requested operation is invalid for this protocol");
    case 399: return QObject::tr("Breakdown in protocol was detected (parsing error, invalid or unexpected responses, etc.)");
    default: return QObject::tr("Unknown network error: %1").arg(code);
    }
}

// Zero passes as well: "0" is true, while "-1", "1.5", an empty text and "2147483648", which
// overflows an int, are false.
bool isPositiveInt(const QString &text)
{
    bool ok = false;
    const int n = text.toInt(&ok, 10);
    return ok && n >= 0;
}

// Keys that only a holds do not matter, and an empty b is always contained. A key of b that a
// lacks ends the test with false.
bool isSubDict(const QHash<QString, QString> &a, const QHash<QString, QString> &b)
{
    for (auto it = b.cbegin(); it != b.cend(); ++it) {
        const auto found = a.constFind(it.key());
        if (found == a.cend())
            return false;
        const QString &mine = found.value();
        const bool yesNo = mine.compare(QLatin1String("yes"), Qt::CaseInsensitive) == 0
            || mine.compare(QLatin1String("no"), Qt::CaseInsensitive) == 0;
        const Qt::CaseSensitivity cs = yesNo ? Qt::CaseInsensitive : Qt::CaseSensitive;
        if (mine.compare(it.value(), cs) != 0)
            return false;
    }
    return true;
}
