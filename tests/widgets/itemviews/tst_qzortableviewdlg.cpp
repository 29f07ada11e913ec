/*
 * Opens the table dialog on a flat list of cells, which it lays out in rows by a column count and
 * flattens again in data(). The tests edit through the model of the embedded table and compare the
 * list that comes back, including padding, the read-only mode and a column count of 0.
 */
#include "widgets/itemviews/qzortableview.h"
#include "widgets/itemviews/qzortableviewdlg.h"
#include "widgets/itemviews/qzortablewidget.h"

#include <QtTest>

#include "modelcheck.h"

class tst_QZORTableViewDlg : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void showsCellsAsRowsAndGivesThemBack()
    {
        const QStringList cells{"1", "2", "3", "4", "5", "6", "7"};
        QZORTableViewDlg dialog(cells, {"A", "B", "C"}, 3, true, QStringLiteral("Values"), QStringLiteral("Edit"));
        QAbstractItemModel *model = dialog.tableWidget()->model();
        auto tester = checkModel(model);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Values"));
        // Seven cells in three columns need three rows, the last holding just "7"; the blank row
        // makes four.
        QCOMPARE(model->rowCount(), 4);
        QCOMPARE(model->index(2, 0).data().toString(), QStringLiteral("7"));
        QVERIFY(dialog.tableWidget()->isEnabled());

        // A row typed into the blank row joins the cells.
        QVERIFY(model->setData(model->index(3, 1), QStringLiteral("8")));
        // Two empty strings fill up the row of "7", and a third stands for the empty first cell of
        // the new row. The empty cell after "8" is left off.
        QCOMPARE(dialog.data(), (QStringList{"1", "2", "3", "4", "5", "6", "7", "", "", "", "8"}));
        // data() hands the cells over once; a second call finds none.
        QVERIFY(dialog.data().isEmpty());
    }

    void readOnlyDisablesTheTable()
    {
        QZORTableViewDlg dialog({"a", "b"}, {"X"}, 1, false, QString(), QString());
        QVERIFY(!dialog.tableWidget()->isEnabled());
        QCOMPARE(dialog.tableWidget()->model()->rowCount(), 3);
        dialog.setData({"c", "d", "e", "f"}, {"P", "Q"}, 2);
        QCOMPARE(dialog.tableWidget()->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Q"));
        QCOMPARE(dialog.columnCount(), 2);
        QCOMPARE(dialog.data(), (QStringList{"c", "d", "e", "f"}));
        // With no columns there is nothing to divide the cells by, so just the blank row remains.
        dialog.setData({"c"}, {}, 0);
        QCOMPARE(dialog.tableWidget()->model()->rowCount(), 1);
    }
};

QTEST_MAIN(tst_QZORTableViewDlg)
#include "tst_qzortableviewdlg.moc"
