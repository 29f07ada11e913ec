/*
 * Checks a list model that strings the rows of several source models together under one numbering.
 * A row here is the source's own row plus the rows of the sources before it, so what a source
 * announces has to come out again shifted by that offset. The tests change the sources directly,
 * then compare the row numbers in the model's signals with its content. Inserts, removals, moves,
 * sorts, resets, column changes and a deleted source are covered, and persistent indexes must stay
 * with their values.
 */
#include "models/qzorconcatenatelistsmodel.h"

#include <QSignalSpy>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QStringListModel>
#include <QtTest>

#include "modelcheck.h"

namespace {
// Consecutive characters make the rows tell their source: letters('x', 2) gives "x" and "y".
QStringList letters(char first, int count)
{
    QStringList texts;
    for (int i = 0; i < count; ++i)
        texts << QString(QLatin1Char(char(first + i)));
    return texts;
}

QStringList rows(const QAbstractItemModel &model)
{
    QStringList texts;
    for (int row = 0; row < model.rowCount(); ++row)
        texts << model.index(row, 0).data().toString();
    return texts;
}

// First and last row of the latest signal; argument 0 is the parent. The spy must hold at least
// one signal.
QPair<int, int> announced(const QSignalSpy &spy)
{
    return {spy.last().at(1).toInt(), spy.last().at(2).toInt()};
}
} // namespace

class tst_QZORConcatenateListsModel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void mapsRowsAcrossTheSources()
    {
        QStringListModel first(letters('a', 3));
        QStringListModel second(letters('x', 2));
        QZORConcatenateListsModel model;
        auto tester = checkModel(&model);
        model.appendSourceModel(&first);
        model.appendSourceModel(&second);
        QCOMPARE(model.rowCount(), 5);
        // The model is flat: a row has no children.
        QCOMPARE(model.rowCount(model.index(0)), 0);
        // The first source fills rows 0 to 2, so row 3 is row 0 of the second and row 4 its row 1.
        QCOMPARE(model.mapToSource(model.index(3)), second.index(0));
        QCOMPARE(model.mapFromSource(second.index(1)), model.index(4));
        QStringListModel stranger(letters('q', 1));
        QVERIFY(!model.mapFromSource(stranger.index(0)).isValid());
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        QVERIFY(model.setData(model.index(4), QStringLiteral("Y")));
        QCOMPARE(second.stringList().last(), QStringLiteral("Y"));
        // The value is written to the source, and the change must come back once, not once from
        // the source and again from the model.
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.last().at(0).toModelIndex(), model.index(4));
    }

    void reannouncesSourceChanges()
    {
        QStringListModel first(letters('a', 3));
        QStringListModel second(letters('x', 2));
        QStringListModel empty;
        QZORConcatenateListsModel model;
        auto tester = checkModel(&model);
        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
        model.appendSourceModel(&first);
        model.appendSourceModel(&empty);
        // A source without rows joins the list without an insertion being announced; the count
        // still stems from the first one.
        QCOMPARE(inserted.count(), 1);
        model.appendSourceModel(&second);
        QCOMPARE(announced(inserted), qMakePair(3, 4));
        // Appending at the end of the first source again gives rows 3 to 4, and pushes the second
        // source's start from 3 to 5.
        QVERIFY(first.insertRows(3, 2));
        QCOMPARE(announced(inserted), qMakePair(3, 4));
        QCOMPARE(model.mapFromSource(second.index(0)).row(), 5);
        QVERIFY(empty.insertRows(0, 1));
        // The empty source has kept its place between the others: its first row lands at 5 and
        // moves the second source to 6 and 7, the rows removed next.
        QCOMPARE(announced(inserted), qMakePair(5, 5));
        QVERIFY(second.removeRows(0, 2));
        QCOMPARE(announced(removed), qMakePair(6, 7));
        QCOMPARE(model.rowCount(), 6);

        QStringListModel front(letters('m', 4));
        model.insertSourceModel(0, &front);
        // A source put in front takes rows 0 to 3 and shifts all that follow by four.
        QCOMPARE(announced(inserted), qMakePair(0, 3));
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
        // Replacing the list resets the source, which is passed on as a reset of the whole model.
        // The six rows are four from the front, one "a" and the blank row of the once empty
        // source; the second source has none left.
        first.setStringList(letters('a', 1));
        QCOMPARE(reset.count(), 1);
        QCOMPARE(model.rowCount(), 6);
        QCOMPARE(rows(model), (QStringList{"m", "n", "o", "p", "a", ""}));
    }

    void deletedSourceLeavesTheList()
    {
        // Given three sources, the middle one on the heap
        QStringListModel first(letters('a', 2));
        auto *middle = new QStringListModel(letters('m', 3));
        QStringListModel last(letters('x', 2));
        QZORConcatenateListsModel model;
        auto tester = checkModel(&model);
        model.appendSourceModel(&first);
        model.appendSourceModel(middle);
        model.appendSourceModel(&last);
        QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
        // When the middle one is deleted
        delete middle;
        // Then its rows are announced as gone and the others still read and map
        QCOMPARE(removed.count(), 1);
        // The middle source held rows 2 to 4. QObject emits destroyed after the derived part is
        // gone, so its row count can no longer be asked at that point and must be known
        // beforehand.
        QCOMPARE(announced(removed), qMakePair(2, 4));
        QCOMPARE(rows(model), (QStringList{"a", "b", "x", "y"}));
        QCOMPARE(model.mapToSource(model.index(2)), last.index(0));
        // The source behind the deleted one must still be connected, with its offset corrected.
        QVERIFY(last.insertRows(0, 1));
        QCOMPARE(model.rowCount(), 5);

        auto *empty = new QStringListModel;
        model.appendSourceModel(empty);
        delete empty;
        // A deleted source without rows leaves silently; the count is still the one from the
        // middle source.
        QCOMPARE(removed.count(), 1);
        QCOMPARE(model.rowCount(), 5);
    }

    void sortingSourcesKeepPersistentIndexes_data()
    {
        // Both kinds of source report a sort as a layout change, the string list by reordering its
        // own data and the proxy by reordering its mapping.
        QTest::addColumn<bool>("throughProxy");
        QTest::newRow("string list sorts itself") << false;
        QTest::newRow("sort proxy") << true;
    }
    void sortingSourcesKeepPersistentIndexes()
    {
        QFETCH(bool, throughProxy);
        // Given a source sorted descending behind a fixed first source
        QStringListModel first(letters('a', 2));
        QStringListModel list({"B1_0", "B3_0", "B2_0"});
        QSortFilterProxyModel proxy;
        proxy.setSourceModel(&list);
        QAbstractItemModel *sorting = throughProxy ? static_cast<QAbstractItemModel *>(&proxy) : &list;
        QZORConcatenateListsModel model;
        auto tester = checkModel(&model);
        model.appendSourceModel(&first);
        model.appendSourceModel(sorting);
        // The combined rows are a, b, B1_0, B3_0, B2_0, so row 3 is B3_0. The index on row 0
        // belongs to the source that is not sorted and must not move.
        const QPersistentModelIndex b3 = model.index(3);
        const QPersistentModelIndex a = model.index(0);
        QCOMPARE(b3.data().toString(), QStringLiteral("B3_0"));
        int layouts = 0;
        connect(&model, &QAbstractItemModel::layoutChanged, this, [&layouts] { ++layouts; });
        // When the source sorts
        sorting->sort(0);
        // Then the combined list shows the new order and the persistent index follows its row
        QCOMPARE(layouts, 1);
        QCOMPARE(rows(model), (QStringList{"a", "b", "B1_0", "B2_0", "B3_0"}));
        QCOMPARE(b3.data().toString(), QStringLiteral("B3_0"));
        // B3_0 is last of three in its source, row 2, plus the offset of 2.
        QCOMPARE(b3.row(), 4);
        QCOMPARE(a.row(), 0);
        sorting->sort(0, Qt::DescendingOrder);
        QCOMPARE(rows(model), (QStringList{"a", "b", "B3_0", "B2_0", "B1_0"}));
        QCOMPARE(b3.row(), 2);
    }

    void movedSourceRowsAreMovedHere()
    {
        QStringListModel first(letters('a', 2));
        QStringListModel second(letters('m', 4));
        QZORConcatenateListsModel model;
        auto tester = checkModel(&model);
        model.appendSourceModel(&first);
        model.appendSourceModel(&second);
        const QPersistentModelIndex m = model.index(2);
        QSignalSpy moved(&model, &QAbstractItemModel::rowsMoved);
        // Moves "m" and "n" to the end. The destination 4 counts rows as they were before the
        // move, and each number is shifted by the two rows in front: 2, 3 and 6.
        QVERIFY(second.moveRows(QModelIndex(), 0, 2, QModelIndex(), 4));
        QCOMPARE(moved.count(), 1);
        QCOMPARE(moved.last().at(1).toInt(), 2);
        QCOMPARE(moved.last().at(2).toInt(), 3);
        QCOMPARE(moved.last().at(4).toInt(), 6);
        QCOMPARE(rows(model), (QStringList{"a", "b", "o", "p", "m", "n"}));
        QCOMPARE(m.data().toString(), QStringLiteral("m"));
        QCOMPARE(m.row(), 4);
    }

    void frontColumnChangesReadAsDataChanges()
    {
        QStandardItemModel source(2, 2);
        source.setItem(0, 0, new QStandardItem("a"));
        source.setItem(0, 1, new QStandardItem("A"));
        QZORConcatenateListsModel model;
        auto tester = checkModel(&model);
        model.appendSourceModel(&source);
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        // The list shows the first column of its sources. With column 0 gone the old column 1
        // takes its place, so the rows stay but their values change from "a" to "A".
        QVERIFY(source.removeColumns(0, 1));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(model.index(0).data().toString(), QStringLiteral("A"));
        // A column inserted behind the front one changes nothing that is shown, so no further
        // signal may come.
        QVERIFY(source.insertColumns(1, 1));
        QCOMPARE(changed.count(), 1);
    }

    void aSourceAddedTwiceIsIgnored()
    {
        QStringListModel first(letters('a', 2));
        QZORConcatenateListsModel model;
        auto tester = checkModel(&model);
        model.appendSourceModel(&first);
        model.appendSourceModel(&first);
        QCOMPARE(model.rowCount(), 2);
        // If the source had been connected twice, this insertion would be announced twice; one new
        // row must give 2 + 1 = 3.
        QVERIFY(first.insertRows(0, 1));
        QCOMPARE(model.rowCount(), 3);
    }

    void outOfRangeInsertIsClampedAndNullIgnored()
    {
        QStringListModel first(letters('a', 1));
        QStringListModel second(letters('x', 1));
        QZORConcatenateListsModel model;
        auto tester = checkModel(&model);
        // Position 7 in an empty list becomes the end and -3 becomes the front, so "x" ends up
        // before "a".
        model.insertSourceModel(7, &first);
        model.insertSourceModel(-3, &second);
        model.appendSourceModel(nullptr);
        QCOMPARE(rows(model), (QStringList{"x", "a"}));
    }

    void checkedItemsCanReadAsDisabled_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("enabled");
        // Only a full check disables a row; a partial one leaves it enabled.
        QTest::newRow("checked") << int(Qt::Checked) << false;
        QTest::newRow("partially") << int(Qt::PartiallyChecked) << true;
        QTest::newRow("unchecked") << int(Qt::Unchecked) << true;
    }
    void checkedItemsCanReadAsDisabled()
    {
        QFETCH(int, state);
        QFETCH(bool, enabled);
        QStandardItemModel source;
        auto *item = new QStandardItem(QStringLiteral("a"));
        item->setCheckable(true);
        item->setCheckState(Qt::CheckState(state));
        source.appendRow(item);
        QZORConcatenateListsModel model;
        auto tester = checkModel(&model);
        model.appendSourceModel(&source);
        // Until the option is switched on, the check state has no influence on the flags.
        QVERIFY(model.flags(model.index(0)).testFlag(Qt::ItemIsEnabled));
        model.setDisableCheckedItems(true);
        QCOMPARE(model.flags(model.index(0)).testFlag(Qt::ItemIsEnabled), enabled);
        QCOMPARE(model.flags(QModelIndex()), Qt::ItemFlags());
    }
};

QTEST_GUILESS_MAIN(tst_QZORConcatenateListsModel)
#include "tst_qzorconcatenatelistsmodel.moc"
