/*
 * Checks that quoteAndJoinDatasets and splitDatasetList undo each other: one writes a list of
 * paths as a single comma-separated text, the other reads it back. Fixed rows pin the exact text
 * and literals pin the reader on its own, while random and very long lists check the round trip
 * alone.
 */
#include "core/qzordatasetlist_p.h"

#include <QRandomGenerator>
#include <QtTest>

class tst_DatasetList : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void writer_data()
    {
        QTest::addColumn<QStringList>("paths");
        QTest::addColumn<QString>("text");
        QTest::newRow("comma and quote") << QStringList{"a,b", "c\"d"} << "\"a,b\",\"c\"\"d\"";
        QTest::newRow("plain") << QStringList{"/d/a.shp", "/d/b.shp"} << "/d/a.shp,/d/b.shp";
        // A blank calls for quotes, a tab (next row) does not.
        QTest::newRow("blank") << QStringList{"/d/a b.shp"} << "\"/d/a b.shp\"";
        QTest::newRow("tab does not count") << QStringList{"a\tb"} << "a\tb";
        QTest::newRow("empty list") << QStringList() << "";
        QTest::newRow("empty entry between") << QStringList{"a", "", "b"} << "a,,b";
        QTest::newRow("archive entry") << QStringList{"/d/x.zip[**/*.shp]"} << "/d/x.zip[**/*.shp]";
        QTest::newRow("non-ASCII") << QStringList{"/d/Zürich straße"} << "\"/d/Zürich straße\"";
    }
    void writer()
    {
        QFETCH(QStringList, paths);
        QFETCH(QString, text);
        QCOMPARE(quoteAndJoinDatasets(paths), text);
        // Only the writer is checked with the empty list here; readerTakesQuotedCommas reads the
        // empty text.
        if (!paths.isEmpty())
            QCOMPARE(splitDatasetList(text), paths);
    }

    void readerTakesQuotedCommas()
    {
        QCOMPARE(splitDatasetList("\"a,b\",c"), QStringList({"a,b", "c"}));
        QCOMPARE(splitDatasetList(""), QStringList());
        // Four quote characters: the outer two enclose the entry, the doubled pair inside stands
        // for one quote.
        QCOMPARE(splitDatasetList("\"\"\"\""), QStringList({"\""}));
    }

    void roundTripsAnyList()
    {
        // Every character that matters to the syntax, and some that do not, in random lists.
        const QString alphabet = QStringLiteral("ab ,\"\t\\/:*[]{}é€.x\n");
        // The fixed seed gives the same lists in each run, so a failure can be repeated.
        QRandomGenerator random(20211);
        for (int round = 0; round < 500; ++round) {
            QStringList paths;
            // 1 to 6 paths of 0 to 11 characters, so empty paths occur too.
            const int count = 1 + random.bounded(6);
            for (int i = 0; i < count; ++i) {
                QString path;
                const int length = random.bounded(12);
                for (int k = 0; k < length; ++k)
                    path += alphabet.at(random.bounded(alphabet.size()));
                paths << path;
            }
            // A list of one empty path is written like the empty list.
            if (paths == QStringList{QString()})
                continue;
            const QString text = quoteAndJoinDatasets(paths);
            QCOMPARE(splitDatasetList(text), paths);
        }
    }

    void roundTripsVeryLongEntries()
    {
        // The first path has 100000 + 2 + 5000 characters and ends in blanks, which must not be
        // trimmed.
        const QStringList paths{QString(100000, 'a') + "\"," + QString(5000, ' '), "b"};
        QCOMPARE(splitDatasetList(quoteAndJoinDatasets(paths)), paths);
    }
};

QTEST_GUILESS_MAIN(tst_DatasetList)
#include "tst_qzordatasetlist.moc"
