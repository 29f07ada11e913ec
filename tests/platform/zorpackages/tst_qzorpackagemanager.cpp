/*
 * Writes small package archives, hands them to the process-wide package manager and compares both
 * the returned text and the files on disk with what is expected. initTestCase() has to run first,
 * since it stores one test key as trusted and points the manager at a folder inside the temporary
 * directory. An empty text from install() or uninstall() means success; otherwise it is the reason
 * for the refusal. After a test, cleanup() removes what was installed, because the manager and the
 * directory are shared by all tests. The comparison of version numbers is tested on its own and
 * touches no files.
 */
#include "packagewriter.h"

#include <qzorcore/qzorsettingsmgr.h>
#include <zorpackages/qzorpackagemanager.h>

#include <QDir>
#include <QDirIterator>
#include <QSettings>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

// The package manager on real archives: what it installs, where, and every kind of package it
// refuses without writing a byte outside its folder.
class tst_QZORPackageManager : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir dir_;
    // Its public half goes into the settings, so packages signed with it are accepted.
    TestPackageKey trusted_;
    // Its public half is not put into the settings, so a signature made with it must not verify.
    TestPackageKey stranger_;
    QZORPackageManager *manager_ = QZORPackageManager::instance();

    QString path(const QString &name) const { return dir_.filePath(name); }
    // Lies one level below the temporary folder, so a file that climbs out of the package folder
    // can still land where writtenFiles() sees it.
    QString root() const { return dir_.filePath("packages"); }
    // Every file below the test folder that is not a package archive.
    QStringList writtenFiles() const
    {
        QStringList files;
        // Hidden and system files are asked for too, so that a stray file cannot go unnoticed
        // because of its name or type.
        QDirIterator it(dir_.path(), QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            // The archives are the tests' own input and lie in the same folder, so they do not
            // count as written by the manager.
            if (!file.endsWith(".zpkg"))
                files << QDir(dir_.path()).relativeFilePath(file);
        }
        // The order in which a directory is walked is not fixed; sorting makes the list comparable
        // with a literal one.
        files.sort();
        return files;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(dir_.isValid());
        // The settings object belongs to the caller here, and the scoped pointer deletes it when
        // the function ends.
        QScopedPointer<QSettings> settings(QZORSettingsMgr::getZORSettings());
        settings->setValue("Packages/TrustedKeys", QStringList{trusted_.publicPem()});
        // Writes the key out at once, so that it can be read through another settings object.
        settings->sync();
        manager_->setPackageBaseDir(root());
    }
    // Runs after refused packages as well. The archives may stay, because writtenFiles() skips
    // them and a later write uses its own file name or replaces the file.
    void cleanup()
    {
        QDir(root()).removeRecursively();
        QDir(dir_.filePath("outside")).removeRecursively();
    }

    void installAndUninstall()
    {
        TestPackage package;
        package.pythonPackages = QStringList{"acmepy"};
        package.files << qMakePair(QStringLiteral("python/acmepy/__init__.py"), QByteArray("x = 1\n"));
        QVERIFY(package.write(path("good.zpkg"), &trusted_));
        // Reads the package's description from the archive before anything is installed; the trust
        // check works on this description.
        const zorutil::ex::PackageInfo info(path("good.zpkg"));
        QCOMPARE(info.packageName(), QStringLiteral("acme.tools"));
        QVERIFY(manager_->trustedSource(info));
        QString name;
        // The last argument says whether an installed package may be replaced. With false the
        // second attempt below fails, with true it succeeds. The name comes back through the
        // second argument.
        QCOMPARE(manager_->install(path("good.zpkg"), name, false), QString());
        QCOMPARE(name, QStringLiteral("acme.tools"));
        // An installation leaves a record in "installed" and the contents in one folder per kind
        // and package. The whole list is compared, so an additional file would fail the test too.
        QCOMPARE(writtenFiles(),
                 QStringList({"packages/installed/acme.tools.json", "packages/python/acme.tools/acmepy/__init__.py",
                              "packages/transformers/acme.tools/AcmeClipper.zmx"}));
        QCOMPARE(manager_->installedPackages().value("acme.tools").pythonPackages(), QStringList{"acmepy"});
        QCOMPARE(manager_->resourceDirPath("acme.tools", zorutil::ex::PackageDirectory::Transformers, 0),
                 root() + "/transformers/acme.tools");
        QVERIFY(!manager_->install(path("good.zpkg"), name, false).isEmpty()); // installed already
        QCOMPARE(manager_->install(path("good.zpkg"), name, true), QString());
        QCOMPARE(manager_->uninstall("acme.tools"), QString());
        // Uninstalling must take away the record as well as the contents, and a second attempt
        // must then report an error.
        QCOMPARE(writtenFiles(), QStringList());
        QVERIFY(!manager_->uninstall("acme.tools").isEmpty());
        // This name would lead out of the package folder if it were used as part of a path, so it
        // must be refused.
        QVERIFY(!manager_->uninstall("../../outside").isEmpty());
    }

    // Given an installed package whose transformer has a help page: its keyword is known and
    // names the page; a transformer without a page, another package's prefix and an
    // uninstalled package have no help.
    void packagesBringHelp()
    {
        // Both transformers belong to the package, but just AcmeClipper comes with an .htm page.
        // That separates "is installed" from "has help".
        TestPackage package;
        package.transformers = QStringList{"AcmeClipper", "AcmeBare"};
        package.files << qMakePair(QStringLiteral("transformers/AcmeClipper.htm"), QByteArray("<h1>Acme Clipper</h1>"))
                      << qMakePair(QStringLiteral("transformers/AcmeBare.zmx"), QByteArray("bare"));
        QVERIFY(package.write(path("help.zpkg"), &trusted_));
        // The keyword is a prefix, the package name with its dot turned into an underscore, and
        // the transformer: acme.tools and AcmeClipper give yrx_acme_tools_AcmeClipper.
        const QString keyword = QStringLiteral("yrx_acme_tools_AcmeClipper");
        QVERIFY(!manager_->helpKeywordExists(keyword));
        QString name;
        QCOMPARE(manager_->install(path("help.zpkg"), name, false), QString());
        QVERIFY(manager_->helpKeywordExists(keyword));
        // The page is named as a file URL in text form. Building the expected value with
        // fromLocalFile() gives both sides the same escaping.
        QCOMPARE(manager_->helpKeywordData(keyword),
                 QUrl::fromLocalFile(root() + "/transformers/acme.tools/AcmeClipper.htm").toString());
        QVERIFY(!manager_->helpKeywordExists("yrx_acme_tools_AcmeBare"));
        QCOMPARE(manager_->helpKeywordData("yrx_acme_tools_AcmeBare"), QString());
        QVERIFY(!manager_->helpKeywordExists("yrx_acme_other_AcmeClipper"));
        QVERIFY(!manager_->helpKeywordExists("AcmeClipper"));
        QCOMPARE(manager_->uninstall("acme.tools"), QString());
        // The answer follows what is installed at the moment, so the keyword must be unknown again
        // after uninstalling.
        QVERIFY(!manager_->helpKeywordExists(keyword));
    }

    // The first column selects the change refused() makes to a good package, the second is a piece
    // of the error text expected. A kind with a slash in it is itself the name of the entry to
    // add.
    void refused_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        QTest::newRow("unsigned") << "unsigned"
                                  << "not signed";
        QTest::newRow("signed by a stranger") << "stranger"
                                              << "does not verify";
        QTest::newRow("tampered after signing") << "tampered"
                                                << "does not verify";
        QTest::newRow("climbing entry") << "../../outside/evil.txt"
                                        << "outside its folder";
        QTest::newRow("hidden climb") << "transformers/../../outside/evil.txt"
                                      << "outside its folder";
        QTest::newRow("absolute entry") << "/tmp/qzor-evil.txt"
                                        << "outside its folder";
        QTest::newRow("link") << "link"
                              << "link";
        QTest::newRow("outside resource folders") << "bin/run.sh"
                                                  << "outside its resource folders";
        QTest::newRow("bad identifier") << "identifier"
                                        << "publisher and identifier";
        QTest::newRow("identifier ending in a line break") << "line break"
                                                           << "publisher and identifier";
        QTest::newRow("truncated central directory") << "truncated"
                                                     << "not a readable package";
        QTest::newRow("huge claimed size") << "huge"
                                           << "";
        QTest::newRow("name forging a line") << "forged name"
                                             << "control character";
        QTest::newRow("name with another control character") << "escape name"
                                                             << "control character";
        // The 10000 entries added for this row come on top of the package's own, which takes the
        // total past the limit.
        QTest::newRow("too many entries") << "many"
                                          << "more than 10000 entries";
    }
    void refused()
    {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        TestPackage package;
        const TestPackageKey *key = &trusted_;
        bool tamper = false;
        // A branch changes one thing in an otherwise acceptable package, so the refusal can be put
        // down to that change. "truncated" and "huge" match no branch, since they are made from
        // the finished file below.
        if (kind == "unsigned")
            key = nullptr;
        else if (kind == "stranger")
            key = &stranger_;
        else if (kind == "tampered")
            tamper = true;
        else if (kind == "link")
            package.links << "transformers/passwd";
        else if (kind == "identifier")
            package.publisher = "../acme";
        else if (kind == "line break")
            package.publisher = "acme\\n";
        else if (kind == "forged name")
            package.transformers << "AcmeClipper\\nName             : forged";
        else if (kind == "escape name")
            package.formats << "ACME\\u001b[2J";
        else if (kind == "many")
            for (int i = 0; i < 10000; ++i)
                package.files << qMakePair(QStringLiteral("transformers/empty%1.zmx").arg(i), QByteArray());
        else if (kind.contains('/'))
            package.files << qMakePair(kind, QByteArray("evil"));
        const QString file = path("refused.zpkg");
        QVERIFY(package.write(file, key, tamper));
        // These two kinds are damaged after writing, in the raw bytes of a complete and signed
        // archive.
        if (kind == "truncated" || kind == "huge") {
            QFile f(file);
            QVERIFY(f.open(QIODevice::ReadWrite));
            QByteArray bytes = f.readAll();
            if (kind == "truncated") {
                // The record that ends a ZIP archive is at least 22 bytes long, so taking 30 bytes
                // off the end removes at least part of it, and the central directory can no longer
                // be found properly.
                bytes.chop(30);
            } else {
                // The first entry's sizes in its local header and in the central directory claim 3.5 GiB.
                const char claimed[4] = {0, 0, 0, char(0xE0)};
                // The two signatures mark the first local header and the first entry of the
                // central directory.
                const int local = bytes.indexOf("PK\x03\x04");
                const int central = bytes.indexOf("PK\x01\x02");
                // The uncompressed size lies 22 bytes into a local header and 24 bytes into a
                // central one. Both are changed, so the two headers agree and the false size
                // cannot be found by comparing them.
                bytes.replace(local + 22, 4, claimed, 4);
                bytes.replace(central + 24, 4, claimed, 4);
            }
            // Reading has moved to the end of the file. Emptying it takes the position back to the
            // start, and no old bytes stay behind a shortened archive.
            f.resize(0);
            f.write(bytes);
        }
        QString name;
        const QString error = manager_->install(file, name, false);
        QVERIFY2(!error.isEmpty(), qPrintable(kind));
        QVERIFY2(error.contains(reason), qPrintable(error));
        // A refused package must not hand its name to the caller.
        QVERIFY(name.isEmpty());
        // Checks that the refusal came before anything was unpacked, including files that climbed
        // out of the package folder.
        QCOMPARE(writtenFiles(), QStringList());
        // An absolute entry would land outside the temporary folder, where writtenFiles() does not
        // look, so it is checked by itself.
        QVERIFY(!QFile::exists("/tmp/qzor-evil.txt"));
    }

    void compareVersions_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<int>("sign");
        // A missing part counts as zero, so 1.2 equals 1.2.0.
        QTest::newRow("equal") << "1.2.0"
                               << "1.2" << 0;
        // As numbers 10 is greater than 9, while as text "10" would sort before "9".
        QTest::newRow("numeric, not textual") << "1.10"
                                              << "1.9" << 1;
        // The second parts, 0 and 1, decide; the extra third part of 2.0.1 no longer matters.
        QTest::newRow("older") << "2.0.1"
                               << "2.1" << -1;
    }
    void compareVersions()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(int, sign);
        const int order = QZORCompareVersions(a, b);
        // Reduces the result to -1, 0 or 1, since just its sign is tested and not its size.
        QCOMPARE(order < 0 ? -1 : order > 0 ? 1 : 0, sign);
    }
};

QTEST_MAIN(tst_QZORPackageManager)
#include "tst_qzorpackagemanager.moc"
