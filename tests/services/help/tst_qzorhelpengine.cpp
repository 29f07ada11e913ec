/*
 * Tests how the help engine turns a keyword into a page address, and how it builds, saves and
 * tests its list of help URLs. Lookup tests write databases straight into the cache and activate
 * their URLs, so no network is involved; the later ones go through setRootUrls() and wait for
 * helpInitialized. The engine is a single shared instance, so active URLs, offline mode and HTML
 * keywords outlive a test: each test sets the URLs it needs and switches offline mode back.
 * initTestCase() must prepare the settings before it first asks for the instance, because that
 * starts the first URL test.
 */
#include "services/help/qzorhelpengine.h"

#include "core/qzorbuildinfo.h"
#include "core/qzorhelpconfig.h"

#include "helptestsupport.h"
#include "httptestserver.h"

#include <qzorcore/qzorsettingsmgr.h>
#include <zorpackages/qzorpackagemanager.h>

#include <QDir>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Never requested: its database is placed in the cache by useTwoDatabases(). Being a web URL, it
// is the one that offline mode leaves out.
const QString kOnlineA = QStringLiteral("https://a.example/help");

// Writes the list in the array layout of QSettings, where entries count from 1 in the file: the
// first URL becomes help/url/1/url, and help/url/size holds the count.
void writeIni(const QString &path, const QStringList &urls)
{
    QSettings ini(path, QSettings::IniFormat);
    ini.beginGroup(QStringLiteral("help"));
    ini.beginWriteArray(QStringLiteral("url"), urls.size());
    for (int i = 0; i < urls.size(); ++i) {
        ini.setArrayIndex(i);
        ini.setValue(QStringLiteral("url"), urls.at(i));
    }
    ini.endArray();
    ini.endGroup();
    // Puts the entries on disk before the engine reads the file through a settings object of its
    // own.
    ini.sync();
}

} // namespace

class tst_QZORHelpEngine : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(scratch_.isValid());
        // The default online help would be looked up on the network: point it at a closed port.
        QZORSettingsMgr::instance()->setValue(1, QStringLiteral("Online Documentation Host"),
                                              QStringLiteral("127.0.0.1:9"));
        // The tester gives up after 10 seconds, well inside the 30 seconds waited below.
        QZORSettingsMgr::instance()->setValue(0, QStringLiteral("HelpUrlTesterTimeoutInterval"), 10000);
        engine_ = QZORHelpEngine::instance();
        // Connecting after the engine exists is early enough, since the test of the URLs is still
        // running, as the next check confirms.
        QSignalSpy initialized(engine_, &QZORHelpEngine::helpInitialized);
        // Until the first test answers, every keyword counts as known, so help controls are
        // offered during start-up.
        QVERIFY(engine_->isInitializing());
        QVERIFY(engine_->keywordExists(QStringLiteral("anything")));
        // An empty keyword is refused even during start-up, when any other is taken as known.
        QVERIFY(!engine_->keywordExists(QString()));
        // Counting as known does not supply an address: until a database is active the lookup
        // itself stays empty.
        QVERIFY(engine_->keywordData(QStringLiteral("anything"), false, true).isEmpty());
        QVERIFY(initialized.wait(30000));
        // The argument is false because the only host to ask was a closed port. From here on
        // unknown keywords are refused.
        QCOMPARE(initialized.first().first().toBool(), false);
        QVERIFY(!engine_->isInitializing());
        QVERIFY(!engine_->keywordExists(QStringLiteral("anything")));
        // The constructor leaves the merged list in the user's file.
        QCOMPARE(QZORHelpEngine::helpUrlsFromFile(QZORUserHelpConfigFile()), QZORHelpEngine::rootUrls());
    }

    void urlsOfAnIniFile()
    {
        const QString ini = scratch_.filePath(QStringLiteral("extra.ini"));
        // One entry of each kind: a relative path, which is resolved against the folder of the ini
        // file, a file URL and a web URL, which are kept as they are, and a malformed URL, which
        // is dropped without affecting the others.
        writeIni(ini, {QStringLiteral("docs"), QStringLiteral("file:///opt/zor/help"),
                       QStringLiteral("https://h.example/d"), QStringLiteral("http://[bad")});
        QCOMPARE(QZORHelpEngine::helpUrlsFromFile(ini),
                 QStringList({QUrl::fromLocalFile(scratch_.filePath(QStringLiteral("docs"))).toString(),
                              QStringLiteral("file:///opt/zor/help"), QStringLiteral("https://h.example/d")}));
        QCOMPARE(QZORHelpEngine::helpUrlsFromFile(scratch_.filePath(QStringLiteral("missing.ini"))), QStringList());
    }

    void userFileOnlyReordersKnownUrls()
    {
        // An empty file name stands for the installed list, in which the default help URL comes
        // last.
        const QStringList installed = QZORHelpEngine::helpUrlsFromFile(QString());
        QVERIFY(installed.contains(QZORDefaultHelpUrl()));
        QCOMPARE(installed.last(), QZORDefaultHelpUrl());
        // The user's file names one URL that is not installed. It must not get into the root list,
        // so the result equals the installed list.
        writeIni(QZORUserHelpConfigFile(), {QStringLiteral("https://stranger.example/help"), QZORDefaultHelpUrl()});
        QCOMPARE(QZORHelpEngine::rootUrls(), installed);
        // Switched on before saving, to show that writing the URL list does not disturb the
        // offline setting. The file itself ends up with "help" as its only group.
        QZORSetUseOfflineHelp(true);
        QZORHelpEngine::saveRootUrls(QZORHelpEngine::rootUrls());
        QCOMPARE(QZORHelpEngine::helpUrlsFromFile(QZORUserHelpConfigFile()), installed);
        QVERIFY(QZORUseOfflineHelp());
        QSettings file(QZORUserHelpConfigFile(), QSettings::IniFormat);
        QCOMPARE(file.childGroups(), QStringList{QStringLiteral("help")});
        QZORSetUseOfflineHelp(false);
    }

    void cacheNamesArePercentEncoded()
    {
        // A whole URL has to fit into one file name, so ":" becomes %3A and "/" becomes %2F, while
        // letters, dots and underscores stay. Without that the slashes would be taken for folders.
        const QString path = QZORHelpEngine::cachedDatabasePath(QStringLiteral("file:///C:/d/help/help_system.db"));
        QCOMPARE(QFileInfo(path).fileName(), QStringLiteral("file%3A%2F%2F%2FC%3A%2Fd%2Fhelp%2Fhelp_system.db"));
        QCOMPARE(QFileInfo(path).absolutePath(), QFileInfo(QZORUserHelpConfigFile()).absolutePath());
    }

    void keywordLookup_data()
    {
        // "url" is an index into urls_, and -1 means that the lookup must give nothing. The
        // expected answer is that root, a slash and "path".
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<bool>("helpPane");
        QTest::addColumn<int>("url"); // 0: A, 1: B, -1: none
        QTest::addColumn<QString>("path");
        // Both databases know ls_index; A is listed first, so its page is used.
        QTest::newRow("first URL wins") << "ls_index" << false << 0 << "ls/index.htm";
        QTest::newRow("only in the second") << "only_b" << false << 1 << "b/only.htm";
        QTest::newRow("anchor kept") << "anchored" << false << 1 << "b/page.htm#part";
        QTest::newRow("unknown") << "nothing" << false << -1 << "";
        QTest::newRow("help pane of the keyword") << "pane_kw" << true << 1 << "pane/kw.htm";
        // pane_empty has no help-pane path of its own, so the pane path of yrx_index in the same
        // database is given instead of the keyword's direct path.
        QTest::newRow("help pane falls back to the index") << "pane_empty" << true << 1 << "pane/yrx.htm";
        // A lacks the column altogether, and then the direct path answers a help-pane request too.
        QTest::newRow("no help-pane column: direct path") << "ls_index" << true << 0 << "ls/index.htm";
        // From here on the keywords exist in B, but their paths would lead outside its root. Such
        // a keyword must behave as unknown in both calls. For example, b/../../../etc/passwd goes
        // down one level and up three, ending two levels above the root; the encoded row does the
        // same kind of climb with %2e%2e.
        QTest::newRow("parent steps") << "evil_up" << false << -1 << "";
        QTest::newRow("encoded parent steps") << "evil_encoded" << false << -1 << "";
        QTest::newRow("absolute path") << "evil_root" << false << -1 << "";
        QTest::newRow("other scheme") << "evil_scheme" << false << -1 << "";
        QTest::newRow("other host") << "evil_host" << false << -1 << "";
        QTest::newRow("backslashes") << "evil_backslash" << false << -1 << "";
    }
    void keywordLookup()
    {
        QFETCH(QString, keyword);
        QFETCH(bool, helpPane);
        QFETCH(int, url);
        QFETCH(QString, path);
        useTwoDatabases();
        const QString expected = url < 0 ? QString() : urls_.at(url) + QLatin1Char('/') + path;
        QCOMPARE(engine_->keywordData(keyword, helpPane, true), expected);
        // Existence and lookup have to agree: a keyword counts as existing exactly when an address
        // can be given for it.
        QCOMPARE(engine_->keywordExists(keyword), url >= 0);
    }

    void databaseInfo()
    {
        useTwoDatabases();
        QVERIFY(engine_->isReady());
        // The column is chosen per database by whether the help-pane column is present, so A and B
        // differ although both are active.
        QCOMPARE(engine_->databaseInfo(urls_.at(0)).pathColumn, QStringLiteral("doc_direct_path"));
        QCOMPARE(engine_->databaseInfo(urls_.at(1)).pathColumn, QStringLiteral("doc_helppane_path"));
        QCOMPARE(engine_->databaseInfo(urls_.at(1)).indexPage, QStringLiteral("index.htm"));
    }

    void offlineModeConsultsOnlyLocalUrls()
    {
        useTwoDatabases();
        // No URL list is set again after the switch: the mode is taken into account at the lookup,
        // so the answer moves from A to B and back with the setting alone.
        QZORSetUseOfflineHelp(true);
        QCOMPARE(engine_->keywordData(QStringLiteral("ls_index"), false, true),
                 urls_.at(1) + QStringLiteral("/b/ls.htm"));
        QVERIFY(engine_->isReady());
        QZORSetUseOfflineHelp(false);
        QCOMPARE(engine_->keywordData(QStringLiteral("ls_index"), false, true),
                 urls_.at(0) + QStringLiteral("/ls/index.htm"));
    }

    void htmlKeywords()
    {
        // The checks before registration come first because the engine has no shown way back here:
        // the keyword stays registered for the tests that follow. Once known, the lookup returns
        // the HTML text itself instead of an address.
        QVERIFY(engine_->htmlData(QStringLiteral("demo_html")).isEmpty());
        QVERIFY(!engine_->isKeywordForHtml(QStringLiteral("demo_html")));
        engine_->addKeywordForHtml(QStringLiteral("demo_html"), QStringLiteral("<p>Hi</p>"));
        QVERIFY(engine_->isKeywordForHtml(QStringLiteral("demo_html")));
        QVERIFY(engine_->keywordExists(QStringLiteral("demo_html")));
        QCOMPARE(engine_->keywordData(QStringLiteral("demo_html"), false, true), QStringLiteral("<p>Hi</p>"));
    }

    void unreadableDatabaseIsSkipped()
    {
        const QString broken = QStringLiteral("https://broken.example/help");
        // The file takes the name under which the engine looks for this URL's database, so it is
        // found but cannot be read.
        QFile file(QZORHelpEngine::cachedDatabasePath(broken + QStringLiteral("/help_system.db")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("not a database at all");
        // Closing writes the text to disk before the engine opens the file.
        file.close();
        // Called for its side effect of filling urls_ and writing B's database; the list it
        // activates is replaced on the next line.
        useTwoDatabases();
        engine_->setActiveUrls({broken, urls_.at(1)});
        // An unreadable database is described with the default column, and the search goes on to
        // the next URL.
        QCOMPARE(engine_->databaseInfo(broken).pathColumn, QStringLiteral("doc_direct_path"));
        QCOMPARE(engine_->keywordData(QStringLiteral("only_b"), false, true),
                 urls_.at(1) + QStringLiteral("/b/only.htm"));
    }

    void rootUrlsAreTestedAndDownloaded()
    {
        HttpTestServer server;
        HelpDatabaseSpec spec;
        spec.aliases = {{QStringLiteral("served_kw"), QStringLiteral("served.htm"), QString()}};
        HttpTestServer::Route route;
        route.body = helpDatabaseBytes(scratch_.filePath(QStringLiteral("served.db")), spec);
        route.lastModified = QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5), Qt::UTC);
        const QString locale = std::get<0>(QZORGetLocaleInfo());
        // Only "/b" and its locale variant are served. "/a" has no route and therefore must be
        // missing from the active list.
        server.setRoute(QStringLiteral("/b/help_system.db"), route);
        server.setRoute(QStringLiteral("/b/") + locale + QStringLiteral("/help_system.db"), route);
        const QString a = server.url(QStringLiteral("/a"));
        const QString b = server.url(QStringLiteral("/b"));
        // Watched before the roots are set, so the signal cannot be missed.
        QSignalSpy initialized(engine_, &QZORHelpEngine::helpInitialized);
        engine_->setRootUrls({a, b});
        QVERIFY(initialized.wait(30000));
        QCOMPARE(initialized.first().first().toBool(), true);
        // The locale variant precedes its root, and since both serve the same database the keyword
        // is answered from the locale one.
        QCOMPARE(engine_->activeHelpUrls(), QStringList({b + QLatin1Char('/') + locale, b}));
        QCOMPARE(engine_->keywordData(QStringLiteral("served_kw"), false, true),
                 b + QLatin1Char('/') + locale + QStringLiteral("/served.htm"));

        // Offline, web URLs are not even tested.
        server.requests.clear();
        initialized.clear();
        QZORSetUseOfflineHelp(true);
        // The engine is told as well as the setting changed, and updateActiveUrlList() then
        // repeats the test. The signal still comes with nothing left to test, which is what ends
        // the wait.
        engine_->setUseOfflineHelp(true);
        engine_->updateActiveUrlList();
        QVERIFY(initialized.wait(30000));
        QCOMPARE(server.requests, QStringList());
        QCOMPARE(engine_->activeHelpUrls(), QStringList());
        // Both are reset, or later tests would have their web URLs left out.
        QZORSetUseOfflineHelp(false);
        engine_->setUseOfflineHelp(false);
    }

    // Given an installed package whose transformer brings a help page: the engine knows its
    // keyword before any help database does, and answers with the page.
    void packageHelpComesFirst()
    {
        // The layout the package manager reads: a manifest installed/acme.tools.json, and one page
        // per transformer in transformers/acme.tools.
        const QString packages = scratch_.filePath(QStringLiteral("packages"));
        QVERIFY(QDir().mkpath(packages + QStringLiteral("/installed")));
        QVERIFY(QDir().mkpath(packages + QStringLiteral("/transformers/acme.tools")));
        QFile manifest(packages + QStringLiteral("/installed/acme.tools.json"));
        QVERIFY(manifest.open(QIODevice::WriteOnly));
        manifest.write("{\"publisher\": \"acme\", \"id\": \"tools\", \"version\": \"1.0.0\", \"author\": \"Acme\", "
                       "\"transformers\": [\"AcmeClipper\"]}");
        // The manifest must be complete on disk before the package manager is pointed at the
        // folder.
        manifest.close();
        QFile page(packages + QStringLiteral("/transformers/acme.tools/AcmeClipper.htm"));
        QVERIFY(page.open(QIODevice::WriteOnly));
        page.write("<h1>Acme Clipper</h1>");
        page.close();
        QZORPackageManager::instance()->setPackageBaseDir(packages);
        // Made of "yrx", the publisher, the id and the transformer's name, joined by underscores;
        // the dot of the folder name does not appear in it.
        const QString keyword = QStringLiteral("yrx_acme_tools_AcmeClipper");
        QVERIFY(engine_->keywordExists(keyword));
        QCOMPARE(engine_->keywordData(keyword, false, true), QUrl::fromLocalFile(page.fileName()).toString());
        // The package alone is not enough: a transformer it does not bring stays unknown.
        QVERIFY(!engine_->keywordExists(QStringLiteral("yrx_acme_tools_Other")));
        // Pointing to a folder that does not exist takes the package away again, and the engine
        // must forget the keyword at once, not answer from an earlier lookup.
        QZORPackageManager::instance()->setPackageBaseDir(scratch_.filePath(QStringLiteral("no packages")));
        QVERIFY(!engine_->keywordExists(keyword));
    }

    // Given a local help folder whose URL carries an escape ("with%20space"): the copy the
    // tester leaves is the one the engine reads, so its keywords are found.
    void aFolderUrlWithEscapesAnswers()
    {
        const QString folder = scratch_.filePath(QStringLiteral("with space"));
        QVERIFY(QDir().mkpath(folder));
        HelpDatabaseSpec spec;
        spec.aliases = {{QStringLiteral("spaced_kw"), QStringLiteral("spaced.htm"), QString()}};
        QVERIFY(writeHelpDatabase(folder + QStringLiteral("/help_system.db"), spec));
        // FullyEncoded keeps the space as %20; the default form of toString() would show it as a
        // plain space and the test would lose its point, hence the check that follows.
        const QString url = QUrl::fromLocalFile(folder).toString(QUrl::FullyEncoded);
        QVERIFY2(url.contains(QStringLiteral("with%20space")), qPrintable(url));
        // Both ways of naming the cached file have to agree on the escaped URL, or the engine
        // would look for a different file from the one the tester wrote.
        QCOMPARE(QZORHelpEngine::cachedDatabaseOf(url),
                 QZORHelpEngine::cachedDatabasePath(url + QStringLiteral("/help_system.db")));
        QSignalSpy initialized(engine_, &QZORHelpEngine::helpInitialized);
        engine_->setRootUrls({url});
        QVERIFY(initialized.wait(30000));
        QVERIFY(engine_->activeHelpUrls().contains(url));
        QVERIFY(engine_->keywordExists(QStringLiteral("spaced_kw")));
        // The answer is built on the URL as it was given, with its escape still in place.
        QCOMPARE(engine_->keywordData(QStringLiteral("spaced_kw"), false, true), url + QStringLiteral("/spaced.htm"));
    }

private:
    // A: a web URL without a help-pane column; B: a local folder with one.
    void useTwoDatabases()
    {
        // The files are written on the first call only, but the URLs are activated on each,
        // because other tests leave a different active list behind.
        if (urls_.isEmpty()) {
            urls_ = QStringList{kOnlineA, QUrl::fromLocalFile(scratch_.filePath(QStringLiteral("local"))).toString()};
            HelpDatabaseSpec a;
            a.aliases = {{QStringLiteral("ls_index"), QStringLiteral("ls/index.htm"), QString()}};
            QVERIFY(writeHelpDatabase(
                QZORHelpEngine::cachedDatabasePath(urls_.at(0) + QStringLiteral("/help_system.db")), a));
            HelpDatabaseSpec b;
            // With this column B answers help-pane requests from the third value of an alias; a
            // null one there means that the keyword has no pane path.
            b.withHelpPaneColumn = true;
            b.indexPage = QStringLiteral("index.htm");
            // ls_index is in both databases to show the order of search, and yrx_index is the
            // fallback for pane_empty. The last six entries hold the paths that keywordLookup()
            // expects to be refused.
            b.aliases = {{QStringLiteral("ls_index"), QStringLiteral("b/ls.htm"), QString()},
                         {QStringLiteral("only_b"), QStringLiteral("b/only.htm"), QString()},
                         {QStringLiteral("anchored"), QStringLiteral("b/page.htm#part"), QString()},
                         {QStringLiteral("pane_kw"), QStringLiteral("kw.htm"), QStringLiteral("pane/kw.htm")},
                         {QStringLiteral("pane_empty"), QStringLiteral("empty.htm"), QString()},
                         {QStringLiteral("yrx_index"), QStringLiteral("yrx.htm"), QStringLiteral("pane/yrx.htm")},
                         {QStringLiteral("evil_up"), QStringLiteral("b/../../../etc/passwd"), QString()},
                         {QStringLiteral("evil_encoded"), QStringLiteral("b/%2e%2e/%2E%2E/etc/passwd"), QString()},
                         {QStringLiteral("evil_root"), QStringLiteral("/etc/passwd"), QString()},
                         {QStringLiteral("evil_scheme"), QStringLiteral("javascript:alert(1)"), QString()},
                         {QStringLiteral("evil_host"), QStringLiteral("//evil.example/x.htm"), QString()},
                         {QStringLiteral("evil_backslash"), QStringLiteral("b\\..\\..\\x.htm"), QString()}};
            QVERIFY(writeHelpDatabase(
                QZORHelpEngine::cachedDatabasePath(urls_.at(1) + QStringLiteral("/help_system.db")), b));
        }
        // The order matters: A is searched before B.
        engine_->setActiveUrls(urls_);
    }

    QTemporaryDir scratch_;
    // The shared instance, fetched in initTestCase() and not deleted here.
    QZORHelpEngine *engine_ = nullptr;
    // A at index 0 and B at 1, as the "url" column of keywordLookup_data() expects; empty until
    // the first call of useTwoDatabases().
    QStringList urls_;
};

// Runs without a GUI; the application object still supplies the event loop on which the waits for
// helpInitialized depend.
QTEST_GUILESS_MAIN(tst_QZORHelpEngine)
#include "tst_qzorhelpengine.moc"
