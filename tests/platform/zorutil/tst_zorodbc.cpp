/*
 * Checks listing and removing ODBC data sources held in two files: the user's .odbc.ini in the
 * home folder and a system odbc.ini in a temporary folder. Both files are written afresh before
 * each test and each data row, so a removal in one row can't reach the next. The removal rows
 * compare the whole user file byte for byte and expect the system file unchanged.
 */
#include <zorutil/zorodbc.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class tst_ZorOdbc : public QObject
{
    Q_OBJECT

    QTemporaryDir sys_;

    // A failed QVERIFY returns from this helper alone, which is why it returns void; the failure
    // is recorded and the caller goes on.
    static void write(const QString &path, const QByteArray &text)
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
    }
    // The marker tells a file that can't be opened from one that is empty.
    static QByteArray read(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    static QString userPath() { return QDir::homePath() + "/.odbc.ini"; }

    // Shared is a section here without an entry under [ODBC Data Sources], and the user file has
    // it too; the listing must still give it once, at its place among the user's sources.
    const QByteArray systemText = "[ODBC Data Sources]\nSysDb = SQLite3\n\n[SysDb]\nDriver = SQLite3\n"
                                  "[Shared]\nDriver = PostgreSQL\n";
    const QByteArray userText = "; my sources\n[ODBC Data Sources]\nMine=SQLite3\nShared = x\n\n"
                                "[Mine]\nDriver=SQLite3\nDatabase=/tmp/a.db\n\n[Shared]\nDriver=SQLite3\n";

private Q_SLOTS:
    void init()
    {
        QVERIFY(sys_.isValid());
        qputenv("ODBCSYSINI", QFile::encodeName(sys_.path()));
        // unixODBC lets ODBCINI name another user file, so it is cleared for the one in the home
        // folder to count.
        qunsetenv("ODBCINI");
        write(sys_.filePath("odbc.ini"), systemText);
        write(userPath(), userText);
    }

    void listsUserThenSystemOnce()
    {
        QStringList names;
        QVERIFY(ZOR_getAllDSN(names));
        QCOMPARE(names, (QStringList{"Mine", "Shared", "SysDb"}));
    }

    void noFilesFails()
    {
        QFile::remove(userPath());
        QFile::remove(sys_.filePath("odbc.ini"));
        QStringList names{"stale"};
        QVERIFY(!ZOR_getAllDSN(names));
        QVERIFY(names.isEmpty());
    }

    void remove_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<bool>("result");
        QTest::addColumn<QByteArray>("userAfter");
        // Removing a source takes its entry under [ODBC Data Sources] and its section up to the
        // next header, blank line included; the comment at the top and the spacing of other lines
        // stay.
        QTest::newRow("user source") << QStringList{"Mine"} << true
                                     << QByteArray("; my sources\n[ODBC Data Sources]\nShared = x\n\n"
                                                   "[Shared]\nDriver=SQLite3\n");
        QTest::newRow("any letter case") << QStringList{"mine"} << true
                                         << QByteArray("; my sources\n[ODBC Data Sources]\nShared = x\n\n"
                                                       "[Shared]\nDriver=SQLite3\n");
        QTest::newRow("system-only source is refused") << QStringList{"SysDb"} << false << userText;
        // One refused name doesn't stop the rest: Nope makes the result false, yet Shared still
        // loses its entry and its section.
        QTest::newRow("unknown refused, known removed")
            << QStringList{"Nope", "Shared"} << false
            << QByteArray("; my sources\n[ODBC Data Sources]\nMine=SQLite3\n\n[Mine]\nDriver=SQLite3\n"
                          "Database=/tmp/a.db\n\n");
        QTest::newRow("nothing asked") << QStringList() << false << userText;
    }
    void remove()
    {
        QFETCH(QStringList, names);
        QFETCH(bool, result);
        QFETCH(QByteArray, userAfter);
        QCOMPARE(ZOR_removeDSN(names), result);
        QCOMPARE(read(userPath()), userAfter);
        QCOMPARE(read(sys_.filePath("odbc.ini")), systemText);
    }
};

QTEST_GUILESS_MAIN(tst_ZorOdbc)
#include "tst_zorodbc.moc"
