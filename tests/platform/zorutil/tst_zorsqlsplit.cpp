/*
 * Checks the splitting of an SQL script into its statements in two ways. A table of written-out
 * scripts fixes the pieces and the result for the edge cases, through both the QString form and
 * the engine-string form. The second test joins random statements into scripts, has SQLite confirm
 * where each statement ends, and expects the splitter to give the same statements back. The
 * helpers draw from one generator that the test passes down, so the whole run follows from its
 * seed.
 */
#include <zor/zorstring.h>
#include <zorutil/zorsqlsplit.h>
#include <zorutil/zorutilstrings.h>

#include <QRandomGenerator>
#include <QtTest>

#include <sqlite3.h>

namespace {

// The list must not be empty: bounded gives a number from 0 up to one less than the size, which is
// then used as the index.
QString pick(QRandomGenerator &random, const QStringList &choices)
{
    return choices.at(int(random.bounded(quint32(choices.size()))));
}

// One statement of a script, as SQLite would end it: plain ones, ones hiding ";" or END in
// texts and comments, and triggers whose bodies hold CASE … END right before a ";".
QString generatedStatement(QRandomGenerator &random)
{
    // In these, a ";" occurs only inside texts, quoted names and comments, so each is one
    // statement. The one ending in a line comment carries its line end, or the separator added
    // later would become part of the comment.
    static const QStringList plain = {"SELECT 1",
                                      "INSERT INTO t VALUES('a;b')",
                                      "SELECT \"x;y\", `e;f` FROM [t;u]",
                                      "SELECT 'it''s; END; here'",
                                      "SELECT 1 -- note; END;\n",
                                      "-- leading; note\nSELECT 2",
                                      "SELECT /* a; END; b */ 2",
                                      "UPDATE t SET a = CASE WHEN b THEN 1 ELSE 2 END",
                                      "CREATE TABLE trigger_log(x)",
                                      "SELECT 'end;' AS \"END;\""};
    // Statements for trigger bodies. The ones ending in CASE … END turn into "END;" once the
    // separator is added, which looks like the end of the trigger but isn't: the real END comes
    // right after a ";".
    static const QStringList inner = {"UPDATE b SET n = CASE WHEN new.x THEN 1 ELSE 2 END",
                                      "SELECT CASE x WHEN 1 THEN 'a;' END",
                                      "DELETE FROM c",
                                      "INSERT INTO d VALUES(CASE WHEN 1 THEN 2 END)",
                                      "SELECT 'END;' /* END; */",
                                      "SELECT CASE WHEN a THEN CASE WHEN b THEN 1 END END",
                                      "SELECT [END], endx, \"end\" FROM e",
                                      "SELECT x AS end_ FROM e -- END;\n"};
    QString statement;
    if (random.bounded(2) == 0) {
        statement = pick(random, plain);
    } else {
        // Builds, for example, CREATE TEMP TRIGGER t7 AFTER INSERT ON a BEGIN DELETE FROM c; END,
        // with one to three inner statements. The final ";" is left to the caller, as with the
        // plain statements.
        statement = QStringLiteral("CREATE %1TRIGGER t%2 AFTER INSERT ON a BEGIN")
                        .arg(pick(random, {"", "TEMP ", "TEMPORARY "}))
                        .arg(random.bounded(100));
        const int count = 1 + int(random.bounded(3));
        for (int i = 0; i < count; ++i)
            statement += QLatin1Char(' ') + pick(random, inner) + QLatin1Char(';');
        // The endings put a comment with a ";" between END and the separator. The line comment
        // again needs its line end, so that the separator stays outside it.
        statement += pick(random, {" END", " END /* done; */", " END -- done;\n"});
    }
    // About one statement in three is lowered as a whole, so keywords have to be recognised in
    // either case.
    return random.bounded(3) == 0 ? statement.toLower() : statement;
}

// SQLite's own word on the text: it ends in a complete statement.
bool sqliteComplete(const QString &text)
{
    // SQLite calls a text complete only when a ";" outside texts, comments and trigger bodies ends
    // it, so callers must include the separator.
    return sqlite3_complete(text.toUtf8().constData()) != 0;
}

} // namespace

class tst_ZorSqlSplit : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void split_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QStringList>("statements");
        QTest::addColumn<bool>("ok");
        QTest::newRow("empty") << "" << QStringList() << true;
        QTest::newRow("only separators and blanks") << " ; ;\n;" << QStringList() << true;
        QTest::newRow("one without separator") << "SELECT 1" << QStringList{"SELECT 1"} << true;
        QTest::newRow("two, trimmed") << "  SELECT 1 ;\n\tSELECT 2;  " << QStringList{"SELECT 1", "SELECT 2"} << true;
        QTest::newRow("semicolon in single quotes")
            << "INSERT INTO t VALUES('a;b');SELECT 2" << QStringList{"INSERT INTO t VALUES('a;b')", "SELECT 2"} << true;
        QTest::newRow("doubled quote stays inside")
            << "SELECT 'it''s; here';SELECT 3" << QStringList{"SELECT 'it''s; here'", "SELECT 3"} << true;
        QTest::newRow("semicolon in identifiers")
            << "SELECT \"a;b\", [c;d], `e;f` FROM t; SELECT 4"
            << QStringList{"SELECT \"a;b\", [c;d], `e;f` FROM t", "SELECT 4"} << true;
        // The comment ends with its line, so the ";" on the next line is the one that splits. The
        // line end between them is trimmed off the piece.
        QTest::newRow("semicolon in line comment") << "SELECT 1 -- first; not a split\n;SELECT 2"
                                                   << QStringList{"SELECT 1 -- first; not a split", "SELECT 2"} << true;
        QTest::newRow("semicolon in block comment")
            << "SELECT /* a; b */ 1; SELECT 2" << QStringList{"SELECT /* a; b */ 1", "SELECT 2"} << true;
        // A piece with nothing but comments is no statement and is dropped, whereas the next row
        // keeps a comment that has a statement after it.
        QTest::newRow("comment-only piece dropped")
            << "SELECT 1; -- trailing note\n/* and this */" << QStringList{"SELECT 1"} << true;
        QTest::newRow("leading comment kept with its statement")
            << "-- note\nSELECT 1" << QStringList{"-- note\nSELECT 1"} << true;
        // A single dash doesn't begin a comment, so it stays in the piece as its first character.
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
        // The first "END;" closes the CASE and the second the trigger. Splitting at the first
        // would cut the trigger in two.
        QTest::newRow("CASE before the end of a trigger's inner statement")
            << "CREATE TRIGGER t AFTER INSERT ON a BEGIN UPDATE b SET n = CASE WHEN new.x THEN 1 ELSE 2 END; END; "
               "SELECT 1"
            << QStringList{"CREATE TRIGGER t AFTER INSERT ON a BEGIN UPDATE b SET n = CASE WHEN new.x THEN 1 ELSE 2 "
                           "END; END",
                           "SELECT 1"}
            << true;
        // The length is given because the NUL would otherwise end the literal: 9 characters, the
        // NUL, 10 more and the last 9 make 29. The NUL doesn't end the script, and it stays at the
        // front of its piece, with the blank after it.
        QTest::newRow("a stray NUL is a blank")
            << QString::fromUtf8("SELECT 1;\0 SELECT 2; SELECT 3", 29)
            << QStringList{"SELECT 1", QString::fromUtf8("\0 SELECT 2", 10), "SELECT 3"} << true;
        QTest::newRow("a column called trigger is no trigger")
            << "CREATE TABLE trigger_log(x); SELECT 2" << QStringList{"CREATE TABLE trigger_log(x)", "SELECT 2"}
            << true;
        // On failure the pieces are still returned: the complete ones, then the open rest as the
        // last one, with its ";" since that lies inside the quote.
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
        // Starts filled, as does the array below, because old entries must not survive the call.
        QStringList out{"stale"};
        QCOMPARE(ZOR_textEditSqlToArray(sql, out), ok ? ZOR_SUCCESS : ZOR_FAILURE);
        QCOMPARE(out, statements);

        // The engine-string form the SQL constraints reader calls gives the same pieces, in UTF-8.
        ZORStringArray array;
        array.append("stale");
        QCOMPARE(ZOR_textEditSqlToArray(ZORString(sql.toUtf8()), array), ok ? ZOR_SUCCESS : ZOR_FAILURE);
        QCOMPARE(array.toUtf8List(), statements);
    }

    // Scripts joined from statements whose ends SQLite knows: the split gives each statement
    // back whole, and SQLite agrees that each is one complete statement, not less.
    void generatedScriptsSplitWhereSqliteEnds()
    {
        // The fixed seed gives the same scripts in each run, so a failure can be repeated.
        QRandomGenerator random(15);
        for (int script = 0; script < 4000; ++script) {
            QStringList expected;
            QString sql;
            const int count = 1 + int(random.bounded(6));
            for (int i = 0; i < count; ++i) {
                const QString statement = generatedStatement(random);
                // Checks the generator itself before the splitter: with its separator the
                // statement must be complete for SQLite, or the expected list would be wrong.
                QVERIFY2(sqliteComplete(statement + QLatin1Char(';')), qPrintable(statement));
                // Tries each ";" inside the statement as a possible end; SQLite must call the text
                // up to it incomplete. For SELECT 'it''s; END; here' the first try is SELECT
                // 'it''s; which stops within an open text.
                for (int at = statement.indexOf(QLatin1Char(';')); at >= 0;
                     at = statement.indexOf(QLatin1Char(';'), at + 1))
                    QVERIFY2(!sqliteComplete(statement.left(at + 1)), qPrintable(statement));
                // The splitter trims its pieces, so the expected text is trimmed too. This matters
                // for statements ending in a line comment, which lose their line end.
                expected << statement.trimmed();
                // The separator comes directly after the statement; the random blanks after it
                // belong to no statement and must disappear.
                sql += statement + QLatin1Char(';') + pick(random, {"", " ", "\n", "\t\n  "});
            }
            QStringList out;
            QCOMPARE(ZOR_textEditSqlToArray(sql, out), ZOR_SUCCESS);
            QCOMPARE(out, expected);
        }
    }
};

QTEST_GUILESS_MAIN(tst_ZorSqlSplit)
#include "tst_zorsqlsplit.moc"
