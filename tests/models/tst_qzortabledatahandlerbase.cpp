/*
 * Drives a table handler from two sides, through its own setData and through direct changes to the
 * QStandardItemModel it exposes. Tests of plain contents read texts back by cell, column or whole
 * table, while tests of the hooks use a recording subclass whose log shows which hooks ran and in
 * what order. Where set-up itself would fire hooks, the log is cleared before the step under test.
 * Each test builds its own handler, so the tests share no state and can run in any order.
 */
#include "models/qzortabledatahandlerbase.h"

#include <qzorcore/qzorcore.h>

#include <QSignalSpy>
#include <QStandardItemModel>
#include <QtTest>

#include "modelcheck.h"

namespace {

// Records every hook call as one line, so a test reads the whole sequence at a glance.
class RecordingHandler : public QZORTableDataHandlerBase
{
public:
    QStringList calls;

protected:
    void onRowCreated(int row) override
    {
        // The entry is logged before the base class runs, so the log keeps the order in which
        // hooks began even if the base call triggers more of them. This is the one override that
        // passes the call on, which leaves the base's own work on a new row in place.
        calls.append(QStringLiteral("created %1").arg(row));
        QZORTableDataHandlerBase::onRowCreated(row);
    }
    void onRowDestroyed(int row) override { calls.append(QStringLiteral("destroyed %1").arg(row)); }
    void onCellUpdated(int row, int column, const QString &value) override
    {
        calls.append(QStringLiteral("cell %1,%2=%3").arg(row).arg(column).arg(value));
    }
    void onReset() override { calls.append(QStringLiteral("reset")); }
};

} // namespace

class tst_QZORTableDataHandlerBase : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void writesAndReadsTextsRowByRow()
    {
        QZORTableDataHandlerBase handler;
        // The returned checker is kept in a local declared after the handler, so it is destroyed
        // first and never outlives the model.
        auto tester = checkModel(handler.model());
        handler.setData(QList<QStringList>{{"a", "b"}, {"c"}, {"d", "e", "f"}});
        QCOMPARE(handler.rowCount(), 3);
        QCOMPARE(handler.columnCount(), 3);
        // The widest row sets the column count and shorter rows read back padded: {"c"} returns as
        // "c", "", "".
        QCOMPARE(handler.data(), (QList<QStringList>{{"a", "b", ""}, {"c", "", ""}, {"d", "e", "f"}}));
        QCOMPARE(handler.columnData(1), (QStringList{"b", "", "e"}));
        // Reading outside the table gives an empty string. The row count is checked again because
        // a write out there would add rows, and a read must not.
        QCOMPARE(handler.data(9, 9), QString());
        QCOMPARE(handler.rowCount(), 3);
    }

    void autoNumberColumnsIgnoreTheirItemsForTheEditRole()
    {
        QZORTableDataHandlerBase handler;
        // Maps column 0 to the starting number 1, so row r reads as 1 + r: three rows give 1, 2, 3
        // whatever text was stored.
        handler.setAutoNumColumns({{0, 1}});
        handler.setData(QList<QStringList>{{"x"}, {"y"}, {"z"}});
        QCOMPARE(handler.columnData(0), (QStringList{"1", "2", "3"}));
        // The stored texts are still there and show under the display role; only the default
        // reading is replaced by the number.
        QCOMPARE(handler.columnData(0, Qt::DisplayRole), (QStringList{"x", "y", "z"}));
    }

    void theInactiveMarkerDisablesACell()
    {
        RecordingHandler handler;
        handler.setData(0, 0, QStringLiteral("value"));
        // The first write creates the row and is logged too, so those entries are dropped before
        // the marker is written.
        handler.calls.clear();
        handler.setData(0, 0, QZORCore::kInactiveString);
        QVERIFY(!handler.model()->item(0, 0)->isEnabled());
        QCOMPARE(handler.data(0, 0), QZORCore::kInactiveString);
        QVERIFY(handler.calls.contains(QStringLiteral("cell 0,0=") + QZORCore::kInactiveString));

        // Another text does not bring the cell back.
        handler.setData(0, 0, QStringLiteral("again"));
        // Disabling is one-way as far as setData goes: the text changes, but the item stays
        // disabled.
        QVERIFY(!handler.model()->item(0, 0)->isEnabled());
        QCOMPARE(handler.data(0, 0, Qt::DisplayRole), QStringLiteral("again"));
    }

    void cellsBeyondTheTableCreateRowsInOrderWithTheirFlags()
    {
        RecordingHandler handler;
        // Columns must exist before the rows do, since a row gets its items when it is created.
        // The flags for column 1 are set beforehand for the same reason.
        handler.model()->setColumnCount(3);
        handler.setItemFlagsForCol(1, Qt::ItemIsEnabled);
        auto tester = checkModel(handler.model());
        // Writing to row 5 of a table without rows creates rows 0 to 5, hence six rows and six
        // "created" entries in ascending order.
        handler.setData(5, 0, QStringLiteral("far"));
        QCOMPARE(handler.rowCount(), 6);
        QCOMPARE(handler.calls.filter(QStringLiteral("created")),
                 (QStringList{"created 0", "created 1", "created 2", "created 3", "created 4", "created 5"}));
        for (int row = 0; row < 6; ++row) {
            QVERIFY(handler.model()->item(row, 1));
            QCOMPARE(handler.model()->item(row, 1)->flags(), Qt::ItemFlags(Qt::ItemIsEnabled));
            // Column 2 was given no flags, so its items keep those of a freshly made
            // QStandardItem.
            QCOMPARE(handler.model()->item(row, 2)->flags(), QStandardItem().flags());
        }
        QCOMPARE(handler.data(5, 0), QStringLiteral("far"));
    }

    void rowsFirstMadeWithoutColumnsGetNoItems()
    {
        RecordingHandler handler;
        handler.setData(2, 1, QStringLiteral("x"));
        QCOMPARE(handler.calls.filter(QStringLiteral("created")), (QStringList{"created 0", "created 1", "created 2"}));
        // The table had no columns when row 0 was created, so there was nothing to make items for,
        // and the later growth to column 1 does not fill them in.
        QVERIFY(!handler.model()->item(0, 0));
    }

    void removingRowsCallsTheHookPerRowAndReportsTwice()
    {
        RecordingHandler handler;
        handler.setData(QList<QStringList>{{"a"}, {"b"}, {"c"}, {"d"}});
        handler.calls.clear();
        QSignalSpy changed(&handler, &QZORTableDataHandlerBase::dataChanged);
        handler.model()->removeRows(1, 2);
        // The hook gets the row numbers as they were before the removal, 1 and 2, and not 1 twice
        // as if rows were taken out one by one.
        QCOMPARE(handler.calls, (QStringList{"destroyed 1", "destroyed 2"}));
        QCOMPARE(changed.count(), 2);
        QCOMPARE(handler.columnData(0), (QStringList{"a", "d"}));
    }

    void changesMadeOnTheModelReachTheHooks()
    {
        RecordingHandler handler;
        handler.setAutoNumColumns({{1, 10}});
        handler.setData(QList<QStringList>{{"a", "x"}});
        handler.calls.clear();
        QSignalSpy changed(&handler, &QZORTableDataHandlerBase::dataChanged);
        handler.model()->item(0, 0)->setText(QStringLiteral("edited"));
        // The hook is told what the cell reads as, not what was typed: column 1 counts from 10, so
        // row 0 reports 10 and "ignored" is not passed on.
        handler.model()->item(0, 1)->setText(QStringLiteral("ignored"));
        QCOMPARE(handler.calls, (QStringList{"cell 0,0=edited", "cell 0,1=10"}));
        QCOMPARE(changed.count(), 2);

        handler.calls.clear();
        handler.model()->clear();
        // Only the presence of the reset entry is required, so other hooks may run during clear()
        // as well.
        QVERIFY(handler.calls.contains(QStringLiteral("reset")));
    }
};

QTEST_MAIN(tst_QZORTableDataHandlerBase)
#include "tst_qzortabledatahandlerbase.moc"
