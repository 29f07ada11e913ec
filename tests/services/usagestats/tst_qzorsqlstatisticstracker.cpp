/*
 * Drives the statistics tracker from consent to upload and checks both ends: the rows in the
 * SQLite file and the requests a local server records. A test sets the consent first, then fetches
 * the tracker singleton, logs events that become rows, and calls submitStats(), whose POSTs are
 * awaited with waitForPass(). The settings file, the database file and the singleton are shared by
 * the whole run, so cleanup() destroys the tracker and deletes the database after each test. The
 * server address is set once for all tests, and a test that changes it has to put it back.
 */
#include "restserver.h"

#include "services/usagestats/qzorsqlstatisticstracker.h"
#include "services/usagestats/qzorstatisticssubmitter.h"

#include <qzorcore/qzorsettingsmgr.h>
#include <zorusagestats/qzorusagestatsconsent.h>

#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>

// Defined in sqltrackerheader.cpp, so calling it also links in the unit that compiles the tracker
// header by itself.
bool sqlTrackerHasSubmitter();

// A statistics service that takes every connection and never answers an upload; with
// `answerProbe` it answers the reachability probe (a GET), so that the tracker waits for the
// upload before it gives up.
class SilentStatisticsServer : public QTcpServer
{
public:
    explicit SilentStatisticsServer(bool answerProbe) : answerProbe_(answerProbe)
    {
        QObject::connect(this, &QTcpServer::newConnection, this, [this] {
            // One newConnection signal can stand for several queued sockets, hence the loop until
            // none is left.
            while (QTcpSocket *socket = nextPendingConnection()) {
                // The socket is the context object, so the handler goes away together with the
                // socket it captured.
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    const QByteArray data = socket->readAll();
                    // The test looks at the start of each chunk, so a body that arrives apart from
                    // its headers does not count as a second upload.
                    if (data.startsWith("POST"))
                        ++uploads;
                    else if (answerProbe_ && data.startsWith("GET"))
                        socket->write("HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n");
                });
            }
        });
    }
    // Polled by the test to learn that an upload is really on its way before it destroys the
    // tracker.
    int uploads = 0;

private:
    // When false, the probe is left hanging just like the upload.
    bool answerProbe_;
};

// The usage-statistics tracker over a real SQLite file and the local statistics endpoint:
// nothing without consent, rows as the service expects them, and uploads that delete exactly
// what they sent.
class tst_QZORSqlStatisticsTracker : public QObject
{
    Q_OBJECT

private:
    TestRestServer server_;

    // Has to name the file the tracker itself opens: rows() reads it, cleanup() deletes it, and
    // its absence is what proves that nothing was stored without consent.
    static QString dbPath()
    {
        return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
               + QStringLiteral("/ZOR/stats.db");
    }
    // An invalid QVariant removes the key, which is how tests get back to the "never set" state.
    static void setSetting(const QString &key, const QVariant &value)
    {
        QScopedPointer<QSettings> settings(QZORSettingsMgr::getZORSettings());
        if (value.isValid())
            settings->setValue(key, value);
        else
            settings->remove(key);
        // Written out at once, so that code reading the settings through another object finds the
        // new value.
        settings->sync();
    }
    // The rows of a table as "statKeyValue", read through a connection of the test's own.
    static QStringList rows(const QString &table)
    {
        QStringList result;
        {
            // A named connection leaves the default one, and whatever the tracker has opened,
            // untouched. The inner block ends the lives of the query and the database handle
            // before removeDatabase(), which would otherwise complain that the connection is still
            // in use.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("reader"));
            db.setDatabaseName(dbPath());
            db.open();
            QSqlQuery query(db);
            // A table name cannot be a bound value, so it is put into the text; callers pass
            // literals. RowID gives the order of insertion. If the table does not exist the query
            // fails, next() returns false and the result is an empty list, the same as for an
            // empty table.
            query.exec(QStringLiteral("SELECT statKeyValue FROM %1 ORDER BY RowID").arg(table));
            while (query.next())
                result << query.value(0).toString();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("reader"));
        return result;
    }
    // Some keys are prefixed with the executable's file name: a program called "demo" would give
    // "demo_Build=".
    static QString app() { return QFileInfo(QCoreApplication::applicationFilePath()).fileName() + '_'; }
    // Keeps the POSTs to the statistics path, so reachability probes do not disturb the counts.
    QJsonArray uploads()
    {
        QJsonArray result;
        for (const QJsonValue &v : server_.requests())
            if (v.toObject().value("path").toString() == QLatin1String("/tracking/statistician.php")
                && v.toObject().value("method").toString() == QLatin1String("POST"))
                result.append(v);
        return result;
    }
    // True means that the pass is over, not that it succeeded: a pass against a failing service
    // ends with true as well. It is false without a submitter, or when 20 seconds go by without
    // the finished signal. The spy is attached before the pending check, so the signal cannot slip
    // in between.
    static bool waitForPass(QZORSqlStatisticsTracker *tracker)
    {
        if (!tracker->submitter())
            return false;
        QSignalSpy done(tracker->submitter(), &QZORStatisticsSubmitter::finished);
        return !tracker->submitter()->hasPendingReplies() || done.wait(20000);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(server_.start());
        setSetting("Statistics/server", server_.url());
    }
    // A thread id left by an earlier upload would make every table go out at once, while
    // uploadPasses() has to begin without one.
    void init()
    {
        server_.reset();
        setSetting("Statistics/thread_id", QVariant());
    }
    // Qt Test runs this after a failed test too. The tracker goes first, so that the file is no
    // longer in use when it is removed.
    void cleanup()
    {
        QZORSqlStatisticsTracker::destroyStatisticsTracker();
        QFile::remove(dbPath());
    }

    void nothingWithoutConsent()
    {
        QZORSetTrackUsageStats(false);
        QZORSqlStatisticsTracker *tracker = QZORSqlStatisticsTracker::statisticsTracker();
        // Fetching the SQL tracker also makes it the one the kit's accessor returns, even without
        // consent.
        QCOMPARE(QZORStatisticsTracker::statisticsTracker(), tracker);
        QVERIFY(!tracker->isTrackingStatistics());
        tracker->logDialogShown("Options");
        tracker->logXformStats("Clipper", "1");
        tracker->logPublishStats({"CSV"}, {}, {});
        tracker->logPythonVersionStats("python=3.11");
        tracker->submitStats();
        // The accessor stays null after submitStats(), so no submitter is created without consent.
        QVERIFY(!tracker->submitter());
        QVERIFY(!QFile::exists(dbPath()));
        QVERIFY(uploads().isEmpty());
    }

    void rowsAsTheServiceExpects()
    {
        QZORSetTrackUsageStats(true);
        QZORSqlStatisticsTracker *tracker = QZORSqlStatisticsTracker::statisticsTracker();
        // The kit reports through its own interface.
        QZORStatisticsTracker::statisticsTracker()->logDialogShown("Options Dialog");
        // Empty arguments leave no row: five arguments, two of them empty, give three rows. The
        // rows do not follow the argument order, as the coordinate system given last comes before
        // the dialog.
        tracker->logReaderWriterStats("CSV", "", "Translate", "", "LL84");
        tracker->logXformStats("Clip,per", "50%");
        tracker->logTemplateStats("Tpl", "x");
        tracker->logPublishStats({"CSV", "GEOJSON"}, {"SQLITE"}, {});
        tracker->logPublishStats({}, {"PVQ"}, {});

        // The base facts are written ahead of the first event, so the Build row is first and the
        // dialog row last. Values in this table are percent-encoded: "(" becomes %28 and a space
        // %20.
        const QStringList zor = rows("zorStats");
        QVERIFY(zor.first().startsWith(app() + "Build="));
        QCOMPARE(zor.filter("_Build=").size(), 1); // the base facts once per tracker
        QVERIFY(zor.contains("VersionName=ZOR%28R%29%202021.1.0.0"));
        QCOMPARE(zor.last(), QStringLiteral("DialogShown=Options%20Dialog"));
        // Readable by the user alone, like the other stores.
        QCOMPARE(
            QFile::permissions(dbPath())
                & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup | QFileDevice::WriteOther),
            QFileDevice::Permissions());
        QCOMPARE(rows("readerWriterStats"),
                 QStringList({app() + "Reader=CSV", app() + "DestCoordSys=LL84", app() + "Dialog=Translate"}));
        // Free text cannot add list items: "," and "%" are escaped.
        QCOMPARE(rows("transformerStats"), QStringList{"xformerStats_0_Clip%2Cper=50%25"});
        QCOMPARE(rows("templateStats"), QStringList{"templateStats_1_Tpl=x"});
        // The number counts publish calls, not items: both readers of the first call carry 0, and
        // the writer of the second call carries 1.
        QCOMPARE(rows("publishStats"), QStringList({"publish_reader_0=CSV", "publish_reader_0=GEOJSON",
                                                    "publish_writer_0=SQLITE", "publish_writer_1=PVQ"}));
    }

    void localizationFactsOnce()
    {
        QZORSetTrackUsageStats(true);
        // The tracker remembers the facts it last reported under this key. Without the removal, a
        // value kept from an earlier test or run could suppress the first report.
        setSetting("Statistics/localization_files", QVariant());
        QZORSqlStatisticsTracker *tracker = QZORSqlStatisticsTracker::statisticsTracker();
        tracker->logLocalizationStats();
        tracker->logLocalizationStats(); // unchanged: nothing more
        const QStringList zor = rows("zorStats");
        QCOMPARE(zor.filter("_Localizations=").size(), 1);
        QCOMPARE(zor.filter("_Locale=").size(), 1);
        QCOMPARE(zor.filter("_Build=").size(), 1);
    }

    // A new value for a key deletes the old row and appends another, which the final order shows:
    // "ab=2" was written before "a_=4", yet "ab=5" comes after it.
    void pythonVersionKeepsOneRowPerKey()
    {
        QZORSetTrackUsageStats(true);
        QZORSqlStatisticsTracker *tracker = QZORSqlStatisticsTracker::statisticsTracker();
        tracker->logPythonVersionStats("a%=1");
        tracker->logPythonVersionStats("ab=2"); // "%" of the other key is no wildcard
        tracker->logPythonVersionStats("a%=3");
        tracker->logPythonVersionStats("a_=4");
        tracker->logPythonVersionStats("ab=5");
        QCOMPARE(rows("pythonVersion"), QStringList({"a%25=3", "a_=4", "ab=5"}));
        // A text without "=" takes the place of all three rows, whatever their keys.
        tracker->logPythonVersionStats("bare");
        QCOMPARE(rows("pythonVersion"), QStringList{"bare"});
    }

    // Three passes over the same tracker: the first without a thread id, the second against a
    // failing service, the third with the id. Each starts from the rows the previous one left
    // behind.
    void uploadPasses()
    {
        QZORSetTrackUsageStats(true);
        QZORSqlStatisticsTracker *tracker = QZORSqlStatisticsTracker::statisticsTracker();
        tracker->logDialogShown("First");
        tracker->logStartPageStats("https://example.test/a,b");

        // Without a thread id only zorStats goes; the answer brings the id.
        tracker->submitStats();
        // The event loop has not run since the send, so the answer is still to come. This row must
        // outlive the deletion that follows, which proves that just the rows in the request are
        // removed.
        tracker->logDialogShown("Written after the send");
        QVERIFY(waitForPass(tracker));
        QJsonArray sent = uploads();
        QVERIFY2(sent.size() == 1, QJsonDocument(sent).toJson().constData());
        const QJsonObject body = sent.first().toObject().value("body").toObject();
        QCOMPARE(body.value("contentType").toString(), QStringLiteral("application/x-www-form-urlencoded"));
        QStringList items;
        for (const QJsonValue &v : body.value("items").toArray())
            items << v.toString();
        QVERIFY(items.contains("DialogShown=First"));
        // No thread id is known yet, so the session closes the list; in the third pass the thread
        // id comes after it.
        QCOMPARE(items.last(), "session_id=" + tracker->sessionId());
        QCOMPARE(rows("zorStats"), QStringList{"DialogShown=Written%20after%20the%20send"});
        QCOMPARE(rows("startPageStats").size(), 1);
        {
            // Read through a settings object of its own, which shows that the id was stored and
            // not merely kept in the tracker.
            QScopedPointer<QSettings> settings(QZORSettingsMgr::getZORSettings());
            QCOMPARE(settings->value("Statistics/thread_id").toString(), QStringLiteral("T-42"));
        }

        // A failing service deletes nothing.
        server_.reset();
        // Two scripted answers for two uploads: with the id known, zorStats and startPageStats
        // each send one. One meets status 500, the other an unusable body.
        server_.script(QJsonObject{{"method", "POST"}, {"path", "/tracking/statistician.php"}, {"status", 500}});
        server_.script(
            QJsonObject{{"method", "POST"}, {"path", "/tracking/statistician.php"}, {"behaviour", "garbage"}});
        tracker->submitStats();
        QVERIFY(waitForPass(tracker));
        QCOMPARE(uploads().size(), 2);
        QCOMPARE(rows("startPageStats").size(), 1);
        // Still the one late row: the base facts went out with the first pass and are not written
        // again.
        QCOMPARE(rows("zorStats").size(), 1);

        // With the id every table goes, each list ending with the session and the thread.
        server_.reset();
        tracker->submitStats();
        QVERIFY(waitForPass(tracker));
        sent = uploads();
        QCOMPARE(sent.size(), 2); // zorStats and startPageStats, in whatever order they arrive
        QJsonArray start;
        // The arrival order is open, so the start page list is recognised by its first item.
        for (const QJsonValue &upload : sent) {
            const QJsonArray items = upload.toObject().value("body").toObject().value("items").toArray();
            if (items.first().toString().startsWith("LinkClicked="))
                start = items;
        }
        QVERIFY(!start.isEmpty());
        // In this table the comma is escaped while ":" and "/" stay as they are, unlike the full
        // encoding in zorStats.
        QCOMPARE(start.at(0).toString(), QStringLiteral("LinkClicked=https://example.test/a%2Cb"));
        QCOMPARE(start.last().toString(), QStringLiteral("thread_id=T-42"));
        QVERIFY(rows("startPageStats").isEmpty());
        QVERIFY(rows("zorStats").isEmpty());
    }

    // Plain http to a host other than the local machine: the pass still ends, and the row stays in
    // the database.
    void endpointMustBeSafe()
    {
        QZORSetTrackUsageStats(true);
        setSetting("Statistics/server", "http://stats.example");
        QZORSqlStatisticsTracker *tracker = QZORSqlStatisticsTracker::statisticsTracker();
        tracker->logDialogShown("Kept");
        tracker->submitStats();
        QVERIFY(waitForPass(tracker));
        QCOMPARE(rows("zorStats").filter("Kept").size(), 1);
        // initTestCase() sets the address once, so later tests depend on this line.
        setSetting("Statistics/server", server_.url());
    }

    void destroyWhileUploadUnanswered_data()
    {
        QTest::addColumn<bool>("answerProbe");
        QTest::newRow("unreachable") << false;
        QTest::newRow("reachable, the wait times out") << true;
    }
    void destroyWhileUploadUnanswered()
    {
        QFETCH(bool, answerProbe);
        SilentStatisticsServer silent(answerProbe);
        QVERIFY(silent.listen(QHostAddress::LocalHost));
        setSetting("Statistics/server", QStringLiteral("http://127.0.0.1:%1").arg(silent.serverPort()));
        QZORSetTrackUsageStats(true);
        QZORSqlStatisticsTracker *tracker = QZORSqlStatisticsTracker::statisticsTracker();
        tracker->logDialogShown("Unanswered");
        tracker->submitStats();
        // submitStats() merely starts the work. Destroying the tracker before the POST has arrived
        // would not exercise an unanswered upload.
        QTRY_VERIFY(silent.uploads > 0);
        QVERIFY(tracker->submitter()->hasPendingReplies());
        // A QPointer turns null when its object is deleted, so the check below shows that the
        // submitter is gone by the time destroyStatisticsTracker() returns.
        QPointer<QZORStatisticsSubmitter> submitter = tracker->submitter();
        QZORSqlStatisticsTracker::destroyStatisticsTracker();
        QVERIFY(submitter.isNull());
        QCOMPARE(rows("zorStats").filter("Unanswered").size(), 1); // unacknowledged rows stay
        setSetting("Statistics/server", server_.url());
    }

    // What the tracker keeps (the opt-in, the localization facts, the service's thread id) never
    // rewrites a settings file that cannot be read cleanly.
    void damagedSettingsAreNotRewritten()
    {
        // Opened just to learn the file name, and closed before the file is overwritten by hand.
        QScopedPointer<QSettings> settings(QZORSettingsMgr::getZORSettings());
        const QString ini = settings->fileName();
        settings.reset();
        // The server line stands before the broken section header and can still be read, so the
        // upload below reaches the local server.
        const QByteArray damaged = "[Statistics]\nserver=" + server_.url().toUtf8() + "\n[Unterminated\nLost=1\n";
        const auto writeIni = [&ini](const QByteArray &bytes) {
            QFile file(ini);
            return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
        };
        // An unreadable file gives an empty array, which never equals the damaged content, so the
        // comparison fails as it should.
        const auto readIni = [&ini] {
            QFile file(ini);
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        };
        QVERIFY(writeIni(damaged));
        // Values cached before the file was replaced would hide the damage from the code under
        // test.
        QZORSettingsMgr::instance()->clearCache();
        QZORSetTrackUsageStats(true);
        QCOMPARE(readIni(), damaged);
        QZORSqlStatisticsTracker *tracker = QZORSqlStatisticsTracker::statisticsTracker();
        tracker->logLocalizationStats();
        QCOMPARE(readIni(), damaged);
        tracker->submitStats();
        QVERIFY(waitForPass(tracker));
        QCOMPARE(uploads().size(), 1);
        // The id is known to the running process although the file never receives it.
        QCOMPARE(QZORSettingsMgr::instance()->value(0, "Statistics/thread_id").toString(), QStringLiteral("T-42"));
        QZORSqlStatisticsTracker::destroyStatisticsTracker();
        // Checked once more because shutting down is another moment at which settings could be
        // written.
        QCOMPARE(readIni(), damaged);

        // The order matters: the damaged file goes first, then the values cached from it, and then
        // setSetting() can start a new file.
        QFile::remove(ini);
        QZORSettingsMgr::instance()->clearCache();
        setSetting("Statistics/server", server_.url());
    }

    // A host written against the kit's interface reaches every operation of the SQL tracker.
    void hostThroughTheKitInterface()
    {
        QZORSetTrackUsageStats(true);
        // The SQL tracker has to be created before the kit is asked, or the kit would hand out its
        // own fallback.
        const QString session = QZORSqlStatisticsTracker::statisticsTracker()->sessionId();
        QZORStatisticsTracker *kit = QZORStatisticsTracker::statisticsTracker();
        QVERIFY(kit->isTrackingStatistics());
        kit->logReaderWriterStats("CSV", "GEOJSON", "Translate", "", "");
        kit->logToolbarStats("Run", "1");
        kit->logStartPageStats("https://example.test/");
        kit->logPublishStats({"CSV"}, {}, {"Jobs"});
        kit->logPythonVersionStats("python=3.11");
        QCOMPARE(rows("readerWriterStats"),
                 QStringList({app() + "Reader=CSV", app() + "Writer=GEOJSON", app() + "Dialog=Translate"}));
        QCOMPARE(rows("toolbarStats"), QStringList{"toolbarStats_0_Run=1"});
        QCOMPARE(rows("startPageStats").size(), 1);
        QCOMPARE(rows("publishStats"), QStringList({"publish_reader_0=CSV", "publish_service_0=Jobs"}));
        QCOMPARE(rows("pythonVersion"), QStringList{"python=3.11"});
        // The submitter comes into being with the first submitStats(); logging alone does not
        // create it.
        QVERIFY(!sqlTrackerHasSubmitter());
        kit->submitStats();
        QVERIFY(sqlTrackerHasSubmitter());
        QVERIFY(waitForPass(QZORSqlStatisticsTracker::statisticsTracker()));
        // Destroyed through the kit, the next tracker is a new one.
        QZORStatisticsTracker::destroyStatisticsTracker();
        QVERIFY(QZORSqlStatisticsTracker::statisticsTracker()->sessionId() != session);
    }

    void newSessionAfterDestroy()
    {
        QZORSetTrackUsageStats(true);
        const QString first = QZORSqlStatisticsTracker::statisticsTracker()->sessionId();
        // The braces belong to the id: it has the form QUuid::toString() gives by default.
        QVERIFY(QRegularExpression("^\\{[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}\\}$")
                    .match(first)
                    .hasMatch());
        QZORSqlStatisticsTracker::destroyStatisticsTracker();
        QVERIFY(QZORStatisticsTracker::statisticsTracker() != nullptr); // the kit falls back to its own
        QVERIFY(QZORSqlStatisticsTracker::statisticsTracker()->sessionId() != first);
    }
};

// The class is declared in a .cpp file, so the moc output has to be included here for its slots
// and meta-object to exist.
QTEST_MAIN(tst_QZORSqlStatisticsTracker)
#include "tst_qzorsqlstatisticstracker.moc"
