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

private slots:
    void defaultRecordStreamLayout()
    {
        QByteArray expected;
        QDataStream out(&expected, QIODevice::WriteOnly);
        out << qint32(0) << qint32(1) << qint32(1) << qint32(4) << qint32(4) << QColor() << qint32(6) << QString()
            << false;
        QCOMPARE(bytesOf(QZORDrawingStyle()), expected);
        QDataStream in(expected);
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
            read.setLineThickness(9);
            read.setColorEnabled(QZORDrawingStyle::Component2, true);
            in >> read;
            QVERIFY2(in.status() != QDataStream::Ok, qPrintable(QString::number(size)));
            QVERIFY(!read.colorEnabled(QZORDrawingStyle::Component2));
            QCOMPARE(read.lineThickness(), 9);
        }
        for (qint32 forged : {-1, 8, 0x7fffffff}) {
            QByteArray bytes = whole;
            QDataStream patch(&bytes, QIODevice::WriteOnly);
            patch << forged;
            QDataStream in(bytes);
            QZORDrawingStyle read;
            in >> read;
            QCOMPARE(in.status(), QDataStream::ReadCorruptData);
        }
    }

    void newEntriesAndEffectiveColours()
    {
        QZORDrawingStyle style;
        style.setColor(QZORDrawingStyle::Component3, 1.0, 0.0, 0.0);
        QCOMPARE(style.color(QZORDrawingStyle::Component3).alpha(), 255);
        QVERIFY(!style.colorOrTransparencyEnabled(QZORDrawingStyle::Component3));

        const QColor base(10, 20, 30, 255);
        QCOMPARE(style.effectiveColor(QZORDrawingStyle::Component4, base), base);
        style.setColor(QZORDrawingStyle::Component3, QColor(200, 100, 50, 128));
        style.setColorEnabled(QZORDrawingStyle::Component3, true);
        QCOMPARE(style.effectiveColor(QZORDrawingStyle::Component3, base), QColor(200, 100, 50, 255));
        style.setTransparencyEnabled(QZORDrawingStyle::Component3, true);
        QCOMPARE(style.effectiveColor(QZORDrawingStyle::Component3, base), QColor(200, 100, 50, 128));
        style.setColorEnabled(QZORDrawingStyle::Component3, false);
        QCOMPARE(style.effectiveColor(QZORDrawingStyle::Component3, base), QColor(10, 20, 30, 128));
        const QColor clear(10, 20, 30, 0);
        QCOMPARE(style.effectiveColor(QZORDrawingStyle::Component3, clear), clear);

        style.setColorEnabled(QZORDrawingStyle::Component3, true);
        style.setColor(QZORDrawingStyle::Component5, QColor(0, 0, 255));
        style.shiftHue(120, -1, -1, -1);
        QCOMPARE(style.color(QZORDrawingStyle::Component3).hue(),
                 (QColor(200, 100, 50, 128).hue() + 120) % 360);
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
        const int expected = rand();
        srand(7);
        generator.setHashSeed(QStringLiteral("rivers"));
        generator.generateRandomColor();
        QCOMPARE(rand(), expected);

        QSet<QRgb> seen;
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
        theme.write("[RandomColorPalette]\n0000ff=rgb(10, 20, 30)\n8000ff=rgb(300, 0, 0)\n");
        theme.close();
        QZORRandomColorGenerator &generator = QZORRandomColorGenerator::instance();
        generator.setHashSeed(QStringLiteral("kept after the switch"));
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
