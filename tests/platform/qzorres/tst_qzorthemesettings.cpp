// Theme colours: the built-in light and dark themes, keys in the order of their file (palette
// keys refine each other in that order), user themes, and damaged theme files.
#include <qzorres/qzorthemesettings.h>

#include <QDir>
#include <QSignalSpy>
#include <QtTest>

#include "categorywarnings.h"

#include <qzorcore/qzorfolders.h>

// QTest::addColumn and QFETCH carry table values as meta types, so the colour column of
// colourTexts_data() needs this declaration to compile.
Q_DECLARE_METATYPE(QZORColour)

namespace {

// A theme called NAME is looked up here as NAME.ini, the form in which writeTheme() stores it.
QString userThemes()
{
    return QZORUserResourceDirectory("themes");
}

// Replaces a file of the same name, so a test may write a theme twice. The text is flushed when f
// closes at the return, so choose the theme only after this call. If the file cannot be opened,
// QVERIFY records the failure and leaves this helper, not the calling test.
void writeTheme(const QString &name, const QByteArray &text)
{
    QDir().mkpath(userThemes());
    QFile f(userThemes() + '/' + name + ".ini");
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text);
}

} // namespace

// The tests share one QZORThemeSettings instance, one user theme folder and one warning counter,
// so each test relies on init() to undo what the previous one left.
class tst_ThemeSettings : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { CategoryWarnings::install("qzor.theme"); }

    // The order matters: user files go first, so that choosing "Default" reads the built-in theme
    // and not a leftover Default.ini. The counter is cleared last, so that a test counts only the
    // warnings it causes itself.
    void init()
    {
        QDir(userThemes()).removeRecursively();
        QVERIFY(QZORThemeSettings::instance()->setThemeName("Default"));
        CategoryWarnings::reset();
    }

    void colourTexts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QZORColour>("colour");
        QTest::newRow("hex") << "#ff8000" << true << QZORColour(255, 128, 0);
        // With eight digits the alpha comes first: 80 is alpha 128, then ff, 80 and 00 give 255,
        // 128 and 0.
        QTest::newRow("hex with alpha") << "#80ff8000" << true << QZORColour(255, 128, 0, 128);
        QTest::newRow("rgb") << " rgb(1, 2, 3) " << true << QZORColour(1, 2, 3);
        QTest::newRow("rgba") << "rgba(1,2,3,4)" << true << QZORColour(1, 2, 3, 4);
        QTest::newRow("hsv") << "hsv(300, 20, 30)" << true << QZORColour::fromSpec(QZORColour::Hsv, 300, 20, 30);
        QTest::newRow("hsl with alpha") << "HSL(10, 20, 30, 40)" << true
                                        << QZORColour::fromSpec(QZORColour::Hsl, 10, 20, 30, 40);
        QTest::newRow("cmyk") << "cmyk(1, 2, 3, 4)" << true << QZORColour::fromCmyk(1, 2, 3, 4);
        // Components are not clamped: 300 and -1 come back as written, and the text made from that
        // colour must read back the same.
        QTest::newRow("out of range is still read") << "rgb(300, -1, 0)" << true << QZORColour(300, -1, 0);
        // Refused texts from here on must give a default-constructed colour as well as a false
        // flag.
        QTest::newRow("short hex") << "#fff" << false << QZORColour();
        QTest::newRow("not hex") << "#gg0000" << false << QZORColour();
        QTest::newRow("name") << "red" << false << QZORColour();
        QTest::newRow("missing component") << "rgb(1, 2)" << false << QZORColour();
        QTest::newRow("cmyk without black") << "cmyk(1, 2, 3)" << false << QZORColour();
        QTest::newRow("word component") << "rgb(1, x, 3)" << false << QZORColour();
        QTest::newRow("empty") << "" << false << QZORColour();
    }

    void colourTexts()
    {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(QZORColour, colour);
        // Starts as the opposite of the expected flag, so a fromText() that never sets it fails
        // the comparison below.
        bool read = !ok;
        QCOMPARE(QZORColour::fromText(text, &read), colour);
        QCOMPARE(read, ok);
        // The colour must survive the way to text and back. The text itself may differ from the
        // input, such as in blanks or upper case.
        if (ok)
            QCOMPARE(QZORColour::fromText(colour.toText()), colour);
    }

    void keysKeepTheOrderOfTheFile()
    {
        QZORThemeSettings *theme = QZORThemeSettings::instance();
        QVERIFY(theme->setThemeName("DarkMode"));
        const QStringList keys = theme->getSubKeys("ApplicationPalette");
        // Only the first four keys are fixed, so keys added further down the theme file do not
        // break this.
        QCOMPARE(keys.mid(0, 4), (QStringList{"Window", "WindowText", "Base", "AlternateBase"}));
        // A refinement comes after what it refines.
        QVERIFY(keys.indexOf("Text") < keys.indexOf("Disabled:Text"));
        QCOMPARE(theme->getSubKeys("Radio"), (QStringList{"Base", "Window"}));
        QCOMPARE(theme->getSubKeys("NoSuchGroup"), QStringList());
    }

    void lightAndDarkThemes()
    {
        QZORThemeSettings *theme = QZORThemeSettings::instance();
        QCOMPARE(theme->themeName(), QString("Default"));
        // Kept as values before the switch, because the accessors answer for whichever theme the
        // shared instance holds at the time.
        const QZORColour lightInvalid = theme->invalidRed();
        const QZORColour lightPen = theme->logPenColor(QZORLogLevel::INFORM);
        QVERIFY(!theme->hasThemeValue("ApplicationPalette/Window"));

        QVERIFY(theme->setThemeName("DarkMode"));
        QCOMPARE(theme->themeName(), QString("DarkMode"));
        QCOMPARE(theme->themeValue("ApplicationPalette/Window"), QZORColour(0x35, 0x35, 0x35));
        QVERIFY(theme->invalidRed() != lightInvalid);
        QVERIFY(theme->logPenColor(QZORLogLevel::INFORM) != lightPen);
        QVERIFY(theme->logPenColor(QZORLogLevel::ERROR) != theme->logPenColor(QZORLogLevel::INFORM));
        // Checks the range of the first component only, so these colours can be retuned in the
        // theme without touching the test.
        for (const QZORColour &c :
             {theme->invalidComboboxRed(), theme->invalidComboBoxArrow(), theme->emptyTabWidgetColor(),
              theme->vistrelDrawingStyleFillColour(), theme->textEditorHighlightColor(),
              theme->textEditorHighlightedTextColor(), theme->logWarnHighlightColor(),
              theme->logWarnTextHighlightColor(), theme->logErrorHighlightColor(), theme->logErrorTextHighlightColor()})
            QVERIFY(c.comp1 >= 0 && c.comp1 <= 255);
        // The fallback of 100 differs from the stored 0x55, which is 85, so the result shows where
        // the value came from. The missing key on the next line gives the fallback itself.
        QCOMPARE(theme->themeValue("TableView/GridLineColor", QZORColour(100, 100, 100)), QZORColour(0x55, 0x55, 0x55));
        QCOMPARE(theme->themeValue("TableView/Nothing", QZORColour(100, 100, 100)), QZORColour(100, 100, 100));
        QCOMPARE(CategoryWarnings::count(), 0); // the built-in themes are clean
    }

    void changesAreAnnounced()
    {
        QZORThemeSettings *theme = QZORThemeSettings::instance();
        QSignalSpy spy(theme, &QZORThemeSettings::themeChanged);
        QVERIFY(theme->setThemeName("DarkMode"));
        QCOMPARE(spy.count(), 1);
        // Choosing the current theme again succeeds but sends no second signal.
        QVERIFY(theme->setThemeName("DarkMode"));
        QCOMPARE(spy.count(), 1);
        QVERIFY(!theme->setThemeName("NoSuchTheme"));
        // Path parts make a name invalid even when it ends in a known theme. A refused name must
        // leave the signal count, the current name and the loaded values as they were.
        QVERIFY(!theme->setThemeName("../themes/DarkMode"));
        QVERIFY(!theme->setThemeName(""));
        QCOMPARE(spy.count(), 1);
        QCOMPARE(theme->themeName(), QString("DarkMode"));
        QVERIFY(theme->hasThemeValue("ApplicationPalette/Window"));
    }

    void userThemeWithDamagedLines()
    {
        // Window appears twice and Base holds no colour. The unclosed [Broken header must not open
        // a group, yet [Validation] after it has to be read normally.
        writeTheme("Custom", "; comment\n"
                             "[ApplicationPalette]\n"
                             "Window=#101010\n"
                             "Base=not a colour\n"
                             "Active:Text=rgb(1, 2, 3)\n"
                             "Window=#202020\n"
                             "[Broken\n"
                             "Lost=#ffffff\n"
                             "[Validation]\n"
                             "InvalidRed=hsv(0, 255, 128)\n"
                             "no equals sign\n");
        QZORThemeSettings *theme = QZORThemeSettings::instance();
        QVERIFY(theme->setThemeName("Custom"));
        // Several lines are bad, but they add up to one warning for the file.
        QCOMPARE(CategoryWarnings::count(), 1);
        // A repeated key keeps its first place and takes its last value: Window stays ahead of
        // Active:Text although #202020 comes after it.
        QCOMPARE(theme->getSubKeys("ApplicationPalette"), (QStringList{"Window", "Active:Text"}));
        QCOMPARE(theme->themeValue("ApplicationPalette/Window"), QZORColour(0x20, 0x20, 0x20)); // the later value
        QVERIFY(!theme->hasThemeValue("ApplicationPalette/Base"));
        QVERIFY(!theme->hasThemeValue("Broken/Lost"));
        QVERIFY(theme->getSubKeys("Broken").isEmpty());
        QCOMPARE(theme->invalidRed(), QZORColour::fromSpec(QZORColour::Hsv, 0, 255, 128));
        // Left out of the file: the named colour's own default.
        QCOMPARE(theme->emptyTabWidgetColor(), QZORColour(240, 240, 240));

        // Leaving the theme and coming back chooses the damaged file a second time, which must not
        // warn again.
        QVERIFY(theme->setThemeName("Default"));
        QVERIFY(theme->setThemeName("Custom"));
        QCOMPARE(CategoryWarnings::count(), 1); // once per file
        QFile file(userThemes() + "/Custom.ini");
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.readAll().contains("Base=not a colour")); // never rewritten
    }

    void userFileReplacesABuiltInTheme()
    {
        writeTheme("Default", "[Validation]\nInvalidRed=#010203\n");
        QZORThemeSettings *theme = QZORThemeSettings::instance();
        // init() has already chosen "Default", so this call must read the theme again although the
        // name is unchanged. The user file is not merged with the built-in one: a key it leaves
        // out is reported as absent.
        QVERIFY(theme->setThemeName("Default"));
        QCOMPARE(theme->invalidRed(), QZORColour(1, 2, 3));
        QVERIFY(!theme->hasThemeValue("LogPen/ERROR"));
    }

    void unreadableUserFileFallsBackToTheBuiltIn()
    {
        QDir().mkpath(userThemes() + "/DarkMode.ini"); // a folder where a file should be
        QZORThemeSettings *theme = QZORThemeSettings::instance();
        QVERIFY(theme->setThemeName("DarkMode"));
        QCOMPARE(theme->themeValue("ApplicationPalette/Window"), QZORColour(0x35, 0x35, 0x35));
        // The fallback still returns true from setThemeName(), so the warning is the sign that the
        // user file was passed over.
        QCOMPARE(CategoryWarnings::count(), 1);
    }
};

QTEST_GUILESS_MAIN(tst_ThemeSettings)
#include "tst_qzorthemesettings.moc"
