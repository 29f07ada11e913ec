/*
 * Runs HelpUrlTester against a local HTTP server and local folders, and checks which help URLs it
 * reports as reachable, which requests it sends and what it leaves in the cache. Most tests
 * publish a small database through a route, call runTester() and compare the returned list, the
 * server's request log and the marker read back from the cached file. The marker tells a fresh
 * download ("new") from an untouched earlier copy ("old"). Further tests exercise the time limit
 * on SQL statements, the schema check, the clean-up of part-files and the proxy setting. The
 * server and the scratch folder are shared by the tests, so routes and cache paths must not
 * collide and the request log is cleared before it is examined.
 */
#include "services/help/helpdatabase_p.h"
#include "services/help/helpurltester_p.h"

#include "core/qzorbuildinfo.h"
#include "core/qzorhelpconfig.h"
#include "services/help/qzorhelpengine.h"

#include "helptestsupport.h"
#include "httptestserver.h"

#include <qzorcore/qzorsettingsmgr.h>

#include <QDir>
#include <QElapsedTimer>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// What the server sends as the database file. The values travel through int columns of the test
// table, so each use there is cast.
enum Body { GoodDatabase, NotSqlite, Truncated, WithoutTables, EndlessTrigger, EndlessView };
// What lies in the cache before the tester runs; the times are relative to kServerTime, and
// CacheWithoutTime has no LastModifiedTime row at all.
enum Cache { NoCache, OlderCache, SameTimeCache, CacheWithoutTime };

// Whole seconds in UTC, because an HTTP date carries no fractions and the stored time is later
// compared for equality.
const QDateTime kServerTime = QDateTime(QDate(2026, 3, 1), QTime(12, 0), Qt::UTC);

// The marker is stored as the direct path of an alias named "marker", so the ordinary help tables
// carry it and no extra table is needed. A null time combined with withTimeRow = false gives a
// database without the time row.
HelpDatabaseSpec markedDatabase(const QString &marker, const QDateTime &time, bool withTimeRow = true)
{
    HelpDatabaseSpec spec;
    spec.aliases = {{QStringLiteral("marker"), marker, QString()}};
    spec.lastModified = time;
    spec.withLastModifiedRow = withTimeRow;
    return spec;
}

// Returns the first column of the first row, or a null string when the file is missing or the
// query yields no row. Callers can therefore compare with "" to mean that nothing is cached.
QString firstValue(const QString &path, const QString &sql)
{
    // SQLite creates a missing file when it opens it, so without this check the inspection itself
    // would put a file into the cache.
    if (!QFileInfo(path).isFile())
        return QString();
    QString value;
    {
        // The inner block ends the life of the database handle and the query before
        // removeDatabase(); Qt warns and leaves queries unusable if a connection is removed while
        // still in use.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("inspect"));
        db.setDatabaseName(path);
        db.open();
        QSqlQuery q(sql, db);
        if (q.next())
            value = q.value(0).toString();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("inspect"));
    return value;
}

// The marker of the cached copy: "new" for the served database, "old" for the earlier copy,
// "" when there is none.
QString cachedMarker(const QString &path)
{
    return firstValue(path, QStringLiteral("SELECT doc_direct_path FROM doc_aliases WHERE alias_name='marker'"));
}

QString cachedTime(const QString &path)
{
    // The text is returned as stored; transferAndCache() parses it as an ISO date.
    return firstValue(path, QStringLiteral("SELECT value FROM help_settings WHERE key='LastModifiedTime'"));
}

// The recursion has no end condition, so count(*) never gets its last row and the statement runs
// until something interrupts it. No rows are returned meanwhile, so a limit that is only checked
// between rows would not help.
const QString kEndless = QStringLiteral("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c) "
                                        "SELECT count(*) FROM c");

// A served database with a statement of its own added to its schema.
QByteArray hostileDatabaseBytes(const QString &scratchPath, const QString &sql)
{
    // An empty result tells the caller that the plain database could not be written.
    if (!writeHelpDatabase(scratchPath, markedDatabase(QStringLiteral("new"), QDateTime())))
        return QByteArray();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("hostile"));
        db.setDatabaseName(scratchPath);
        db.open();
        // Constructing the query with a statement executes it at once. The endless SELECT is only
        // stored here as part of a trigger or view definition, so creating it returns quickly.
        QSqlQuery(sql, db);
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("hostile"));
    // Read after the connection is closed and removed, so the bytes include the added schema
    // entry.
    QFile file(scratchPath);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// Sends the product's network traffic through the test server as an HTTP proxy while it lives.
class ProxyThrough
{
public:
    explicit ProxyThrough(quint16 port)
    {
        // The settings object is deleted at the end of the constructor, which writes its pending
        // values out before the tester is started. The port must already be known, so the proxy
        // server is created first.
        QScopedPointer<QSettings> settings(QZORSettingsMgr::getZORSettings());
        settings->setValue(QStringLiteral("Proxy/Type"), QStringLiteral("http"));
        settings->setValue(QStringLiteral("Proxy/Host"), QStringLiteral("127.0.0.1"));
        settings->setValue(QStringLiteral("Proxy/Port"), port);
    }
    ~ProxyThrough()
    {
        // Removes the whole Proxy group, not just the three keys set above, so that later tests
        // connect directly again. As a destructor it also runs when a failing check returns early.
        QScopedPointer<QSettings> settings(QZORSettingsMgr::getZORSettings());
        settings->remove(QStringLiteral("Proxy"));
    }
};

// Runs one tester to its answer and returns the reachable URLs in the order reported. Without an
// answer it returns the text "no answer", which equals no expected list, so a hang cannot pass for
// an empty result.
QStringList runTester(const QStringList &urls, int timeout)
{
    HelpUrlTester tester;
    tester.setUrls(urls);
    tester.setTimeout(timeout);
    // Received on this thread, as the engine receives it.
    QObject receiver;
    // The lambda writes these two locals by reference while qWaitFor() reads them, which needs no
    // lock because the receiver makes it run on this thread.
    QStringList result;
    bool answered = false;
    QObject::connect(&tester, &HelpUrlTester::doneUpdating, &receiver, [&](const QStringList &urls) {
        result = urls;
        answered = true;
    });
    tester.start();
    // qWaitFor() keeps the event loop running, which both the delivery of the signal and the test
    // server need. The extra 20 seconds let the tester reach its own timeout first: with 1500 the
    // wait ends after 21500 ms at the latest.
    if (!QTest::qWaitFor([&answered] { return answered; }, timeout + 20000))
        return {QStringLiteral("no answer")};
    return result;
}

} // namespace

class tst_HelpUrlTester : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(scratch_.isValid());
        // Cached databases live in the folder of the user's help configuration file, and several
        // tests write there directly, so the folder must exist first.
        QVERIFY(QDir().mkpath(QFileInfo(QZORUserHelpConfigFile()).absolutePath()));
        // Needed to build the URL variants with the locale appended; an empty locale would make
        // them indistinguishable from the root.
        locale_ = std::get<0>(QZORGetLocaleInfo());
        QVERIFY(!locale_.isEmpty());
    }

    void transferAndCache_data()
    {
        // "reachable" is whether the URL is reported, "downloaded" whether a GET follows the HEAD,
        // and "marker" what the cache holds afterwards. They vary independently: an unusable
        // download still leaves the URL reachable when an older copy exists, but not when the
        // cache is empty.
        QTest::addColumn<int>("behaviour");
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("body");
        QTest::addColumn<bool>("lastModified");
        QTest::addColumn<int>("cache");
        QTest::addColumn<bool>("reachable");
        QTest::addColumn<bool>("downloaded");
        QTest::addColumn<QString>("marker");

        const int answer = HttpTestServer::Answer;
        QTest::newRow("newer than the cache")
            << answer << 200 << int(GoodDatabase) << true << int(OlderCache) << true << true << "new";
        QTest::newRow("nothing cached yet")
            << answer << 200 << int(GoodDatabase) << true << int(NoCache) << true << true << "new";
        // Equal times count as up to date, so a HEAD is enough and the old copy stays.
        QTest::newRow("same time as the cache")
            << answer << 200 << int(GoodDatabase) << true << int(SameTimeCache) << true << false << "old";
        // With no stored time there is nothing to compare, so the copy is replaced.
        QTest::newRow("cache without a time")
            << answer << 200 << int(GoodDatabase) << true << int(CacheWithoutTime) << true << true << "new";
        // Without a Last-Modified header no download is made even though the cache is empty, yet
        // the URL is still reported as reachable.
        QTest::newRow("no Last-Modified, nothing cached")
            << answer << 200 << int(GoodDatabase) << false << int(NoCache) << true << false << "";
        // The failing status is seen on the HEAD, so the URL is dropped although an older copy is
        // cached, and that copy is left alone.
        QTest::newRow("server error") << answer << 500 << int(GoodDatabase) << true << int(OlderCache) << false << false
                                      << "old";
        QTest::newRow("not SQLite keeps the cache")
            << answer << 200 << int(NotSqlite) << true << int(OlderCache) << true << true << "old";
        QTest::newRow("not SQLite, nothing cached")
            << answer << 200 << int(NotSqlite) << true << int(NoCache) << false << true << "";
        QTest::newRow("truncated") << answer << 200 << int(Truncated) << true << int(OlderCache) << true << true
                                   << "old";
        QTest::newRow("without the tables")
            << answer << 200 << int(WithoutTables) << true << int(NoCache) << false << true << "";
        // The transfer breaks off after it has begun; the partial file must not replace the old
        // copy.
        QTest::newRow("closed mid-body") << int(HttpTestServer::CloseMidBody) << 200 << int(GoodDatabase) << true
                                         << int(OlderCache) << true << true << "old";
        QTest::newRow("endless trigger, nothing cached")
            << answer << 200 << int(EndlessTrigger) << true << int(NoCache) << false << true << "";
        QTest::newRow("endless trigger keeps the cache")
            << answer << 200 << int(EndlessTrigger) << true << int(OlderCache) << true << true << "old";
        QTest::newRow("a view") << answer << 200 << int(EndlessView) << true << int(NoCache) << false << true << "";
        // The announced size alone must be enough to give up, well before the 20 second timeout
        // plus its margin.
        QTest::newRow("1 GB announced") << int(HttpTestServer::Endless) << 200 << int(GoodDatabase) << true
                                        << int(NoCache) << false << true << "";
    }
    void transferAndCache()
    {
        QFETCH(int, behaviour);
        QFETCH(int, status);
        QFETCH(int, body);
        QFETCH(bool, lastModified);
        QFETCH(int, cache);
        QFETCH(bool, reachable);
        QFETCH(bool, downloaded);
        QFETCH(QString, marker);

        // Each row gets its own path, "/row1" for the first, and with it its own cache file, so no
        // row finds a copy left by another.
        const QString prefix = QStringLiteral("/row%1").arg(++row_);
        const QString url = server_.url(prefix);
        const QString cachePath = QZORHelpEngine::cachedDatabasePath(url + QStringLiteral("/help_system.db"));
        // The assertions about the cache and the part-files below look in this folder, so its
        // location is pinned first.
        QCOMPARE(QFileInfo(cachePath).absolutePath(), QFileInfo(QZORUserHelpConfigFile()).absolutePath());

        QByteArray served = helpDatabaseBytes(scratch_.filePath(QStringLiteral("served.db")),
                                              markedDatabase(QStringLiteral("new"), QDateTime()));
        QVERIFY(!served.isEmpty());
        // The damaged bodies differ in how far they get: HTML is no database at all, the halved
        // file still starts with a valid SQLite header, and the renamed table leaves a readable
        // database. "doc_aliases" and "doc_aliasez" are both 11 bytes long, so replacing one by
        // the other in the raw file shifts no offset. The trigger and the view are valid SQL that
        // would never finish once run.
        if (body == NotSqlite)
            served = QByteArray("<html><body>Moved</body></html>");
        else if (body == Truncated)
            served.truncate(served.size() / 2);
        else if (body == WithoutTables)
            served = helpDatabaseBytes(scratch_.filePath(QStringLiteral("other.db")), HelpDatabaseSpec())
                         .replace("doc_aliases", "doc_aliasez");
        else if (body == EndlessTrigger)
            served = hostileDatabaseBytes(scratch_.filePath(QStringLiteral("trigger.db")),
                                          QStringLiteral("CREATE TRIGGER endless AFTER UPDATE ON help_settings BEGIN ")
                                              + kEndless + QStringLiteral("; END"));
        else if (body == EndlessView)
            served = hostileDatabaseBytes(scratch_.filePath(QStringLiteral("view.db")),
                                          QStringLiteral("CREATE VIEW endless AS ") + kEndless);
        HttpTestServer::Route route;
        route.body = served;
        route.status = status;
        route.behaviour = HttpTestServer::Behaviour(behaviour);
        if (lastModified)
            route.lastModified = kServerTime;
        server_.setRoute(prefix + QStringLiteral("/help_system.db"), route);

        // The older copy is one day behind the server, the next has exactly its time, and the last
        // has no time row. With NoCache nothing is written.
        if (cache == OlderCache)
            QVERIFY(writeHelpDatabase(cachePath, markedDatabase(QStringLiteral("old"), kServerTime.addDays(-1))));
        else if (cache == SameTimeCache)
            QVERIFY(writeHelpDatabase(cachePath, markedDatabase(QStringLiteral("old"), kServerTime)));
        else if (cache == CacheWithoutTime)
            QVERIFY(writeHelpDatabase(cachePath, markedDatabase(QStringLiteral("old"), QDateTime(), false)));

        server_.requests.clear();
        const QStringList result = runTester({url}, 20000);
        QCOMPARE(result, reachable ? QStringList{url} : QStringList());
        // A GET must appear exactly when the row expects a download; the HEAD checked next is
        // expected in every row.
        QCOMPARE(server_.requests.contains(QStringLiteral("GET ") + prefix + QStringLiteral("/help_system.db")),
                 downloaded);
        QVERIFY(server_.requests.contains(QStringLiteral("HEAD ") + prefix + QStringLiteral("/help_system.db")));
        QCOMPARE(cachedMarker(cachePath), marker);
        // The served database was built with a null time, so finding the server's time here shows
        // that it was taken from the Last-Modified header and stored in the copy.
        if (marker == QLatin1String("new"))
            QCOMPARE(QDateTime::fromString(cachedTime(cachePath), Qt::ISODate), kServerTime);
        // No part-files are left beside the cache.
        QCOMPARE(QDir(QFileInfo(cachePath).absolutePath()).entryList({QStringLiteral("*.part")}, QDir::Files),
                 QStringList());
    }

    void localeVariantsComeFirst()
    {
        // No route is set for "/a", so that root must vanish from the result, while "/b" answers
        // with and without the locale.
        HttpTestServer::Route route;
        route.body = helpDatabaseBytes(scratch_.filePath(QStringLiteral("served.db")),
                                       markedDatabase(QStringLiteral("new"), QDateTime()));
        route.lastModified = kServerTime;
        server_.setRoute(QStringLiteral("/b/help_system.db"), route);
        server_.setRoute(QStringLiteral("/b/") + locale_ + QStringLiteral("/help_system.db"), route);
        // A root ending with "/" gets its locale directly appended, and "//" before the database.
        server_.setRoute(QStringLiteral("/c//help_system.db"), route);
        server_.requests.clear();
        const QString a = server_.url(QStringLiteral("/a"));
        const QString b = server_.url(QStringLiteral("/b"));
        const QString c = server_.url(QStringLiteral("/c/"));
        // For each root the locale variant is tried before the root itself, and the order of the
        // roots is kept. "/c/" has no locale route, so only the root remains of it.
        QCOMPARE(runTester({a, b, c}, 20000), QStringList({b + QLatin1Char('/') + locale_, b, c}));
        QVERIFY(server_.requests.contains(QStringLiteral("HEAD /c/") + locale_ + QStringLiteral("/help_system.db")));
    }

    void localFolderIsCopiedIntoTheCache()
    {
        QTemporaryDir folder;
        QVERIFY(writeHelpDatabase(folder.filePath(QStringLiteral("help_system.db")),
                                  markedDatabase(QStringLiteral("new"), QDateTime())));
        // The cache name is derived from the file URL just as from a web URL, so one lookup serves
        // both kinds.
        const QString url = QUrl::fromLocalFile(folder.path()).toString();
        const QString cachePath = QZORHelpEngine::cachedDatabasePath(url + QStringLiteral("/help_system.db"));
        QCOMPARE(runTester({url}, 20000), QStringList{url});
        QCOMPARE(cachedMarker(cachePath), QStringLiteral("new"));
        // A folder that does not exist is left out of the result, without an error.
        QCOMPARE(runTester({QUrl::fromLocalFile(folder.filePath(QStringLiteral("missing"))).toString()}, 20000),
                 QStringList());
    }

    void slowServerEndsWithTheTimeout()
    {
        HttpTestServer::Route route;
        route.behaviour = HttpTestServer::NeverAnswer;
        server_.setRoute(QStringLiteral("/slow/help_system.db"), route);
        // The server accepts the request but stays silent, so only the 1500 ms limit can end the
        // run. The HEAD in the log shows that the request did arrive.
        QCOMPARE(runTester({server_.url(QStringLiteral("/slow"))}, 1500), QStringList());
        QVERIFY(server_.requests.contains(QStringLiteral("HEAD /slow/help_system.db")));
    }

    // Given a statement that would run for ever: it is cut off at the limit and fails.
    void statementsAreBoundedInTime()
    {
        {
            // The block makes the limit, the query and the handle go out of scope before the
            // connection is removed.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bounded"));
            db.setDatabaseName(QStringLiteral(":memory:"));
            QVERIFY(db.open());
            QElapsedTimer clock;
            clock.start();
            // The limit is set to 200 ms, while the clock check below allows 10 seconds so that a
            // busy machine does not fail the test.
            HelpStatementLimit limit(db, 200);
            QSqlQuery endless(db);
            QVERIFY(!endless.exec(kEndless));
            QVERIFY(limit.expired());
            QVERIFY2(clock.elapsed() < 10000, qPrintable(QString::number(clock.elapsed())));
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("bounded"));
    }

    void schemaOfAHelpDatabase_data()
    {
        // The statement is added to an otherwise valid help database; an empty one leaves the
        // database as it is.
        QTest::addColumn<QString>("sql");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("as published") << "" << true;
        // An index only speeds up reading, so it is accepted, whereas triggers, views and virtual
        // tables are refused even when harmless as here.
        QTest::newRow("an index") << "CREATE INDEX byName ON doc_aliases(alias_name)" << true;
        QTest::newRow("a trigger") << "CREATE TRIGGER t AFTER INSERT ON doc_aliases BEGIN SELECT 1; END" << false;
        QTest::newRow("a view") << "CREATE VIEW v AS SELECT 1" << false;
        QTest::newRow("an R*tree") << "CREATE VIRTUAL TABLE r USING rtree(id, a, b)" << false;
    }
    void schemaOfAHelpDatabase()
    {
        QFETCH(QString, sql);
        QFETCH(bool, accepted);
        const QString path = scratch_.filePath(QStringLiteral("schema.db"));
        if (sql.isEmpty())
            QVERIFY(writeHelpDatabase(path, markedDatabase(QStringLiteral("new"), QDateTime())));
        else
            QVERIFY(!hostileDatabaseBytes(path, sql).isEmpty());
        QCOMPARE(HelpFileDownloader::isHelpDatabase(path), accepted);
    }

    // Given parts left by a process that ended during a transfer and one still being written:
    // only the old ones go.
    void staleTransfersAreRemoved()
    {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        // Three files separate the two conditions: "stale" has the download name and is old,
        // "live" has the name but was just written, and "other" is old but has a different name.
        // Only a file meeting both conditions is deleted.
        const QString stale = folder.filePath(QStringLiteral("download-abcdef.part"));
        const QString live = folder.filePath(QStringLiteral("download-ghijkl.part"));
        const QString other = folder.filePath(QStringLiteral("notes.part"));
        for (const QString &path : {stale, live, other}) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("x");
        }
        for (const QString &path : {stale, other}) {
            // setFileTime() needs an open file, and ReadWrite opens it without truncating. An hour
            // back is far older than the 30000 passed below.
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(
                file.setFileTime(QDateTime::currentDateTimeUtc().addSecs(-3600), QFileDevice::FileModificationTime));
        }
        HelpUrlTester::removeStaleParts(folder.path(), 30000);
        QVERIFY(!QFileInfo::exists(stale));
        QVERIFY(QFileInfo::exists(live));
        QVERIFY(QFileInfo::exists(other));
    }

    // Given a proxy chosen by the user: the help database is asked for through it.
    void theUsersProxyIsUsed()
    {
        HttpTestServer proxy;
        HttpTestServer::Route route;
        route.body = helpDatabaseBytes(scratch_.filePath(QStringLiteral("served.db")),
                                       markedDatabase(QStringLiteral("new"), QDateTime()));
        route.lastModified = kServerTime;
        // The host is never looked up: a client using an HTTP proxy sends the full URL in its
        // request line, which is why the route and the logged requests carry it whole.
        const QString url = QStringLiteral("http://help.example/viaproxy");
        proxy.setRoute(url + QStringLiteral("/help_system.db"), route);
        ProxyThrough through(proxy.port());
        QVERIFY(runTester({url}, 20000).contains(url));
        QVERIFY2(proxy.requests.contains(QStringLiteral("HEAD ") + url + QStringLiteral("/help_system.db")),
                 qPrintable(proxy.requests.join(',')));
        QVERIFY(proxy.requests.contains(QStringLiteral("GET ") + url + QStringLiteral("/help_system.db")));
    }

    // The timeout is ten minutes, so an answer that only came when it expired would hold the test
    // up very noticeably.
    void emptyListIsAnsweredAtOnce() { QCOMPARE(runTester({}, 600000), QStringList()); }

private:
    QTemporaryDir scratch_;
    // One server for all tests; its request log grows until a test clears it.
    HttpTestServer server_;
    QString locale_;
    // Counts the data rows run so far, giving each its own URL prefix.
    int row_ = 0;
};

// No window is needed, but the application object is, for the event loop behind the network and
// the signals.
QTEST_GUILESS_MAIN(tst_HelpUrlTester)
#include "tst_helpurltester.moc"
