/*
 * Checks the table view on real, shown windows: how column widths are shared, how Tab moves
 * between editors, how sorting alternates, how selections and headers follow inserted rows, and
 * how the grid is painted. Most tests fill a QStandardItemModel, show the view, wait for the
 * window and then compare widths, indexes or selected rows. The painting tests render the view and
 * a reference subclass, which paints through QTableView, into images and compare the pixels.
 */
#include "widgets/itemviews/qzortableview.h"

#include "models/qzorblankrowmodel.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPaintEvent>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QtTest>

#include "modelcheck.h"

namespace {

void fill(QStandardItemModel &model, int rows, int columns)
{
    model.clear();
    QStringList labels;
    for (int column = 0; column < columns; ++column)
        labels.append(QString(QChar('A' + column)));
    model.setHorizontalHeaderLabels(labels);
    for (int row = 0; row < rows; ++row) {
        QList<QStandardItem *> items;
        // The values run through 0 to 4 out of order, so sorting has something to do. Column 1 of
        // five rows reads 3, 0, 2, 4, 1.
        for (int column = 0; column < columns; ++column)
            items.append(new QStandardItem(QStringLiteral("%1").arg((row * 7 + column * 3) % 5)));
        model.appendRow(items);
    }
}

QList<int> widths(const QZORTableView &view)
{
    return view.columnWidths();
}

QList<int> selectedRows(const QItemSelectionModel &selection)
{
    QList<int> rows;
    for (const QModelIndex &index : selection.selectedRows())
        rows.append(index.row());
    // The selection model lists rows in the order of its ranges, not from top to bottom, so they
    // are sorted before a comparison.
    std::sort(rows.begin(), rows.end());
    return rows;
}

void selectRows(QItemSelectionModel &selection, int first, int last)
{
    const QAbstractItemModel *model = selection.model();
    // The rows are selected as one rectangle over all columns. Rows inserted in its middle
    // therefore have to split a single range, which is what the selection tests look at.
    selection.select(QItemSelection(model->index(first, 0), model->index(last, model->columnCount() - 1)),
                     QItemSelectionModel::ClearAndSelect);
}

// Paints as QTableView does, grid included: what QZORTableView must look like.
class QtPaintedTableView : public QZORTableView
{
public:
    // The qualified call goes past the view's own setGridStyle(). It is needed because the view
    // keeps the grid style of QTableView at NoPen while it draws the grid itself, and
    // QTableView::paintEvent() would then draw no grid.
    QtPaintedTableView() { QTableView::setGridStyle(Qt::SolidLine); }
    void setQtGridStyle(Qt::PenStyle style) { QTableView::setGridStyle(style); }

protected:
    void paintEvent(QPaintEvent *event) override { QTableView::paintEvent(event); }
};

void fillWithText(QStandardItemModel &model)
{
    model.clear();
    for (int row = 0; row < 40; ++row) {
        QList<QStandardItem *> items;
        // Every cell gets a different text, so a cell painted in the wrong place shows up in the
        // image comparison.
        for (int column = 0; column < 5; ++column)
            items.append(new QStandardItem(QStringLiteral("r%1c%2").arg(row).arg(column)));
        model.appendRow(items);
    }
}

// Each look is a bit of its own so that they can be combined with |; 0 is the plain table.
enum Look { RightToLeft = 1, HiddenSections = 2, Alternating = 4, NoHeaders = 8, PixelScrolling = 16 };

void showScrolled(QZORTableView &view, QStandardItemModel &model, int look)
{
    // Both views of a comparison go through these same steps in the same order, since widths,
    // scroll offsets and the current cell all end up in the pixels.
    view.setModel(&model);
    view.setResizeMode(QZORTableView::Interactive);
    view.resizeColumns({90, 120, 70, 110, 100});
    if (look & RightToLeft)
        view.setLayoutDirection(Qt::RightToLeft);
    if (look & HiddenSections) {
        view.setRowHidden(12, true);
        view.setColumnHidden(1, true);
    }
    view.setAlternatingRowColors(look & Alternating);
    if (look & NoHeaders)
        view.horizontalHeader()->hide();
    else
        view.verticalHeader()->show();
    if (look & PixelScrolling)
        view.setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    view.resize(420, 260);
    view.show();
    // A failing QVERIFY leaves this helper only; the calling test is marked as failed but
    // continues.
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    // Scrolled after the view is shown, because the range of a scroll bar is settled by the laid
    // out viewport. The offsets keep the first row away from the top edge.
    view.verticalScrollBar()->setValue(view.verticalScrollBar()->maximum() / 3 + 7);
    view.horizontalScrollBar()->setValue(13);
    view.setCurrentIndex(model.index(15, 2));
    // Lets pending layout and scroll updates finish, so that they do not fall into the middle of a
    // comparison.
    QApplication::processEvents();
}

// The viewport as a paint of `region` (all of it when empty) leaves it, on magenta.
QImage painted(QTableView &view, const QRegion &region = QRegion())
{
    QImage image(view.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    // Pixels a paint leaves untouched stay magenta. A gap in the grid, or paint outside the
    // region, thus differs from the reference image.
    image.fill(Qt::magenta);
    view.viewport()->render(&image, QPoint(), region.isEmpty() ? QRegion(view.viewport()->rect()) : region);
    return image;
}

Qt::PenStyle qtGridStyle(const QTableView &view)
{
    // gridStyle() is not virtual in QTableView, so the type of the reference decides which one is
    // called. For a QZORTableView this gives the style QTableView works with, which can differ
    // from what view.gridStyle() reports.
    return view.gridStyle();
}

// Counts the paint events a widget gets.
class PaintCounter : public QObject
{
public:
    int paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // The comparison adds 0 or 1.
        paints += event->type() == QEvent::Paint;
        // Returning false passes the event on, so the watched widget still paints.
        return false;
    }
};

} // namespace

class tst_QZORTableView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void widensResizableColumnsByTheirShare_data()
    {
        QTest::addColumn<int>("scaleMode");
        QTest::addColumn<QList<int>>("growth");
        // The view becomes 90 pixels wider. Scale splits that evenly over three equal columns, 30
        // each; KeepLeading leaves the first two alone and gives the last one all 90.
        QTest::newRow("scale") << int(QZORTableView::Scale) << QList<int>{30, 30, 30};
        QTest::newRow("keep leading") << int(QZORTableView::KeepLeading) << QList<int>{0, 0, 90};
    }
    void widensResizableColumnsByTheirShare()
    {
        QFETCH(int, scaleMode);
        QFETCH(QList<int>, growth);
        QStandardItemModel model;
        fill(model, 2, 3);
        QZORTableView view;
        view.setModel(&model);
        view.setScaleMode(QZORTableView::ScaleMode(scaleMode));
        // The frame is added on both sides so that it takes nothing from the 300 pixels meant for
        // the three columns of 100.
        view.resize(2 * view.frameWidth() + 300, 200);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        view.resizeColumns({100, 100, 100});
        view.applyResizableRatios(-1);
        const QList<int> before = widths(view);
        // The growth is measured from these widths, so they are pinned down first; the equal split
        // of 30 holds only for equal columns.
        QCOMPARE(before, (QList<int>{100, 100, 100}));
        view.resize(view.width() + 90, view.height());
        // The new widths may be set from the event loop, so pending events are handled before
        // measuring.
        QApplication::processEvents();
        const QList<int> after = widths(view);
        for (int column = 0; column < 3; ++column)
            QCOMPARE(after.at(column) - before.at(column), growth.at(column));
    }

    void aDraggedColumnGrowsOnlyByWhatItsRightNeighboursGive()
    {
        QStandardItemModel model;
        fill(model, 2, 3);
        QZORTableView view;
        view.setModel(&model);
        // The minimum of 20 limits what a column can give: one of 100 pixels has 80 to spare.
        for (int column = 0; column < 3; ++column)
            view.setMinimumColumnSize(column, 20);
        view.resize(2 * view.frameWidth() + 300, 200);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        view.resizeColumns({100, 100, 100});
        view.applyResizableRatios(-1);
        // The last column can give 80 down to its minimum of 20, the rest of the drag is undone.
        view.horizontalHeader()->resizeSection(0, 300);
        // The drag asks for 200 more and gets 80: 100 + 80 = 180 and 100 - 80 = 20. The middle
        // column keeps its 100, and the total stays at 300.
        QCOMPARE(widths(view), (QList<int>{180, 100, 20}));
        // Nothing to give: the column returns to its width.
        view.horizontalHeader()->resizeSection(1, 150);
        // Column 2 is the only neighbour to the right and already sits at its minimum. Column 0
        // has width to spare but lies to the left, so it is not asked.
        QCOMPARE(widths(view), (QList<int>{180, 100, 20}));
        // Shrinking hands the width to the last column.
        view.horizontalHeader()->resizeSection(0, 100);
        // Going from 180 to 100 frees 80, and 20 + 80 brings the last column back to 100.
        QCOMPARE(widths(view), (QList<int>{100, 100, 100}));
    }

    void hiddenColumnsGetNoShareAndAreSkipped()
    {
        QStandardItemModel model;
        fill(model, 3, 3);
        QZORTableView view;
        view.setModel(&model);
        view.setColumnHidden(1, true);
        view.resize(300, 200);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        // Handing out widths must pass over column 1: giving a hidden section a size must neither
        // show it nor take width from the visible ones.
        view.applyResizableRatios(-1);
        QVERIFY(view.isColumnHidden(1));
        QCOMPARE(widths(view).at(1), 0);

        view.setCurrentIndex(model.index(0, 0));
        view.edit(model.index(0, 0));
        auto *editor = view.findChild<QLineEdit *>();
        QVERIFY(editor);
        QTest::keyClick(editor, Qt::Key_Tab);
        // Tab in column 0 goes on to column 2, because an editor cannot be opened in the hidden
        // column 1.
        QCOMPARE(view.currentIndex(), model.index(0, 2));
    }

    void editNextCrossesOneRowOnly()
    {
        QStandardItemModel model;
        fill(model, 2, 3);
        // Together with the skipped column 1 below, this leaves column 2 as the one cell of row 1
        // that Tab may enter.
        model.item(1, 0)->setEditable(false);
        QZORTableView view;
        view.setModel(&model);
        view.setSkipColsForKeyboardNavigation({1});
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        view.setCurrentIndex(model.index(0, 2));
        view.edit(model.index(0, 2));
        QTest::keyClick(view.findChild<QLineEdit *>(), Qt::Key_Tab);
        // From the last column of row 0 the search wraps to row 1, passes the read-only column 0
        // and the skipped column 1, and stops at column 2.
        QCOMPARE(view.currentIndex(), model.index(1, 2));
        QVERIFY(view.findChild<QLineEdit *>());
    }

    void followsInsertedColumns()
    {
        QStandardItemModel model;
        fill(model, 1, 4);
        auto tester = checkModel(&model);
        QZORTableView view;
        view.setModel(&model);
        view.setResizableColumns({0, 1, 3}, 2);
        model.insertColumns(1, 2);
        // Two columns inserted at position 1 shift everything from there on by 2: 0 stays, 1
        // becomes 3 and 3 becomes 5.
        QCOMPARE(view.resizableColumns(), (QList<int>{0, 3, 5}));
    }

    void sortsAscendingThenAlternates()
    {
        QStandardItemModel model;
        fill(model, 5, 2);
        QSortFilterProxyModel proxy;
        proxy.setSourceModel(&model);
        QZORSortableTableView view;
        view.setModelWithProxy(&proxy, &proxy);
        QCOMPARE(view.sortModel(), &proxy);
        // The view starts out descending, so that the first click, which turns the order round,
        // sorts ascending.
        QCOMPARE(view.sortOrder(), Qt::DescendingOrder);
        QList<Qt::SortOrder> orders;
        for (int i = 0; i < 3; ++i) {
            view.onSectionClicked(1);
            orders.append(view.sortOrder());
        }
        QCOMPARE(orders, (QList<Qt::SortOrder>{Qt::AscendingOrder, Qt::DescendingOrder, Qt::AscendingOrder}));
        // The third click left the order ascending, so the top row must not hold a larger value
        // than the bottom one. The values are compared as numbers.
        QVERIFY(proxy.index(0, 1).data().toInt() <= proxy.index(4, 1).data().toInt());
        // Changes a cell in the sorted column. From then on the header must not claim a sort order
        // any more.
        model.item(0, 1)->setText(QStringLiteral("9"));
        QVERIFY(!view.horizontalHeader()->isSortIndicatorShown());
    }

    void minimumWidthsHold()
    {
        QStandardItemModel model;
        fill(model, 1, 2);
        model.item(0, 0)->setText(QStringLiteral("a much longer text than the header"));
        QZORTableView view;
        view.setModel(&model);
        view.setMinimumColumnSize(0, 50);
        QCOMPARE(view.minimumColumnSize(0), 50);
        // A negative size drops the column's own minimum, and the common one applies again.
        view.setMinimumColumnSize(0, -1);
        QCOMPARE(view.minimumColumnSize(0), view.minimumColumnSize());
        view.setMinimumColumnSizeToContents(0);
        // The long text, not the short header label, decides the width, and the column itself is
        // widened to the new minimum.
        QVERIFY(view.minimumColumnSize(0) > 100);
        QCOMPARE(view.minimumColumnSize(0), view.columnWidths().at(0));
    }

    void headersShareTheTablesSelectionAndFollowRows()
    {
        QStandardItemModel first;
        fill(first, 2, 3);
        QStandardItemModel second;
        fill(second, 3, 2);
        auto firstTester = checkModel(&first);
        auto secondTester = checkModel(&second);
        QZORTableView view;
        view.setModel(&first);
        // The second setModel() is the point of the test: the headers must let go of what they
        // shared with the first model.
        view.setModel(&second);
        for (QHeaderView *header : {view.horizontalHeader(), view.verticalHeader()}) {
            QCOMPARE(header->selectionModel(), view.selectionModel());
            // A QHeaderView may carry a selection model of its own as a child. One left behind
            // here would keep following the model next to the shared one.
            QVERIFY(header->findChildren<QItemSelectionModel *>().isEmpty());
        }
        second.insertRows(1, 2);
        second.appendRow(new QStandardItem(QStringLiteral("last")));
        // 3 rows, 2 inserted and 1 appended make 6; removing 3 of them leaves 3.
        QCOMPARE(view.verticalHeader()->count(), 6);
        second.removeRows(0, 3);
        QCOMPARE(view.verticalHeader()->count(), 3);
    }

    // Rows inserted into a selected range are not selected, also after a host filled the table
    // with nothing selected.
    void insertedRowsStayOutOfTheSelection()
    {
        QStandardItemModel model;
        fill(model, 4, 2);
        auto tester = checkModel(&model);
        QZORTableView view;
        view.setSelectionMode(QAbstractItemView::ExtendedSelection);
        view.setModel(&model);
        QItemSelectionModel *selection = view.selectionModel();
        // The second round repeats the steps on a selection that was used and then cleared, which
        // must behave like a fresh one.
        for (int round = 0; round < 2; ++round) {
            model.insertRows(1, 2);
            QVERIFY(!selection->hasSelection());
            selectRows(*selection, 1, 3);
            model.insertRows(2, 2);
            // Rows 1 to 3 were selected and two rows came in at 2. Row 1 stays, the old rows 2 and
            // 3 are now 4 and 5, and the new rows 2 and 3 are not selected.
            QCOMPARE(selectedRows(*selection), (QList<int>{1, 4, 5}));
            selection->clearSelection();
        }
    }

    void aSharedSelectionModelSplitsItsRangesAfterTheViewGoes()
    {
        QStandardItemModel model;
        fill(model, 4, 1);
        auto tester = checkModel(&model);
        // Declared outside the block of the view, so it is still in use after the view is
        // destroyed.
        QItemSelectionModel selection(&model);
        {
            QZORTableView view;
            view.setModel(&model);
            view.setSelectionModel(&selection);
            model.insertRows(0, 1);
        }
        // By now the view is gone and the table has 5 rows. Inserting at 2 must still split the
        // range: 1 stays, 2 and 3 become 3 and 4.
        selectRows(selection, 1, 3);
        model.insertRows(2, 1);
        QCOMPARE(selectedRows(selection), (QList<int>{1, 3, 4}));
    }

    // A table of nothing but its blank row, focused with its window or by Tab; then a host
    // fills rows in; then the user types.
    void keyboardEntryLandsOnTheBlankRow_data()
    {
        QTest::addColumn<bool>("byTab");
        QTest::newRow("focused with the window") << false;
        QTest::newRow("entered by Tab") << true;
    }
    void keyboardEntryLandsOnTheBlankRow()
    {
        QFETCH(bool, byTab);
        // Two columns but no rows, so the blank row of the model above is the whole table.
        QStandardItemModel source(0, 2);
        QZORBlankRowModel model;
        model.setSourceModel(&source);
        auto sourceTester = checkModel(&source);
        auto tester = checkModel(&model);
        QZORTableView view;
        view.setModel(&model);
        view.show();
        QVERIFY(QTest::qWaitForWindowActive(&view));
        QVERIFY(view.hasFocus());
        if (byTab) {
            // Focus has to leave first, because setting it on a widget that already has it sends
            // no focus event with the Tab reason.
            view.clearFocus();
            view.setFocus(Qt::TabFocusReason);
            QCOMPARE(view.currentIndex(), model.index(0, 0));
        } else {
            // Focus that comes with the window sets no current cell, unlike Tab.
            QVERIFY(!view.currentIndex().isValid());
        }
        source.insertRows(0, 3);
        // The three rows go in above the blank row. A current cell on the blank row moves with it
        // from 0 to 3; without one, there is still none.
        QCOMPARE(view.currentIndex(), byTab ? model.index(3, 0) : QModelIndex());
        QTest::keyClick(&view, Qt::Key_F2);
        // In both cases editing starts on the blank row, even where no cell was current before F2
        // and the first row would be a real one.
        QCOMPARE(view.currentIndex(), model.index(3, 0));
        auto *editor = view.findChild<QLineEdit *>();
        QVERIFY(editor);
        QTest::keyClicks(editor, QStringLiteral("x"));
        QTest::keyClick(editor, Qt::Key_Return);
        // The delegate commits a Return from the event loop.
        QCoreApplication::processEvents();
        // The typed text turned the blank row into source row 3, and a new blank row follows at 4.
        QCOMPARE(source.rowCount(), 4);
        QCOMPARE(source.index(3, 0).data().toString(), QStringLiteral("x"));
        QVERIFY(model.isBlankRow(model.index(4, 0)));
    }

    // The grid is filled by this view and stroked by QTableView: the pixels must agree.
    void fillsTheGridQtWouldStroke_data()
    {
        QTest::addColumn<int>("look");
        QTest::addColumn<QRegion>("region");
        // Three separate rectangles, two of which cross: the last one covers y 150 to 159 through
        // the second one. A partial repaint has to get grid lines right at the edges of every
        // patch.
        const QRegion patches = QRegion(37, 21, 101, 55) + QRect(200, 100, 30, 90) + QRect(5, 150, 300, 10);
        QTest::newRow("plain") << 0 << QRegion();
        QTest::newRow("right to left") << int(RightToLeft) << QRegion();
        QTest::newRow("hidden row and column") << int(HiddenSections) << QRegion();
        QTest::newRow("alternating, hidden row") << int(Alternating | HiddenSections) << QRegion();
        QTest::newRow("no headers, per pixel") << int(NoHeaders | PixelScrolling) << QRegion();
        QTest::newRow("patches") << 0 << patches;
        QTest::newRow("patches, right to left, hidden") << int(RightToLeft | HiddenSections) << patches;
    }
    void fillsTheGridQtWouldStroke()
    {
        QFETCH(int, look);
        QFETCH(QRegion, region);
        QStandardItemModel model;
        fillWithText(model);
        QZORTableView view;
        QtPaintedTableView reference;
        showScrolled(view, model, look);
        showScrolled(reference, model, look);
        const QImage expected = painted(reference, region);
        QCOMPARE(painted(view, region), expected);
        // Shows that the view drew the grid itself. With the solid style still set in QTableView,
        // equal pixels would prove nothing.
        QCOMPARE(qtGridStyle(view), Qt::NoPen);
        // Callers keep seeing the style they asked for, not the NoPen used inside.
        QCOMPARE(view.gridStyle(), Qt::SolidLine);
    }

    // Spans in view, other grid styles and a hidden grid: QTableView paints, as it would.
    void leavesSpansAndOtherStylesToQt_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<int>("style");
        QTest::newRow("span in view") << "span" << int(Qt::SolidLine);
        QTest::newRow("dashes set here") << "here" << int(Qt::DashLine);
        // This change goes past the setter of the view, which therefore has to notice it when
        // painting.
        QTest::newRow("dots set through QTableView") << "qt" << int(Qt::DotLine);
        QTest::newRow("no grid") << "hide" << int(Qt::SolidLine);
    }
    void leavesSpansAndOtherStylesToQt()
    {
        QFETCH(QString, change);
        QFETCH(int, style);
        QStandardItemModel model;
        fillWithText(model);
        QZORTableView view;
        QtPaintedTableView reference;
        showScrolled(view, model, 0);
        showScrolled(reference, model, 0);
        reference.setQtGridStyle(Qt::PenStyle(style));
        // Taken from the scrolled viewport, so the span is sure to lie in view.
        const int spanRow = view.rowAt(40);
        if (change == "span") {
            view.setSpan(spanRow, 1, 3, 2);
            reference.setSpan(spanRow, 1, 3, 2);
        } else if (change == "here") {
            view.setGridStyle(Qt::PenStyle(style));
        } else if (change == "qt") {
            static_cast<QTableView &>(view).setGridStyle(Qt::PenStyle(style));
        } else {
            view.setShowGrid(false);
            reference.setShowGrid(false);
        }
        PaintCounter counter;
        // Installed after both views are set up, so the paints of showing and scrolling are not
        // counted.
        view.viewport()->installEventFilter(&counter);
        QCOMPARE(painted(view), painted(reference));
        QCOMPARE(view.gridStyle(), Qt::PenStyle(style));
        // Handing the grid to QTableView costs one more paint, not a paint loop.
        QTest::qWait(100);
        QVERIFY2(counter.paints < 5, qPrintable(QString::number(counter.paints)));
        if (change == "span") {
            // Without spans the view takes the grid over again, which the NoPen below confirms.
            view.clearSpans();
            reference.clearSpans();
            QCOMPARE(painted(view), painted(reference));
            QCOMPARE(qtGridStyle(view), Qt::NoPen);
        }
    }
};

QTEST_MAIN(tst_QZORTableView)
#include "tst_qzortableview.moc"
