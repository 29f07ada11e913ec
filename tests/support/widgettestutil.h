#pragma once

#include <QApplication>
#include <QDir>
#include <QFont>
#include <QFontDatabase>
#include <QPainter>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>

// Pixel and width checks need the same glyphs on every machine: DejaVu Sans, installed by
// the bootstrap, pinned as the application font.
inline void pinTestFont()
{
    const int id = QFontDatabase::addApplicationFont(QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"));
    QVERIFY2(id >= 0, "DejaVu Sans is missing: run scripts/bootstrap");
    QFont font(QFontDatabase::applicationFontFamilies(id).value(0));
    font.setPixelSize(12);
    QApplication::setFont(font);
}

inline bool nearColour(const QColor &a, const QColor &b, int tolerance = 2)
{
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance
           && qAbs(a.blue() - b.blue()) <= tolerance;
}

// The colour that results from painting `over` (possibly translucent) onto `under`.
inline QColor composite(const QColor &under, const QColor &over)
{
    QImage image(1, 1, QImage::Format_ARGB32);
    image.fill(under);
    QPainter painter(&image);
    painter.fillRect(0, 0, 1, 1, over);
    painter.end();
    return image.pixelColor(0, 0);
}

// Tests that seed settings, themes or the system theme write into the user's folders. CTest
// gives each test private ones; run by hand, the test makes its own, so nothing it writes
// reaches the real user's folders. Call first thing in main().
inline void usePrivateUserFolders()
{
    static QTemporaryDir root;
    for (const char *name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"}) {
        const QString dir = root.filePath(QString::fromLatin1(name));
        QDir().mkpath(dir);
        qputenv(name, dir.toLocal8Bit());
    }
}

// QTEST_MAIN with private user folders.
#define QZOR_TEST_MAIN_PRIVATE_FOLDERS(TestObject)                                                                     \
    int main(int argc, char **argv)                                                                                    \
    {                                                                                                                  \
        usePrivateUserFolders();                                                                                       \
        QApplication app(argc, argv);                                                                                  \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                                       \
        TestObject test;                                                                                               \
        QTEST_SET_MAIN_SOURCE_PATH                                                                                     \
        return QTest::qExec(&test, argc, argv);                                                                        \
    }
