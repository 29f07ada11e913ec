/*
 * Checks how the application style is chosen from three inputs: the requested mode, the theme name
 * kept in the settings and the system's app theme. The helpers seed the two stored inputs, then
 * getStyle() is called and must both return the right kind of style and select the matching theme.
 * Seeding has to come first, since the choice is made during that call. The last test instead
 * swaps styles under a visible window and follows the palettes of its controls.
 */
#include "widgets/styles/qzorcommonproxystyle.h"
#include "widgets/styles/qzordarkmodestyle.h"
#include "widgets/styles/qzorfusionstyle.h"

#include <qzorcore/qzorfolders.h>
#include <qzorcore/qzorsettingsmgr.h>
#include <qzorres/qzorresourcemanager.h>
#include <qzorres/qzorthemesettings.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListView>
#include <QSettings>
#include <QVBoxLayout>
#include <QtTest>

#include "widgettestutil.h"

namespace {

// The key is relative: QSettings puts the organization and application given in seedSystemTheme()
// in front of it, and each slash opens a group.
const QString kAppsUseLightTheme = QStringLiteral("CurrentVersion/Themes/Personalize/AppsUseLightTheme");

// The system's app theme where the style choice reads it: absent, 1 light, 0 dark.
void seedSystemTheme(const QVariant &appsUseLightTheme)
{
    QSettings system(QSettings::UserScope, QStringLiteral("Microsoft"), QStringLiteral("Windows"));
    if (appsUseLightTheme.isValid())
        system.setValue(kAppsUseLightTheme, appsUseLightTheme);
    else
        system.remove(kAppsUseLightTheme);
    system.sync();
}

void seedStoredTheme(const QString &name)
{
    QZORSettingsMgr *settings = QZORSettingsMgr::instance();
    // A null name means no entry at all, which is not the same as an empty one. The entry is
    // removed through a separate QSettings object, behind the manager's back, so the manager's
    // cache has to be cleared or it could go on answering with the name from an earlier row.
    if (name.isNull()) {
        QScopedPointer<QSettings> store(QZORSettingsMgr::getZORSettings());
        store->remove(QZORSettingsMgr::kCurrentThemeKey);
        store->sync();
        settings->clearCache();
    } else {
        settings->setValue(2, QZORSettingsMgr::kCurrentThemeKey, name);
    }
}

void writeTheme(const QString &name)
{
    const QString folder = QZORUserResourceDirectory(QStringLiteral("themes"));
    QDir().mkpath(folder);
    QFile file(folder + QLatin1Char('/') + name + QStringLiteral(".ini"));
    // QVERIFY returns from this helper alone, so a failure is recorded while the caller goes on.
    // The destructor closes the file and flushes its text.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Text));
    file.write("[ApplicationPalette]\nWindow=#123456\n");
}

} // namespace

class tst_QZORStyleChoice : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void systemTheme_data();
    void systemTheme();
    void decisionTable_data();
    void decisionTable();
    void switchesAtRunTime();
};

void tst_QZORStyleChoice::initTestCase()
{
    writeTheme(QStringLiteral("Ocean"));
    writeTheme(QStringLiteral("Probe"));
}

void tst_QZORStyleChoice::systemTheme_data()
{
    QTest::addColumn<QVariant>("appsUseLightTheme");
    QTest::addColumn<bool>("dark");

    QTest::newRow("no value means light") << QVariant() << false;
    QTest::newRow("light") << QVariant(1) << false;
    QTest::newRow("dark") << QVariant(0) << true;
}

void tst_QZORStyleChoice::systemTheme()
{
    QFETCH(QVariant, appsUseLightTheme);
    QFETCH(bool, dark);
    seedSystemTheme(appsUseLightTheme);
    QCOMPARE(QZORCommonProxyStyle::osThemeIsDark(), dark);
}

void tst_QZORStyleChoice::decisionTable_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("stored"); // null: nothing stored
    QTest::addColumn<QVariant>("system");
    QTest::addColumn<bool>("dark");
    QTest::addColumn<QString>("theme");

    const int automatic = QZORCommonProxyStyle::AutomaticStyle;
    const int dark = QZORCommonProxyStyle::DarkStyle;
    const int light = QZORCommonProxyStyle::LightStyle;
    const QString none;
    const QVariant systemDark(0), systemLight(1), systemUnset;

    // In automatic mode a stored name decides, and a stored Default counts as a choice like any
    // other; the system's theme matters when nothing is stored. Dark mode overrules both inputs.
    // Light mode keeps a stored theme unless it is the dark one.
    QTest::newRow("auto, stored dark beats a light system")
        << automatic << "DarkMode" << systemLight << true << "DarkMode";
    QTest::newRow("auto, stored theme beats a dark system") << automatic << "Ocean" << systemDark << false << "Ocean";
    QTest::newRow("auto, stored default, dark system") << automatic << "Default" << systemDark << false << "Default";
    QTest::newRow("auto, nothing stored, dark system") << automatic << none << systemDark << true << "DarkMode";
    QTest::newRow("auto, nothing stored, light system") << automatic << none << systemLight << false << "Default";
    QTest::newRow("auto, nothing stored, no system value") << automatic << none << systemUnset << false << "Default";
    QTest::newRow("dark, whatever is stored") << dark << "Ocean" << systemLight << true << "DarkMode";
    QTest::newRow("dark, nothing stored") << dark << none << systemLight << true << "DarkMode";
    QTest::newRow("light, stored dark becomes default") << light << "DarkMode" << systemDark << false << "Default";
    QTest::newRow("light, stored theme kept") << light << "Ocean" << systemDark << false << "Ocean";
    QTest::newRow("light, nothing stored") << light << none << systemDark << false << "Default";
}

void tst_QZORStyleChoice::decisionTable()
{
    QFETCH(int, mode);
    QFETCH(QString, stored);
    QFETCH(QVariant, system);
    QFETCH(bool, dark);
    QFETCH(QString, theme);

    seedStoredTheme(stored);
    seedSystemTheme(system);
    // No row expects Probe, so a matching name shows that getStyle() itself selected the theme and
    // did not just find it already set.
    QVERIFY(QZORThemeSettings::instance()->setThemeName(QStringLiteral("Probe")));

    QScopedPointer<QZORCommonProxyStyle> style(QZORCommonProxyStyle::getStyle(QZORCommonProxyStyle::StyleMode(mode)));
    QVERIFY(style);
    QCOMPARE(QZORThemeSettings::instance()->themeName(), theme);
    QCOMPARE(qobject_cast<QZORDarkModeStyle *>(style.data()) != nullptr, dark);
    // The light branch compares meta-objects instead of casting, because a cast would also accept
    // a class derived from the common style.
    if (dark) {
        QVERIFY(QZORResourceManager::darkMode());
    } else {
        // The light style is the common style itself, over Qt's fusion.
        QCOMPARE(style->metaObject(), &QZORCommonProxyStyle::staticMetaObject);
        QCOMPARE(style->baseStyle()->objectName().toLower(), QStringLiteral("fusion"));
        QVERIFY(!style->handlesInvalidColoring());
    }
    // Every call makes a new style the caller owns.
    QScopedPointer<QZORCommonProxyStyle> again(QZORCommonProxyStyle::getStyle(QZORCommonProxyStyle::StyleMode(mode)));
    // The first style is still alive here, so its address cannot have been reused and different
    // pointers do mean different objects.
    QVERIFY(again.data() != style.data());
}

// A host that switches from the dark style to the light one while its windows are shown gets
// light icons and light controls, and back again.
void tst_QZORStyleChoice::switchesAtRunTime()
{
    seedStoredTheme(QString());
    auto apply = [](QZORCommonProxyStyle::StyleMode mode) {
        QZORCommonProxyStyle *style = QZORCommonProxyStyle::getStyle(mode);
        // The application takes ownership and deletes the style set before it, which is why each
        // switch makes a new one. The pointer is still good for the palette on the next line.
        QApplication::setStyle(style);
        QApplication::setPalette(style->standardPalette());
    };
    QWidget window;
    auto *edit = new QLineEdit(&window);
    auto *list = new QListView(&window);
    auto *own = new QLineEdit(&window);
    auto *layout = new QVBoxLayout(&window);
    for (QWidget *w : {static_cast<QWidget *>(edit), static_cast<QWidget *>(list), static_cast<QWidget *>(own)})
        layout->addWidget(w);

    apply(QZORCommonProxyStyle::LightStyle);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QColor lightBase = edit->palette().color(QPalette::Base);

    apply(QZORCommonProxyStyle::DarkStyle);
    QVERIFY(QZORResourceManager::darkMode());
    const QColor darkBase = edit->palette().color(QPalette::Base);
    QVERIFY(darkBase != lightBase);
    // The attribute marks a widget with a palette of its own: the dark style has given the edit
    // one. If that were not taken back on the switch to light, the edit would keep its dark base
    // whatever the application palette says.
    QVERIFY(edit->testAttribute(Qt::WA_SetPalette));
    // A palette the host gives a control under the dark style stays the host's.
    QPalette mine = own->palette();
    mine.setColor(QPalette::Base, QColor(0x11, 0x22, 0x33));
    own->setPalette(mine);

    apply(QZORCommonProxyStyle::LightStyle);
    QVERIFY(!QZORResourceManager::darkMode());
    QCOMPARE(edit->palette().color(QPalette::Base), lightBase);
    QCOMPARE(list->palette().color(QPalette::Base), QApplication::palette().color(QPalette::Base));
    QVERIFY(!edit->testAttribute(Qt::WA_SetPalette));
    QCOMPARE(own->palette().color(QPalette::Base), QColor(0x11, 0x22, 0x33));

    // Going dark a second time must give the same base as the first time, so nothing left over
    // from taking the palette back may get in the way.
    apply(QZORCommonProxyStyle::DarkStyle);
    QCOMPARE(edit->palette().color(QPalette::Base), darkBase);
    QVERIFY(QZORResourceManager::darkMode());
}

QZOR_TEST_MAIN_PRIVATE_FOLDERS(tst_QZORStyleChoice)
#include "tst_qzorstylechoice.moc"
