#include "core/qzorhelpconfig.h"

#include <qzorcore/qzorcore.h>
#include <qzorcore/qzorfolders.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QtTest>

class tst_HelpConfig : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        QCoreApplication::setApplicationName(QStringLiteral("App"));
        QCoreApplication::setOrganizationName(QStringLiteral("Org"));
    }

    void helpFolderDropsOrganisationAndApplication()
    {
        const QString expected = qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/ZOR Desktop Help/b21607-linux64");
        QCOMPARE(QZORUserHelpFolder(), expected);
        QCOMPARE(QZORUserHelpConfigFile(), expected + QStringLiteral("/helpconfig.ini"));
        // The organisation is restored for everybody else.
        QCOMPARE(QCoreApplication::organizationName(), QStringLiteral("Org"));
        QVERIFY(QStandardPaths::writableLocation(QStandardPaths::DataLocation).endsWith(QStringLiteral("/Org/App")));
    }

    void offlineSwitchRoundTrips()
    {
        QFile::remove(QZORUserHelpConfigFile());
        QVERIFY(!QZORUseOfflineHelp());
        QZORSetUseOfflineHelp(true);
        QVERIFY(QZORUseOfflineHelp());
        QFile file(QZORUserHelpConfigFile());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray text = file.readAll();
        QVERIFY2(text.contains("[help]") && text.contains("UseOnlyLocalHelp=true"), text.constData());
        file.close();
        QZORSetUseOfflineHelp(false);
        QVERIFY(!QZORUseOfflineHelp());
    }

    void unreadableFileReadsFalse()
    {
        QDir().mkpath(QZORUserHelpFolder());
        QFile file(QZORUserHelpConfigFile());
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("\x01\x02 [[[not an ini");
        file.close();
        QVERIFY(!QZORUseOfflineHelp());
    }

    void socketNameIsTheUsersOwn()
    {
        const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
        QVERIFY(!runtime.isEmpty());
        QCOMPARE(QZORHelpAppSocketName(), runtime + QLatin1Char('/') + QZORCore::kZORHelpAppId + QStringLiteral("socket"));
    }

    void defaultUrlNamesTheShortVersion()
    {
        const QString url = QZORDefaultHelpUrl();
        QVERIFY2(url.startsWith(QStringLiteral("https://")), qPrintable(url));
        QVERIFY2(url.endsWith(QStringLiteral("/zor/2021.1/html/ZOR_Desktop_Documentation")), qPrintable(url));
    }

    void statusMessage()
    {
        QCOMPARE(QZORHelpStatusMessage(true), QStringLiteral("Help is available"));
        const QString unavailable = QZORHelpStatusMessage(false);
        QVERIFY(unavailable.startsWith(QStringLiteral("ZOR Desktop cannot access help files. For troubleshooting tips, please see ")));
        QVERIFY(unavailable.endsWith(QDir::toNativeSeparators(QZORZorHome() + QStringLiteral("help/ZORDesktopAdminGuide.pdf"))));
    }
};

QTEST_GUILESS_MAIN(tst_HelpConfig)
#include "tst_qzorhelpconfig.moc"
