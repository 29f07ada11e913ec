// SQL scripts run statement by statement against a database through a chain of reader commands
// on the engine worker thread: result names, statements allowed to fail, early ends and aborts,
// and the shared reader always released.
#include "commands/queries/qzorsqlconstraintsreader.h"
#include "logcollector.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <qzorcore/qzorsession.h>
#include <sqlite3.h>

// Each row of scripts() runs one script on a fresh reader against the same small database. The
// tests judge the result by the done signal, the collected names and the log lines about reader
// creation and release.
class TestSqlConstraintsReader : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void scripts_data();
    void scripts();
    void abortEndsTheScriptAndReleasesTheReader();

private:
    // A member and not a local, because the database must outlive initTestCase(). The directory
    // and the file in it go away with the test object.
    QTemporaryDir dir_;
    QString db_;
};

void TestSqlConstraintsReader::initTestCase()
{
    QVERIFY(QZORGetSession());
    db_ = dir_.filePath("wells.sqlite");
    sqlite3 *db = nullptr;
    QCOMPARE(sqlite3_open(db_.toUtf8().constData(), &db), SQLITE_OK);
    const char *sql = "CREATE TABLE wells(name TEXT, depth REAL, zone INTEGER);"
                      "INSERT INTO wells VALUES('w1', 10.5, 1), ('w2', 20, 2), ('w3', 31.5, 1);"
                      "CREATE TABLE zones(zone INTEGER, label TEXT);"
                      "INSERT INTO zones VALUES(1, 'north'), (2, 'south');";
    QCOMPARE(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
    // Closed before any script runs, so the scripts open the file on their own without this
    // connection in the way.
    sqlite3_close(db);
}

void TestSqlConstraintsReader::scripts_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<bool>("schemaFromQuery");
    QTest::addColumn<bool>("succeeded");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<int>("statementsRun");

    // Without schemas the names come sorted: zone and name from the first query and label from the
    // second become label, name, zone.
    QTest::newRow("two queries, rows") << "SELECT zone, name FROM wells; SELECT label FROM zones" << false << true
                                       << QStringList{"label", "name", "zone"} << 2;
    // With schemas the names keep the order in which they first appear, and the second zone adds
    // nothing.
    QTest::newRow("two queries, schemas keep their order")
        << "SELECT zone, name FROM wells; SELECT label, zone FROM zones" << true << true
        << QStringList{"zone", "name", "label"} << 2;
    // The semicolons sit inside a quoted identifier and a string literal, so they must not split
    // the statement. No well has that name, and without a row there is no attribute name to
    // collect.
    QTest::newRow("the user's text runs as written")
        << "SELECT name AS \"the name; or not\" FROM wells WHERE name = 'w;1'" << false << true << QStringList{} << 1;
    // The names of the first two statements are kept although the script fails, and the two
    // statements after the error do not run.
    QTest::newRow("a syntax error in the third of five ends there")
        << "SELECT name FROM wells; SELECT label FROM zones; SELEC nonsense; SELECT depth FROM wells; SELECT 1" << false
        << false << QStringList{"label", "name"} << 3;
    // The leading "-" marks the statement whose failure the script survives.
    QTest::newRow("a statement allowed to fail")
        << "-SELECT nothing FROM nowhere; SELECT depth FROM wells" << false << true << QStringList{"depth"} << 2;
    // Blank pieces between semicolons are not statements. The script succeeds without creating a
    // reader.
    QTest::newRow("no statements") << "  ;  ; " << false << true << QStringList{} << 0;
    QTest::newRow("a failing last statement")
        << "SELECT name FROM wells; SELECT x FROM nowhere" << false << false << QStringList{"name"} << 2;
}

void TestSqlConstraintsReader::scripts()
{
    QFETCH(QString, sql);
    QFETCH(bool, schemaFromQuery);
    QFETCH(bool, succeeded);
    QFETCH(QStringList, names);
    QFETCH(int, statementsRun);

    LogCollector log(QStringLiteral("zorobj"));
    QZORSqlConstraintsReader reader{QString()};
    QSignalSpy done(&reader, &QZORSqlConstraintsReader::done);
    reader.read("SQLITE", db_, {}, sql, schemaFromQuery, {});
    // The signal may have arrived before the wait begins, and waiting for another one would then
    // time out, so the count is looked at first.
    QVERIFY(done.count() == 1 || done.wait(30000));
    QCOMPARE(reader.succeeded(), succeeded);
    // The comparison is skipped just for a failing script with no expected names.
    if (!names.isEmpty() || succeeded)
        QCOMPARE(reader.attributeNames(), names);
    // Every reader the script made is gone again, the early ends included (the release follows
    // done on the engine thread).
    const QString created = QStringLiteral("'SQLITE' reader was created successfully");
    QTRY_COMPARE_WITH_TIMEOUT(log.linesContaining(QStringLiteral("reader was destroyed successfully")).size(),
                              log.linesContaining(created).size(), 30000);
    // All statements of a script share one reader, so two or three statements still give one
    // creation line. Of statementsRun, this check uses just whether it is zero.
    QCOMPARE(log.linesContaining(created).size(), statementsRun == 0 ? 0 : 1);
    // Counted again after the release, so a second done that arrives late is caught too.
    QCOMPARE(done.count(), 1);
}

void TestSqlConstraintsReader::abortEndsTheScriptAndReleasesTheReader()
{
    LogCollector log(QStringLiteral("zorobj"));
    QZORSqlConstraintsReader reader{QString()};
    QSignalSpy done(&reader, &QZORSqlConstraintsReader::done);
    reader.read("SQLITE", db_, {}, "SELECT name FROM wells; SELECT label FROM zones; SELECT 1", false, {});
    // The abort follows at once, so it may come before or after the reader is created. The check
    // below therefore compares the two line counts with each other and not with a fixed number.
    reader.abort();
    QVERIFY(done.count() == 1 || done.wait(30000));
    QVERIFY(!reader.succeeded());
    QTRY_COMPARE_WITH_TIMEOUT(log.linesContaining(QStringLiteral("reader was destroyed successfully")).size(),
                              log.linesContaining(QStringLiteral("reader was created successfully")).size(), 30000);
}

QTEST_MAIN(TestSqlConstraintsReader)
#include "tst_qzorsqlconstraintsreader.moc"
