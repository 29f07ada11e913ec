#include "core/qzordirectives.h"

#include <QtTest>

#include "parameterfilewords.h"

class TestDirectives : public QObject
{
    Q_OBJECT
private slots:
    void getValue_data()
    {
        QTest::addColumn<QStringList>("list");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("found");
        QTest::addColumn<QString>("value");
        QTest::newRow("first") << QStringList{"A", "1", "B", "2"} << "A" << true << "1";
        QTest::newRow("second") << QStringList{"A", "1", "B", "2"} << "B" << true << "2";
        QTest::newRow("first of two") << QStringList{"A", "1", "A", "3"} << "A" << true << "1";
        QTest::newRow("value is no name") << QStringList{"A", "B", "C", "D"} << "B" << false << "";
        QTest::newRow("trailing name") << QStringList{"A", "1", "B"} << "B" << false << "";
        QTest::newRow("case-sensitive") << QStringList{"A", "1"} << "a" << false << "";
        QTest::newRow("empty list") << QStringList() << "A" << false << "";
        QTest::newRow("empty value") << QStringList{"A", ""} << "A" << true << "";
    }
    void getValue()
    {
        QFETCH(QStringList, list);
        QFETCH(QString, name);
        QFETCH(bool, found);
        QFETCH(QString, value);
        QString got = QStringLiteral("stale");
        QCOMPARE(QZORGetDirectiveValue(list, name, got), found);
        QCOMPARE(got, value);
    }

    void setValue_data()
    {
        QTest::addColumn<QStringList>("list");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("replace") << QStringList{"A", "1", "B", "2"} << "B" << "9" << QStringList{"A", "1", "B", "9"};
        QTest::newRow("only first replaced") << QStringList{"A", "1", "A", "2"} << "A" << "9" << QStringList{"A", "9", "A", "2"};
        QTest::newRow("trailing name appends") << QStringList{"A", "1", "B"} << "B" << "2" << QStringList{"A", "1", "B", "B", "2"};
        QTest::newRow("empty list") << QStringList() << "A" << "1" << QStringList{"A", "1"};
        QTest::newRow("one entry") << QStringList{"A"} << "A" << "1" << QStringList{"A", "A", "1"};
        QTest::newRow("value equal to name not matched") << QStringList{"X", "A"} << "A" << "1" << QStringList{"X", "A", "A", "1"};
    }
    void setValue()
    {
        QFETCH(QStringList, list);
        QFETCH(QString, name);
        QFETCH(QString, value);
        QFETCH(QStringList, expected);
        QZORSetDirectiveNameAndValue(list, name, value);
        QCOMPARE(list, expected);
    }

    void removeValue_data()
    {
        QTest::addColumn<QStringList>("list");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("removed");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("every occurrence") << QStringList{"A", "1", "B", "2", "A", "3"} << "A" << true << QStringList{"B", "2"};
        QTest::newRow("absent") << QStringList{"A", "1", "B", "2"} << "C" << false << QStringList{"A", "1", "B", "2"};
        QTest::newRow("trailing name stays") << QStringList{"A", "1", "A"} << "A" << true << QStringList{"A"};
        QTest::newRow("values not names") << QStringList{"B", "A", "A", "1"} << "A" << true << QStringList{"B", "A"};
        QTest::newRow("all") << QStringList{"A", "1", "A", "2"} << "A" << true << QStringList();
        QTest::newRow("empty") << QStringList() << "A" << false << QStringList();
    }
    void removeValue()
    {
        QFETCH(QStringList, list);
        QFETCH(QString, name);
        QFETCH(bool, removed);
        QFETCH(QStringList, expected);
        QCOMPARE(QZORRemoveDirectiveNameAndValue(list, name), removed);
        QCOMPARE(list, expected);
    }

    void compare_data()
    {
        QTest::addColumn<QStringList>("a");
        QTest::addColumn<QStringList>("b");
        QTest::addColumn<bool>("equal");
        QTest::newRow("same order") << QStringList{"A", "1", "B", "2"} << QStringList{"A", "1", "B", "2"} << true;
        QTest::newRow("any order") << QStringList{"A", "1", "B", "2"} << QStringList{"B", "2", "A", "1"} << true;
        QTest::newRow("multiset") << QStringList{"A", "1", "A", "1"} << QStringList{"A", "1", "A", "2"} << false;
        QTest::newRow("multiset reversed") << QStringList{"A", "1", "A", "2"} << QStringList{"A", "1", "A", "1"} << false;
        QTest::newRow("duplicates in any order") << QStringList{"A", "1", "A", "2"} << QStringList{"A", "2", "A", "1"} << true;
        QTest::newRow("different length") << QStringList{"A", "1"} << QStringList{"A", "1", "B", "2"} << false;
        QTest::newRow("pairs not flat values") << QStringList{"A", "B", "B", "A"} << QStringList{"A", "A", "B", "B"} << false;
        QTest::newRow("trailing names") << QStringList{"A", "1", "C"} << QStringList{"A", "1", "C"} << true;
        QTest::newRow("trailing name vs empty value") << QStringList{"C", "", "A"} << QStringList{"A", "", "C"} << true;
        QTest::newRow("empty") << QStringList() << QStringList() << true;
        QTest::newRow("case-sensitive") << QStringList{"A", "x"} << QStringList{"a", "x"} << false;
    }
    void compare()
    {
        QFETCH(QStringList, a);
        QFETCH(QStringList, b);
        QFETCH(bool, equal);
        QCOMPARE(QZORCompareDirectives(a, b), equal);
    }

    void quotify_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("empty") << "" << "\"\"";
        QTest::newRow("plain") << "abc" << "abc";
        QTest::newRow("quote without blank") << "a\"b" << "a\\\"b";
        QTest::newRow("blank") << "a b" << "\"a b\"";
        QTest::newRow("quote and blank") << "a \"b\"" << "\"a \\\"b\\\"\"";
        QTest::newRow("backslash path kept") << "C:\\data\\x.shp" << "C:\\data\\x.shp";
        QTest::newRow("trailing backslash in quotes doubled") << "C:\\my data\\" << "\"C:\\my data\\\\\"";
        QTest::newRow("backslash before quote") << "a\\\"b" << "a\\\\\\\"b";
        QTest::newRow("tab is whitespace") << "a\tb" << "\"a\tb\"";
        QTest::newRow("non-ASCII") << "Zürich" << "Zürich";
    }
    void quotify()
    {
        QFETCH(QString, value);
        QFETCH(QString, expected);
        QCOMPARE(QZORQuotifyForZorParameterFile(value), expected);
    }

    void quotifiedValueIsOneWord_data()
    {
        QTest::addColumn<QString>("value");
        QTest::newRow("empty") << "";
        QTest::newRow("blank") << "a b";
        QTest::newRow("quotes") << "\" --Evil \"";
        QTest::newRow("trailing backslash") << "x y\\";
        QTest::newRow("many backslashes and quote") << "\\\\\\\" z";
        QTest::newRow("newline") << "a\n--Injected YES";
        QTest::newRow("lone quote") << "\"";
        QTest::newRow("long") << QString(10000, 'q') + " \"\\";
    }
    void quotifiedValueIsOneWord()
    {
        QFETCH(QString, value);
        const QString line = QStringLiteral("--A ") + QZORQuotifyForZorParameterFile(value) + QStringLiteral(" --B 1");
        QCOMPARE(parameterFileWords(line), QStringList({"--A", value, "--B", "1"}));
    }

    void portRenames()
    {
        QHash<QString, QString> dict;
        QZORUpdatePortRenameDictionary("a", "b", dict);
        QZORUpdatePortRenameDictionary("b", "c", dict);
        QCOMPARE(dict, (QHash<QString, QString>{{"a", "c"}}));
        QZORUpdatePortRenameDictionary("x", "y", dict);
        QZORUpdatePortRenameDictionary("c", "a", dict);
        QCOMPARE(dict, (QHash<QString, QString>{{"a", "a"}, {"x", "y"}}));
        // A key present wins over a value that matches.
        QZORUpdatePortRenameDictionary("a", "z", dict);
        QCOMPARE(dict.value("a"), QStringLiteral("z"));
        QCOMPARE(dict.size(), 2);
    }
};

QTEST_MAIN(TestDirectives)
#include "tst_qzordirectives.moc"
