// Every test program runs with a private HOME and XDG folders on the offscreen platform; a
// test that wrote settings onto the machine, or into another test's folders, would make the
// suite order-dependent.
#include <QDir>
#include <QGuiApplication>
#include <QSettings>
#include <QStandardPaths>
#include <QtTest>

class tst_Harness : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void runsOffscreen() { QCOMPARE(QGuiApplication::platformName(), QStringLiteral("offscreen")); }

    void homeAndXdgFoldersArePrivate()
    {
        const QString home = QDir::homePath();
        QVERIFY(home.contains("qzortest."));
        QVERIFY(QDir(home).exists());
        for (const char *var : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"}) {
            const QString value = qEnvironmentVariable(var);
            QVERIFY2(value.startsWith(QFileInfo(home).path()), var);
            QVERIFY2(QDir(value).exists(), var);
        }
    }

    void settingsLandInThePrivateConfigFolder()
    {
        QSettings settings(QSettings::IniFormat, QSettings::UserScope, "ZOR", "harness");
        settings.setValue("probe", 1);
        settings.sync();
        QVERIFY(settings.fileName().startsWith(qEnvironmentVariable("XDG_CONFIG_HOME")));
        QVERIFY(QFile::exists(settings.fileName()));
    }
};

QTEST_MAIN(tst_Harness)
#include "tst_testharness.moc"
