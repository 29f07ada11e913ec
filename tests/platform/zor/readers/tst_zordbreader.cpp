/*
 * Runs the SQLite reader against small databases written with the sqlite3 library itself, so the
 * expected rows do not depend on the code under test. A helper opens a reader, sets the search and
 * turns what is read into strings, which the tests compare with literal lists. Constraints are set
 * first and then rows are read until the end flag or a failure; errors in an SQL statement appear
 * at the read. The main fixture is written once and shared, so tests hash the file before and
 * after to prove that reading left it unchanged.
 */
#include <zor/features/izorfeature.h>
#include <zor/geometry/izorgeometry.h>
#include <zor/izorsession.h>
#include <zor/readers/izoruniversalreader.h>
#include <zor/zor.h>
#include <zor/zorstring.h>
#include <zorutil/zorsqlsplit.h>

#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <sqlite3.h>

// A database of three tables: cities (with a well-known-text geometry column), roads (lines in
// "geom") and notes (no geometry).
class tst_ZorDbReader : public QObject
{
    Q_OBJECT

    QTemporaryDir dir_;
    // Path of the shared fixture, inside the temporary directory that is removed with the test
    // object.
    QString db_;
    IZORSession *session_ = nullptr;

    // Ties a reader and a reusable feature to one scope. Both are given back to the session on
    // destruction, so the session must outlive this object.
    struct Reader
    {
        IZORSession *session;
        IZORUniversalReader *reader = nullptr;
        IZORFeature *feature = nullptr;
        explicit Reader(IZORSession *s, const QString &path, const QStringList &params = {}) : session(s)
        {
            // When no reader can be created, the status keeps its initial ZOR_FAILURE and open is
            // not attempted.
            reader = s->createReader("SQLITE", ZOR_FALSE, nullptr);
            feature = s->createFeature();
            if (reader)
                status = reader->open(path.toUtf8().constData(), ZORStringArray::fromUtf8List(params));
        }
        ~Reader()
        {
            if (reader) {
                // The reader is closed before the session destroys it, also when open had failed.
                reader->close();
                session->destroyReader(reader);
            }
            session->destroyFeature(feature);
        }
        // zor_search_type and an optional statement and type list.
        ZOR_Status search(const QString &type, const QString &sql = QString(), const QStringList &types = {})
        {
            IZORFeature *c = session->createFeature();
            c->setAttribute("zor_search_type", type.toUtf8().constData());
            // A null string leaves the attribute out altogether, while an empty but non-null one
            // would still be passed on. The test for a missing statement depends on this.
            if (!sql.isNull())
                c->setAttribute("zor_sql_statement", sql.toUtf8().constData());
            if (!types.isEmpty())
                c->setListAttribute("zor_feature_type", ZORStringArray::fromUtf8List(types));
            const ZOR_Status s = reader->setConstraints(*c);
            // The constraints are destroyed before the first read, so the reader has to take what
            // it needs during setConstraints.
            session->destroyFeature(c);
            return s;
        }
        // Every feature read, as "type:attr=value,…" in reading order; empty on a read error.
        QStringList readAll(ZOR_Status &status, bool schema = false)
        {
            // Rows collected before a failure are returned along with it, so callers must look at
            // the status to tell a failure from a normal end.
            QStringList out;
            ZOR_Boolean end = ZOR_FALSE;
            for (;;) {
                // One feature object serves the whole loop. Each read has to replace its
                // attributes, or a road following a city would still show a name.
                status = schema ? reader->readSchema(*feature, end) : reader->read(*feature, end);
                if (status != ZOR_SUCCESS || end)
                    return out;
                ZORStringArray names;
                feature->getAllAttributeNames(names);
                QStringList parts;
                for (const QString &n : names.toUtf8List()) {
                    ZOR_Boolean isNull = 0, isMissing = 0;
                    ZOR_AttributeType type{};
                    feature->getAttributeNullMissingAndType(n.toUtf8().constData(), isNull, isMissing, type);
                    ZORString v;
                    feature->getAttribute(n.toUtf8().constData(), v);
                    // The marker keeps a database NULL apart from an empty string, which would
                    // otherwise both give "n=".
                    parts << n + "=" + (isNull ? QString("<null>") : v.toUtf8String());
                }
                out << QString::fromUtf8(feature->getFeatureType()) + ":" + parts.join(",");
            }
        }
        ZOR_Status status = ZOR_FAILURE;
    };

    // Hashes the whole file, so a change to any byte counts as a write, even if the tables look
    // the same.
    static QByteArray digest(const QString &path)
    {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(dir_.isValid());
        db_ = dir_.filePath("fixture.sqlite");
        sqlite3 *db = nullptr;
        QCOMPARE(sqlite3_open(db_.toUtf8().constData(), &db), SQLITE_OK);
        // The rows are chosen for their edges: a NULL note, one point with z and one without, a
        // road whose geometry text cannot be parsed, and a blob holding the single byte 0x41,
        // which is read back as "A".
        const char *sql = "CREATE TABLE cities(id INTEGER, name VARCHAR(40), pop REAL, note TEXT, geometry TEXT);"
                          "INSERT INTO cities VALUES(1,'Oslo',0.7,NULL,'POINT (10.75 59.91)');"
                          "INSERT INTO cities VALUES(2,'Bergen',0.29,'wet','POINT Z (5.32 60.39 12)');"
                          "CREATE TABLE roads(id INTEGER, geom TEXT);"
                          "INSERT INTO roads VALUES(7,'LINESTRING (0 0, 3 4, 6 8)');"
                          "INSERT INTO roads VALUES(8,'not a geometry');"
                          "CREATE TABLE notes(k TEXT, v BLOB);"
                          "INSERT INTO notes VALUES('a', x'41');";
        char *error = nullptr;
        QCOMPARE(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK);
        sqlite3_close(db);
        QCOMPARE(ZOR_createSession(session_), ZOR_SUCCESS);
    }
    void cleanupTestCase() { ZOR_destroySession(session_); }

    void readsTablesAsFeatureTypes()
    {
        const QByteArray before = digest(db_);
        Reader r(session_, db_, {"COORDSYS", "LL-WGS84"});
        QVERIFY2(r.status == ZOR_SUCCESS, session_->getLastErrorMsg());
        ZOR_Status status;
        // Tables come in the order they were created, and rows in the order inserted. Geometry
        // columns are not listed as attributes, so a road shows only its id.
        QCOMPARE(r.readAll(status),
                 (QStringList{"cities:id=1,name=Oslo,pop=0.7,note=<null>", "cities:id=2,name=Bergen,pop=0.29,note=wet",
                              "roads:id=7", "roads:id=8", "notes:k=a,v=A"}));
        QCOMPARE(status, ZOR_SUCCESS);
        // Compared while the reader is still open, so it covers opening and reading but not
        // closing.
        QCOMPARE(digest(db_), before);
    }

    void geometryColumns()
    {
        // The reads below follow the fixture order: two cities, two roads and one note.
        Reader r(session_, db_, {"COORDSYS", "LL-WGS84"});
        ZOR_Boolean end = ZOR_FALSE;
        double x0, x1, y0, y1, z0, z1;
        QCOMPARE(r.reader->read(*r.feature, end), ZOR_SUCCESS);
        QCOMPARE(QByteArray(r.feature->getCoordSys()), QByteArray("LL-WGS84"));
        // The order is minimum x, maximum x, minimum y, maximum y. For a point each pair is equal,
        // so checking one of each is enough.
        r.feature->boundingBox(x0, x1, y0, y1);
        QCOMPARE(x0, 10.75);
        QCOMPARE(y1, 59.91);
        QCOMPARE(r.reader->read(*r.feature, end), ZOR_SUCCESS);
        r.feature->boundingCube(x0, x1, y0, y1, z0, z1);
        QCOMPARE(z0, 12.0);
        QCOMPARE(r.reader->read(*r.feature, end), ZOR_SUCCESS);
        QCOMPARE(r.feature->numCoords(), 3u);
        // A geometry that cannot be read leaves the feature without one; the read goes on.
        QCOMPARE(r.reader->read(*r.feature, end), ZOR_SUCCESS);
        QVERIFY(!r.feature->hasGeometry());
        QCOMPARE(r.reader->read(*r.feature, end), ZOR_SUCCESS);
        QVERIFY(!r.feature->hasGeometry());
        // The sixth read finds nothing more. Running out is a success with the end flag set, not a
        // failure.
        QCOMPARE(r.reader->read(*r.feature, end), ZOR_SUCCESS);
        QVERIFY(end);
    }

    void narrowedByFeatureType()
    {
        Reader r(session_, db_);
        // The list selects but does not order: roads still come before notes, as in the database.
        // The name without a table is ignored and raises no error.
        QCOMPARE(r.search("zor_all_features", QString(), {"notes", "roads", "nosuch"}), ZOR_SUCCESS);
        ZOR_Status status;
        QCOMPARE(r.readAll(status), (QStringList{"roads:id=7", "roads:id=8", "notes:k=a,v=A"}));
    }

    void schemaPerTable()
    {
        Reader r(session_, db_);
        ZOR_Status status;
        // One schema feature per table, with types taken from the declared columns, so VARCHAR(40)
        // keeps its width as zor_char(40). The geometry column, whatever its name, becomes
        // zor_geometry{0}.
        QCOMPARE(
            r.readAll(status, true),
            (QStringList{"cities:id=zor_int64,name=zor_char(40),pop=zor_real64,note=zor_string,zor_geometry{0}=zor_any",
                         "roads:id=zor_int64,zor_geometry{0}=zor_any", "notes:k=zor_string,v=zor_blob"}));
        QCOMPARE(status, ZOR_SUCCESS);
        // Reading the schema leaves the features to be read from the first.
        QCOMPARE(r.readAll(status).size(), 5);
    }

    // The error text is a fragment to be found in the session's last message; it is left empty
    // where the statement should succeed.
    void executeSql_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("error");
        QTest::newRow("select") << "SELECT name, pop * 10 AS p FROM cities ORDER BY id DESC" << true
                                << QStringList{"zor_sql_result:name=Bergen,p=2.9", "zor_sql_result:name=Oslo,p=7"}
                                << QString();
        // A closing semicolon and blanks after it do not count as a second statement.
        QTest::newRow("trailing semicolon")
            << "SELECT k FROM notes;  " << true << QStringList{"zor_sql_result:k=a"} << QString();
        // An empty result is a success, which the status alone distinguishes from the failing
        // cases that also give no rows.
        QTest::newRow("no rows") << "SELECT * FROM cities WHERE 0" << true << QStringList() << QString();
        QTest::newRow("syntax error") << "SELEC 1" << false << QStringList() << "syntax error";
        QTest::newRow("unknown table") << "SELECT * FROM towns" << false << QStringList() << "no such table: towns";
        QTest::newRow("file is never written") << "DELETE FROM cities" << false << QStringList() << "readonly";
        // Refused as a whole: not even the row of SELECT 1 is delivered.
        QTest::newRow("a second statement is refused")
            << "SELECT 1; DROP TABLE cities" << false << QStringList() << "more than one statement";
        QTest::newRow("only a comment") << "-- nothing" << false << QStringList() << "no statement";
    }
    void executeSql()
    {
        QFETCH(QString, sql);
        QFETCH(bool, ok);
        QFETCH(QStringList, rows);
        QFETCH(QString, error);
        const QByteArray before = digest(db_);
        Reader r(session_, db_);
        // Setting the constraint succeeds even for faulty SQL, because the statement's errors are
        // reported only when reading starts.
        QCOMPARE(r.search("zor_execute_sql", sql), ZOR_SUCCESS);
        ZOR_Status status;
        QCOMPARE(r.readAll(status), rows);
        QCOMPARE(status == ZOR_SUCCESS, ok);
        if (!ok)
            QVERIFY2(QString(session_->getLastErrorMsg()).contains(error), session_->getLastErrorMsg());
        // The hash must also match for the DELETE and DROP cases, showing that the refusal came
        // before any change.
        QCOMPARE(digest(db_), before);
    }

    void schemaFromQueryDoesNotRunIt()
    {
        Reader r(session_, db_);
        // Renaming a column keeps its declared type, so label is still zor_char(40). The
        // expression pop * 2 has no declared type in SQLite and is reported as zor_string.
        QCOMPARE(r.search("zor_schema_from_query", "SELECT id, name AS label, pop * 2 AS twice FROM cities"),
                 ZOR_SUCCESS);
        ZOR_Status status;
        // An ordinary read returns a single feature describing the columns; running the query
        // would have given one for each of the two cities.
        QCOMPARE(r.readAll(status), QStringList{"zor_sql_result:id=zor_int64,label=zor_char(40),twice=zor_string"});
        QCOMPARE(status, ZOR_SUCCESS);
    }

    void scriptRunsStatementByStatement_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QList<bool>>("results");
        QTest::newRow("all good") << "SELECT 1; SELECT name FROM cities" << QList<bool>{true, true};
        // Must split into exactly three statements: the comment after the second adds none, and
        // the semicolon inside 'a;b' is text, not a separator.
        QTest::newRow("one bad in the middle")
            << "SELECT 1;\nSELECT * FROM towns; -- missing\nSELECT 'a;b'" << QList<bool>{true, false, true};
        QTest::newRow("write refused, read goes on")
            << "UPDATE cities SET pop = 0; SELECT pop FROM cities" << QList<bool>{false, true};
    }
    void scriptRunsStatementByStatement()
    {
        QFETCH(QString, script);
        QFETCH(QList<bool>, results);
        QStringList statements;
        QCOMPARE(ZOR_textEditSqlToArray(script, statements), ZOR_SUCCESS);
        // Checked before running, so a wrong split is reported as such and not as a wrong result.
        QCOMPARE(statements.size(), results.size());
        // One reader runs all the statements, so a failed one must leave it able to accept a new
        // search and read again.
        Reader r(session_, db_);
        QList<bool> got;
        for (const QString &s : statements) {
            QCOMPARE(r.search("zor_execute_sql", s), ZOR_SUCCESS);
            ZOR_Status status;
            r.readAll(status);
            got << (status == ZOR_SUCCESS);
        }
        QCOMPARE(got, results);
    }

    // Vertices are counted as written, including the repeated closing point of a ring: a triangle
    // has 4, and with a triangular hole 4 + 4 = 8.
    void wellKnownText_data()
    {
        QTest::addColumn<QString>("wkt");
        QTest::addColumn<int>("kind"); // -1: no geometry
        QTest::addColumn<int>("vertices");
        QTest::addColumn<bool>("is3D");
        QTest::newRow("point") << "POINT (1 2)" << int(ZOR_GEOM_POINT) << 1 << false;
        QTest::newRow("point z, lower case") << "point z (1 2 3)" << int(ZOR_GEOM_POINT) << 1 << true;
        QTest::newRow("line") << "LINESTRING(0 0,1 1,2 0)" << int(ZOR_GEOM_LINE) << 3 << false;
        QTest::newRow("polygon") << "POLYGON ((0 0, 4 0, 4 4, 0 0))" << int(ZOR_GEOM_POLYGON) << 4 << false;
        QTest::newRow("polygon with a hole")
            << "POLYGON ((0 0, 4 0, 4 4, 0 0), (1 0.5, 2 0.5, 2 1, 1 0.5))" << int(ZOR_GEOM_DONUT) << 8 << false;
        // Well-known text is found both with and without brackets around the single points, and
        // both forms must give the same kind.
        QTest::newRow("multipoint, bracketed")
            << "MULTIPOINT ((1 2), (3 4))" << int(ZOR_GEOM_MULTI_POINT) << 2 << false;
        QTest::newRow("multipoint, bare") << "MULTIPOINT (5 6, 7 8, 9 9)" << int(ZOR_GEOM_MULTI_POINT) << 3 << false;
        QTest::newRow("multilinestring") << "MULTILINESTRING ((0 0, 1 1), (2 2, 3 3, 4 4))" << int(ZOR_GEOM_MULTI_CURVE)
                                         << 5 << false;
        // Three rings of 4 points each, one in the first polygon and two in the second, make 12.
        QTest::newRow("multipolygon") << "MULTIPOLYGON (((0 0, 4 0, 4 4, 0 0)), ((10 10, 12 10, 12 12, 10 10), (10.5 "
                                         "10.2, 11 10.2, 11 10.6, 10.5 10.2)))"
                                      << int(ZOR_GEOM_MULTI_AREA) << 12 << false;
        QTest::newRow("empty") << "POINT EMPTY" << -1 << 0 << false;
        QTest::newRow("unclosed bracket") << "POLYGON ((0 0, 1 1, 1 0, 0 0)" << -1 << 0 << false;
        QTest::newRow("trailing text") << "POINT (1 2) junk" << -1 << 0 << false;
        // Four numbers without a dimension marker are refused, not cut down to the first two or
        // three.
        QTest::newRow("three numbers too many") << "POINT (1 2 3 4)" << -1 << 0 << false;
        QTest::newRow("unknown kind") << "CIRCULARSTRING (0 0, 1 1, 2 0)" << -1 << 0 << false;
        // Brackets 5000 levels deep must end as an ordinary parse failure; a parser that recursed
        // without a limit could run out of stack.
        QTest::newRow("hostile nesting") << "MULTIPOLYGON " + QString(5000, '(') + "0 0" + QString(5000, ')') << -1 << 0
                                         << false;
    }
    void wellKnownText()
    {
        QFETCH(QString, wkt);
        QFETCH(int, kind);
        QFETCH(int, vertices);
        QFETCH(bool, is3D);
        const QString path = dir_.filePath("shape.sqlite");
        // The same path serves each data row, so the previous file has to go before the table can
        // be created again.
        QFile::remove(path);
        sqlite3 *db = nullptr;
        QCOMPARE(sqlite3_open(path.toUtf8().constData(), &db), SQLITE_OK);
        // The column is called geometry, as in cities, so that its text is taken as a shape.
        sqlite3_exec(db, "CREATE TABLE shapes(geometry TEXT)", nullptr, nullptr, nullptr);
        sqlite3_stmt *insert = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO shapes VALUES(?)", -1, &insert, nullptr);
        const QByteArray text = wkt.toUtf8();
        // Parameter numbers start at 1. SQLITE_TRANSIENT makes SQLite take its own copy of the
        // text, and binding avoids any quoting of it.
        sqlite3_bind_text(insert, 1, text.constData(), text.size(), SQLITE_TRANSIENT);
        QCOMPARE(sqlite3_step(insert), SQLITE_DONE);
        // The statement has to be finalized first, since sqlite3_close refuses to close a
        // connection that still has one open.
        sqlite3_finalize(insert);
        sqlite3_close(db);

        Reader r(session_, path);
        ZOR_Boolean end = ZOR_FALSE;
        QCOMPARE(r.reader->read(*r.feature, end), ZOR_SUCCESS);
        // Text that cannot be parsed still yields its row as a feature; only the geometry is
        // absent.
        QVERIFY(!end);
        QCOMPARE(bool(r.feature->hasGeometry()), kind >= 0);
        if (kind < 0)
            return;
        const IZORGeometry *g = r.feature->getGeometry();
        QCOMPARE(int(g->geometryKind()), kind);
        QCOMPARE(int(g->numVertices()), vertices);
        QCOMPARE(bool(g->is3D()), is3D);
    }

    void badFiles_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("error");
        QTest::newRow("text file") << QByteArray("hello, I am not a database, but long enough to look like a header")
                                   << "not a readable SQLite database";
        // The explicit length of 16 keeps the zero bytes, at which a plain C string would end.
        QTest::newRow("PNG") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16) << "not a readable SQLite database";
        // Empty content means that no file is written at all, so this row tests a path that does
        // not exist.
        QTest::newRow("missing") << QByteArray() << "Unable to open the database";
    }
    void badFiles()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, error);
        const QString path = dir_.filePath("bad.db");
        QFile::remove(path);
        if (!content.isEmpty()) {
            // The inner scope closes the file, which flushes it to disk before the reader opens
            // it.
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(content);
        }
        Reader r(session_, path);
        QCOMPARE(r.status, ZOR_FAILURE);
        QVERIFY2(QString(session_->getLastErrorMsg()).contains(error), session_->getLastErrorMsg());
        ZOR_Boolean end = ZOR_FALSE;
        // Reading after a failed open must report failure, not an empty but successful end.
        QCOMPARE(r.reader->read(*r.feature, end), ZOR_FAILURE);
    }

    void unknownSearchIsRefused()
    {
        Reader r(session_, db_);
        // An unknown search type is rejected when the constraint is set, before any read.
        QCOMPARE(r.search("zor_envelope_intersects"), ZOR_FAILURE);
        // No statement is given, so the attribute is absent and this too fails at once. The
        // message checked next belongs to this second call.
        QCOMPARE(r.search("zor_execute_sql"), ZOR_FAILURE);
        QVERIFY(QString(session_->getLastErrorMsg()).contains("needs an SQL statement"));
    }
};

// Runs with a core application only, so no display is needed.
QTEST_GUILESS_MAIN(tst_ZorDbReader)
#include "tst_zordbreader.moc"
