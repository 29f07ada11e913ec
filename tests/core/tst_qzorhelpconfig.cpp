/*
 * Checks where the user's help settings and help socket live, how the offline help switch is
 * stored, and the help address and status texts. Expected paths are rebuilt from the environment
 * and Qt's standard locations, then compared with what the library calls return. The tests share
 * process-wide state: the application and organisation names, the environment and one settings
 * file. The socket test changes the temporary and runtime folders just around the call it checks.
 */
#include "core/qzorhelpconfig.h"

#include <qzorcore/qzorcore.h>
#include <qzorcore/qzorfolders.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

class tst_HelpConfig : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        QCoreApplication::setApplicationName(QStringLiteral("App"));
        QCoreApplication::setOrganizationName(QStringLiteral("Org"));
    }

    void helpFolderDropsOrganisationAndApplication()
    {
        // XDG_DATA_HOME has to be set for the run. The expected folder comes straight below it,
        // with no part for the organisation or the application.
        const QString expected =
            qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/ZOR Desktop Help/b21607-linux64");
        QCOMPARE(QZORUserHelpFolder(), expected);
        QCOMPARE(QZORUserHelpConfigFile(), expected + QStringLiteral("/helpconfig.ini"));
        // The organisation is restored for everybody else.
        QCOMPARE(QCoreApplication::organizationName(), QStringLiteral("Org"));
        // Qt builds this path from the two names, so the ending shows that both are in place after
        // the calls above.
        QVERIFY(QStandardPaths::writableLocation(QStandardPaths::DataLocation).endsWith(QStringLiteral("/Org/App")));
    }

    void offlineSwitchRoundTrips()
    {
        // With no settings file the switch has to read as false, so a file left by an earlier run
        // must go first.
        QFile::remove(QZORUserHelpConfigFile());
        QVERIFY(!QZORUseOfflineHelp());
        QZORSetUseOfflineHelp(true);
        QVERIFY(QZORUseOfflineHelp());
        // Reading the file itself shows that the setter has already written to disk and not just
        // changed a value in memory.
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
        QCOMPARE(QZORHelpAppSocketName(),
                 runtime + QLatin1Char('/') + QZORCore::kZORHelpAppId + QStringLiteral("socket"));
    }

    // Given no runtime folder, the socket goes to a private folder of this user in the
    // temporary folder; a name someone else made first (a link elsewhere, a folder open to
    // others or owned by another user) gives no socket at all rather than a shared one.
    void withoutRuntimeFolder_data()
    {
        // The first column picks what stands at the folder's path before the call; the second
        // tells whether a socket name may come back.
        QTest::addColumn<QString>("prepared");
        QTest::addColumn<bool>("usable");
        QTest::newRow("nothing there yet") << "" << true;
        QTest::newRow("own private folder") << "private" << true;
        QTest::newRow("link to an open folder") << "link" << false;
        QTest::newRow("folder open to others") << "open" << false;
        QTest::newRow("another user's folder") << "stranger" << false;
        QTest::newRow("a plain file") << "file" << false;
    }
    void withoutRuntimeFolder()
    {
        QFETCH(QString, prepared);
        QFETCH(bool, usable);
        QTemporaryDir temporary;
        QVERIFY(temporary.isValid());
        const QByteArray oldTemporary = qgetenv("TMPDIR");
        const QByteArray oldRuntime = qgetenv("XDG_RUNTIME_DIR");
        qputenv("TMPDIR", QFile::encodeName(temporary.path()));
        qunsetenv("XDG_RUNTIME_DIR");
        // For user id 1000 this gives zor-1000 below the temporary folder.
        const QString folder = temporary.path() + QStringLiteral("/zor-") + QString::number(::getuid());
        const QByteArray path = QFile::encodeName(folder);
        if (prepared == QLatin1String("private")) {
            QVERIFY(::mkdir(path.constData(), 0700) == 0);
        } else if (prepared == QLatin1String("link")) {
            QVERIFY(QDir(temporary.path()).mkdir(QStringLiteral("open")));
            // mkdir filters its mode through the umask, so a separate chmod is needed to open the
            // folder to everyone.
            QVERIFY(::chmod(QFile::encodeName(temporary.filePath(QStringLiteral("open"))).constData(), 0777) == 0);
            QVERIFY(QFile::link(temporary.filePath(QStringLiteral("open")), folder));
        } else if (prepared == QLatin1String("open")) {
            QVERIFY(::mkdir(path.constData(), 0700) == 0);
            QVERIFY(::chmod(path.constData(), 0777) == 0);
        } else if (prepared == QLatin1String("stranger")) {
            if (::getuid() != 0)
                QSKIP("only root can give a folder to another user");
            QVERIFY(::mkdir(path.constData(), 0700) == 0);
            QVERIFY(::chown(path.constData(), 65534, 65534) == 0);
        } else if (prepared == QLatin1String("file")) {
            QFile file(folder);
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        // The name has to be taken while both variables are changed. They are set again before the
        // checks because a failed check returns from the function at once.
        const QString name = QZORHelpAppSocketName();
        qputenv("TMPDIR", oldTemporary);
        qputenv("XDG_RUNTIME_DIR", oldRuntime);
        if (!usable) {
            QCOMPARE(name, QString());
            return;
        }
        QCOMPARE(name, folder + QLatin1Char('/') + QZORCore::kZORHelpAppId + QStringLiteral("socket"));
        struct stat info;
        // lstat looks at the path itself, so a link to a folder would not pass as a folder here.
        QVERIFY(::lstat(path.constData(), &info) == 0);
        QVERIFY(S_ISDIR(info.st_mode));
        // The mask keeps the nine permission bits. In the row with nothing prepared, this shows
        // that the call made the folder itself and made it private.
        QCOMPARE(int(info.st_mode & 0777), 0700);
        QCOMPARE(info.st_uid, ::getuid());
    }

    void defaultUrlNamesTheShortVersion()
    {
        const QString url = QZORDefaultHelpUrl();
        QVERIFY2(url.startsWith(QStringLiteral("https://")), qPrintable(url));
        // Only the scheme and the ending are fixed; the host between them may change without
        // breaking the test.
        QVERIFY2(url.endsWith(QStringLiteral("/zor/2021.1/html/ZOR_Desktop_Documentation")), qPrintable(url));
    }

    void statusMessage()
    {
        QCOMPARE(QZORHelpStatusMessage(true), QStringLiteral("Help is available"));
        const QString unavailable = QZORHelpStatusMessage(false);
        QVERIFY(unavailable.startsWith(
            QStringLiteral("ZOR Desktop cannot access help files. For troubleshooting tips, please see ")));
        // The home path is joined without a slash, so it has to end in one.
        QVERIFY(unavailable.endsWith(
            QDir::toNativeSeparators(QZORZorHome() + QStringLiteral("help/ZORDesktopAdminGuide.pdf"))));
    }
};

QTEST_GUILESS_MAIN(tst_HelpConfig)
#include "tst_qzorhelpconfig.moc"
