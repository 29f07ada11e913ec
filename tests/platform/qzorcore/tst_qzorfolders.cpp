// The folders of the installation and the user, and the remembered start folders of file
// choosers.
#include <qzorcore/qzorfolders.h>

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryFile>
#include <QtTest>

namespace {
// Filled by main() before it constructs the QCoreApplication, and compared in
// homeIsTheBinariesFolder() with the answer given once the application exists.
QString gHomeBeforeApp;
}

class TestFolders : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void homeIsTheBinariesFolder()
    {
        const QString home = QZORZorHome();
        QCOMPARE(gHomeBeforeApp, home);
        QVERIFY(home.endsWith('/'));
        QCOMPARE(home, QCoreApplication::applicationDirPath() + '/');
        // Home already ends in a slash, so the bare file name is appended to it and must lead back
        // to the running test binary.
        QVERIFY(QFile::exists(home + QFileInfo(QCoreApplication::applicationFilePath()).fileName()));
    }

    void userFoldersArePrivate()
    {
        // Compared as exact text, so the environment of the run must spell TMPDIR just as
        // QZORTempDir() returns it.
        QCOMPARE(QZORTempDir(), qEnvironmentVariable("TMPDIR"));
        QCOMPARE(QZORUserResourceDirectory("format"), qEnvironmentVariable("XDG_DATA_HOME") + "/ZOR/format");
        QVERIFY(!QZORUserResourceDirectory("format").endsWith('/'));
    }

    void startPath_data()
    {
        QTest::addColumn<QString>("path"); // relative to a scratch folder; "-" for empty
        QTest::addColumn<bool>("opening");
        QTest::addColumn<QString>("remembered"); // the data kind's remembered folder
        QTest::addColumn<QString>("expected"); // "~" for the home folder

        QTest::newRow("folder") << "sub" << true << ""
                                << "sub";
        QTest::newRow("file to open") << "sub/a.txt" << true << ""
                                      << "sub/a.txt";
        // The same existing file as in the row above, but for saving: the chooser starts in its
        // folder and does not preselect it. A new name, as in the next row, is kept because its
        // folder exists.
        QTest::newRow("file to overwrite") << "sub/a.txt" << false << ""
                                           << "sub";
        QTest::newRow("new file in a folder") << "sub/new.txt" << false << ""
                                              << "sub/new.txt";
        // "sub" exists, yet a file missing on opening leads to the remembered folder and not to
        // its own parent.
        QTest::newRow("missing file to open") << "sub/missing.txt" << true << "other"
                                              << "other";
        QTest::newRow("empty") << "-" << false << "other"
                               << "other";
        // startPath() never creates "gone", so the remembered folder is passed over as well and
        // the home folder is left.
        QTest::newRow("remembered folder gone") << "-" << true << "gone"
                                                << "~";
        QTest::newRow("nothing remembered") << "nowhere/x" << true << ""
                                            << "~";
    }

    void startPath()
    {
        QFETCH(QString, path);
        QFETCH(bool, opening);
        QFETCH(QString, remembered);
        QFETCH(QString, expected);

        // Each row gets its own scratch folder, whose name is known only here; that is why the
        // rows hold relative names.
        QTemporaryDir scratch;
        QDir(scratch.path()).mkpath("sub");
        QDir(scratch.path()).mkpath("other");
        QFile file(scratch.filePath("sub/a.txt"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        auto abs = [&](const QString &p) { return p == "~" ? QDir::homePath() : scratch.filePath(p); };

        // Set for every row, with home standing for "", so that a folder remembered by an earlier
        // row can't decide the result.
        qzor::setMostRecentPath(remembered.isEmpty() ? QDir::homePath() : abs(remembered), qzor::DataSaveDir);
        QCOMPARE(qzor::getStartPath(path == "-" ? QString() : abs(path), opening, qzor::DataSaveDir), abs(expected));
    }

    void kindsRememberTheirOwnFolder()
    {
        QTemporaryDir work, data;
        qzor::setMostRecentPath(work.path(), qzor::WorkspaceSaveDir);
        // Written second, so if both kinds shared one slot the workspace checks below would get
        // the data folder.
        qzor::setMostRecentPath(data.path(), qzor::DataSaveDir);
        QCOMPARE(qzor::getMostRecentPath(qzor::WorkspaceSaveDir), work.path());
        QCOMPARE(qzor::getStartPath(QString(), true, qzor::WorkspaceSaveDir), work.path());
        QCOMPARE(qzor::getStartPath(QString(), true, qzor::DataSaveDir), data.path());
    }

    void temporaryFileFromTemplate()
    {
        QObject parent;
        // The parent owns the file object and deletes it when it goes out of scope, so the test
        // has no delete.
        QTemporaryFile *file = qzor::TemporaryFile(QZORTempDir() + "/zor_XXXXXX.log", &parent);
        QCOMPARE(file->parent(), &parent);
        // QTemporaryFile replaces the Xs when it is opened, so the name is read only after this.
        QVERIFY(file->open());
        const QString name = file->fileName();
        QVERIFY(name.startsWith(QZORTempDir() + "/zor_"));
        QVERIFY(name.endsWith(".log"));
        QVERIFY(!name.contains("XXXXXX"));
        QVERIFY(QFile::exists(name));
    }
};

int main(int argc, char **argv)
{
    // Hosts set up their environment from the home folder before the application exists.
    gHomeBeforeApp = QZORZorHome();
    QCoreApplication app(argc, argv);
    TestFolders test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_qzorfolders.moc"
