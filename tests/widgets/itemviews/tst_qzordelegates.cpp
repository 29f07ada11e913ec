/*
 * Tests the delegates at three levels: single events and style options given straight to a
 * delegate, a full edit in a table view, and a dispatcher that picks a delegate for each cell.
 * Edits are followed through modelSet, whose arguments are the index, the old text and the new
 * text. The dispatcher passes on that signal from its registered delegates, so its test checks
 * when the passing on starts and stops as cells are added and removed.
 */
#include "models/qzoritemdatarole.h"
#include "widgets/itemviews/qzordelegate.h"
#include "widgets/itemviews/qzorstyleditemcelldelegate.h"
#include "widgets/itemviews/qzortableview.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTableView>
#include <QtTest>

namespace {

// Gives the tests access to initStyleOption(), which is protected, so the brush chosen for a cell
// can be read without painting it.
class ProbeDelegate : public QZORStyledItemDelegate
{
public:
    using QZORStyledItemDelegate::QZORStyledItemDelegate;
    QStyleOptionViewItem optionFor(const QModelIndex &index) const
    {
        QStyleOptionViewItem option;
        // A view normally sets the enabled state before it paints; with no view here it is taken
        // from the item's flags.
        option.state = (index.flags() & Qt::ItemIsEnabled) ? QStyle::State_Enabled : QStyle::State_None;
        initStyleOption(&option, index);
        return option;
    }
};

} // namespace

class tst_QZORDelegates : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void togglesChecksAndReportsTheTexts_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("oldText");
        QTest::addColumn<QString>("newText");
        QTest::newRow("checked") << int(Qt::Checked) << "checked"
                                 << "unchecked";
        QTest::newRow("unchecked") << int(Qt::Unchecked) << "unchecked"
                                   << "checked";
        // A partly checked box is reported as "unchecked" and toggles to checked, so it behaves
        // like an unchecked one.
        QTest::newRow("partly") << int(Qt::PartiallyChecked) << "unchecked"
                                << "checked";
    }
    void togglesChecksAndReportsTheTexts()
    {
        QFETCH(int, state);
        QFETCH(QString, oldText);
        QFETCH(QString, newText);
        QStandardItemModel model(1, 1);
        auto *item = new QStandardItem;
        item->setCheckable(true);
        item->setData(state, Qt::CheckStateRole);
        model.setItem(0, 0, item);
        QZORDelegate delegate;
        QSignalSpy set(&delegate, &QZORDelegate::modelSet);
        QStyleOptionViewItem option;
        // The rectangle's centre is at x = 100, so the click at x = 195 further down is far from
        // the box though still inside the cell.
        option.rect = QRect(0, 0, 200, 20);
        QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier);
        // editorEvent() is protected in QStyledItemDelegate but public in QAbstractItemDelegate,
        // hence the cast.
        QVERIFY(static_cast<QAbstractItemDelegate &>(delegate).editorEvent(&space, &model, option, model.index(0, 0)));
        QCOMPARE(set.count(), 1);
        QCOMPARE(set.at(0).at(1).toString(), oldText);
        QCOMPARE(set.at(0).at(2).toString(), newText);

        // A click far right of the centred box toggles nothing.
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(195, 10), Qt::LeftButton, Qt::LeftButton,
                            Qt::NoModifier);
        // False means that the event was not used; the unchanged count below confirms that the
        // state was left alone.
        QVERIFY(
            !static_cast<QAbstractItemDelegate &>(delegate).editorEvent(&release, &model, option, model.index(0, 0)));
        QCOMPARE(set.count(), 1);
    }

    void returnEndsTheEditWithNextItem()
    {
        // Two columns, so that there is a next cell for the current index to move to.
        QStandardItemModel model(1, 2);
        QZORTableView view;
        view.setModel(&model);
        auto *delegate = new QZORDelegate(&view);
        view.setItemDelegate(delegate);
        QSignalSpy set(delegate, &QZORDelegate::modelSet);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        view.setCurrentIndex(model.index(0, 0));
        view.edit(model.index(0, 0));
        auto *editor = view.findChild<QLineEdit *>();
        QVERIFY(editor);
        QTest::keyClicks(editor, QStringLiteral("7"));
        // Return does two things in one key press: it commits the "7", reported once, and then
        // moves the current index from column 0 to column 1.
        QTest::keyClick(editor, Qt::Key_Return);
        QCOMPARE(model.index(0, 0).data().toString(), QStringLiteral("7"));
        QCOMPARE(set.count(), 1);
        QCOMPARE(set.at(0).at(2).toString(), QStringLiteral("7"));
        QCOMPARE(view.currentIndex(), model.index(0, 1));
    }

    void paintsInvalidEnabledCellsOnly()
    {
        QStandardItemModel model(2, 1);
        model.setData(model.index(0, 0), false, ValidRole);
        model.setData(model.index(1, 0), false, ValidRole);
        // item() returns null for a cell that was never filled. The setData() call above created
        // this item, so it has to come first.
        model.item(1, 0)->setEnabled(false);
        ProbeDelegate delegate;
        QCOMPARE(delegate.optionFor(model.index(0, 0)).backgroundBrush.style(), Qt::SolidPattern);
        // Both cells are invalid and differ only in being enabled, so the missing brush comes from
        // the disabled state.
        QCOMPARE(delegate.optionFor(model.index(1, 0)).backgroundBrush.style(), Qt::NoBrush);
    }

    void cellDelegatesKeepRelaysWhileCellsUseThem()
    {
        QStandardItemModel model(3, 1);
        QZORStyledItemCellDelegate cells;
        QZORStyledItemDelegate shared;
        QZORStyledItemDelegate fallback;
        cells.addDelegate(model.index(0, 0), &model, &shared);
        // The same delegate now serves two cells. Its signal must still arrive once per emit, not
        // once per cell, as the count of 1 below shows.
        cells.addDelegate(model.index(1, 0), &model, &shared);
        QCOMPARE(cells.getDelegate(model.index(1, 0)), &shared);
        // No default delegate is set yet, so a cell without its own gets null.
        QCOMPARE(cells.getDelegate(model.index(2, 0)), nullptr);
        QSignalSpy set(&cells, &QZORStyledItemCellDelegate::modelSet);
        Q_EMIT shared.modelSet(model.index(1, 0), QString(), QStringLiteral("x"));
        QCOMPARE(set.count(), 1);

        // Row 1 still uses the shared delegate, so its signal must keep coming through, and the
        // count rises to 2. Only removing the last cell, further down, ends the passing on.
        cells.removeDelegate(model.index(0, 0), &model);
        QVERIFY(model.index(0, 0).data(CellDelegateRole).toString().isEmpty());
        Q_EMIT shared.modelSet(model.index(1, 0), QString(), QStringLiteral("y"));
        QCOMPARE(set.count(), 2);
        cells.removeDelegate(model.index(1, 0), &model);
        Q_EMIT shared.modelSet(model.index(1, 0), QString(), QStringLiteral("z"));
        QCOMPARE(set.count(), 2);

        cells.addDelegate(model.index(2, 0), &model, &shared);
        cells.setDefaultDelegate(&fallback);
        // Clearing drops the cell's own delegate but keeps the default, so row 2 goes from the
        // shared delegate to the fallback.
        cells.clearDelegates();
        QCOMPARE(cells.getDelegate(model.index(2, 0)), &fallback);
        QCOMPARE(cells.getDefaultDelegate(), &fallback);
    }
};

QTEST_MAIN(tst_QZORDelegates)
#include "tst_qzordelegates.moc"
