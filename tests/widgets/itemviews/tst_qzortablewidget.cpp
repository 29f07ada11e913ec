/*
 * Tests the table widget with its row actions: adding, removing, moving, copying, pasting and
 * duplicating rows, and the buttons and signals that go with them. Rows are selected through the
 * selection model, an action is called as a button or key would call it, and then the model, the
 * selection and the recorded signals are compared. Several tests put a blank row model or a
 * sorting proxy between the widget and the source, where view rows and source rows differ. Copy
 * and paste tests share the application clipboard, which init() clears.
 */
#include "models/qzorblankrowmodel.h"
#include "models/qzoritemdatarole.h"
#include "widgets/itemviews/qzortablerowactions.h"
#include "widgets/itemviews/qzortableview.h"
#include "widgets/itemviews/qzortablewidget.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDataStream>
#include <QMimeData>
#include <QSignalSpy>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QToolButton>
#include <QtTest>

#include "modelcheck.h"

namespace {

// Rows "r0", "r1", ... in column 0 and "c0", "c1", ... in column 1.
void fill(QStandardItemModel &model, int rows)
{
    model.clear();
    // clear() also drops the columns, and a model filled with 0 rows would otherwise be left
    // without any.
    model.setColumnCount(2);
    for (int row = 0; row < rows; ++row)
        model.appendRow(
            {new QStandardItem(QStringLiteral("r%1").arg(row)), new QStandardItem(QStringLiteral("c%1").arg(row))});
}

QStringList column0(const QAbstractItemModel &model)
{
    QStringList texts;
    for (int row = 0; row < model.rowCount(); ++row)
        texts.append(model.index(row, 0).data().toString());
    return texts;
}

void selectRows(QZORTableWidget &table, const QList<int> &rows)
{
    QItemSelectionModel *selection = table.view()->selectionModel();
    // Goes straight to the selection model, so several rows can be selected whatever the selection
    // mode of the view is. The current cell is not set here; tests that depend on it set it
    // themselves.
    selection->clearSelection();
    for (int row : rows)
        selection->select(table.model()->index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

QList<int> selectedRows(const QZORTableWidget &table)
{
    QList<int> rows;
    for (const QModelIndex &index : table.view()->selectionModel()->selectedRows())
        rows.append(index.row());
    // The selection model lists rows by range and selection order, while the tests compare them
    // from top to bottom.
    std::sort(rows.begin(), rows.end());
    return rows;
}

// A model whose drops bring the dropped rows twice over (or, with copies 0, report success and
// bring nothing).
class DoublingDropModel : public QStandardItemModel
{
public:
    int copies = 2;
    bool dropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                      const QModelIndex &parent) override
    {
        // Every pass drops the same data at the same row, so 2 copies bring two rows for one. With
        // 0 the loop is skipped and success is reported for a drop that did nothing.
        for (int i = 0; i < copies; ++i) {
            if (!QStandardItemModel::dropMimeData(data, action, row, column, parent))
                return false;
        }
        return true;
    }
};

// A capture handler that refuses to copy.
class NullCapture : public QObject
{
    Q_OBJECT
public:
    int calls = 0;
public Q_SLOTS:
    // The pointer comes by reference, so clearing it here clears it for the sender as well.
    void capture(QMimeData *&data)
    {
        // Counted so that the test can tell a refused copy from a handler that was never called.
        ++calls;
        data = nullptr;
    }
};

} // namespace

class tst_QZORTableWidget : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this before every test function and every data row, so what one test copied
    // cannot enable a paste in the next.
    void init() { QApplication::clipboard()->clear(); }

    void insertsWhereThePositionSays_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("currentRow");
        QTest::addColumn<int>("insertedRow");
        QTest::addColumn<int>("signalledRow");
        // An inserted row and a signalled row are listed separately, because rowsAdded reports
        // where the current cell ends up, which need not be the new row.
        QTest::newRow("empty model") << 0 << int(QZORTableWidget::AtBottom) << -1 << 0 << 0;
        // The new row goes in at 2, but the current cell stays on row 1 and that is what the
        // signal carries. With the select variant below, both are 2.
        QTest::newRow("below current") << 3 << int(QZORTableWidget::BelowCurrent) << 1 << 2 << 1;
        QTest::newRow("below and select") << 3 << int(QZORTableWidget::BelowCurrentAndSelect) << 1 << 2 << 2;
        QTest::newRow("at top") << 3 << int(QZORTableWidget::AtTop) << 1 << 0 << 0;
        QTest::newRow("at bottom") << 3 << int(QZORTableWidget::AtBottom) << 0 << 3 << 3;
        // Without a current row the new one goes after the last: 3 rows, so it lands at 3.
        QTest::newRow("no current: last row") << 3 << int(QZORTableWidget::BelowCurrentAndSelect) << -1 << 3 << 3;
    }
    void insertsWhereThePositionSays()
    {
        QFETCH(int, rows);
        QFETCH(int, position);
        QFETCH(int, currentRow);
        QFETCH(int, insertedRow);
        QFETCH(int, signalledRow);
        QStandardItemModel model;
        fill(model, rows);
        auto tester = checkModel(&model);
        QZORTableWidget table;
        table.setModel(&model);
        table.setNewRowPosition(QZORTableWidget::NewRowPosition(position));
        // -1 stands for a view without a current cell.
        if (currentRow >= 0)
            table.view()->setCurrentIndex(model.index(currentRow, 1));
        QSignalSpy added(&table, &QZORTableWidget::rowsAdded);
        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        table.addRow();
        QCOMPARE(inserted.count(), 1);
        // rowsInserted carries the parent, the first and the last row, so argument 1 is the first
        // new row.
        QCOMPARE(inserted.at(0).at(1).toInt(), insertedRow);
        QCOMPARE(added.count(), 1);
        QCOMPARE(added.at(0).at(0).toInt(), signalledRow);
        QCOMPARE(table.view()->currentIndex().row(), signalledRow);
    }

    void keepsTheBlankRowLast()
    {
        QStandardItemModel source;
        fill(source, 2);
        QZORBlankRowModel model;
        model.setSourceModel(&source);
        auto tester = checkModel(&model);
        QZORTableWidget table;
        table.setModel(&model);
        // Row 2 is the blank row. Adding below it would put a row after the blank one, so the new
        // row takes place 2 and the blank row moves to 3.
        table.view()->setCurrentIndex(model.index(2, 0));
        table.addRow();
        QCOMPARE(source.rowCount(), 3);
        QCOMPARE(table.view()->currentIndex().row(), 2);
        QVERIFY(model.index(3, 0).data(BlankRowRole).toBool());

        // Removing the row above the blank row leaves the current cell above the blank row.
        table.view()->setCurrentIndex(model.index(2, 0));
        // The selection includes the blank row at 3. It is skipped: the signal names row 2 alone.
        selectRows(table, {2, 3});
        QSignalSpy removed(&table, &QZORTableWidget::rowsRemoved);
        table.removeRow();
        QCOMPARE(removed.count(), 1);
        QCOMPARE(removed.at(0).at(0).value<QList<int>>(), QList<int>{2});
        // The current cell goes up to the last real row instead of sliding onto the blank row that
        // now stands at 2.
        QCOMPARE(table.view()->currentIndex().row(), 1);
        QCOMPARE(model.rowCount(), 3);
    }

    void keepsNoDeleteRows()
    {
        QStandardItemModel model;
        fill(model, 3);
        // The mark sits in column 1 while selectRows() starts from column 0, so a marked cell in
        // another column has to protect the whole row.
        model.item(1, 1)->setData(true, NoDeleteRole);
        QZORTableWidget table;
        table.setModel(&model);
        table.view()->setSelectionMode(QAbstractItemView::ExtendedSelection);
        QSignalSpy removed(&table, &QZORTableWidget::rowsRemoved);
        selectRows(table, {1});
        QVERIFY(!table.findChildren<QAction *>().isEmpty());
        table.removeRow();
        // When nothing was removed there is no signal either.
        QCOMPARE(removed.count(), 0);
        selectRows(table, {0, 1, 2});
        table.removeRow();
        QCOMPARE(removed.count(), 1);
        // Rows are removed from the bottom up, 2 before 0, so that a removal does not shift the
        // rows still to be removed. The marked row 1 stays.
        QCOMPARE(removed.at(0).at(0).value<QList<int>>(), (QList<int>{2, 0}));
        QCOMPARE(column0(model), QStringList{QStringLiteral("r1")});
    }

    void movesRowsAsABlock_data()
    {
        QTest::addColumn<QList<int>>("selection");
        QTest::addColumn<bool>("up");
        QTest::addColumn<bool>("toEdge");
        QTest::addColumn<QStringList>("order");
        QTest::addColumn<QList<int>>("selectedAfter");
        QTest::addColumn<QStringList>("moves");
        QTest::addColumn<QPair<int, int>>("endMove");
        const QStringList base{"r0", "r1", "r2", "r3", "r4", "r5", "r6"};
        // The upper row moves one step, from 3 to 2, and row 6 closes up behind it at 3, so
        // scattered rows end as one block. The end signal spans the lowest and highest row
        // involved, 2 to 6.
        QTest::newRow("up scattered") << QList<int>{3, 6} << true << false
                                      << QStringList{"r0", "r1", "r3", "r6", "r2", "r4", "r5"} << QList<int>{2, 3}
                                      << QStringList{"3>2", "6>3"} << qMakePair(2, 6);
        // The block already touches the edge. No row moves, but the signals around the move are
        // still expected, with the unchanged span of the selection.
        QTest::newRow("up at top edge") << QList<int>{0, 1} << true << false << base << QList<int>{0, 1}
                                        << QStringList{} << qMakePair(0, 1);
        // Row 0 is in place already, so the one move reported is 2 to 1.
        QTest::newRow("to top") << QList<int>{0, 2} << true << true
                                << QStringList{"r0", "r2", "r1", "r3", "r4", "r5", "r6"} << QList<int>{0, 1}
                                << QStringList{"2>1"} << qMakePair(0, 2);
        QTest::newRow("down") << QList<int>{1} << false << false
                              << QStringList{"r0", "r2", "r1", "r3", "r4", "r5", "r6"} << QList<int>{2}
                              << QStringList{"1>2"} << qMakePair(1, 2);
        QTest::newRow("down at bottom edge")
            << QList<int>{5, 6} << false << false << base << QList<int>{5, 6} << QStringList{} << qMakePair(5, 6);
        // Moving down works from the lowest row up: r3 goes to 6 first, then r0 to 5 just above
        // it, which keeps their order.
        QTest::newRow("to bottom") << QList<int>{0, 3} << false << true
                                   << QStringList{"r1", "r2", "r4", "r5", "r6", "r0", "r3"} << QList<int>{5, 6}
                                   << QStringList{"3>6", "0>5"} << qMakePair(0, 6);
    }
    void movesRowsAsABlock()
    {
        QFETCH(QList<int>, selection);
        QFETCH(bool, up);
        QFETCH(bool, toEdge);
        QFETCH(QStringList, order);
        QFETCH(QList<int>, selectedAfter);
        QFETCH(QStringList, moves);
        using Span = QPair<int, int>;
        // QFETCH is a macro, and the comma in QPair<int, int> would split its arguments; hence the
        // alias.
        QFETCH(Span, endMove);
        QStandardItemModel model;
        fill(model, 7);
        auto tester = checkModel(&model);
        QZORTableWidget table;
        table.setModel(&model);
        table.view()->setSelectionMode(QAbstractItemView::ExtendedSelection);
        selectRows(table, selection);
        QStringList moved;
        connect(&table, &QZORTableWidget::rowMoved, this,
                [&moved](int from, int to) { moved.append(QStringLiteral("%1>%2").arg(from).arg(to)); });
        QSignalSpy begin(&table, &QZORTableWidget::beginMoveRows);
        QSignalSpy end(&table, &QZORTableWidget::endMoveRows);
        if (up)
            toEdge ? table.moveToTop() : table.moveRowUp();
        else
            toEdge ? table.moveToBottom() : table.moveRowDown();
        QCOMPARE(column0(model), order);
        // Checks the second column too: the whole row has to travel, not just the cell in column
        // 0.
        QCOMPARE(model.index(order.indexOf(QStringLiteral("r0")), 1).data().toString(), QStringLiteral("c0"));
        QCOMPARE(selectedRows(table), selectedAfter);
        QCOMPARE(moved, moves);
        // One pair of signals frames the whole move, however many rows are in it, even if none
        // changes place.
        QCOMPARE(begin.count(), 1);
        QCOMPARE(end.count(), 1);
        QCOMPARE(end.at(0).at(0).toInt(), endMove.first);
        QCOMPARE(end.at(0).at(1).toInt(), endMove.second);
        // Whatever a move does to the selection on the way, the mode set above has to be in force
        // afterwards.
        QCOMPARE(table.view()->selectionMode(), QAbstractItemView::ExtendedSelection);
    }

    void aMoveWhoseDropBringsOtherThanOneRowChangesNothing_data()
    {
        QTest::addColumn<int>("copies");
        // A move drops a copy and then removes the original, which is right only if exactly one
        // row arrived. Two rows would leave one too many, and none would lose the original.
        QTest::newRow("two rows dropped") << 2;
        QTest::newRow("nothing dropped") << 0;
    }
    void aMoveWhoseDropBringsOtherThanOneRowChangesNothing()
    {
        QFETCH(int, copies);
        DoublingDropModel model;
        // Set before the move; fill() appends rows directly and does not go through the drop.
        model.copies = copies;
        fill(model, 3);
        auto tester = checkModel(&model);
        QZORTableWidget table;
        table.setModel(&model);
        QSignalSpy moved(&table, &QZORTableWidget::rowMoved);
        selectRows(table, {1});
        table.moveRowDown();
        // Extra copies are taken back and the original stays, so the table reads as before and no
        // rowMoved is sent.
        QCOMPARE(column0(model), (QStringList{"r0", "r1", "r2"}));
        QCOMPARE(model.index(1, 1).data().toString(), QStringLiteral("c1"));
        QCOMPARE(moved.count(), 0);
    }

    void neverMovesTheBlankRow()
    {
        QStandardItemModel source;
        fill(source, 3);
        QZORBlankRowModel model;
        model.setSourceModel(&source);
        auto tester = checkModel(&model);
        QZORTableWidget table;
        table.setModel(&model);
        table.view()->setSelectionMode(QAbstractItemView::ExtendedSelection);
        selectRows(table, {0});
        // The bottom is the place above the blank row: r0 goes to 2, not to 3.
        table.moveToBottom();
        QCOMPARE(column0(source), (QStringList{"r1", "r2", "r0"}));
        QCOMPARE(selectedRows(table), QList<int>{2});
        // Row 2 is the last real row and row 3 the blank one. Neither can go further down, so the
        // order stays.
        selectRows(table, {2, 3});
        table.moveRowDown();
        QCOMPARE(column0(source), (QStringList{"r1", "r2", "r0"}));
        QVERIFY(model.index(3, 0).data(BlankRowRole).toBool());
        // The blank row alone must not trade places with the real row above it.
        selectRows(table, {3});
        table.moveRowUp();
        QCOMPARE(column0(source), (QStringList{"r1", "r2", "r0"}));
        QCOMPARE(model.rowCount(), 4);
    }

    void enablesMovesByTheSelection()
    {
        QStandardItemModel model;
        fill(model, 3);
        QZORTableWidget table;
        table.setModel(&model);
        table.view()->setSelectionMode(QAbstractItemView::ExtendedSelection);
        const QToolButton *up = table.toolButton(QZORTableWidget::MoveUpButton);
        const QToolButton *down = table.toolButton(QZORTableWidget::MoveDownButton);
        QVERIFY(up && down);
        selectRows(table, {0});
        // The first row cannot go up, and further below the last one cannot go down.
        QVERIFY(!up->isEnabled());
        QVERIFY(down->isEnabled());
        selectRows(table, {0, 1});
        // With several rows selected the button stays enabled although row 0 is among them.
        QVERIFY(up->isEnabled());
        selectRows(table, {2});
        QVERIFY(!down->isEnabled());
        // 9 is cast to the enum but names no button, and the answer is a null pointer.
        QVERIFY(!table.toolButton(QZORTableWidget::StandardButtons(9)));
    }

    void followsInsertedRowsBelowTheSelection()
    {
        QStandardItemModel model;
        fill(model, 3);
        QZORTableWidget table;
        table.setModel(&model);
        const QToolButton *down = table.toolButton(QZORTableWidget::MoveDownButton);
        QVERIFY(down);
        // A round adds two rows and removes one. The first starts with 3 rows, the last being 2;
        // the second starts with 4, the last being 3.
        for (int last : {2, 3}) {
            selectRows(table, {last});
            QVERIFY(!down->isEnabled());
            model.appendRow(new QStandardItem(QStringLiteral("below")));
            // The state of the button may be brought up to date from the event loop, so events are
            // handled before looking at it.
            QCoreApplication::processEvents();
            // The selected row did not change, but it now has a row below it and can move down.
            QVERIFY(down->isEnabled());
            table.view()->clearSelection();
            model.appendRow(new QStandardItem(QStringLiteral("unselected")));
            QCoreApplication::processEvents();
            // With nothing selected there is nothing to move, whatever rows are added.
            QVERIFY(!down->isEnabled());
            model.removeRow(model.rowCount() - 1);
            QCoreApplication::processEvents();
        }
    }

    void copiesAndPastesBetweenTablesThatShareAName()
    {
        QStandardItemModel firstModel;
        QStandardItemModel secondModel;
        QStandardItemModel otherModel;
        fill(firstModel, 3);
        fill(secondModel, 2);
        fill(otherModel, 2);
        QZORTableWidget first;
        QZORTableWidget second;
        QZORTableWidget other;
        first.setModel(&firstModel);
        second.setModel(&secondModel);
        other.setModel(&otherModel);
        // The name serves as the MIME format on the clipboard. The first two tables use the same
        // one and can exchange rows; the third keeps its default and cannot read them.
        first.supportCopyPaste(QStringLiteral("PARAMETERS"));
        second.supportCopyPaste(QStringLiteral("PARAMETERS"));
        other.supportCopyPaste();
        auto *paste = second.findChild<QZORKeyboardPasteWidgetAction *>();
        auto *otherPaste = other.findChild<QZORKeyboardPasteWidgetAction *>();

        // A selection over both columns of one row copies that row once.
        first.view()->selectionModel()->select(firstModel.index(1, 0), QItemSelectionModel::Select);
        // Selected cell by cell, unlike in selectRows(), so the copy has to gather the two cells
        // into one row.
        first.view()->selectionModel()->select(firstModel.index(1, 1), QItemSelectionModel::Select);
        first.onKeyCopyPressed();
        QVERIFY(QApplication::clipboard()->mimeData()->hasFormat(QStringLiteral("PARAMETERS")));
        second.view()->setCurrentIndex(secondModel.index(0, 0));
        selectRows(second, {0});
        // Both tables have a row selected, so the difference between the paste actions comes from
        // the clipboard format.
        selectRows(other, {0});
        QVERIFY(paste->isEnabled());
        QVERIFY(!otherPaste->isEnabled());

        second.onKeyPastePressed();
        // The copied r1 goes in below the current row 0, as row 1, and becomes the selection.
        QCOMPARE(column0(secondModel), (QStringList{"r0", "r1", "r1"}));
        QCOMPARE(secondModel.index(1, 1).data().toString(), QStringLiteral("c1"));
        QCOMPARE(selectedRows(second), QList<int>{1});
        other.view()->setCurrentIndex(otherModel.index(0, 0));
        // Called directly, past the disabled action: the paste itself has to check the format as
        // well.
        other.onKeyPastePressed();
        QCOMPARE(otherModel.rowCount(), 2);
    }

    void pasteOntoTheBlankRowFillsItsPlace()
    {
        QStandardItemModel source;
        fill(source, 3);
        QZORBlankRowModel model;
        model.setSourceModel(&source);
        auto tester = checkModel(&model);
        QZORTableWidget table;
        table.setModel(&model);
        table.supportCopyPaste();
        // Two rows with a gap between them are copied; pasted, they stand next to each other in
        // the same order.
        selectRows(table, {0, 2});
        table.onKeyCopyPressed();
        table.view()->setCurrentIndex(model.index(3, 0));
        table.onKeyPastePressed();
        // The blank row at 3 is current. Pasting below it is not possible, so the rows take 3 and
        // 4 and the blank row moves to 5.
        QCOMPARE(column0(source), (QStringList{"r0", "r1", "r2", "r0", "r2"}));
        QVERIFY(model.index(5, 0).data(BlankRowRole).toBool());
        QCOMPARE(selectedRows(table), (QList<int>{3, 4}));
    }

    void duplicatesWithoutTouchingTheClipboard()
    {
        QStandardItemModel model;
        fill(model, 3);
        QZORTableWidget table;
        table.setModel(&model);
        table.supportCopyPaste();
        // A text of some other origin, which a duplicate made by way of the clipboard would
        // overwrite.
        QApplication::clipboard()->setText(QStringLiteral("kept"));
        table.view()->setCurrentIndex(model.index(0, 0));
        selectRows(table, {0});
        table.onDuplicateSelection();
        // The copy goes in below its original at row 1, and the selection moves on to it.
        QCOMPARE(column0(model), (QStringList{"r0", "r0", "r1", "r2"}));
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("kept"));
        QCOMPARE(selectedRows(table), QList<int>{1});
    }

    void copyNothingWhenTheCaptureSaysNull()
    {
        QStandardItemModel model;
        fill(model, 2);
        QZORTableWidget table;
        table.setModel(&model);
        table.supportCopyPaste();
        NullCapture capture;
        // The string-based connect matches the handler by the text of its signature, so this must
        // agree with the declaration of capture(), reference included.
        table.connectCustomCaptureMimeData(&capture, SLOT(capture(QMimeData *&)));
        selectRows(table, {0});
        table.onKeyCopyPressed();
        QCOMPARE(capture.calls, 1);
        const QMimeData *clipboard = QApplication::clipboard()->mimeData();
        // Some platforms return no MIME data at all for an empty clipboard. If there is some, it
        // must not offer the format of the table.
        QVERIFY(!clipboard || !clipboard->hasFormat(table.getMimeTypeName()));
    }

    void refusesHostilePayloads_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QByteArray huge;
        {
            QDataStream stream(&huge, QIODevice::WriteOnly);
            // Laid out as the item data Qt drags between views: six 32-bit numbers per record,
            // beginning with row and column.
            stream << qint32(0) << qint32(0) << quint32(0) << qint32(0) << qint32(0) << qint32(0);
            // The second record claims row 2147483647. Together with row 0 that spans 2^31 rows,
            // one more than an int can count, so a row count worked out from it overflows.
            stream << qint32(0x7fffffff) << qint32(0) << quint32(0) << qint32(0) << qint32(0) << qint32(0);
        }
        QByteArray children;
        {
            QDataStream stream(&children, QIODevice::WriteOnly);
            // A single item at row 0 whose last two numbers are as large as an int can be;
            // believing them would mean creating that many children.
            stream << qint32(0) << qint32(0) << quint32(0) << qint32(0) << qint32(0x7fffffff) << qint32(0x7fffffff);
        }
        QTest::newRow("rows 0 and 2^31-1") << huge;
        QTest::newRow("children claimed") << children;
        // Ten bytes end in the middle of the third number, so reading fails before the first
        // record is complete.
        QTest::newRow("truncated") << huge.left(10);
    }
    void refusesHostilePayloads()
    {
        QFETCH(QByteArray, bytes);
        QStandardItemModel model;
        fill(model, 2);
        auto tester = checkModel(&model);
        QZORTableWidget table;
        table.setModel(&model);
        table.supportCopyPaste(QStringLiteral("PARAMETERS"));
        auto *data = new QMimeData;
        // The same bytes are stored under both formats, so a refusal has to come from their
        // content and not from a missing format.
        data->setData(QStringLiteral("application/x-qstandarditemmodeldatalist"), bytes);
        data->setData(QStringLiteral("PARAMETERS"), bytes);
        // The clipboard takes ownership of the data, which is why it is not deleted here.
        QApplication::clipboard()->setMimeData(data);
        table.view()->setCurrentIndex(model.index(0, 0));
        QVERIFY(!table.canPaste(QApplication::clipboard()->mimeData()));
        // The key handler is called even though canPaste() said no; it must refuse by itself and
        // leave rows and selection alone.
        table.onKeyPastePressed();
        QCOMPARE(model.rowCount(), 2);
        QVERIFY(!table.view()->selectionModel()->hasSelection());
    }

    void removingEveryRowKeepsTheRequiredRowMarked()
    {
        QStandardItemModel source;
        fill(source, 3);
        QZORBlankRowModel model;
        model.setSourceModel(&source);
        // With no real row left, the blank row is to be marked in column 1.
        model.setRequiresAtLeastOneRow(true, 1);
        auto tester = checkModel(&model);
        QZORTableWidget table;
        table.setModel(&model);
        table.view()->setSelectionMode(QAbstractItemView::ExtendedSelection);
        // Row 3 is the blank row. It is selected too but must survive the removal.
        selectRows(table, {0, 1, 2, 3});
        table.removeRow();
        QCOMPARE(source.rowCount(), 0);
        QCOMPARE(model.rowCount(), 1);
        // The comparison with a QVariant holding false also fails for an invalid variant, so the
        // mark has to be there and not merely missing.
        QCOMPARE(model.index(0, 1).data(ValidRole), QVariant(false));
    }

    void pastesIntoASortedViewLandInTheSource()
    {
        QStandardItemModel source;
        fill(source, 3);
        QSortFilterProxyModel proxy;
        proxy.setSourceModel(&source);
        // Matches every name in column 0, pasted copies included, so the proxy and the source must
        // agree on the row count.
        proxy.setFilterFixedString(QStringLiteral("r"));
        auto tester = checkModel(&proxy);
        QZORTableWidget table;
        table.setModel(&proxy, &proxy);
        table.supportCopyPaste();
        table.view()->onSectionClicked(0);
        // The first click sorts ascending and the second descending, which puts r2 at the top
        // while it is the last row in the source.
        table.view()->onSectionClicked(0);
        selectRows(table, {0});
        table.onKeyCopyPressed();
        table.view()->setCurrentIndex(proxy.index(1, 0));
        table.onKeyPastePressed();
        QCOMPARE(source.rowCount(), 4);
        QCOMPARE(proxy.rowCount(), 4);
        // Row 0 of the view is r2. Had the view row been used as a source row, r0 would have been
        // copied instead.
        QCOMPARE(column0(source).count(QStringLiteral("r2")), 2);
    }

    void deleteKeyRemovesOnlyWhenRemoveIsOffered()
    {
        QStandardItemModel model;
        fill(model, 3);
        QZORTableWidget table;
        table.setModel(&model);
        // A child widget counts as visible only inside a shown parent, and the key press needs a
        // shown view to arrive.
        table.show();
        table.view()->setCurrentIndex(model.index(1, 0));
        selectRows(table, {1});
        // Hiding the buttons takes the removal away from the user, so the Delete key must not
        // offer it either, although a row is selected.
        table.setAddRemoveButtonsVisible(false);
        QTest::keyClick(table.view(), Qt::Key_Delete);
        QCOMPARE(model.rowCount(), 3);
        table.setAddRemoveButtonsVisible(true);
        QTest::keyClick(table.view(), Qt::Key_Delete);
        QCOMPARE(model.rowCount(), 2);
    }

    void selectAllReportsRowsAndHeaderState()
    {
        QStandardItemModel model;
        fill(model, 3);
        QZORTableWidget table;
        table.setModel(&model);
        table.view()->setSelectionMode(QAbstractItemView::ExtendedSelection);
        table.setSelectAllCheckboxVisible(true);
        selectRows(table, {0, 2});
        QSignalSpy selected(&table, &QZORTableWidget::rowSelected);
        // The name suggests selecting, but here it reports the selection as it stands: one signal
        // for each of the rows 0 and 2.
        table.selectAllRow();
        QCOMPARE(selected.count(), 2);
        auto *box = table.findChild<QCheckBox *>(QStringLiteral("qcbSelectAllItems"));
        QVERIFY(box);
        // Two of three rows are selected, so the box in the header shows the state between.
        QCOMPARE(box->checkState(), Qt::PartiallyChecked);
    }
};

QTEST_MAIN(tst_QZORTableWidget)
#include "tst_qzortablewidget.moc"
