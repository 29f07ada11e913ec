/*
 * Sets and reads the opt-in through its two functions and compares it with the settings file
 * itself, which the helpers read and write as raw bytes. The settings manager keeps a cache, so a
 * test that swaps the file behind its back has to clear that cache.
 */
#include <qzorcore/qzorsettingsmgr.h>
#include <zorusagestats/qzorusagestatsconsent.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QtTest>

// The user's opt-in: kept in the product's settings, and never the reason a settings file that
// cannot be read cleanly is rewritten.
class tst_QZORUsageStatsConsent : public QObject
{
    Q_OBJECT

    static QString userFile() { return qEnvironmentVariable("XDG_CONFIG_HOME") + "/ZOR/ZOR.ini"; }
    // Goes around QSettings, so that malformed content can be written too. The folder is made
    // first, because opening a file does not create it.
    static void writeFile(const QByteArray &bytes)
    {
        QDir().mkpath(QFileInfo(userFile()).path());
        QFile file(userFile());
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }
    static QByteArray readFile()
    {
        QFile file(userFile());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private Q_SLOTS:
    void cleanup()
    {
        // File and cache go together; otherwise a remembered choice could reach the next test.
        QFile::remove(userFile());
        QZORSettingsMgr::instance()->clearCache();
    }

    void keptInTheSettings()
    {
        QVERIFY(!QZORTrackUsageStats());
        QZORSetTrackUsageStats(true);
        QVERIFY(QZORTrackUsageStats());
        // A second settings object reads from disk, which shows that the choice was saved and not
        // just remembered.
        QSettings file(userFile(), QSettings::IniFormat);
        QCOMPARE(file.value("Statistics/TrackUsage").toBool(), true);
        QZORSetTrackUsageStats(false);
        QVERIFY(!QZORTrackUsageStats());
    }

    void changedElsewhereCountsAtOnce()
    {
        QZORSetTrackUsageStats(false);
        {
            // The inner block ends the object's life before the check, and its destructor writes
            // the change to disk.
            QSettings other(userFile(), QSettings::IniFormat);
            other.setValue("Statistics/TrackUsage", true);
        }
        QVERIFY(QZORTrackUsageStats());
    }

    void damagedFileIsNotRewritten()
    {
        // The third line lacks its closing bracket, which makes QSettings report a format error.
        const QByteArray damaged("[Statistics]\nTrackUsage=false\n[Unterminated\nLost=1\n");
        writeFile(damaged);
        QZORSettingsMgr::instance()->clearCache();
        QZORSetTrackUsageStats(true);
        QCOMPARE(readFile(), damaged);
        QVERIFY(QZORTrackUsageStats()); // for the session
        // A second change shows that the choice in memory still follows the user while the file
        // stays as it was.
        QZORSetTrackUsageStats(false);
        QCOMPARE(readFile(), damaged);
        QVERIFY(!QZORTrackUsageStats());
    }
};

QTEST_GUILESS_MAIN(tst_QZORUsageStatsConsent)
#include "tst_qzorusagestatsconsent.moc"
