/*
 * Checks a drawing style record from several sides: its byte layout in a QDataStream, the colours
 * it yields for painting, its icon, and the seeded colour picker used beside it. The stream tests
 * build records by hand or through bytesOf(), read them into a style, and look at both the stream
 * status and what the style holds afterwards. The colour generator and the theme settings are
 * process-wide singletons, so the test that changes the theme goes back to Default at its end.
 */
#include "widgets/styles/qzorcommonproxystyle.h"
#include "widgets/styles/qzordrawingstyle.h"
#include "widgets/styles/qzorrandomcolorgenerator.h"

#include <qzorcore/qzorfolders.h>
#include <qzorres/qzorthemesettings.h>

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QtTest>

#include "widgettestutil.h"

using Component = QZORDrawingStyle::Component;

namespace {
QByteArray bytesOf(const QZORDrawingStyle &style)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << style;
    return bytes;
}

// A colour as Qt streams one: its kind, then alpha, three channels and a spare one.
struct RawColour
{
    // Signed and one byte wide, as in Qt's own stream, so that a row can forge kinds such as -3 or
    // 57. With the five 16-bit fields below, a colour takes 1 + 5 * 2 = 11 bytes.
    qint8 spec;
    quint16 alpha, first, second, third, spare;
};

// Writes field by field instead of copying the struct, because the compiler may pad after the
// one-byte kind and padding would shift the channels.
void writeRaw(QDataStream &out, const RawColour &c)
{
    out << c.spec << c.alpha << c.first << c.second << c.third << c.spare;
}

// One component and the vertex marker as raw colours.
QByteArray recordWith(const RawColour &component, const RawColour &marker)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << qint32(1) << qint32(0) << true << false;
    writeRaw(out, component);
    // From here on the record repeats the numbers of a default one (1, 1, 4, 4, marker colour, 6,
    // null icon name, false), so the two colours decide whether it is accepted.
    out << qint32(1) << qint32(1) << qint32(4) << qint32(4);
    writeRaw(out, marker);
    out << qint32(6) << QString() << false;
    return bytes;
}

QZORDrawingStyle styled()
{
    QZORDrawingStyle style;
    style.setColor(QZORDrawingStyle::Component1, QColor(255, 0, 0));
    style.setColorEnabled(QZORDrawingStyle::Component1, true);
    style.setColor(QZORDrawingStyle::Component6, 0.0, 0.5, 1.0, 0.5);
    style.setTransparencyEnabled(QZORDrawingStyle::Component6, true);
    style.setLineThickness(3);
    style.setPointIcon(QStringLiteral("pin"));
    style.setPointIconEnabled(true);
    style.setVertexMarkerColor(Qt::green);
    return style;
}
} // namespace

class tst_QZORDrawingStyle : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void defaultRecordStreamLayout()
    {
        QByteArray expected;
        QDataStream out(&expected, QIODevice::WriteOnly);
        // An invalid QColor still streams as 11 bytes and a null QString as a four-byte length
        // marker. With six numbers of 4 bytes and one bool the record is 24 + 11 + 4 + 1 = 40
        // bytes long.
        out << qint32(0) << qint32(1) << qint32(1) << qint32(4) << qint32(4) << QColor() << qint32(6) << QString()
            << false;
        QCOMPARE(bytesOf(QZORDrawingStyle()), expected);
        QDataStream in(expected);
        // Starts from a filled style on purpose: reading has to replace the components, the icon
        // name and the marker colour, not merge with them.
        QZORDrawingStyle read = styled();
        in >> read;
        QCOMPARE(in.status(), QDataStream::Ok);
        QVERIFY(read == QZORDrawingStyle());
    }

    void roundTripsKeepEverything()
    {
        const QZORDrawingStyle style = styled();
        QDataStream in(bytesOf(style));
        QZORDrawingStyle read;
        in >> read;
        QCOMPARE(in.status(), QDataStream::Ok);
        QVERIFY(read == style);
        QZORDrawingStyle other = style;
        other.setPointIcon(QStringLiteral("flag"));
        QVERIFY(other != style);
    }

    // Every shorter prefix and every forged count fails, leaving no components and the rest
    // of the record untouched.
    void damagedStreamsLeaveNoComponents()
    {
        const QByteArray whole = bytesOf(styled());
        for (int size = 0; size < whole.size(); ++size) {
            QDataStream in(whole.left(size));
            QZORDrawingStyle read;
            // Neither value is in the stream, which holds thickness 3 and components 1 and 6.
            // After a failed read the 9 must still be there while component 2 must be gone, even
            // when just the last byte is missing, so plain fields may be assigned only once the
            // whole record has been read.
            read.setLineThickness(9);
            read.setColorEnabled(QZORDrawingStyle::Component2, true);
            in >> read;
            QVERIFY2(in.status() != QDataStream::Ok, qPrintable(QString::number(size)));
            QVERIFY(!read.colorEnabled(QZORDrawingStyle::Component2));
            QCOMPARE(read.lineThickness(), 9);
        }
        for (qint32 forged : {-1, 8, 0x7fffffff}) {
            QByteArray bytes = whole;
            // Opening a stream WriteOnly on a byte array does not truncate it: the four bytes of
            // the count are overwritten at the start and the rest stays. The status below must be
            // ReadCorruptData, not ReadPastEnd, so the count is refused for its value and not
            // because the data ran out.
            QDataStream patch(&bytes, QIODevice::WriteOnly);
            patch << forged;
            QDataStream in(bytes);
            QZORDrawingStyle read;
            in >> read;
            QCOMPARE(in.status(), QDataStream::ReadCorruptData);
        }
    }

    // Qt reads any kind and any channels; a colour no writer makes (an unknown kind, a hue past
    // 359, an extended channel that is not a finite number) is refused, since it would never
    // compare equal to itself or paint as anything.
    void forgedColoursAreCorrupt_data()
    {
        QTest::addColumn<bool>("inMarker");
        QTest::addColumn<int>("spec");
        QTest::addColumn<QVector<int>>("channels");
        QTest::addColumn<bool>("accepted");
        // Bit patterns of 16-bit floats, the form in which Qt keeps extended channels: an exponent
        // of all ones means infinity with a zero fraction and not-a-number otherwise. 0x4400 in a
        // row below is 4.0, above the usual range of 0 to 1 but finite, hence accepted.
        const quint16 nan16 = 0x7e00;
        const quint16 inf16 = 0x7c00;
        const quint16 one16 = 0x3c00;
        QTest::newRow("rgb") << false << int(QColor::Rgb) << QVector<int>{0xffff, 1, 2, 3, 0} << true;
        QTest::newRow("cmyk") << false << int(QColor::Cmyk) << QVector<int>{0xffff, 1, 2, 3, 4} << true;
        // Qt marks a colour without hue by 0xffff, so this value must pass although it lies far
        // beyond a real hue. Hues are stored in hundredths of a degree: 36000 in a later row is
        // 360, just past the end of the circle.
        QTest::newRow("achromatic hsv") << true << int(QColor::Hsv) << QVector<int>{0xffff, 0xffff, 0, 9, 0} << true;
        QTest::newRow("extended, finite")
            << true << int(QColor::ExtendedRgb) << QVector<int>{one16, 0x4400, 0, one16, 0} << true;
        QTest::newRow("unknown kind") << false << 57 << QVector<int>{0xffff, 1, 2, 3, 0} << false;
        QTest::newRow("negative kind") << true << -3 << QVector<int>{0xffff, 1, 2, 3, 0} << false;
        QTest::newRow("hsv hue past 359") << false << int(QColor::Hsv) << QVector<int>{0xffff, 36000, 0, 9, 0} << false;
        QTest::newRow("hsl hue past 359") << true << int(QColor::Hsl) << QVector<int>{0xffff, 40000, 0, 9, 0} << false;
        QTest::newRow("extended red not a number")
            << false << int(QColor::ExtendedRgb) << QVector<int>{one16, nan16, 0, 0, 0} << false;
        QTest::newRow("extended alpha not a number")
            << true << int(QColor::ExtendedRgb) << QVector<int>{nan16, 0, 0, 0, 0} << false;
        QTest::newRow("extended blue infinite")
            << true << int(QColor::ExtendedRgb) << QVector<int>{one16, 0, 0, inf16, 0} << false;
    }

    void forgedColoursAreCorrupt()
    {
        QFETCH(bool, inMarker);
        QFETCH(int, spec);
        QFETCH(QVector<int>, channels);
        QFETCH(bool, accepted);
        const RawColour plain{qint8(QColor::Rgb), 0xffff, 0x1111, 0x2222, 0x3333, 0};
        const RawColour forged{qint8(spec),          quint16(channels[0]), quint16(channels[1]),
                               quint16(channels[2]), quint16(channels[3]), quint16(channels[4])};
        QDataStream in(inMarker ? recordWith(plain, forged) : recordWith(forged, plain));
        QZORDrawingStyle read;
        read.setVertexMarkerSize(11);
        in >> read;
        if (!accepted) {
            QCOMPARE(in.status(), QDataStream::ReadCorruptData);
            QVERIFY(!read.colorEnabled(QZORDrawingStyle::Component0));
            QCOMPARE(read.vertexMarkerSize(), 11);
            return;
        }
        QCOMPARE(in.status(), QDataStream::Ok);
        QCOMPARE(read.color(QZORDrawingStyle::Component0).spec(), inMarker ? QColor::Rgb : QColor::Spec(spec));
        // A second trip through the stream covers the marker colour as well, whose kind is not
        // compared above.
        QDataStream again(bytesOf(read));
        QZORDrawingStyle copy;
        again >> copy;
        QCOMPARE(again.status(), QDataStream::Ok);
        QVERIFY(copy == read);
    }

    void newEntriesAndEffectiveColours()
    {
        QZORDrawingStyle style;
        style.setColor(QZORDrawingStyle::Component3, 1.0, 0.0, 0.0);
        QCOMPARE(style.color(QZORDrawingStyle::Component3).alpha(), 255);
        QVERIFY(!style.colorOrTransparencyEnabled(QZORDrawingStyle::Component3));

        const QColor base(10, 20, 30, 255);
        // Component4 has no entry, so base comes back unchanged. With an entry the two switches
        // work separately: the colour switch takes red, green and blue from it, the transparency
        // switch takes its alpha. Stored (200, 100, 50, 128) over base (10, 20, 30, 255) thus
        // gives alpha 255 with colour alone and (10, 20, 30, 128) with transparency alone.
        QCOMPARE(style.effectiveColor(QZORDrawingStyle::Component4, base), base);
        style.setColor(QZORDrawingStyle::Component3, QColor(200, 100, 50, 128));
        style.setColorEnabled(QZORDrawingStyle::Component3, true);
        QCOMPARE(style.effectiveColor(QZORDrawingStyle::Component3, base), QColor(200, 100, 50, 255));
        style.setTransparencyEnabled(QZORDrawingStyle::Component3, true);
        QCOMPARE(style.effectiveColor(QZORDrawingStyle::Component3, base), QColor(200, 100, 50, 128));
        style.setColorEnabled(QZORDrawingStyle::Component3, false);
        QCOMPARE(style.effectiveColor(QZORDrawingStyle::Component3, base), QColor(10, 20, 30, 128));
        // A fully transparent base stays so. Without this special case the enabled transparency
        // would raise alpha from 0 to 128 and make an invisible part visible.
        const QColor clear(10, 20, 30, 0);
        QCOMPARE(style.effectiveColor(QZORDrawingStyle::Component3, clear), clear);

        // The hue shift applies to colours that are switched on. Component3 has hue 60 * (100 -
        // 50) / (200 - 50) = 20 and ends at 140; Component5 has a colour but no switch set, so it
        // stays blue.
        style.setColorEnabled(QZORDrawingStyle::Component3, true);
        style.setColor(QZORDrawingStyle::Component5, QColor(0, 0, 255));
        style.shiftHue(120, -1, -1, -1);
        QCOMPARE(style.color(QZORDrawingStyle::Component3).hue(), (QColor(200, 100, 50, 128).hue() + 120) % 360);
        QCOMPARE(style.color(QZORDrawingStyle::Component5), QColor(0, 0, 255));
    }

    void iconOfADefaultRecord()
    {
        const QImage image = QZORDrawingStyle().icon().pixmap(32, 32).toImage();
        const QColor fill = toQColor(QZORThemeSettings::instance()->vistrelDrawingStyleFillColour());
        const QColor black(Qt::black);
        QVERIFY(nearColour(image.pixelColor(14, 3), black));
        QVERIFY(nearColour(image.pixelColor(17, 3), black));
        QVERIFY(nearColour(image.pixelColor(15, 3), fill));
        QVERIFY(nearColour(image.pixelColor(14, 15), fill));
        QVERIFY(nearColour(image.pixelColor(0, 5), black));
        QVERIFY(nearColour(image.pixelColor(5, 0), black));
        QVERIFY(nearColour(image.pixelColor(5, 5), fill));
        QVERIFY(nearColour(image.pixelColor(31, 25), black));

        const QImage coloured = styled().icon().pixmap(32, 32).toImage();
        QVERIFY(nearColour(coloured.pixelColor(15, 3), QColor(255, 0, 0)));
        QVERIFY(nearColour(coloured.pixelColor(3, 16), QColor(255, 0, 0)));
    }

    void randomColoursPerSeed()
    {
        QZORRandomColorGenerator &generator = QZORRandomColorGenerator::instance();
        QCOMPARE(generator.palette().size(), 101);
        QCOMPARE(generator.palette().first(), QColor(0x0000ff));
        generator.setHashSeed(QStringLiteral("roads"));
        const QColor roads = generator.generateRandomColor();
        QVERIFY(generator.palette().contains(roads));
        generator.setPreviousColor(roads);
        QCOMPARE(generator.generateRandomColor(), roads);

        // The picks do not touch the process-wide generator.
        srand(7);
        // Remembers the first number after srand(7). Once seeded again, a generator that called
        // rand() itself would use that number up and the comparison would meet the second one.
        const int expected = rand();
        srand(7);
        generator.setHashSeed(QStringLiteral("rivers"));
        generator.generateRandomColor();
        QCOMPARE(rand(), expected);

        QSet<QRgb> seen;
        // Fifty seeds over 101 colours may collide, so the check asks for just more than ten
        // distinct colours, enough to rule out a hash that sends the names to a few entries.
        for (int i = 0; i < 50; ++i) {
            generator.setHashSeed(QStringLiteral("layer %1").arg(i));
            seen.insert(generator.generateRandomColor().rgb());
        }
        QVERIFY(seen.size() > 10);
    }

    void aThemeRetunesThePalette()
    {
        const QString folder = QZORUserResourceDirectory(QStringLiteral("themes"));
        QVERIFY(QDir().mkpath(folder));
        QFile theme(folder + QStringLiteral("/Tuned.ini"));
        QVERIFY(theme.open(QIODevice::WriteOnly));
        // The keys are the built-in colours in hex, the values their replacements. 300 is no valid
        // channel, so the second entry falls back to the built-in 8000ff.
        theme.write("[RandomColorPalette]\n0000ff=rgb(10, 20, 30)\n8000ff=rgb(300, 0, 0)\n");
        theme.close();
        QZORRandomColorGenerator &generator = QZORRandomColorGenerator::instance();
        generator.setHashSeed(QStringLiteral("kept after the switch"));
        // Taken under the old theme: the switch reloads the palette but has to keep the seed, and
        // with it the pick.
        const QColor kept = generator.generateRandomColor();
        QVERIFY(QZORThemeSettings::instance()->setThemeName(QStringLiteral("Tuned")));
        QCOMPARE(generator.palette().at(0), QColor(10, 20, 30));
        QCOMPARE(generator.palette().at(1), QColor(0x8000ff));
        QCOMPARE(generator.generateRandomColor(), kept);
        QVERIFY(QZORThemeSettings::instance()->setThemeName(QStringLiteral("Default")));
        QCOMPARE(generator.palette().at(0), QColor(0x0000ff));
    }
};

QZOR_TEST_MAIN_PRIVATE_FOLDERS(tst_QZORDrawingStyle)
#include "tst_qzordrawingstyle.moc"
