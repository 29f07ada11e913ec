#include "widgets/itemviews/qzortableview.h"

#include "models/qzorblankrowmodel.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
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
    std::sort(rows.begin(), rows.end());
    return rows;
}

void selectRows(QItemSelectionModel &selection, int first, int last)
{
    const QAbstractItemModel *model = selection.model();
    selection.select(QItemSelection(model->index(first, 0), model->index(last, model->columnCount() - 1)),
                     QItemSelectionModel::ClearAndSelect);
}

} // namespace

class tst_QZORTableView : public QObject
{
    Q_OBJECT

private slots:
    void widensResizableColumnsByTheirShare_data()
    {
        QTest::addColumn<int>("scaleMode");
        QTest::addColumn<QList<int>>("growth");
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
        view.resize(2 * view.frameWidth() + 300, 200);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        view.resizeColumns({100, 100, 100});
        view.applyResizableRatios(-1);
        const QList<int> before = widths(view);
        QCOMPARE(before, (QList<int>{100, 100, 100}));
        view.resize(view.width() + 90, view.height());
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
        for (int column = 0; column < 3; ++column)
            view.setMinimumColumnSize(column, 20);
        view.resize(2 * view.frameWidth() + 300, 200);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        view.resizeColumns({100, 100, 100});
        view.applyResizableRatios(-1);
        // The last column can give 80 down to its minimum of 20, the rest of the drag is undone.
        view.horizontalHeader()->resizeSection(0, 300);
        QCOMPARE(widths(view), (QList<int>{180, 100, 20}));
        // Nothing to give: the column returns to its width.
        view.horizontalHeader()->resizeSection(1, 150);
        QCOMPARE(widths(view), (QList<int>{180, 100, 20}));
        // Shrinking hands the width to the last column.
        view.horizontalHeader()->resizeSection(0, 100);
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
        view.applyResizableRatios(-1);
        QVERIFY(view.isColumnHidden(1));
        QCOMPARE(widths(view).at(1), 0);

        view.setCurrentIndex(model.index(0, 0));
        view.edit(model.index(0, 0));
        auto *editor = view.findChild<QLineEdit *>();
        QVERIFY(editor);
        QTest::keyClick(editor, Qt::Key_Tab);
        QCOMPARE(view.currentIndex(), model.index(0, 2));
    }

    void editNextCrossesOneRowOnly()
    {
        QStandardItemModel model;
        fill(model, 2, 3);
        model.item(1, 0)->setEditable(false);
        QZORTableView view;
        view.setModel(&model);
        view.setSkipColsForKeyboardNavigation({1});
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        view.setCurrentIndex(model.index(0, 2));
        view.edit(model.index(0, 2));
        QTest::keyClick(view.findChild<QLineEdit *>(), Qt::Key_Tab);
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
        QCOMPARE(view.sortOrder(), Qt::DescendingOrder);
        QList<Qt::SortOrder> orders;
        for (int i = 0; i < 3; ++i) {
            view.onSectionClicked(1);
            orders.append(view.sortOrder());
        }
        QCOMPARE(orders, (QList<Qt::SortOrder>{Qt::AscendingOrder, Qt::DescendingOrder, Qt::AscendingOrder}));
        QVERIFY(proxy.index(0, 1).data().toInt() <= proxy.index(4, 1).data().toInt());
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
        view.setMinimumColumnSize(0, -1);
        QCOMPARE(view.minimumColumnSize(0), view.minimumColumnSize());
        view.setMinimumColumnSizeToContents(0);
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
        view.setModel(&second);
        for (QHeaderView *header : {view.horizontalHeader(), view.verticalHeader()}) {
            QCOMPARE(header->selectionModel(), view.selectionModel());
            QVERIFY(header->findChildren<QItemSelectionModel *>().isEmpty());
        }
        second.insertRows(1, 2);
        second.appendRow(new QStandardItem(QStringLiteral("last")));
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
        for (int round = 0; round < 2; ++round) {
            model.insertRows(1, 2);
            QVERIFY(!selection->hasSelection());
            selectRows(*selection, 1, 3);
            model.insertRows(2, 2);
            QCOMPARE(selectedRows(*selection), (QList<int>{1, 4, 5}));
            selection->clearSelection();
        }
    }

    void aSharedSelectionModelSplitsItsRangesAfterTheViewGoes()
    {
        QStandardItemModel model;
        fill(model, 4, 1);
        auto tester = checkModel(&model);
        QItemSelectionModel selection(&model);
        {
            QZORTableView view;
            view.setModel(&model);
            view.setSelectionModel(&selection);
            model.insertRows(0, 1);
        }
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
            view.clearFocus();
            view.setFocus(Qt::TabFocusReason);
            QCOMPARE(view.currentIndex(), model.index(0, 0));
        } else {
            QVERIFY(!view.currentIndex().isValid());
        }
        source.insertRows(0, 3);
        QCOMPARE(view.currentIndex(), byTab ? model.index(3, 0) : QModelIndex());
        QTest::keyClick(&view, Qt::Key_F2);
        QCOMPARE(view.currentIndex(), model.index(3, 0));
        auto *editor = view.findChild<QLineEdit *>();
        QVERIFY(editor);
        QTest::keyClicks(editor, QStringLiteral("x"));
        QTest::keyClick(editor, Qt::Key_Return);
        // The delegate commits a Return from the event loop.
        QCoreApplication::processEvents();
        QCOMPARE(source.rowCount(), 4);
        QCOMPARE(source.index(3, 0).data().toString(), QStringLiteral("x"));
        QVERIFY(model.isBlankRow(model.index(4, 0)));
    }
};

QTEST_MAIN(tst_QZORTableView)
#include "tst_qzortableview.moc"
