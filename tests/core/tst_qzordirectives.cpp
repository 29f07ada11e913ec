/*
 * Pins how directives are read and edited. A directive list is a flat QStringList in which names
 * stand at even indexes, each followed by its value, and the first tests look up, set, remove and
 * compare such pairs. Further tests cover the comma-separated macro text that a directive's value
 * can hold: taking macros out of it and adding extra datasets to it. The rest reads workspace
 * files with their macros filled in, asks the engine library for a setting and follows ports
 * through several renames.
 */
#include "core/qzordirectives.h"

#include <qzorcore/qzorfolders.h>
#include <qzorcore/qzorstringcodecs.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextCodec>
#include <QtTest>

class tst_Directives : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void getValue_data()
    {
        QTest::addColumn<QStringList>("list");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("found");
        QTest::addColumn<QString>("value");
        QTest::newRow("first") << QStringList{"A", "1", "B", "2"} << "A" << true << "1";
        QTest::newRow("second") << QStringList{"A", "1", "B", "2"} << "B" << true << "2";
        QTest::newRow("first of two") << QStringList{"A", "1", "A", "3"} << "A" << true << "1";
        // "B" is at index 1, where a value stands, so it must not be found as a name.
        QTest::newRow("value is no name") << QStringList{"A", "B", "C", "D"} << "B" << false << "";
        // A last name without a value counts as not found.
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
        // Filled beforehand to show that a miss clears the output: the rows not found expect an
        // empty value, not "stale".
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
        QTest::newRow("replace") << QStringList{"A", "1", "B", "2"} << "B"
                                 << "9" << QStringList{"A", "1", "B", "9"};
        // The first pair is also the one QZORGetDirectiveValue returns, so a lookup after setting
        // sees the new value.
        QTest::newRow("only first replaced") << QStringList{"A", "1", "A", "2"} << "A"
                                             << "9" << QStringList{"A", "9", "A", "2"};
        // The lone name is not completed but left where it is, and a whole new pair goes behind
        // it.
        QTest::newRow("trailing name appends") << QStringList{"A", "1", "B"} << "B"
                                               << "2" << QStringList{"A", "1", "B", "B", "2"};
        QTest::newRow("empty list") << QStringList() << "A"
                                    << "1" << QStringList{"A", "1"};
        QTest::newRow("one entry") << QStringList{"A"} << "A"
                                   << "1" << QStringList{"A", "A", "1"};
        // "A" is the value of "X" here, so it is kept and a new pair is appended.
        QTest::newRow("value equal to name not matched") << QStringList{"X", "A"} << "A"
                                                         << "1" << QStringList{"X", "A", "A", "1"};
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
        // Removal takes out all pairs of the name, while setting changes just the first.
        QTest::newRow("every occurrence")
            << QStringList{"A", "1", "B", "2", "A", "3"} << "A" << true << QStringList{"B", "2"};
        QTest::newRow("absent") << QStringList{"A", "1", "B", "2"} << "C" << false << QStringList{"A", "1", "B", "2"};
        // The pair A, 1 goes and makes the result true; the "A" at the end has no value, so it is
        // no pair and stays.
        QTest::newRow("trailing name stays") << QStringList{"A", "1", "A"} << "A" << true << QStringList{"A"};
        // The list is read in steps of two: B, A stays because "A" is a value there, and A, 1
        // goes.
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
        // Both lists have two pairs and each pair of the first occurs in the second, so only
        // counting the duplicates tells them apart. The next row swaps the sides, which a check in
        // one direction would let through.
        QTest::newRow("multiset") << QStringList{"A", "1", "A", "1"} << QStringList{"A", "1", "A", "2"} << false;
        QTest::newRow("multiset reversed")
            << QStringList{"A", "1", "A", "2"} << QStringList{"A", "1", "A", "1"} << false;
        QTest::newRow("duplicates in any order")
            << QStringList{"A", "1", "A", "2"} << QStringList{"A", "2", "A", "1"} << true;
        QTest::newRow("different length") << QStringList{"A", "1"} << QStringList{"A", "1", "B", "2"} << false;
        // As loose entries both lists hold two "A" and two "B"; as pairs, A=B and B=A are not A=A
        // and B=B.
        QTest::newRow("pairs not flat values")
            << QStringList{"A", "B", "B", "A"} << QStringList{"A", "A", "B", "B"} << false;
        QTest::newRow("trailing names") << QStringList{"A", "1", "C"} << QStringList{"A", "1", "C"} << true;
        // A last name without a value compares like a name with an empty one, so both lists amount
        // to "A" and "C" with empty values.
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

    void runtimeMacros_data()
    {
        QTest::addColumn<QStringList>("directives");
        QTest::addColumn<QStringList>("macros");
        // The directive's value is itself a list of name,value pairs. X,1 and Y,2 are kept, while
        // the envelope macro goes together with its 0, whatever the case of its letters.
        QTest::newRow("envelope dropped in any case")
            << QStringList{"RUNTIME_MACROS", "X,1,Search_Envelope_MinX,0,Y,2"} << QStringList{"X", "1", "Y", "2"};
        // The comma within quotes does not split the value, and a doubled quote becomes one.
        QTest::newRow("quoted values") << QStringList{"RUNTIME_MACROS", "P,\"a,b\",Q,\"say \"\"hi\"\"\""}
                                       << QStringList{"P", "a,b", "Q", "say \"hi\""};
        // The macros of both RUNTIME_MACROS directives are joined in list order; B,2 belongs to
        // another directive and is left out.
        QTest::newRow("several in order")
            << QStringList{"RUNTIME_MACROS", "A,1", "OTHER", "B,2", "RUNTIME_MACROS", "C,3"}
            << QStringList{"A", "1", "C", "3"};
        QTest::newRow("incomplete pair dropped") << QStringList{"RUNTIME_MACROS", "A,1,B"} << QStringList{"A", "1"};
        QTest::newRow("name is exact") << QStringList{"runtime_macros", "A,1"} << QStringList();
        // RUNTIME_MACROS is the value of "X" here, which leaves "A,1" as a last name without a
        // value.
        QTest::newRow("value position is no name") << QStringList{"X", "RUNTIME_MACROS", "A,1"} << QStringList();
        QTest::newRow("one entry") << QStringList{"RUNTIME_MACROS"} << QStringList();
    }
    void runtimeMacros()
    {
        QFETCH(QStringList, directives);
        QFETCH(QStringList, macros);
        QCOMPARE(QZORExtractRuntimeMacros(directives), macros);
    }

    void extraDatasets()
    {
        QString macros;
        QZORAppendExtraDatasetsToMacros({"/d/a b.shp"}, macros);
        // Quoted twice: the blank puts the path in quotes within the dataset list, then the macro
        // text doubles those quotes and adds its own pair, which makes three on each side.
        QCOMPARE(macros, QStringLiteral("_EXTRA_DATASETS,\"\"\"/d/a b.shp\"\"\",_MERGE_SCHEMAS,YES"));
        // Splitting the macro text takes off the outer level only; the quotes left belong to the
        // dataset list inside.
        QCOMPARE(QZORSdfStringToList(macros, QLatin1Char(',')),
                 QStringList({"_EXTRA_DATASETS", "\"/d/a b.shp\"", "_MERGE_SCHEMAS", "YES"}));
        const QString once = macros;
        // Datasets already named are kept: a second call adds nothing, even for a different path.
        QZORAppendExtraDatasetsToMacros({"/d/other.shp"}, macros);
        QCOMPARE(macros, once);

        QString existing = QStringLiteral("A,1");
        QZORAppendExtraDatasetsToMacros({"/d/x.shp", "/d/y.shp"}, existing);
        // These paths need no quotes of their own. The one pair encloses the joined list, whose
        // comma would otherwise split the macro text.
        QCOMPARE(existing, QStringLiteral("A,1,_EXTRA_DATASETS,\"/d/x.shp,/d/y.shp\",_MERGE_SCHEMAS,YES"));

        // An empty or trailing marker does not count as datasets already named.
        QString emptyMarker = QStringLiteral("_EXTRA_DATASETS,");
        QZORAppendExtraDatasetsToMacros({"/d/x.shp"}, emptyMarker);
        QCOMPARE(emptyMarker, QStringLiteral("_EXTRA_DATASETS,,_EXTRA_DATASETS,/d/x.shp,_MERGE_SCHEMAS,YES"));

        QString untouched = QStringLiteral("A,1");
        // Without datasets not even _MERGE_SCHEMAS is added.
        QZORAppendExtraDatasetsToMacros({}, untouched);
        QCOMPARE(untouched, QStringLiteral("A,1"));
    }

    void workspaceContents()
    {
        QTemporaryDir dir;
        // The text is compared with this path character by character, and a temporary folder may
        // be reached through a symbolic link, hence the canonical form.
        const QString folder = QDir(dir.path()).canonicalPath() + "/my ws";
        QVERIFY(QDir().mkpath(folder));
        const QString path = folder + "/flow.zrw";
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The first line names the encoding in which the bytes are then written. Read as UTF-8
        // instead, "Größe" would be spoiled, since its two special letters are single bytes here.
        const QString body = QStringLiteral("#! encoding=\"iso-8859-1\"\nhome=$(ZOR_HOME)\ndir=$(ZOR_MF_DIR)\n"
                                            "enc=$(ZOR_MF_DIR_ENCODED)\nkeep=$(zor_home) Größe\n");
        file.write(QTextCodec::codecForName("ISO-8859-1")->fromUnicode(body));
        file.close();

        const QString text = getWorkspaceContents(path);
        // The folder is put into the text with its closing slash.
        const QString mfDir = folder + "/";
        QVERIFY2(text.contains("home=" + QZORZorHome() + "\n"), qPrintable(text));
        QVERIFY2(text.contains("dir=" + mfDir + "\n"), qPrintable(text));
        QVERIFY2(text.contains("enc=" + QZORWwjdEncode(mfDir) + "\n"), qPrintable(text));
        // Macro names are matched by exact case, so the lower-case one stays as text.
        QVERIFY2(text.contains("keep=$(zor_home) Größe"), qPrintable(text));

        QVERIFY(getWorkspaceContents(folder + "/absent.zrw").isNull());
        // Null means "cannot be opened": an empty workspace is empty text.
        QFile empty(folder + "/empty.zrw");
        QVERIFY(empty.open(QIODevice::WriteOnly));
        empty.close();
        const QString none = getWorkspaceContents(empty.fileName());
        // isEmpty() is true for a null string too, so both checks are needed to tell an empty file
        // from one that cannot be opened.
        QVERIFY(!none.isNull());
        QVERIFY(none.isEmpty());
    }

    void configurationFromTheEngineLibrary()
    {
        QCOMPARE(QZORGetConfiguration("ZOR_productName", {}), QStringList({"ZOR"}));
        // An unknown request gives an empty list.
        QVERIFY(QZORGetConfiguration("no such request", {}).isEmpty());
    }

    void portRenames()
    {
        QHash<QString, QString> dict;
        QZORUpdatePortRenameDictionary("a", "b", dict);
        // "b" is found as the present name of "a", so that entry becomes a -> c and no entry for
        // "b" is added. A port thus keeps its first name as the key through a chain of renames.
        QZORUpdatePortRenameDictionary("b", "c", dict);
        QCOMPARE(dict, (QHash<QString, QString>{{"a", "c"}}));
        QZORUpdatePortRenameDictionary("x", "y", dict);
        // Renaming back to the first name leaves the entry a -> a in place instead of removing it.
        QZORUpdatePortRenameDictionary("c", "a", dict);
        QCOMPARE(dict, (QHash<QString, QString>{{"a", "a"}, {"x", "y"}}));
        // A key present wins over a value that matches.
        QZORUpdatePortRenameDictionary("a", "z", dict);
        QCOMPARE(dict.value("a"), QStringLiteral("z"));
        // The last rename changed an entry and added none.
        QCOMPARE(dict.size(), 2);
    }
};

QTEST_MAIN(tst_Directives)
#include "tst_qzordirectives.moc"
