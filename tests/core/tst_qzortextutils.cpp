/*
 * Pins the exact results of the core text helpers: pair lists, font strings, byte sizes, HTML
 * fragments, regex rewrites, message texts, colour shifts and link style pixmaps. Most tests are a
 * pair of slots: the one ending in _data fills a table, and Qt Test then runs its partner once per
 * row, where QFETCH reads the columns by name and type. A column renamed or retyped in one slot
 * must therefore change in the other. Small helpers at the top turn results into text or counts
 * that fit such tables. The theme setting is shared between rows, so the test that changes it puts
 * it back.
 */
#include "core/qzorcolours.h"
#include "core/qzorfontstrings.h"
#include "core/qzorhtmlfragments.h"
#include "core/qzorlizard.h"
#include "core/qzormessagetexts.h"
#include "core/qzornumbertext.h"
#include "core/qzornumbertext_p.h"
#include "core/qzorstringpairs.h"
#include "core/qzorstringpairs_p.h"
#include "core/qzortextrewrites.h"

#include <qzorcore/qzorsettingsmgr.h>

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QRegularExpression>
#include <QtTest>

namespace {

// Writes to the shared settings instance, so the choice outlasts the call. A caller that sets dark
// has to set light again, or later rows start with the dark theme.
void setDarkTheme(bool dark)
{
    QZORSettingsMgr::instance()->setValue(2, QZORSettingsMgr::kCurrentThemeKey,
                                          dark ? QStringLiteral("DarkMode") : QStringLiteral("Default"));
}

// Counts partly transparent pixels too, since an alpha above 0 is enough. x must lie inside the
// image, as pixel() needs a valid position.
int opaqueRowsInColumn(const QImage &image, int x)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        n += qAlpha(image.pixel(x, y)) > 0;
    return n;
}

// Flattens pairs so that a table row can hold the expected list as one string. Commas inside a
// text are not escaped: the pair "a,b" and "c d" prints as (a,b,c d). The two-argument arg() fills
// both places in one pass, so a "%2" inside the first text would stay as it is.
QString pairsToText(const QZORStringPairs &pairs)
{
    QStringList out;
    for (const auto &p : pairs)
        out << QStringLiteral("(%1,%2)").arg(p.first, p.second);
    return out.join(QString());
}

} // namespace

// Needed before QZORColour can be a column type for addColumn and QFETCH. The macro has to stand
// at global scope, outside the unnamed namespace above.
Q_DECLARE_METATYPE(QZORColour)

class tst_TextUtils : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The same text goes through two splitters. allPairs is the result that keeps pairs with an
    // empty side, fullPairs the one that leaves them out.
    void pairLists_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("separator");
        QTest::addColumn<QString>("allPairs");
        QTest::addColumn<QString>("fullPairs");
        // Splits into five parts: a, empty, b, c, d. They pair up as (a,) and (b,c); d has no
        // partner and is dropped from both lists. The second list also loses (a,).
        QTest::newRow("empty side kept or dropped") << "a;;b;c;d"
                                                    << ";"
                                                    << "(a,)(b,c)"
                                                    << "(b,c)";
        QTest::newRow("empty text") << ""
                                    << ";"
                                    << ""
                                    << "";
        // A single part has no partner, so neither list gets a pair.
        QTest::newRow("one part") << "a"
                                  << ";"
                                  << ""
                                  << "";
        QTest::newRow("even") << "k1|v1|k2|v2"
                              << "|"
                              << "(k1,v1)(k2,v2)"
                              << "(k1,v1)(k2,v2)";
        // The separator is matched as a whole string, not as a set of characters. The comma
        // between a and b belongs to the first text.
        QTest::newRow("multi-char separator, commas inside") << "a,b::c d::e"
                                                             << "::"
                                                             << "(a,b,c d)"
                                                             << "(a,b,c d)";
        // Splits at the lower-case x alone, so the upper-case X stays inside the first text.
        QTest::newRow("case-sensitive separator") << "aXbxc"
                                                  << "x"
                                                  << "(aXb,c)"
                                                  << "(aXb,c)";
        QTest::newRow("non-ASCII") << "ключ;值"
                                   << ";"
                                   << "(ключ,值)"
                                   << "(ключ,值)";
        // Three separators give four empty parts and so two empty pairs, which the second list
        // drops.
        QTest::newRow("all empty") << ";;;"
                                   << ";"
                                   << "(,)(,)"
                                   << "";
    }
    void pairLists()
    {
        QFETCH(QString, text);
        QFETCH(QString, separator);
        QFETCH(QString, allPairs);
        QFETCH(QString, fullPairs);
        QCOMPARE(pairsToText(QZORStringToStringPairList(text, separator)), allPairs);
        QCOMPARE(pairsToText(QZORStringToListOfStringPairs(text, separator)), fullPairs);
    }

    // Joining writes both sides of a pair even when one is empty: a, empty, empty, b gives
    // "a;;;b". Those empty places keep the pairing intact on the way back. None of the texts holds
    // the separator, so the split finds the same six parts.
    void pairListRoundTrip()
    {
        const QZORStringPairs pairs = {{"a", ""}, {"", "b"}, {"c d", "e,f"}};
        QCOMPARE(QZORStringPairListToString(pairs, ";"), QStringLiteral("a;;;b;c d;e,f"));
        QCOMPARE(QZORStringToStringPairList(QZORStringPairListToString(pairs, ";"), ";"), pairs);
        // QString compares null and empty as equal, so either result passes for an empty list.
        QCOMPARE(QZORStringPairListToString({}, ";"), QString());
    }

    // The three switches choose which parts are written after the family. style covers bold and
    // italic together, effects covers strikeout and underline together, and the order of the parts
    // is fixed.
    void fontToString_data()
    {
        QTest::addColumn<bool>("size");
        QTest::addColumn<bool>("style");
        QTest::addColumn<bool>("effects");
        QTest::addColumn<QString>("expected");
        QTest::newRow("everything") << true << true << true << "DejaVu Sans,13,BOLD,ITALIC,STRIKEOUT,UNDERLINE";
        QTest::newRow("family only") << false << false << false << "DejaVu Sans";
        QTest::newRow("no size") << false << true << true << "DejaVu Sans,BOLD,ITALIC,STRIKEOUT,UNDERLINE";
        QTest::newRow("no style") << true << false << true << "DejaVu Sans,13,STRIKEOUT,UNDERLINE";
        QTest::newRow("no effects") << true << true << false << "DejaVu Sans,13,BOLD,ITALIC";
    }
    // Checks both directions with one row: the font is written to text, then the expected text is
    // read back.
    void fontToString()
    {
        QFETCH(bool, size);
        QFETCH(bool, style);
        QFETCH(bool, effects);
        QFETCH(QString, expected);
        QFont font(QStringLiteral("DejaVu Sans"), 13);
        font.setBold(true);
        font.setItalic(true);
        font.setStrikeOut(true);
        font.setUnderline(true);
        const ui::param::def::FontSettings settings(size, style, effects);
        QCOMPARE(QZORFontToString(font, settings), expected);
        // The fallback differs from the written font in family, size and flags, so a part left out
        // of the text shows up as the fallback's value. Without a size, for example, 8 comes back
        // instead of 13.
        const QFont back = QZORStringToFont(expected, QFont(QStringLiteral("DejaVu Serif"), 8));
        QCOMPARE(back.family(), QStringLiteral("DejaVu Sans"));
        QCOMPARE(back.pointSize(), size ? 13 : 8);
        QCOMPARE(back.bold(), style);
        QCOMPARE(back.italic(), style);
        QCOMPARE(back.strikeOut(), effects);
        QCOMPARE(back.underline(), effects);
    }

    // The fallback font is DejaVu Serif at 8 points, so those values in a row mean that the text
    // supplied nothing usable. The flags column lists its letters in the order B, I, S, U.
    void stringToFont_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("family");
        QTest::addColumn<int>("size");
        QTest::addColumn<QString>("flags");
        QTest::newRow("plain") << "DejaVu Sans Mono,12"
                               << "DejaVu Sans Mono" << 12 << "";
        // Style words may stand before the size: 20 is still read after BOLD and UNDERLINE.
        QTest::newRow("words before size") << "A,BOLD,UNDERLINE,20"
                                           << "A" << 20 << "BU";
        // This word in the family place is not taken as a font name. The fallback's family stays,
        // while size and style are still read from the text.
        QTest::newRow("from feature") << "READ_FROM_FEATURE,11,ITALIC"
                                      << "DejaVu Serif" << 11 << "I";
        QTest::newRow("empty family") << ",10"
                                      << "DejaVu Serif" << 10 << "";
        QTest::newRow("empty text") << ""
                                    << "DejaVu Serif" << 8 << "";
        // Words in another case are not recognised, so neither bold nor italic is set.
        QTest::newRow("words are exact") << "A,bold,Italic"
                                         << "A" << 8 << "";
        QTest::newRow("size not a number") << "A,large"
                                           << "A" << 8 << "";
        // x is neither a known word nor a number, and the 14 behind it is not used. The size stays
        // at the fallback's 8.
        QTest::newRow("size must come first after words") << "A,x,14"
                                                          << "A" << 8 << "";
        // The repeated BOLD is not skipped as a style word a second time, so the 9 after it does
        // not become the size.
        QTest::newRow("word twice") << "A,BOLD,BOLD,9"
                                    << "A" << 8 << "B";
        QTest::newRow("non-ASCII family") << "Schrift Ä,7,STRIKEOUT"
                                          << "Schrift Ä" << 7 << "S";
    }
    void stringToFont()
    {
        QFETCH(QString, text);
        QFETCH(QString, family);
        QFETCH(int, size);
        QFETCH(QString, flags);
        const QFont font = QZORStringToFont(text, QFont(QStringLiteral("DejaVu Serif"), 8));
        // family() returns the name that was asked for, not the font the system picked, so the
        // check does not depend on the installed fonts.
        QCOMPARE(font.family(), family);
        QCOMPARE(font.pointSize(), size);
        // Letters are appended in a fixed order, so a row must write "BU" and not "UB".
        QString got;
        if (font.bold())
            got += 'B';
        if (font.italic())
            got += 'I';
        if (font.strikeOut())
            got += 'S';
        if (font.underline())
            got += 'U';
        QCOMPARE(got, flags);
    }

    void fullPrecision_data()
    {
        QTest::addColumn<double>("value");
        QTest::newRow("tenth") << 0.1;
        QTest::newRow("third") << 1.0 / 3.0;
        QTest::newRow("large") << 6378137.123456789;
        QTest::newRow("tiny negative") << -1.2345678901234567e-300;
    }
    void fullPrecision()
    {
        QFETCH(double, value);
        const QString text = QZORFloatToFullPrecisionString(value);
        QCOMPARE(text.toDouble(), value);
    }

    // A unit is used once the value is above 1024 of the unit below, not at 1024 itself. KB are
    // whole and truncated, while MB, GB and TB carry one decimal.
    void humanReadableBytes_data()
    {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<QString>("expected");
        QTest::newRow("zero") << qint64(0) << "0 bytes";
        QTest::newRow("exactly 1024") << qint64(1024) << "1024 bytes";
        QTest::newRow("1025") << qint64(1025) << "1 KB";
        // 1536 / 1024 is 1.5, which is cut to 1 and not rounded to 2.
        QTest::newRow("1536 truncated") << qint64(1536) << "1 KB";
        QTest::newRow("just over a MiB") << qint64(1048577) << "1.0 MB";
        QTest::newRow("1.5 MiB") << qint64(1572864) << "1.5 MB";
        // + binds tighter than the stream's <<, so the cell holds 2^30 + 1. The qint64 inside the
        // brackets makes the shift 64 bits wide.
        QTest::newRow("GiB plus one") << (qint64(1) << 30) + 1 << "1.0 GB";
        // 5 * 2^39 equals 2.5 * 2^40. Shifting a plain int that far would be undefined.
        QTest::newRow("2.5 TiB") << (qint64(5) << 39) << "2.5 TB";
        // Negative values are not scaled, however large their magnitude.
        QTest::newRow("negative stays bytes") << qint64(-5000) << "-5000 bytes";
        QTest::newRow("large negative stays whole") << qint64(-3000000000LL) << "-3000000000 bytes";
    }
    void humanReadableBytes()
    {
        QFETCH(qint64, bytes);
        QFETCH(QString, expected);
        QCOMPARE(QZORToHumanReadableBytes(bytes), expected);
    }

    // Marks the upper end of the range: 1024 TB still gets a text, 1025 TB gives a null string.
    // isNull() is used because a null result, and not merely an empty one, is expected.
    void humanReadableBytesBeyondTerabytes()
    {
        QVERIFY(QZORToHumanReadableBytes(qint64(1025) << 40).isNull());
        QVERIFY(QZORToHumanReadableBytes(std::numeric_limits<qint64>::max()).isNull());
        QVERIFY(!QZORToHumanReadableBytes(qint64(1024) << 40).isNull());
    }

    // A limit of 0 means no limit. Otherwise the list stops after limit items and adds one entry
    // with the number left out, as in 5 - 3 = 2 more.
    void limitedList_data()
    {
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<int>("limit");
        QTest::addColumn<QString>("expected");
        const QStringList five = {"a", "b", "c", "d", "e"};
        QTest::newRow("limit 3 of 5") << five << 3 << "<ul><li>a</li><li>b</li><li>c</li><li>... (2 more)</li></ul>";
        QTest::newRow("limit 0 lists all")
            << five << 0 << "<ul><li>a</li><li>b</li><li>c</li><li>d</li><li>e</li></ul>";
        // With nothing left over, the closing "more" entry is not written.
        QTest::newRow("limit equals count")
            << five << 5 << "<ul><li>a</li><li>b</li><li>c</li><li>d</li><li>e</li></ul>";
        // The "more" entry appears even when it stands for a single item, so this list is as long
        // as the full one.
        QTest::newRow("limit 4 of 5") << five << 4
                                      << "<ul><li>a</li><li>b</li><li>c</li><li>d</li><li>... (1 more)</li></ul>";
        QTest::newRow("empty") << QStringList() << 3 << "<ul></ul>";
        QTest::newRow("escaped") << QStringList{"<b>&\"x\"</b>"} << 0
                                 << "<ul><li>&lt;b&gt;&amp;&quot;x&quot;&lt;/b&gt;</li></ul>";
        QTest::newRow("80 kept") << QStringList{QString(80, 'x')} << 0 << "<ul><li>" + QString(80, 'x') + "</li></ul>";
        // Up to 80 characters are kept whole. At 81 the text is cut to 80 and "..." is added on
        // top, so the visible text is 83 characters long.
        QTest::newRow("81 cut") << QStringList{QString(81, 'y')} << 0
                                << "<ul><li>" + QString(80, 'y') + "...</li></ul>";
        // The item has 81 characters, so the cut keeps 79 z and one "<", which then becomes
        // "&lt;". Escaping first would let the cut fall inside an entity and would count its
        // letters against the 80.
        QTest::newRow("cut before escape")
            << QStringList{QString(79, 'z') + "<<"} << 0 << "<ul><li>" + QString(79, 'z') + "&lt;...</li></ul>";
    }
    void limitedList()
    {
        QFETCH(QStringList, items);
        QFETCH(int, limit);
        QFETCH(QString, expected);
        QCOMPARE(QZORCreateLimitedUnorderedList(items, limit), expected);
    }

    // These rows fix how empty matches, special characters in the replacement and unusable
    // patterns are treated.
    void regexReplace_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("replacement");
        QTest::addColumn<QString>("expected");
        // x* matches the empty string at positions 0, 1, 2 and 3, so a dash lands before each
        // letter and one at the end.
        QTest::newRow("empty matches once each") << "abc"
                                                 << "x*"
                                                 << "-"
                                                 << "-a-b-c-";
        // Position 0 gives an empty match and position 1 matches "b". The empty match directly
        // behind "b" is not replaced, and the one after c is, so the result is "-a-c-" and not
        // "-a--c-".
        QTest::newRow("empty after a match not doubled") << "abc"
                                                         << "b*"
                                                         << "-"
                                                         << "-a-c-";
        // The replacement is inserted as plain text: neither \1 nor $1 is expanded to the captured
        // digit.
        QTest::newRow("literal back-reference") << "a1b2"
                                                << "(\\d)"
                                                << "<\\1$1>"
                                                << "a<\\1$1>b<\\1$1>";
        QTest::newRow("no match") << "abc"
                                  << "z"
                                  << "-"
                                  << "abc";
        // An unclosed group does not compile, and the text comes back unchanged.
        QTest::newRow("invalid pattern leaves text") << "a(b"
                                                     << "("
                                                     << "-"
                                                     << "a(b";
        // Even an empty text holds one empty match, so the result is a single dash.
        QTest::newRow("empty text") << ""
                                    << "x*"
                                    << "-"
                                    << "-";
        QTest::newRow("non-ASCII") << "größe"
                                   << "ö|ß"
                                   << "_"
                                   << "gr__e";
        // Inserted text must not shift the places of later matches: three matches of one character
        // become six characters.
        QTest::newRow("replacement longer") << "aaa"
                                            << "a"
                                            << "bb"
                                            << "bbbbbb";
    }
    void regexReplace()
    {
        QFETCH(QString, text);
        QFETCH(QString, pattern);
        QFETCH(QString, replacement);
        QFETCH(QString, expected);
        QCOMPARE(QZORRegexReplace(text, pattern, replacement), expected);
    }

    // A run of carriage returns, line feeds and form feeds turns into one space. Tabs are left
    // alone.
    void replaceNewlines_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        // Four characters in a row, two line ends, shrink to a single space.
        QTest::newRow("crlf run") << "a\r\n\r\nb"
                                  << "a b";
        QTest::newRow("form feed") << "a\fb\nc"
                                   << "a b c";
        QTest::newRow("tabs stay") << "a\tb"
                                   << "a\tb";
        // Line ends at the edges become spaces as well; the result is not trimmed.
        QTest::newRow("edges") << "\nab\r"
                               << " ab ";
        QTest::newRow("empty") << ""
                               << "";
    }
    void replaceNewlines()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        // Changes its argument in place, so the fetched local is both input and result.
        QZORReplaceNewlines(text);
        QCOMPARE(text, expected);
    }

    void stripLinkColor_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<bool>("anyColor");
        QTest::addColumn<QString>("expected");
        // Read from the running application, since the link colour depends on the platform and its
        // theme. A fixed colour in the row would match on some machines and not on others.
        const QString link = QApplication::palette().color(QPalette::Link).name();
        // The space in front of the declaration goes with it, leaving "font-weight:600;" without a
        // trailing blank.
        QTest::newRow("palette colour removed")
            << "<a href=\"x\"><span style=\"font-weight:600; color:" + link + ";\">x</span></a>" << false
            << "<a href=\"x\"><span style=\"font-weight:600;\">x</span></a>";
        QTest::newRow("other colour kept without anyColor")
            << "<a href=\"x\"><span style=\" color:#123456;\">x</span></a>" << false
            << "<a href=\"x\"><span style=\" color:#123456;\">x</span></a>";
        QTest::newRow("any colour") << "<a href=\"x\"><span style=\"a:1; color:#123456; b:2;\">x</span></a>" << true
                                    << "<a href=\"x\"><span style=\"a:1; b:2;\">x</span></a>";
        // A declaration has to end in a semicolon to be removed, even with anyColor set.
        QTest::newRow("declaration without semicolon kept")
            << "<a href=\"x\"><span style=\" color:red\">x</span></a>" << true
            << "<a href=\"x\"><span style=\" color:red\">x</span></a>";
        // The span follows the closing tag of the link, so its colour is not a link colour and
        // stays.
        QTest::newRow("span after the link untouched")
            << "<a href=\"x\">x</a><span style=\" color:red;\">y</span>" << true
            << "<a href=\"x\">x</a><span style=\" color:red;\">y</span>";
        QTest::newRow("no link") << "<span style=\" color:red;\">y</span>" << true
                                 << "<span style=\" color:red;\">y</span>";
        // Both links are handled separately. The style attribute stays in place even when nothing
        // is left in it.
        QTest::newRow("adjacent links both stripped")
            << "<a href=\"1\"><span style=\" color:red;\">1</span></a><a href=\"2\"><span style=\" "
               "color:blue;\">2</span></a>"
            << true << "<a href=\"1\"><span style=\"\">1</span></a><a href=\"2\"><span style=\"\">2</span></a>";
        QTest::newRow("empty") << "" << true << "";
    }
    void stripLinkColor()
    {
        QFETCH(QString, html);
        QFETCH(bool, anyColor);
        QFETCH(QString, expected);
        QCOMPARE(QZORStripLinkColorFromHtml(html, anyColor), expected);
    }

    void iconToImgTag()
    {
        QPixmap pixmap(32, 32);
        pixmap.fill(Qt::red);
        const QString tag = QZORiconToHtmlImgTag(QIcon(pixmap), 16, 12);
        // Captures the Base64 data so that the picture itself can be decoded. The anchors make
        // sure that nothing stands before or after the tag.
        const QRegularExpression shape("^<img src=\"data:image/png;base64,([A-Za-z0-9+/=]+)\" width=16 height=12/>$");
        const QRegularExpressionMatch m = shape.match(tag);
        QVERIFY2(m.hasMatch(), qPrintable(tag));
        QImage image;
        QVERIFY(image.loadFromData(QByteArray::fromBase64(m.captured(1).toLatin1()), "PNG"));
        // QIcon keeps the aspect ratio when it scales down, so a square icon fitted into 16 by 12
        // can be narrower than the tag's width. Upper bounds are therefore checked instead of the
        // exact size.
        QVERIFY(image.width() <= 16 && image.height() <= 12);
        // The middle pixel keeps clear of the borders, and PNG is lossless, so red must come back
        // unchanged.
        QCOMPARE(QColor(image.pixel(image.width() / 2, image.height() / 2)), QColor(Qt::red));
    }

    // s, v and a replace the saturation, value and alpha of the source colour when they lie in 0
    // to 255. With -1 or a number above 255 the source's own value stays.
    void shiftHue_data()
    {
        QTest::addColumn<QColor>("color");
        QTest::addColumn<int>("shift");
        QTest::addColumn<int>("s");
        QTest::addColumn<int>("v");
        QTest::addColumn<int>("a");
        QTest::addColumn<QColor>("expected");
        QTest::newRow("red to cyan") << QColor(Qt::red) << 180 << -1 << -1 << -1 << QColor(Qt::cyan);
        // The hue wraps below zero: 0 - 30 gives 330.
        QTest::newRow("red back 30") << QColor(Qt::red) << -30 << -1 << -1 << -1 << QColor::fromHsv(330, 255, 255);
        // The hue wraps past the full circle: 300 + 100 = 400, less 360 gives 40.
        QTest::newRow("wraps forward") << QColor::fromHsv(300, 200, 100) << 100 << -1 << -1 << -1
                                       << QColor::fromHsv(40, 200, 100);
        QTest::newRow("arguments used in range")
            << QColor(Qt::red) << 0 << 10 << 20 << 30 << QColor::fromHsv(0, 10, 20, 30);
        QTest::newRow("over 255 ignored")
            << QColor::fromHsv(10, 50, 60, 70) << 0 << 256 << 999 << 1000 << QColor::fromHsv(10, 50, 60, 70);
        // Qt reports hue -1 for a grey, and the shift is added to that: -1 + 180 = 179. The given
        // saturation of 255 is what makes the hue visible in the result.
        QTest::newRow("achromatic hue counts as -1")
            << QColor(128, 128, 128) << 180 << 255 << -1 << -1 << QColor::fromHsv(179, 255, 128);
    }
    void shiftHue()
    {
        QFETCH(QColor, color);
        QFETCH(int, shift);
        QFETCH(int, s);
        QFETCH(int, v);
        QFETCH(int, a);
        QFETCH(QColor, expected);
        const QColor got = QZORShiftHue(color, shift, s, v, a);
        // Compared part by part because QColor's == also compares the colour model: a colour made
        // from RGB differs from the same one made from HSV.
        QCOMPARE(got.hsvHue(), expected.hsvHue());
        QCOMPARE(got.hsvSaturation(), expected.hsvSaturation());
        QCOMPARE(got.value(), expected.value());
        QCOMPARE(got.alpha(), expected.alpha());
    }

    void oppositeColor()
    {
        // Blue has hue 240; half a turn further is 420, which wraps to 60, yellow.
        QCOMPARE(QZOROppositeColor(QColor(Qt::blue), -1, -1, -1).hsvHue(), 60);
        QCOMPARE(QZOROppositeColor(QColor(Qt::blue), 100, -1, 5).hsvSaturation(), 100);
    }

    // An empty encoded column means that the bytes themselves are not compared and the row checks
    // the round trip alone.
    void lizard_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("encoded");
        // "abc" -> Base64 "YWJj" -> ROT13 "LJWw" -> Base64 "TEpXdw==".
        QTest::newRow("abc") << "abc" << QByteArray("TEpXdw==");
        QTest::newRow("empty") << "" << QByteArray();
        // ROT13 works on the Base64 text and moves letters only, so digits and signs pass through
        // it and the second Base64 step unharmed.
        QTest::newRow("punctuation") << "k=v; 1,2 \"q\"" << QByteArray();
        QTest::newRow("long") << QString(5000, 'm') << QByteArray();
    }
    void lizard()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, encoded);
        const QByteArray bytes = QZORLizardEncode(text);
        if (!encoded.isEmpty())
            QCOMPARE(bytes, encoded);
        QCOMPARE(QZORLizardDecode(bytes), text);
    }

    void lizardKeepsItsAsymmetryForNonAscii()
    {
        // Stored values depend on Latin-1 in, UTF-8 out: é goes in as one byte, which is not UTF-8.
        const QByteArray bytes = QZORLizardEncode(QStringLiteral("é"));
        // The single Latin-1 byte 0xE9 is an incomplete sequence in UTF-8, so decoding cannot give
        // the letter back.
        QVERIFY(QZORLizardDecode(bytes) != QStringLiteral("é"));
        // ASCII characters have the same bytes in Latin-1 and UTF-8, so they survive the round
        // trip.
        QCOMPARE(QZORLizardDecode(QZORLizardEncode(QString::fromLatin1("plain"))), QStringLiteral("plain"));
    }

    // The mask has eight stars whatever the length of the argument, so it does not give that
    // length away.
    void hideDecrypt_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("middle of line") << "pw=zor_decrypt(abc) rest"
                                        << "pw=******** rest";
        // Masking runs from the first call to the last closing bracket on the line, so the
        // harmless " b " between the calls disappears too.
        QTest::newRow("two calls one mask") << "a zor_decrypt(x) b zor_decrypt(y) c"
                                            << "a ******** c";
        QTest::newRow("base64 form") << "p=zor_decryptbase64(QUJD)!"
                                     << "p=********!";
        // A mask does not reach across a line break, so two lines keep a mask each.
        QTest::newRow("one per line") << "zor_decrypt(a)\nzor_decrypt(b)"
                                      << "********\n********";
        // The name alone is not enough: without an opening bracket the text is left as it is.
        QTest::newRow("no call") << "zor_decrypt without parens"
                                 << "zor_decrypt without parens";
        QTest::newRow("empty") << ""
                               << "";
    }
    void hideDecrypt()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QZORHideZORDecrypt(text);
        QCOMPARE(text, expected);
    }

    // Arguments fill the places of the text that belongs to a number. The rows also cover too few
    // arguments and a number without a text.
    void localizedMessages_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("expected");
        QTest::newRow("two places") << 900001 << QStringList{"GEOJSON", "/d/a b.json"}
                                    << "Reader 'GEOJSON' could not open dataset '/d/a b.json'";
        // The places have to be filled in one pass. With chained arg() calls the inserted "%1"
        // would be taken as the next place, giving "from 'LL84'" and leaving "%2" unfilled.
        QTest::newRow("argument with a place is not refilled")
            << 900005 << QStringList{"%1", "LL84"} << "Could not reproject from '%1' to 'LL84'";
        // One argument for two places: the first is filled and the other stays visible as '%1'
        // instead of becoming blank.
        QTest::newRow("missing argument keeps its place")
            << 900002 << QStringList{"roads"} << "Feature type 'roads' was not found in dataset '%1'";
        QTest::newRow("non-ASCII") << 900004 << QStringList{"Zürich-Ω"} << "Coordinate system 'Zürich-Ω' is unknown";
        // A number without a text still yields a usable line: the number, then the arguments
        // joined with a comma and a space.
        QTest::newRow("unknown number keeps the arguments") << 42 << QStringList{"a", "b"} << "Message 42: a, b";
    }
    void localizedMessages()
    {
        QFETCH(int, number);
        QFETCH(QStringList, arguments);
        QFETCH(QString, expected);
        QCOMPARE(QZORLocalizedLogMessage(number, arguments), expected);
    }

    // Code 0 means no error and gives an empty text. Codes without a text of their own, negative
    // ones included, fall back to a general text that shows the number.
    void networkErrors_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("expected");
        QTest::newRow("none") << 0 << "";
        QTest::newRow("refused") << 1 << "Remote server refused the connection (the server is not accepting requests)";
        QTest::newRow("proxy auth")
            << 105
            << "Proxy requires authentication in order to honour the request or credential provided were not accepted";
        QTest::newRow("not found") << 203 << "Remote content was not found on the server (similar to HTTP error 404)";
        QTest::newRow("protocol")
            << 399 << "Breakdown in protocol was detected (parsing error, invalid or unexpected responses, etc.)";
        QTest::newRow("unknown 8") << 8 << "Unknown network error: 8";
        QTest::newRow("unknown negative") << -3 << "Unknown network error: -3";
    }
    void networkErrors()
    {
        QFETCH(int, code);
        QFETCH(QString, expected);
        QCOMPARE(QZORNetworkErrorString(code), expected);
    }

    // Zero counts as positive here. The text has to be a whole decimal number that fits an int.
    void positiveInt_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("expected");
        QTest::newRow("zero") << "0" << true;
        QTest::newRow("positive") << "42" << true;
        QTest::newRow("negative") << "-1" << false;
        QTest::newRow("fraction") << "1.5" << false;
        QTest::newRow("empty") << "" << false;
        // Eleven digits exceed the largest 32-bit int, 2147483647, so the text is refused and not
        // clipped.
        QTest::newRow("overflow") << "99999999999" << false;
        // The 0x prefix is not read as a base, so the x makes the text invalid.
        QTest::newRow("hex") << "0x10" << false;
    }
    void positiveInt()
    {
        QFETCH(QString, text);
        QFETCH(bool, expected);
        QCOMPARE(isPositiveInt(text), expected);
    }

    // b is the part and a the whole: the result is true when a holds the keys of b with matching
    // values. The words yes and no match in either case, other values must be identical.
    void subDict_data()
    {
        using Dict = QHash<QString, QString>;
        QTest::addColumn<Dict>("a");
        QTest::addColumn<Dict>("b");
        QTest::addColumn<bool>("expected");
        QTest::newRow("yes any case") << Dict{{"k", "YES"}} << Dict{{"k", "yes"}} << true;
        QTest::newRow("no any case") << Dict{{"k", "No"}} << Dict{{"k", "nO"}} << true;
        QTest::newRow("other text exact") << Dict{{"k", "Abc"}} << Dict{{"k", "abc"}} << false;
        QTest::newRow("missing key") << Dict{{"k", "1"}} << Dict{{"j", "1"}} << false;
        // An empty b asks for nothing, so it is contained in a whatever a holds.
        QTest::newRow("empty b") << Dict{{"k", "1"}} << Dict{} << true;
        QTest::newRow("both empty") << Dict{} << Dict{} << true;
        QTest::newRow("subset") << Dict{{"k", "1"}, {"j", "2"}} << Dict{{"j", "2"}} << true;
        // The subset row with its sides swapped: k is missing from a, so the order of the
        // arguments matters.
        QTest::newRow("superset") << Dict{{"j", "2"}} << Dict{{"k", "1"}, {"j", "2"}} << false;
        // The case rule applies to the whole word; a value that merely begins with yes is compared
        // exactly.
        QTest::newRow("yes only from a") << Dict{{"k", "yess"}} << Dict{{"k", "YESS"}} << false;
    }
    void subDict()
    {
        using Dict = QHash<QString, QString>;
        // The alias is needed because the comma in QHash<QString, QString> would split the macro's
        // arguments.
        QFETCH(Dict, a);
        QFETCH(Dict, b);
        QFETCH(bool, expected);
        QCOMPARE(isSubDict(a, b), expected);
    }

    // The theme picks one of the two colours. If that one is invalid, the other is used, in both
    // directions.
    void linkStyleColour_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QZORColour>("light");
        QTest::addColumn<QZORColour>("darkColour");
        QTest::addColumn<QColor>("expected");
        const QZORColour red(255, 0, 0);
        const QZORColour blue(0, 0, 255);
        QTest::newRow("light theme") << false << red << blue << QColor(Qt::red);
        QTest::newRow("dark theme") << true << red << blue << QColor(Qt::blue);
        QTest::newRow("dark theme, dark invalid") << true << red << QZORColour() << QColor(Qt::red);
        // 256 is one above the range of an RGB part, which makes the light colour invalid, so blue
        // is drawn although the theme is light.
        QTest::newRow("light theme, light invalid") << false << QZORColour(256, 0, 0) << blue << QColor(Qt::blue);
        // The upper limit depends on the colour model: 300 is a valid hue, while the same number
        // as an RGB part in the next row is not.
        QTest::newRow("hsv hue above 255")
            << false << QZORColour::fromSpec(QZORColour::Hsv, 300, 255, 255) << blue << QColor::fromHsv(300, 255, 255);
        QTest::newRow("rgb 300 invalid") << false << QZORColour::fromSpec(QZORColour::Rgb, 300, 0, 0) << blue
                                         << QColor(Qt::blue);
        QTest::newRow("cmyk") << false << QZORColour::fromCmyk(0, 255, 255, 0) << blue
                              << QColor::fromCmyk(0, 255, 255, 0);
        // Alpha is checked as well: 300 makes an otherwise valid red unusable.
        QTest::newRow("alpha out of range") << false << QZORColour(255, 0, 0, 300) << blue << QColor(Qt::blue);
    }
    void linkStyleColour()
    {
        QFETCH(bool, dark);
        QFETCH(QZORColour, light);
        QFETCH(QZORColour, darkColour);
        QFETCH(QColor, expected);
        setDarkTheme(dark);
        QZORLinkStyle style{"link", light, darkColour, "SolidLine", ""};
        const QImage image = QZORGetLinkStylePixmap(style, 40, 10).toImage();
        // Put back before the comparisons, because a failing QCOMPARE returns from the slot at
        // once and would leave the dark theme set for the rows that follow.
        setDarkTheme(false);
        QCOMPARE(image.size(), QSize(40, 10));
        // Column 20, row 5 is the middle of the 40 by 10 picture, where the line runs. The pixels
        // checked in rows 0 and 9 must stay transparent.
        QCOMPARE(QColor(image.pixel(20, 5)).name(), expected.toRgb().name());
        QCOMPARE(qAlpha(image.pixel(20, 0)), 0);
        QCOMPARE(qAlpha(image.pixel(0, 9)), 0);
    }

    // rows is the line's height in pixels: 2 by default, 4 for Thick and 6 for ExtraThick. gaps
    // tells whether the line is broken.
    void linkStyleShape_data()
    {
        QTest::addColumn<QString>("lineStyle");
        QTest::addColumn<QString>("thickness");
        QTest::addColumn<int>("rows");
        QTest::addColumn<bool>("gaps");
        QTest::newRow("thin solid") << "SolidLine"
                                    << "" << 2 << false;
        QTest::newRow("thick") << ""
                               << "Thick" << 4 << false;
        // An unknown line style is drawn as a solid line, just like the empty one in the row
        // above.
        QTest::newRow("extra thick") << "Bogus"
                                     << "ExtraThick" << 6 << false;
        // Lower-case "thick" is not recognised, so the default height of 2 remains.
        QTest::newRow("thickness is exact") << ""
                                            << "thick" << 2 << false;
        QTest::newRow("dash") << "DashLine"
                              << "" << 2 << true;
        QTest::newRow("dot") << "DotLine"
                             << "" << 2 << true;
        QTest::newRow("dash dot") << "DashDotLine"
                                  << "" << 2 << true;
        QTest::newRow("dash dot dot") << "DashDotDotLine"
                                      << "" << 2 << true;
    }
    void linkStyleShape()
    {
        QFETCH(QString, lineStyle);
        QFETCH(QString, thickness);
        QFETCH(int, rows);
        QFETCH(bool, gaps);
        QZORLinkStyle style{"link", QZORColour(0, 128, 0), QZORColour(), lineStyle, thickness};
        const QImage image = QZORGetLinkStylePixmap(style, 101, 21).toImage();
        // Measured near the left edge, where the broken styles have a dash or dot too, so one
        // column serves for the solid and the broken lines.
        QCOMPARE(opaqueRowsInColumn(image, 1), rows);
        // Walks along row 10, the middle of 21. A solid line may not leave a single transparent
        // pixel there, so it also has to reach both edges.
        int transparent = 0;
        for (int x = 0; x < image.width(); ++x)
            transparent += qAlpha(image.pixel(x, 10)) == 0;
        QCOMPARE(transparent > 0, gaps);
    }

    // One character, U+2026, and not three full stops. The cast gives both sides the same type,
    // which QCOMPARE needs.
    void ellipsis() { QCOMPARE(QZORHorizontalEllipsis().unicode(), ushort(0x2026)); }
};

// Creates the application object before the slots run; the palette, pixmaps and icons used above
// depend on it.
QTEST_MAIN(tst_TextUtils)
#include "tst_qzortextutils.moc"
