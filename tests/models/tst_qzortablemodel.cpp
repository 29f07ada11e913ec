/*
 * Checks a table model that splits lines of text at a separator and keeps the cells in one flat
 * map, next to the source line of each row. The tests build a model from a few lines, change it
 * through setData, insertRows or removeRows, and compare the joined text from getDataAsString with
 * what should be left. Refused calls are tested as well, and must leave the contents as they were.
 * The headings fix the number of columns, so they decide whether a line is stored.
 */
#include "models/qzoritemdatarole.h"
#include "models/qzortablemodel.h"

#include <QSignalSpy>
#include <QtTest>

#include "modelcheck.h"

namespace {
const QStringList headers{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")};
const QString comma = QStringLiteral(",");
} // namespace

class tst_QZORTableModel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void rowsThatDoNotSplitIntoEveryColumnStoreNothing()
    {
        // The first line splits into three fields, the middle one empty, and is stored. The second
        // gives two fields for three columns, so none of its cells are stored.
        QZORTableModel model({QStringLiteral("1,,3"), QStringLiteral("4,5")}, headers, comma);
        auto tester = checkModel(&model);
        QCOMPARE(model.rowCount(), 2);
        QCOMPARE(model.columnCount(), 3);
        // 35 is 1 + 2 + 32, Qt's selectable, editable and enabled flags.
        QCOMPARE(int(model.flags(model.index(0, 0))), 35);
        // An empty field is a valid variant holding an empty string, while a cell of a line that
        // was not stored gives an invalid variant. Callers can tell the two apart.
        QCOMPARE(model.index(0, 1).data(), QVariant(QString()));
        QVERIFY(!model.index(1, 0).data().isValid());
        // The source line stays available from any column, even for a row whose cells were not
        // stored.
        QCOMPARE(model.index(1, 2).data(RowTextRole).toString(), QStringLiteral("4,5"));
        QCOMPARE(model.getDataAsString(), QStringLiteral("1,,3\n,,"));
        // The answer depends on stored cells: row 0 has one empty cell among its three and reports
        // true, row 1 has no stored cells and reports false.
        QVERIFY(model.isRowEmpty(0));
        QVERIFY(!model.isRowEmpty(1));
        // Cells are keyed by row * 16 + column, so row 0, column 2 has key 2.
        QCOMPARE(model.getData().value(0 * 16 + 2), QStringLiteral("3"));

        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        QVERIFY(model.setData(model.index(0, 1), QStringLiteral("2")));
        QCOMPARE(changed.count(), 1);
        // A row without stored cells cannot be edited, and a write under the display role is
        // refused even where the cell exists. The joined text below shows that neither call
        // changed anything.
        QVERIFY(!model.setData(model.index(1, 1), QStringLiteral("x")));
        QVERIFY(!model.setData(model.index(0, 1), QStringLiteral("x"), Qt::DisplayRole));
        QCOMPARE(model.getDataAsString(), QStringLiteral("1,2,3\n,,"));
    }

    void headerTooltipsCoverOnlyTheSectionsGiven()
    {
        QZORTableModel model({QStringLiteral("1,2,3")}, headers, comma);
        auto tester = checkModel(&model);
        model.setHeaderTooltips({QStringLiteral("first")});
        QCOMPARE(model.headerData(0, Qt::Horizontal, Qt::ToolTipRole).toString(), QStringLiteral("first"));
        // One tooltip was given for three headings, so section 1 has none, while the heading texts
        // are unaffected.
        QVERIFY(!model.headerData(1, Qt::Horizontal, Qt::ToolTipRole).isValid());
        QCOMPARE(model.headerData(2, Qt::Horizontal).toString(), QStringLiteral("C"));
        QVERIFY(!model.headerData(0, Qt::Vertical).isValid());
        model.setFlags(Qt::ItemIsEnabled);
        QCOMPARE(model.flags(model.index(0, 0)), Qt::ItemFlags(Qt::ItemIsEnabled));
    }

    void insertingAndRemovingMoveTheCells()
    {
        QZORTableModel model({QStringLiteral("1,2,3"), QStringLiteral("4,5,6")}, headers, comma);
        auto tester = checkModel(&model);
        // Row 2 equals the row count, which is allowed and appends. The new cells hold empty
        // strings and not invalid values.
        QVERIFY(model.insertRows(2, 1));
        QCOMPARE(model.index(2, 0).data(), QVariant(QString()));
        QVERIFY(model.isRowEmpty(2));
        QVERIFY(model.insertRows(0, 2));
        // Two rows inserted on top move "1,2,3" from row 0 to row 2. Its source line has to move
        // with the cells, or RowTextRole would describe another row.
        QCOMPARE(model.index(2, 0).data().toString(), QStringLiteral("1"));
        QCOMPARE(model.index(2, 0).data(RowTextRole).toString(), QStringLiteral("1,2,3"));
        QCOMPARE(model.getDataAsString(), QStringLiteral(",,\n,,\n1,2,3\n4,5,6\n,,"));
        // Takes out the two blank rows and "1,2,3", so "4,5,6" moves up from row 3 to row 0.
        QVERIFY(model.removeRows(0, 3));
        QCOMPARE(model.getDataAsString(), QStringLiteral("4,5,6\n,,"));
        QCOMPARE(model.index(0, 0).data(RowTextRole).toString(), QStringLiteral("4,5,6"));
    }

    // The model under test has two rows, so inserting is possible at rows 0 to 2, and a removal
    // must end at or before row 2: row 1 with count 2 would reach 3. QtTest runs the test once per
    // row added here.
    void refusesBadCountsAndRows_data()
    {
        QTest::addColumn<bool>("insert");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("count");
        QTest::newRow("insert past the end") << true << 3 << 1;
        QTest::newRow("insert negative row") << true << -1 << 1;
        QTest::newRow("insert zero rows") << true << 0 << 0;
        QTest::newRow("remove past the end") << false << 1 << 2;
        QTest::newRow("remove negative row") << false << -1 << 1;
        QTest::newRow("remove negative count") << false << 1 << -1;
    }
    void refusesBadCountsAndRows()
    {
        QFETCH(bool, insert);
        QFETCH(int, row);
        QFETCH(int, count);
        QZORTableModel model({QStringLiteral("1,2,3"), QStringLiteral("4,5,6")}, headers, comma);
        auto tester = checkModel(&model);
        QVERIFY(!(insert ? model.insertRows(row, count) : model.removeRows(row, count)));
        QCOMPARE(model.rowCount(), 2);
    }

    void moreThanSixteenColumnsAreRefused()
    {
        QStringList many;
        // Seventeen is one more than the key layout can hold: column 16 of row 0 would get key 16,
        // the same as column 0 of row 1.
        for (int i = 0; i < 17; ++i)
            many << QString::number(i);
        QZORTableModel model({many.join(comma)}, many, comma);
        auto tester = checkModel(&model);
        QCOMPARE(model.columnCount(), 0);
        QVERIFY(model.getData().isEmpty());
    }

    void anEmptyModelHasNothing()
    {
        QZORTableModel model;
        auto tester = checkModel(&model);
        QCOMPARE(model.rowCount(), 0);
        QCOMPARE(model.columnCount(), 0);
        // An invalid index gets no flags at all, not even the default ones.
        QCOMPARE(model.flags(QModelIndex()), Qt::ItemFlags());
        QVERIFY(model.getDataAsString().isEmpty());
    }
};

QTEST_GUILESS_MAIN(tst_QZORTableModel)
#include "tst_qzortablemodel.moc"
