#include <zor/zorstring.h>
#include <zorutil/zorsqlsplit.h>
#include <zorutil/zorutilstrings.h>

#include <QtTest>

class tst_ZorSqlSplit : public QObject
{
    Q_OBJECT

private slots:
    void split_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QStringList>("statements");
        QTest::addColumn<bool>("ok");
        QTest::newRow("empty") << "" << QStringList() << true;
        QTest::newRow("only separators and blanks") << " ; ;\n;" << QStringList() << true;
        QTest::newRow("one without separator") << "SELECT 1" << QStringList{"SELECT 1"} << true;
        QTest::newRow("two, trimmed") << "  SELECT 1 ;\n\tSELECT 2;  "
                                      << QStringList{"SELECT 1", "SELECT 2"} << true;
        QTest::newRow("semicolon in single quotes")
            << "INSERT INTO t VALUES('a;b');SELECT 2" << QStringList{"INSERT INTO t VALUES('a;b')", "SELECT 2"}
            << true;
        QTest::newRow("doubled quote stays inside")
            << "SELECT 'it''s; here';SELECT 3" << QStringList{"SELECT 'it''s; here'", "SELECT 3"} << true;
        QTest::newRow("semicolon in identifiers")
            << "SELECT \"a;b\", [c;d], `e;f` FROM t; SELECT 4"
            << QStringList{"SELECT \"a;b\", [c;d], `e;f` FROM t", "SELECT 4"} << true;
        QTest::newRow("semicolon in line comment")
            << "SELECT 1 -- first; not a split\n;SELECT 2"
            << QStringList{"SELECT 1 -- first; not a split", "SELECT 2"} << true;
        QTest::newRow("semicolon in block comment")
            << "SELECT /* a; b */ 1; SELECT 2" << QStringList{"SELECT /* a; b */ 1", "SELECT 2"} << true;
        QTest::newRow("comment-only piece dropped")
            << "SELECT 1; -- trailing note\n/* and this */" << QStringList{"SELECT 1"} << true;
        QTest::newRow("leading comment kept with its statement")
            << "-- note\nSELECT 1" << QStringList{"-- note\nSELECT 1"} << true;
        QTest::newRow("error-ignoring dash is code")
            << "-DROP TABLE x; SELECT 1" << QStringList{"-DROP TABLE x", "SELECT 1"} << true;
        QTest::newRow("trigger body stays whole")
            << "CREATE TRIGGER t AFTER INSERT ON a BEGIN UPDATE b SET n = n + 1; DELETE FROM c; END; SELECT 1"
            << QStringList{"CREATE TRIGGER t AFTER INSERT ON a BEGIN UPDATE b SET n = n + 1; DELETE FROM c; END",
                           "SELECT 1"}
            << true;
        QTest::newRow("temporary trigger, lower case")
            << "create temp trigger t before delete on a begin select 1; end ;select 2"
            << QStringList{"create temp trigger t before delete on a begin select 1; end", "select 2"} << true;
        QTest::newRow("a column called trigger is no trigger")
            << "CREATE TABLE trigger_log(x); SELECT 2" << QStringList{"CREATE TABLE trigger_log(x)", "SELECT 2"} << true;
        QTest::newRow("unterminated quote fails")
            << "SELECT 1; SELECT 'open;" << QStringList{"SELECT 1", "SELECT 'open;"} << false;
        QTest::newRow("non-ASCII text") << "SELECT 'Zürich;Genève'; SELECT 2"
                                        << QStringList{"SELECT 'Zürich;Genève'", "SELECT 2"} << true;
        QTest::newRow("unterminated comment fails")
            << "SELECT 1 /* open; " << QStringList{"SELECT 1 /* open;"} << false;
    }
    void split()
    {
        QFETCH(QString, sql);
        QFETCH(QStringList, statements);
        QFETCH(bool, ok);
        QStringList out{"stale"};
        QCOMPARE(ZOR_textEditSqlToArray(sql, out), ok ? ZOR_SUCCESS : ZOR_FAILURE);
        QCOMPARE(out, statements);

        // The engine-string form the SQL constraints reader calls gives the same pieces, in UTF-8.
        ZORStringArray array;
        array.append("stale");
        QCOMPARE(ZOR_textEditSqlToArray(ZORString(sql.toUtf8()), array), ok ? ZOR_SUCCESS : ZOR_FAILURE);
        QCOMPARE(array.toUtf8List(), statements);
    }
};

QTEST_GUILESS_MAIN(tst_ZorSqlSplit)
#include "tst_zorsqlsplit.moc"
