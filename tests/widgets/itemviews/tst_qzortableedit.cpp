/*
 * Exercises an editable string table through its model, its tool buttons and its two data formats.
 * With the second constructor argument true, the table keeps an empty row at the end: typing into
 * it turns it into a data row and a new empty one follows. The tests edit through the model as a
 * delegate would, then compare the whole content, empty row included, with the helper rows().
 */
#include "widgets/itemviews/qzortableedit.h"
#include "widgets/itemviews/qzortableview.h"

#include <QStandardItemModel>
#include <QToolButton>
#include <QtTest>

#include "modelcheck.h"

class tst_QZORTableEdit : public QObject
{
    Q_OBJECT

private:
    static QList<QStringList> rows(const QZORTableEdit &edit)
    {
        return edit.data(QZORTableEdit::AllRows, QZORTableEdit::Plain);
    }

private Q_SLOTS:
    void keepsOneEmptyRowAtTheEnd()
    {
        QZORTableEdit edit({"X", "Y", "Z"}, true);
        auto tester = checkModel(edit.model());
        edit.setData({});
        // Setting no rows still leaves the empty row, which does not count as a complete row.
        QCOMPARE(edit.model()->rowCount(), 1);
        QVERIFY(edit.data(QZORTableEdit::CompleteRowsOnly, QZORTableEdit::Plain).isEmpty());
        QCOMPARE(rows(edit), (QList<QStringList>{{"", "", ""}}));

        edit.setDefaultValue(QStringLiteral("0"));
        // Typing into the empty row completes it: the untouched cells take the default "0", giving
        // 1, 0, 0. The new last row stays empty and does not get the defaults.
        edit.model()->setData(edit.model()->index(0, 0), QStringLiteral("1"));
        QCOMPARE(rows(edit), (QList<QStringList>{{"1", "0", "0"}, {"", "", ""}}));
    }

    void dropsEmptiedRowsButNeverTheLast()
    {
        QZORTableEdit edit({"A", "B"}, true);
        auto tester = checkModel(edit.model());
        edit.setData({{"1", "2"}, {"3", "4"}, {"5", "6"}});
        QCOMPARE(edit.model()->rowCount(), 4);
        // Clearing one of the two cells must not remove the row yet. If it did, the next line
        // would clear a cell of {"5", "6"}, which would have moved up to row 1.
        edit.model()->setData(edit.model()->index(1, 0), QString());
        edit.model()->setData(edit.model()->index(1, 1), QString());
        QCOMPARE(rows(edit), (QList<QStringList>{{"1", "2"}, {"5", "6"}, {"", ""}}));
    }

    void buttonsRespectTheEmptyRow()
    {
        QZORTableEdit edit({"A"}, true);
        edit.setData({{"a"}, {"b"}});
        QZORTableView *view = edit.view();
        auto click = [&edit](const char *name) { edit.findChild<QToolButton *>(QLatin1String(name))->click(); };
        // Row 2 is the empty row below "a" and "b". Removing it is refused, so the count stays at
        // 3.
        view->setCurrentIndex(edit.model()->index(2, 0));
        click("removeButton");
        QCOMPARE(edit.model()->rowCount(), 3);
        // Row 1 is the last filled row. Moving it down would swap it with the empty row, so
        // nothing changes.
        view->setCurrentIndex(edit.model()->index(1, 0));
        click("downButton");
        QCOMPARE(rows(edit), (QList<QStringList>{{"a"}, {"b"}, {""}}));
        // The current cell travels with the moved row, from row 1 to row 0, which is why the next
        // "downButton" click moves "b" back again.
        click("upButton");
        QCOMPARE(rows(edit), (QList<QStringList>{{"b"}, {"a"}, {""}}));
        QCOMPARE(view->currentIndex().row(), 0);
        click("downButton");
        QCOMPARE(rows(edit), (QList<QStringList>{{"a"}, {"b"}, {""}}));
        click("addButton");
        QCOMPARE(edit.model()->rowCount(), 4);
        QCOMPARE(view->currentIndex().row(), 1);
        // After row 2 is removed the current cell steps up to row 1.
        view->setCurrentIndex(edit.model()->index(2, 0));
        click("removeButton");
        QCOMPARE(view->currentIndex().row(), 1);
    }

    void roundTripsTheEscapedForm()
    {
        // The cells hold characters an escaped text form has to protect: a space, angle brackets,
        // an at sign, a comma, quotes and a tab.
        const QList<QStringList> cells{{"a b", "<at>@", "x,y"}, {"\"quoted\"", "tab\there", "plain"}};
        QZORTableEdit edit({"1", "2", "3"}, false);
        edit.setData(cells);
        const QList<QStringList> encoded = edit.data(QZORTableEdit::AllRows, QZORTableEdit::Wwjd);
        QVERIFY(!encoded.first().first().contains(QLatin1Char(' ')));
        QZORTableEdit other({"1", "2", "3"}, false);
        other.setData(encoded, QZORTableEdit::Wwjd);
        QCOMPARE(rows(other), cells);
        // Without a format argument the strings are taken literally, so the encoded text is shown
        // as it is and not decoded.
        other.setData(encoded);
        QCOMPARE(rows(other), encoded);
    }

    void newCellsCopyTheItemPrototype()
    {
        QZORTableEdit edit({"A", "B"}, true);
        auto *left = new QStandardItem;
        left->setData(int(Qt::AlignLeft), Qt::TextAlignmentRole);
        edit.setItemPrototype(left);
        auto *right = new QStandardItem;
        right->setData(int(Qt::AlignRight), Qt::TextAlignmentRole);
        // The second prototype replaces the first, so new cells must be right aligned.
        edit.setItemPrototype(right);
        edit.setData({{"1", "2"}});
        QCOMPARE(edit.model()->index(0, 1).data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignRight));
        // Row 1 is the empty row the table appended itself; its cells come from the prototype too.
        QCOMPARE(edit.model()->index(1, 0).data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignRight));
    }

    void eachTableHandlesItsOwnEdits()
    {
        QZORTableEdit first({"A"}, true);
        QZORTableEdit second({"A"}, true);
        // An edit of the second table arrives while the first one is handling its own.
        connect(first.model(), &QAbstractItemModel::dataChanged, &second, [&second] {
            // The row count guard lets the nested edit run once: it grows the second table to two
            // rows, and later changes in the first one then do nothing here.
            if (second.model()->rowCount() == 1)
                second.model()->setData(second.model()->index(0, 0), QStringLiteral("s"));
        });
        first.model()->setData(first.model()->index(0, 0), QStringLiteral("f"));
        QCOMPARE(first.model()->rowCount(), 2);
        // If the two tables shared one "busy" flag, the nested edit would be ignored and the
        // second table would stay at one row.
        QCOMPARE(second.model()->rowCount(), 2);
    }
};

QTEST_MAIN(tst_QZORTableEdit)
#include "tst_qzortableedit.moc"
