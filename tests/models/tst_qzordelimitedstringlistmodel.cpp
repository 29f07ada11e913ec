/*
 * Exercises a table model whose rows are plain strings and whose cells are the pieces between a
 * delimiter, with the header string split the same way to give the columns. A test builds a model,
 * hands it to checkModel and then compares cells, flags and the stored text. Changes go in through
 * setData, insertRows or removeRows and come back out through getModelData, so both the cells and
 * the raw row strings are compared.
 */
#include "models/qzordelimitedstringlistmodel.h"

#include <QSignalSpy>
#include <QtTest>

#include "modelcheck.h"

namespace {
const QString delimiter = QStringLiteral("|;;|");
const QString header = QStringLiteral("Folder|;;|File/Filter|;;|File Name|;;|Subfolders");
} // namespace

class tst_QZORDelimitedStringListModel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void checkColumnsReadAndWriteYesOrNo()
    {
        // Row 0 splits into "C:", "*.shp", an empty piece and "yes", a full set of four. Row 1 has
        // only two pieces, so its columns 2 and 3 have no text behind them.
        QZORDelimitedStringListModel model(
            {QStringLiteral("C:|;;|*.shp|;;||;;|yes"), QStringLiteral("a|;;|b"), QStringLiteral("d|;;||;;||;;|Yes")},
            header, delimiter);
        auto tester = checkModel(&model);
        model.setColumnFlags(3, Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
        QCOMPARE(model.columnCount(), 4);
        QCOMPARE(model.headerData(2, Qt::Horizontal).toString(), QStringLiteral("File Name"));
        QVERIFY(model.headerData(5, Qt::Horizontal).isNull());
        QCOMPARE(model.index(0, 2).data(), QVariant(QString()));
        QCOMPARE(model.index(0, 3).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
        QVERIFY(model.index(0, 3).data().isNull());
        // The comparison with "yes" is case-sensitive: "Yes" in row 2 reads as unchecked.
        QCOMPARE(model.index(2, 3).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
        QCOMPARE(model.flags(model.index(0, 3)), Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
        // 35 is selectable 1 + editable 2 + enabled 32, the flags of a column that setColumnFlags
        // was not called for.
        QCOMPARE(int(model.flags(model.index(0, 0))), 35);

        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        QVERIFY(model.setData(model.index(0, 3), Qt::Unchecked, Qt::CheckStateRole));
        QCOMPARE(model.getModelData().first(), QStringLiteral("C:|;;|*.shp|;;||;;|no"));
        QVERIFY(model.setData(model.index(0, 3), Qt::Checked, Qt::CheckStateRole));
        QCOMPARE(model.getModelData().first(), QStringLiteral("C:|;;|*.shp|;;||;;|yes"));
        QCOMPARE(changed.count(), 2);
        QVERIFY(!model.setData(model.index(0, 3), QStringLiteral("x")));
        // A row with too few pieces is not padded to make room: both writes past its end are
        // refused.
        QVERIFY(!model.setData(model.index(1, 3), Qt::Checked, Qt::CheckStateRole));
        QVERIFY(!model.setData(model.index(1, 2), QStringLiteral("x")));
        QCOMPARE(model.index(1, 2).data(), QVariant(QString()));
    }

    void editsKeepTheRowWhole_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("stored");
        QTest::newRow("plain") << QStringLiteral("D:/data") << true;
        // Stored as it is, this text would split the row into five pieces and push the other cells
        // one column along.
        QTest::newRow("holds the delimiter") << QStringLiteral("x|;;|y") << false;
    }
    void editsKeepTheRowWhole()
    {
        QFETCH(QString, text);
        QFETCH(bool, stored);
        QZORDelimitedStringListModel model({QStringLiteral("C:|;;|*.shp|;;||;;|yes")}, header, delimiter);
        auto tester = checkModel(&model);
        QCOMPARE(model.setData(model.index(0, 0), text), stored);
        QCOMPARE(model.columnCount(), 4);
        QCOMPARE(model.getModelData().first().split(delimiter).size(), 4);
        QCOMPARE(model.index(0, 0).data().toString(), stored ? text : QStringLiteral("C:"));
    }

    void insertsBlankRowsAndRefusesBadRanges()
    {
        QZORDelimitedStringListModel model({QStringLiteral("a,b,c,d")}, QStringLiteral("A,B,C,D"), QStringLiteral(","));
        auto tester = checkModel(&model);
        QVERIFY(model.insertRows(0, 2));
        // A blank row is three delimiters, which split into four empty cells.
        QCOMPARE(model.getModelData(), (QStringList{",,,", ",,,", "a,b,c,d"}));
        QVERIFY(!model.insertRows(4, 1));
        QVERIFY(!model.insertRows(-1, 1));
        QVERIFY(!model.insertRows(0, 0));
        QVERIFY(!model.removeRows(-1, 1));
        // Rows 2 and 3 are asked for but row 2 is the last one, and the whole request is refused
        // rather than cut short.
        QVERIFY(!model.removeRows(2, 2));
        QVERIFY(model.removeRows(0, 2));
        QCOMPARE(model.getModelData(), QStringList{"a,b,c,d"});
        QVERIFY(model.getDataAsString().isEmpty());
        QVERIFY(!model.isRowEmpty(0));
    }

    void aModelWithoutHeaderHasNoCells()
    {
        QZORDelimitedStringListModel model;
        auto tester = checkModel(&model);
        QCOMPARE(model.columnCount(), 0);
        QCOMPARE(model.flags(model.index(0, 0)), Qt::ItemFlags());
    }
};

QTEST_GUILESS_MAIN(tst_QZORDelimitedStringListModel)
#include "tst_qzordelimitedstringlistmodel.moc"
