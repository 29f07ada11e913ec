/*
 * Checks a flat proxy that shows a source model's rows followed by one blank row, where an
 * accepted edit in the blank row becomes a new source row. Changes are made both through the proxy
 * and directly on the QStandardItemModel behind it, and the tests then compare row counts, index
 * mapping, roles and signals on the two sides. With n source rows the proxy has n + 1 rows and the
 * blank one is row n, which is where the literal row numbers come from.
 */
#include "models/qzorblankrowmodel.h"
#include "models/qzoritemdatarole.h"

#include <QSignalSpy>
#include <QStandardItemModel>
#include <QtTest>

#include "modelcheck.h"

namespace {
// Column 0 holds a, b and c, and column 1 holds x throughout. The parent owns the model; a caller
// that passes null must delete it.
QStandardItemModel *threeRows(QObject *parent)
{
    auto *source = new QStandardItemModel(0, 2, parent);
    for (const char *name : {"a", "b", "c"})
        source->appendRow({new QStandardItem(QString::fromLatin1(name)), new QStandardItem(QStringLiteral("x"))});
    return source;
}
} // namespace

// Holds no fields: each test builds its own source and model, so the order of the slots does not
// matter.
class tst_QZORBlankRowModel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void showsOneBlankRowAfterTheSource()
    {
        // Declared before the model so that it is destroyed after it; the source, a child of
        // owner, therefore outlives the proxy reading it.
        QObject owner;
        QZORBlankRowModel model;
        auto tester = checkModel(&model);
        // Without a source the blank row is already there, but it has no columns and so no cell to
        // type into.
        QCOMPARE(model.rowCount(), 1);
        QCOMPARE(model.columnCount(), 0);
        model.setSourceModel(threeRows(&owner));
        QCOMPARE(model.rowCount(), 4);
        QCOMPARE(model.index(1, 0).data().toString(), QStringLiteral("b"));
        // Row 3 is the blank row and row 2 the last source row, so the role is checked on both
        // sides of the boundary.
        for (int column = 0; column < 2; ++column) {
            QVERIFY(model.index(3, column).data(BlankRowRole).toBool());
            QVERIFY(!model.index(3, column).data().isValid());
            QVERIFY(!model.index(2, column).data(BlankRowRole).toBool());
        }
        QVERIFY(!model.headerData(3, Qt::Vertical).isValid());
        QVERIFY(!model.setHeaderData(3, Qt::Vertical, QStringLiteral("no")));
    }

    void typingIntoTheBlankRowAppends_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<bool>("allowEmpty");
        QTest::addColumn<bool>("appends");
        QTest::newRow("letter") << QVariant(QStringLiteral("d")) << false << true;
        QTest::newRow("empty text refused") << QVariant(QString()) << false << false;
        QTest::newRow("empty text allowed") << QVariant(QString()) << true << true;
        // Zero is a real value, not an empty cell, so it appends even when empty cells are
        // refused.
        QTest::newRow("number") << QVariant(0) << false << true;
    }
    void typingIntoTheBlankRowAppends()
    {
        QFETCH(QVariant, value);
        QFETCH(bool, allowEmpty);
        QFETCH(bool, appends);
        QObject owner;
        QStandardItemModel *source = threeRows(&owner);
        QZORBlankRowModel model;
        model.setSourceModel(source);
        model.setAllowEmptyCells(allowEmpty);
        auto tester = checkModel(&model);
        // A view opens an editor only on a cell whose buddy is valid.
        QCOMPARE(model.buddy(model.index(3, 0)), model.index(3, 0));
        QCOMPARE(model.buddy(model.index(1, 1)), model.index(1, 1));
        // An accepted edit turns row 3 into a source row and the blank row moves to row 4. A
        // refused edit returns false and leaves both counts as they were.
        QCOMPARE(model.setData(model.index(3, 0), value), appends);
        QCOMPARE(source->rowCount(), appends ? 4 : 3);
        QCOMPARE(model.rowCount(), appends ? 5 : 4);
        if (appends)
            QCOMPARE(source->index(3, 0).data(), value);
        QVERIFY(model.index(model.rowCount() - 1, 0).data(BlankRowRole).toBool());
    }

    void marksTheRequiredFirstRowUntilOneExists()
    {
        QStandardItemModel source(0, 2);
        QZORBlankRowModel model;
        model.setSourceModel(&source);
        model.setRequiresAtLeastOneRow(true, 1);
        auto tester = checkModel(&model);
        // With an empty source the blank row is row 0. Only the column named in the call is marked
        // invalid; column 0 returns no value at all for the role, rather than true.
        QCOMPARE(model.index(0, 1).data(ValidRole), QVariant(false));
        QVERIFY(!model.index(0, 0).data(ValidRole).isValid());
        QVERIFY(model.setData(model.index(0, 0), QStringLiteral("a")));
        // The edit made row 0 a source row, so the requirement is met and the blank row, now row
        // 1, loses its mark.
        QVERIFY(!model.index(1, 1).data(ValidRole).isValid());
    }

    void autoNumbersAndLocksColumns()
    {
        QObject owner;
        QZORBlankRowModel model;
        model.setSourceModel(threeRows(&owner));
        model.setAutoNumColumns({{0, 1}});
        model.setBlankLineFlags(-1, Qt::ItemIsEnabled | Qt::ItemIsEditable | Qt::ItemIsUserCheckable);
        auto tester = checkModel(&model);
        for (int row = 0; row < 4; ++row) {
            // Numbering starts at 1 and includes the blank row: rows 0 to 3 read 1 to 4. Numbered
            // cells are not editable.
            QCOMPARE(model.index(row, 0).data().toInt(), row + 1);
            QVERIFY(!(model.flags(model.index(row, 0)) & Qt::ItemIsEditable));
        }
        QVERIFY(model.flags(model.index(3, 1)) & Qt::ItemIsEditable);
        // The blank row takes the editable flag from the call above but not the checkable one.
        QVERIFY(!(model.flags(model.index(3, 1)) & Qt::ItemIsUserCheckable));

        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        model.enableColumn(1, false);
        QCOMPARE(changed.count(), 1);
        // Argument 1 of dataChanged is the bottom right corner, so the single signal has to reach
        // down to the blank row for a view to refresh it too.
        QCOMPARE(changed.at(0).at(1).toModelIndex(), model.index(3, 1));
        QVERIFY(!(model.flags(model.index(0, 1)) & Qt::ItemIsEditable));
        model.enableColumn(1, true);
        QVERIFY(model.flags(model.index(0, 1)) & Qt::ItemIsEditable);
    }

    void neverRemovesTheBlankRow()
    {
        QObject owner;
        QStandardItemModel *source = threeRows(&owner);
        QZORBlankRowModel model;
        model.setSourceModel(source);
        auto tester = checkModel(&model);
        QVERIFY(!model.removeRows(3, 1));
        // The range covers source row 2 and the blank row 3. Only the source row goes, leaving two
        // source rows and a count of 3.
        QVERIFY(model.removeRows(2, 2));
        QCOMPARE(source->rowCount(), 2);
        QCOMPARE(model.rowCount(), 3);
        // Row 3 now lies just past the blank row at row 2, yet the insert is accepted and the
        // source grows to 3.
        QVERIFY(model.insertRows(3, 1));
        QCOMPARE(source->rowCount(), 3);
    }

    void carriesRowsThroughMimeData()
    {
        QObject owner;
        QStandardItemModel *source = threeRows(&owner);
        QZORBlankRowModel model;
        model.setSourceModel(source);
        auto tester = checkModel(&model);
        // The caller owns the returned mime data. The blank cell is included on purpose: it must
        // not add a row when dropped.
        QScopedPointer<QMimeData> data(model.mimeData({model.index(0, 0), model.index(0, 1), model.index(3, 0)}));
        QVERIFY(data);
        // Row 10 is far past the end, so the drop is appended as source row 3, ahead of the blank
        // row.
        QVERIFY(model.dropMimeData(data.data(), Qt::CopyAction, 10, 0, QModelIndex()));
        QCOMPARE(source->rowCount(), 4);
        QCOMPARE(source->index(3, 0).data().toString(), QStringLiteral("a"));
        QVERIFY(model.index(4, 0).data(BlankRowRole).toBool());
    }

    void rowByRowChangesKeepCountsAndTheBlankRowsIndexes()
    {
        QObject owner;
        auto *source = new QStandardItemModel(0, 2, &owner);
        QZORBlankRowModel model;
        model.setSourceModel(source);
        auto tester = checkModel(&model);
        // Where a view keeps its current cell while a host fills the table.
        const QPersistentModelIndex current(model.index(0, 1));
        QList<int> countsBefore;
        // Records the count while an insert is being announced, when the new row must not be
        // counted yet: before insert i there are i source rows plus the blank one.
        connect(&model, &QAbstractItemModel::rowsAboutToBeInserted, &owner, [&] { countsBefore << model.rowCount(); });
        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        for (int row = 0; row < 40; ++row) {
            // Odd rows go in through the proxy and even rows through the source; either path must
            // announce its row exactly once.
            if (row % 2)
                QVERIFY(model.insertRow(model.blankRow()));
            else
                source->appendRow({new QStandardItem(QString::number(row)), new QStandardItem});
        }
        QCOMPARE(inserted.count(), 40);
        QCOMPARE(countsBefore.size(), 40);
        for (int i = 0; i < 40; ++i)
            QCOMPARE(countsBefore.at(i), i + 1);
        QCOMPARE(model.rowCount(), 41);
        // The persistent index started on row 0 and was pushed down by 40 inserts, so it still
        // points at the blank row.
        QCOMPARE(current.row(), 40);
        QCOMPARE(current.column(), 1);
        QVERIFY(model.isBlankRow(current));
        // Row 38 is even, so it came from the source with its number as text.
        QCOMPARE(model.index(38, 0).data().toString(), QStringLiteral("38"));

        // A source's child rows are not rows of this flat model.
        QSignalSpy anyInsert(&model, &QAbstractItemModel::rowsAboutToBeInserted);
        source->item(0)->appendRow(new QStandardItem(QStringLiteral("child")));
        QCOMPARE(anyInsert.count(), 0);
        QCOMPARE(model.rowCount(), 41);

        for (int row = 0; row < 20; ++row)
            QVERIFY(model.removeRow(0));
        source->removeRows(0, 5);
        // 40 source rows less 20 removed through the proxy and 5 through the source leave 15, plus
        // the blank row.
        QCOMPARE(model.rowCount(), 16);
        QCOMPARE(current.row(), 15);
        QVERIFY(model.isBlankRow(current));
        source->insertColumn(0);
        QCOMPARE(model.columnCount(), 3);
        QVERIFY(model.index(15, 2).isValid());
    }

    void showsTheSourceAsItWasWhileAnnouncingItsRows()
    {
        QObject owner;
        QStandardItemModel *source = threeRows(&owner);
        QZORBlankRowModel model;
        model.setSourceModel(source);
        auto tester = checkModel(&model);
        QStringList seen;
        // Runs inside insertRows, when the source already has its two new rows but the proxy must
        // still show the old layout.
        connect(&model, &QAbstractItemModel::rowsAboutToBeInserted, &owner, [&](const QModelIndex &, int first) {
            const QModelIndex cell = model.index(first, 0);
            seen << cell.data().toString() << QString::number(model.mapToSource(cell).row())
                 << QString::number(model.mapFromSource(source->index(first + 2, 0)).row())
                 << (model.mapFromSource(source->index(first, 0)).isValid() ? "shown" : "hidden")
                 << QString::number(model.rowCount());
        });
        source->insertRows(1, 2);
        // Proxy row 1 is still b, which the source now keeps at row 3, and the mapping agrees both
        // ways. New source row 1 has no proxy index yet, and the count is still 4.
        QCOMPARE(seen, (QStringList{"b", "3", "1", "hidden", "4"}));
        QCOMPARE(model.rowCount(), 6);
        QCOMPARE(model.index(3, 0).data().toString(), QStringLiteral("b"));
        QCOMPARE(model.mapFromSource(source->index(1, 0)), model.index(1, 0));
    }

    void followsSourceChangesAndResets()
    {
        QObject owner;
        QStandardItemModel *source = threeRows(&owner);
        QZORBlankRowModel model;
        model.setSourceModel(source);
        auto tester = checkModel(&model);
        source->insertRow(0, {new QStandardItem(QStringLiteral("z"))});
        source->removeRow(2);
        source->setItem(0, 1, new QStandardItem(QStringLiteral("y")));
        // The steps so far give z, a, b, c, then z, a, c, and sorting gives a, c, z: three rows
        // plus the blank one.
        source->sort(0);
        source->insertColumn(1);
        QCOMPARE(model.columnCount(), 3);
        QCOMPARE(model.rowCount(), 4);
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
        model.triggerModelReset();
        source->clear();
        // One reset comes from the explicit trigger and one from clearing the source; the spy was
        // created after the earlier edits, so they do not count.
        QCOMPARE(reset.count(), 2);
        QCOMPARE(model.rowCount(), 1);
    }

    void readsNothingOfADestroyedSource()
    {
        // No parent, because the test deletes the source itself while the proxy is still alive.
        QStandardItemModel *source = threeRows(nullptr);
        QZORBlankRowModel model;
        model.setSourceModel(source);
        const QModelIndex cell = model.index(1, 0);
        QCOMPARE(cell.data().toString(), QStringLiteral("b"));
        delete source;
        QVERIFY(!model.sourceModel());
        // The index was taken before the deletion and still carries row 1, so the proxy has to
        // notice that its source is gone instead of following the index.
        QVERIFY(!model.data(cell).isValid());
        QVERIFY(!model.mapToSource(cell).isValid());
        QVERIFY(!model.insertRow(0));
    }
};

QTEST_GUILESS_MAIN(tst_QZORBlankRowModel)
#include "tst_qzorblankrowmodel.moc"
