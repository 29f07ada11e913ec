/*
 * Checks a proxy model that adds a check box to column 0 and remembers which rows are checked.
 * Each test fills a source model, attaches the proxy, checks rows by their proxy row number and
 * then compares the checked rows by name, so that a check that slid to another row shows up. The
 * checks also act on the filter, since a checked row passes it whatever its text. The later tests
 * change, reorder, replace or destroy the source while checks are set.
 */
#include "models/qzorrowselectmodel.h"

#include <QSignalSpy>
#include <QStandardItemModel>
#include <QStringListModel>
#include <QtTest>

#include "modelcheck.h"

namespace {
// The clear() resets the model, so filling a source that is already attached also sends a reset to
// the proxy. Column 1 holds the upper-case name, for example "alpha" beside "ALPHA".
void fill(QStandardItemModel &model, const QStringList &names)
{
    model.clear();
    for (const QString &name : names)
        model.appendRow({new QStandardItem(name), new QStandardItem(name.toUpper())});
}

QStringList shown(const QAbstractItemModel &model)
{
    QStringList texts;
    for (int row = 0; row < model.rowCount(); ++row)
        texts << model.index(row, 0).data().toString();
    return texts;
}

// The numbers from selected() are used as rows of the proxy, not of the source. Sorting the names
// keeps the comparisons independent of the order in which selected() returns them.
QStringList checkedNames(const QZORRowSelectModel &model)
{
    QStringList names;
    for (int row : model.selected())
        names << model.index(row, 0).data().toString();
    names.sort();
    return names;
}

// A failing QVERIFY here records the failure but returns from this helper alone; the calling test
// goes on with its next line.
void check(QZORRowSelectModel &model, int row, Qt::CheckState state)
{
    QVERIFY(model.setData(model.index(row, 0), state, Qt::CheckStateRole));
}
} // namespace

class tst_QZORRowSelectModel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void checkStatesLiveInColumnZero()
    {
        QStandardItemModel source;
        fill(source, {"alpha", "beta", "gamma"});
        QZORRowSelectModel model;
        // Locals are destroyed in reverse order: tester goes before the model it was made for, and
        // the source outlives both.
        auto tester = checkModel(&model);
        model.setSourceModel(&source);

        QVERIFY(model.flags(model.index(0, 0)) & Qt::ItemIsUserCheckable);
        QVERIFY(!(model.flags(model.index(0, 1)) & Qt::ItemIsUserCheckable));
        QCOMPARE(model.index(1, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
        QVERIFY(!model.index(1, 1).data(Qt::CheckStateRole).isValid());

        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        // The box has two states: a partial check is stored and read back as a full one.
        check(model, 1, Qt::PartiallyChecked);
        QCOMPARE(model.index(1, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
        QCOMPARE(changed.count(), 1);
        // Row 2 is already unchecked. The call still reports success, but nothing changed, so the
        // signal count stays at 1.
        QVERIFY(model.setData(model.index(2, 0), Qt::Unchecked, Qt::CheckStateRole));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(model.numSelected(), 1);
        QCOMPARE(checkedNames(model), QStringList{"beta"});
        // Without a role this is an ordinary edit, and it must reach the source item instead of
        // being taken for a check.
        QVERIFY(model.setData(model.index(0, 1), QStringLiteral("ALEPH")));
        QCOMPARE(source.item(0, 1)->text(), QStringLiteral("ALEPH"));
    }

    void checkedRowsPassTheFilterUntilUnchecked()
    {
        QStandardItemModel source;
        fill(source, {"road 1", "river 2", "road 3", "rail 4"});
        QZORRowSelectModel model;
        auto tester = checkModel(&model);
        model.setSourceModel(&source);
        model.sort(0);
        // The row is looked up by name because sort() decides where it stands. If nothing matched,
        // value(0) would give an invalid index with row -1 instead of reading past the end of the
        // list.
        check(model, model.match(model.index(0, 0), Qt::DisplayRole, "river 2").value(0).row(), Qt::Checked);

        model.setFilterFixedString(QStringLiteral("road"));
        // "river 2" lacks the filter text and stays because it is checked; "rail 4" is unchecked
        // and drops out.
        QCOMPARE(shown(model), (QStringList{"river 2", "road 1", "road 3"}));

        // Filtering has moved the row: with "rail 4" gone from the front, "river 2" went from row
        // 1 to row 0, so the earlier number no longer fits.
        const int river = model.match(model.index(0, 0), Qt::DisplayRole, "river 2").value(0).row();
        check(model, river, Qt::Unchecked);
        // Unchecking does not run the filter again, so the row stays visible and can be checked
        // once more. It leaves at the next invalidate().
        QCOMPARE(shown(model).size(), 3);
        model.invalidate();
        QCOMPARE(shown(model), (QStringList{"road 1", "road 3"}));
    }

    void selectAllChecksOnlyShownRows()
    {
        QStandardItemModel source;
        fill(source, {"road 1", "river 2", "road 3"});
        QZORRowSelectModel model;
        auto tester = checkModel(&model);
        model.setSourceModel(&source);
        model.setFilterFixedString(QStringLiteral("road"));

        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        model.selectAll();
        // One signal covers the whole shown range, rows 0 to 1 in column 0, rather than one signal
        // for each row.
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.first().at(0).toModelIndex(), model.index(0, 0));
        QCOMPARE(changed.first().at(1).toModelIndex(), model.index(1, 0));
        QCOMPARE(checkedNames(model), (QStringList{"road 1", "road 3"}));
        model.setFilterFixedString(QString());
        // "river 2" is visible again and the count is still 2, so selectAll() did not touch the
        // hidden row.
        QCOMPARE(model.numSelected(), 2);

        model.deselectAll();
        QCOMPARE(model.numSelected(), 0);
        // This filter empties the view only because deselectAll() ran first; rows still checked
        // would pass it. With no rows there is no valid range to report, so neither call may emit
        // dataChanged.
        model.setFilterFixedString(QStringLiteral("nothing"));
        changed.clear();
        model.selectAll();
        model.deselectAll();
        QCOMPARE(changed.count(), 0);
    }

    void notCheckableKeepsTheChecksHidden()
    {
        QStandardItemModel source;
        fill(source, {"a", "b"});
        QZORRowSelectModel model;
        auto tester = checkModel(&model);
        model.setSourceModel(&source);
        check(model, 0, Qt::Checked);

        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
        model.setCheckable(false);
        // Repeating the current value must not cause a second reset, which would cost attached
        // views their selection and scroll position.
        model.setCheckable(false);
        QCOMPARE(reset.count(), 1);
        QVERIFY(!(model.flags(model.index(0, 0)) & Qt::ItemIsUserCheckable));
        QVERIFY(!model.index(0, 0).data(Qt::CheckStateRole).isValid());
        // While checking is off the proxy reports no checks, yet it keeps them: the count goes
        // from 0 back to 1 once it is on again.
        QVERIFY(model.selected().isEmpty());
        QCOMPARE(model.numSelected(), 0);
        model.setCheckable(true);
        QCOMPARE(model.numSelected(), 1);
        QCOMPARE(model.index(0, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    }

    // The checks belong to rows, not to row numbers: source changes must not move them to
    // other rows, and a reset or a deleted source leaves nothing stale.
    void checksFollowSourceChanges()
    {
        QStandardItemModel source;
        fill(source, {"a", "b", "c", "d"});
        QZORRowSelectModel model;
        auto tester = checkModel(&model);
        model.setSourceModel(&source);
        check(model, 1, Qt::Checked);
        check(model, 3, Qt::Checked);

        // The insertion moves b from row 1 to 2 and d from 3 to 4. Removing rows 1 and 2 then
        // takes out a and b, which leaves new, c and d with one check, on d.
        source.insertRow(0, {new QStandardItem("new"), new QStandardItem("NEW")});
        QCOMPARE(checkedNames(model), (QStringList{"b", "d"}));
        QCOMPARE(model.index(0, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
        source.removeRows(1, 2);
        QCOMPARE(checkedNames(model), QStringList{"d"});
        QCOMPARE(model.numSelected(), 1);

        // This resets the source. Row 0 now holds a different item, so checks kept by number would
        // land on the wrong rows.
        fill(source, {"x", "y"});
        QCOMPARE(model.numSelected(), 0);
        check(model, 0, Qt::Checked);
        {
            // This source dies at the end of the block while the proxy is still attached to it and
            // holds a check on q.
            QStandardItemModel other;
            fill(other, {"p", "q"});
            model.setSourceModel(&other);
            QCOMPARE(model.numSelected(), 0);
            check(model, 1, Qt::Checked);
        }
        QCOMPARE(model.numSelected(), 0);
        QCOMPARE(model.rowCount(), 0);
        QVERIFY(model.selected().isEmpty());
    }
    void checksStayOnTheirRowsWhenTheSourceReorders_data()
    {
        QTest::addColumn<bool>("sortSource");
        QTest::newRow("source sorts itself") << true;
        QTest::newRow("source moves rows") << false;
    }
    void checksStayOnTheirRowsWhenTheSourceReorders()
    {
        QFETCH(bool, sortSource);
        // Given rows R1_0 ... R6_0 of which R5_0 and R2_0 are checked
        const QStringList names{"R1_0", "R6_0", "R5_0", "R3_0", "R2_0", "R4_0"};
        QStandardItemModel table;
        fill(table, names);
        QStringListModel list(names);
        // The two sources announce a new order differently: sorting the table signals a layout
        // change, moving rows in the list signals a row move. The table has no moveRows() of its
        // own, hence the second model. The cast gives both branches one pointer type.
        QAbstractItemModel *source = sortSource ? static_cast<QAbstractItemModel *>(&table) : &list;
        QZORRowSelectModel model;
        auto tester = checkModel(&model);
        model.setSourceModel(source);
        check(model, 2, Qt::Checked);
        check(model, 4, Qt::Checked);
        // When the source puts its rows in another order
        if (sortSource)
            source->sort(0);
        else
            QVERIFY(source->moveRows(QModelIndex(), 0, 3, QModelIndex(), 6));
        // Then the same rows are checked, and no other
        QCOMPARE(checkedNames(model), (QStringList{"R2_0", "R5_0"}));
        QCOMPARE(model.numSelected(), 2);
        // Visiting each row also catches a check left behind at its old number. The move yields
        // R3, R2, R4, R1, R6, R5, so the checks belong on rows 1 and 5, while the old rows 2 and 4
        // now hold R4 and R6. After sorting they belong on rows 1 and 4.
        for (int row = 0; row < model.rowCount(); ++row) {
            const QString name = model.index(row, 0).data().toString();
            const bool checked = name == QLatin1String("R2_0") || name == QLatin1String("R5_0");
            QCOMPARE(model.index(row, 0).data(Qt::CheckStateRole).toInt(), int(checked ? Qt::Checked : Qt::Unchecked));
        }
    }
};

QTEST_MAIN(tst_QZORRowSelectModel)
#include "tst_qzorrowselectmodel.moc"
