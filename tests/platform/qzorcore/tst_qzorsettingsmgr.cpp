// The settings manager over INI files: defaults, what counts as stored, the change notifier,
// the machine-wide scope, and a damaged file that must be neither trusted blindly nor
// overwritten.
#include <qzorcore/lssettingsnotifier.h>
#include <qzorcore/qzorsettingsmgr.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QScopedPointer>
#include <QSignalSpy>
#include <QtTest>

#include "categorywarnings.h"

namespace {

QString userFile(const QString &store = QStringLiteral("ZOR"))
{
    return qEnvironmentVariable("XDG_CONFIG_HOME") + "/ZOR/" + store + ".ini";
}

QString systemFile()
{
    return qEnvironmentVariable("QZOR_SYSTEM_CONFIG_DIR") + "/ZOR/ZOR.ini";
}

// Stands for another process editing a file. Each edit gets a later modification time, as
// edits seconds apart would: Qt reloads a file only when its size or time changed.
void writeFile(const QString &path, const QByteArray &bytes)
{
    static QDateTime stamp = QDateTime::currentDateTime().addDays(-1);
    stamp = stamp.addSecs(1);
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    f.flush();
    f.setFileTime(stamp, QFileDevice::FileModificationTime);
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Stored values as Qt's INI writer spells them, naming a container whose count claims far more
// than the bytes that follow: a polygon (type 71) and a string list (type 11).
const QByteArray kForgedPolygon("@Variant(\\0\\0\\0G\\x7f\\xff\\xff\\xff\\0\\0\\0\\0)");
const QByteArray kForgedStrings("@Variant(\\0\\0\\0\\v\\x7f\\xff\\xff\\xff)");

int gReadBeforeApp = -1;
} // namespace

class TestSettingsMgr : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { CategoryWarnings::install("qzor.settings"); }

    void init()
    {
        QFile::remove(userFile());
        QFile::remove(systemFile());
        QZORSettingsMgr::instance()->clearCache();
    }

    void readsBeforeAnApplicationExists() { QCOMPARE(gReadBeforeApp, 42); }

    void missingKeysGiveTheDefault()
    {
        QCOMPARE(QZORSettingsMgr::GetSettingBool("Missing Bool", true, 2), true);
        QCOMPARE(QZORSettingsMgr::GetSettingBool("Missing Bool", false, 2), false);
        QCOMPARE(QZORSettingsMgr::GetSettingInt("Missing Int", -7, 1), -7);
        QCOMPARE(QZORSettingsMgr::GetSettingString(0, "Missing String", "fallback"), QString("fallback"));
        QCOMPARE(QZORSettingsMgr::instance()->value(2, "Missing", QVariant(3.5)).toDouble(), 3.5);
    }

    void storedTextsReadAsTyped_data()
    {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<bool>("asBool"); // read with default false
        QTest::addColumn<int>("asInt"); // read with default -1
        QTest::newRow("true") << QByteArray("true") << true << -1;
        QTest::newRow("false") << QByteArray("false") << false << -1;
        QTest::newRow("one") << QByteArray("1") << true << 1;
        QTest::newRow("zero") << QByteArray("0") << false << 0;
        QTest::newRow("yes") << QByteArray("Yes") << true << -1;
        QTest::newRow("number") << QByteArray("250") << true << 250;
        QTest::newRow("negative") << QByteArray("-3") << true << -3;
        QTest::newRow("word") << QByteArray("banana") << false << -1;
        QTest::newRow("empty") << QByteArray("") << false << -1;
    }

    void storedTextsReadAsTyped()
    {
        QFETCH(QByteArray, stored);
        QFETCH(bool, asBool);
        QFETCH(int, asInt);
        writeFile(userFile(), "[General]\nKey=" + stored + "\n");
        QZORSettingsMgr::instance()->clearCache();
        QCOMPARE(QZORSettingsMgr::GetSettingBool("Key", false, 2), asBool);
        QCOMPARE(QZORSettingsMgr::GetSettingInt("Key", -1, 2), asInt);
        QCOMPARE(QZORSettingsMgr::GetSettingString(2, "Key", "d"), QString::fromUtf8(stored));
    }

    void hasValueCountsOnlyStoredKeys()
    {
        QZORSettingsMgr *mgr = QZORSettingsMgr::instance();
        QCOMPARE(mgr->value(2, "GUI/DialogWidth", 640).toInt(), 640);
        QVERIFY(!mgr->hasValue("GUI/DialogWidth"));
        mgr->setValue(2, "GUI/DialogWidth", 800);
        QVERIFY(mgr->hasValue("GUI/DialogWidth"));
        QCOMPARE(mgr->value(2, "GUI/DialogWidth", 640).toInt(), 800);
        QCOMPARE(mgr->valueType("GUI/DialogWidth"), 2);

        // The write reached the file another process would read.
        QSettings file(userFile(), QSettings::IniFormat);
        QCOMPARE(file.value("GUI/DialogWidth").toInt(), 800);
    }

    void storesOpenedDirectlyShareTheUserFiles()
    {
        QScopedPointer<QSettings> zor(QZORSettingsMgr::getZORSettings());
        zor->beginGroup("GUI");
        zor->setValue("OptionsWidth", 321);
        zor->endGroup();
        zor->sync();
        QCOMPARE(QZORSettingsMgr::GetSettingInt("GUI/OptionsWidth", 0, 2), 321);
        QCOMPARE(zor->fileName(), userFile());

        QScopedPointer<QSettings> loomstead(QZORSettingsMgr::getLoomsteadSettings());
        QScopedPointer<QSettings> app(QZORSettingsMgr::getApplicationSettings("Vistrel"));
        QCOMPARE(loomstead->fileName(), userFile("Loomstead"));
        QCOMPARE(app->fileName(), userFile("Vistrel"));
        QVERIFY(!loomstead->contains("GUI/OptionsWidth"));

        QObject parent;
        QPointer<QSettings> owned = QZORSettingsMgr::getZORSettings(&parent);
        QCOMPARE(owned->parent(), &parent);
    }

    void notifierAnnouncesEveryChange()
    {
        QZORSettingsMgr *mgr = QZORSettingsMgr::instance();
        QSignalSpy spy(mgr->notifier(), &LSSettingsNotifier::settingChanged);

        mgr->setValue(2, "Show Tool Button Text", 1);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toString(), QString("Show Tool Button Text"));
        QCOMPARE(spy.at(0).at(1).toInt(), 1);
        QVERIFY(QZORSettingsMgr::ShowToolButtonText());

        mgr->setValue(2, "Show Tool Button Text", 0);
        QCOMPARE(spy.count(), 2);
        QCOMPARE(spy.at(1).at(1).toInt(), 0);
        QVERIFY(!QZORSettingsMgr::ShowToolButtonText());

        // A write of the stored value changes nothing and says nothing.
        mgr->setValue(2, "Show Tool Button Text", 0);
        QCOMPARE(spy.count(), 2);

        // A write to a store the caller opened is announced as well.
        QScopedPointer<QSettings> loomstead(QZORSettingsMgr::getLoomsteadSettings());
        mgr->setValue(0, "Recent Workspace", "/data/a.zrw", loomstead.data());
        QCOMPARE(spy.count(), 3);
        QCOMPARE(loomstead->value("Recent Workspace").toString(), QString("/data/a.zrw"));
        QVERIFY(!mgr->hasValue("Recent Workspace"));
    }

    void machineWideScopeFillsInForTheUser()
    {
        writeFile(systemFile(),
                  "[General]\nCurrent%20Loomstead%20Theme=DarkMode\nDataAware%20Maximum%20Unique%20Values=500\n");
        QZORSettingsMgr *mgr = QZORSettingsMgr::instance();
        mgr->clearCache();
        QVERIFY(mgr->hasValue("Current Loomstead Theme"));
        QCOMPARE(QZORSettingsMgr::GetCurrentTheme(), QString("DarkMode"));
        QVERIFY(QZORSettingsMgr::DarkMode());

        mgr->setValue(2, "Current Loomstead Theme", "Default");
        QCOMPARE(QZORSettingsMgr::GetCurrentTheme(), QString("Default"));
        QVERIFY(!QZORSettingsMgr::DarkMode());
        QCOMPARE(QZORSettingsMgr::GetSettingInt("DataAware Maximum Unique Values", 100, 2), 500);
        // The user's change stays in the user's file.
        QVERIFY(readFile(systemFile()).contains("DarkMode"));
        QVERIFY(readFile(userFile()).contains("Default"));
    }

    void clearCacheSeesEditsOfOtherProcesses()
    {
        QZORSettingsMgr *mgr = QZORSettingsMgr::instance();
        mgr->setValue(2, "Edited Elsewhere", 1);
        writeFile(userFile(), "[General]\nEdited%20Elsewhere=2\n");
        mgr->clearCache();
        QCOMPARE(QZORSettingsMgr::GetSettingInt("Edited Elsewhere", 0, 2), 2);
    }

    void damagedFileIsNeitherFatalNorOverwritten()
    {
        const QByteArray damaged("[General]\nKept=5\n[Unterminated\nLost=1\n");
        writeFile(userFile(), damaged);
        CategoryWarnings::reset();
        QZORSettingsMgr *mgr = QZORSettingsMgr::instance();
        mgr->clearCache();
        QCOMPARE(CategoryWarnings::count(), 1);

        QCOMPARE(QZORSettingsMgr::GetSettingInt("Kept", 0, 2), 5);
        QCOMPARE(QZORSettingsMgr::GetSettingInt("Missing", 9, 2), 9);

        QSignalSpy spy(mgr->notifier(), &LSSettingsNotifier::settingChanged);
        mgr->setValue(2, "Kept", 6);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(QZORSettingsMgr::GetSettingInt("Kept", 0, 2), 6); // kept for this session
        QCOMPARE(readFile(userFile()), damaged);

        mgr->clearCache();
        QCOMPARE(readFile(userFile()), damaged);
        QCOMPARE(CategoryWarnings::count(), 1); // once per file, not per read
    }

    // A stored value naming a container with a forged count must not reach Qt's stream reader,
    // which allocates the count before reading (a crash); the file counts as damaged.
    void forgedStreamedValueIsNeverDecoded_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::newRow("polygon") << kForgedPolygon;
        QTest::newRow("string list") << kForgedStrings;
        QTest::newRow("quoted, in a list") << QByteArray("\"a\", \"" + kForgedPolygon + "\"");
    }

    void forgedStreamedValueIsNeverDecoded()
    {
        QFETCH(QByteArray, value);
        const QByteArray damaged = "[General]\nKept=5\nForged=" + value + "\n[Other]\nAlso=1\n";
        writeFile(userFile(), damaged);
        CategoryWarnings::reset();
        QZORSettingsMgr *mgr = QZORSettingsMgr::instance();
        mgr->clearCache();
        // Reported once per file and process (an earlier case may have reported it already).
        QVERIFY(CategoryWarnings::count() <= 1);

        QCOMPARE(QZORSettingsMgr::GetSettingInt("Kept", 0, 2), 5);
        QVERIFY(!mgr->hasValue("Forged"));
        QCOMPARE(QZORSettingsMgr::GetSettingInt("Other/Also", 0, 2), 1);
        const QScopedPointer<QSettings> direct(QZORSettingsMgr::getZORSettings());
        QVERIFY(!direct->contains("Forged"));
        QCOMPARE(direct->value("Kept").toInt(), 5);

        mgr->setValue(2, "Kept", 6);
        QCOMPARE(QZORSettingsMgr::GetSettingInt("Kept", 0, 2), 6); // kept for this session
        mgr->clearCache();
        QCOMPARE(readFile(userFile()), damaged);
        QVERIFY(CategoryWarnings::count() <= 1);
    }

    void forgedMachineWideValueIsNeverDecoded()
    {
        writeFile(systemFile(), "[General]\nForged=" + kForgedPolygon + "\n");
        writeFile(userFile(), "[General]\nKept=5\n");
        QZORSettingsMgr::instance()->clearCache();
        QCOMPARE(QZORSettingsMgr::GetSettingInt("Kept", 0, 2), 5);
        QVERIFY(!QZORSettingsMgr::instance()->hasValue("Forged"));
        QZORSettingsMgr::instance()->setValue(2, "Saved", 1);
        QVERIFY(readFile(userFile()).contains("Saved=1"));
    }
};

int main(int argc, char **argv)
{
    // Hosts read settings while parsing their command line, before any Qt application.
    writeFile(userFile(), "[General]\nEarly=42\n");
    gReadBeforeApp = QZORSettingsMgr::GetSettingInt("Early", 0, 2);

    QCoreApplication app(argc, argv);
    TestSettingsMgr test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_qzorsettingsmgr.moc"
