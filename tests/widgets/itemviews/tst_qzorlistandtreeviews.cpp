/*
 * Drives the list and tree views, the wheel filter and the tree state recorder against small
 * hand-built models and compares rows, paths and signals. QTest runs a slot with a _data companion
 * once per data row, and QFETCH reads the columns by name. The tree tests share a pattern:
 * fillTree builds a known tree, the view is expanded, the recorder saves, the model changes, and
 * the recorder restores by row numbers. Views, models and recorders are local to a test, so none
 * of them carries state into the next.
 */
#include "widgets/itemviews/qitemviewwheelfilter.h"
#include "widgets/itemviews/qzorlistview.h"
#include "widgets/itemviews/qzorlistwidget.h"
#include "widgets/itemviews/qzortreeview.h"
#include "widgets/itemviews/qzortreeviewstaterecorder.h"

#include <QSignalSpy>
#include <QStandardItemModel>
#include <QStringListModel>
#include <QtTest>

#include <memory>

#include "modelcheck.h"

namespace {
QStringList texts(const QListWidget &list)
{
    QStringList result;
    for (int row = 0; row < list.count(); ++row)
        result << list.item(row)->text();
    return result;
}

// The delta goes into the vertical angle delta, where a usual wheel notch is 120 and a positive
// value means away from the user. The pixel delta stays null, so the receiver has to work from the
// angle.
QWheelEvent wheel(int delta)
{
    return QWheelEvent(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                       Qt::NoScrollPhase, false);
}

// A, B; A holds A0 and A1; A1 holds A1a and A1b; B holds B0.
void fillTree(QStandardItemModel &model, bool secondChildOfA = true)
{
    // clear() resets the model, which drops an attached view's expanded state and current index
    // and makes earlier QModelIndex values unusable.
    model.clear();
    auto *a = new QStandardItem("A");
    a->appendRow(new QStandardItem("A0"));
    if (secondChildOfA) {
        auto *a1 = new QStandardItem("A1");
        a1->appendRow(new QStandardItem("A1a"));
        a1->appendRow(new QStandardItem("A1b"));
        a->appendRow(a1);
    }
    auto *b = new QStandardItem("B");
    b->appendRow(new QStandardItem("B0"));
    // Both subtrees are complete before they go in, so the model announces two top-level
    // insertions. From here on it owns the items.
    model.appendRow(a);
    model.appendRow(b);
}

// The recorder's protected path helpers, for the tests.
class Recorder : public QZORTreeViewStateRecorder
{
public:
    using QZORTreeViewStateRecorder::QZORTreeViewStateRecorder;
    using QZORTreeViewStateRecorder::toIndex;
};
} // namespace

class tst_QZORListAndTreeViews : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void namesAndIcons()
    {
        // The argument is the bare name. The view puts its prefix before it, so a lookup by object
        // name needs qlvLayers, not Layers.
        QZORListView view(QStringLiteral("Layers"));
        QCOMPARE(view.objectName(), QStringLiteral("qlvLayers"));
        QCOMPARE(view.iconSize(), QSize(16, 16));
        QZORListWidget list(QStringLiteral("Order"));
        QCOMPARE(list.objectName(), QStringLiteral("qlwOrder"));
        QCOMPARE(list.dragDropMode(), QAbstractItemView::InternalMove);
    }

    // The selected rows shift by one common offset, set by the row that reaches the edge first.
    // For "bottom" with rows 0 and 1, row 1 can go three down to 4, so A lands on 3 and B on 4.
    void selectedRowsMove_data()
    {
        QTest::addColumn<QList<int>>("selected");
        QTest::addColumn<QString>("move");
        QTest::addColumn<QStringList>("after");
        // After an upward move the last selected item is current, after a downward move the first.
        QTest::addColumn<QString>("current");
        QTest::newRow("up") << QList<int>{1, 3} << "moveUp" << QStringList{"B", "A", "D", "C", "E"} << "D";
        QTest::newRow("top by the first row")
            << QList<int>{1, 3} << "moveTop" << QStringList{"B", "A", "D", "C", "E"} << "D";
        QTest::newRow("top keeps the block")
            << QList<int>{2, 3} << "moveTop" << QStringList{"C", "D", "A", "B", "E"} << "D";
        QTest::newRow("down") << QList<int>{0, 2} << "moveDown" << QStringList{"B", "A", "D", "C", "E"} << "A";
        QTest::newRow("bottom") << QList<int>{0, 1} << "moveBottom" << QStringList{"C", "D", "E", "A", "B"} << "A";
        QTest::newRow("last row down") << QList<int>{4} << "moveDown" << QStringList{"A", "B", "C", "D", "E"} << "E";
        // A block already at the edge must not change. Moving its rows one by one would swap D
        // past E and reverse them.
        QTest::newRow("block at the end keeps its order")
            << QList<int>{3, 4} << "moveDown" << QStringList{"A", "B", "C", "D", "E"} << "D";
        QTest::newRow("block at the top keeps its order")
            << QList<int>{0, 1} << "moveUp" << QStringList{"A", "B", "C", "D", "E"} << "B";
    }
    void selectedRowsMove()
    {
        QFETCH(QList<int>, selected);
        QFETCH(QString, move);
        QFETCH(QStringList, after);
        QFETCH(QString, current);
        QZORListWidget list(QStringLiteral("Order"));
        // In single selection mode, selecting the second row would clear the first.
        list.setSelectionMode(QAbstractItemView::MultiSelection);
        list.addItems({"A", "B", "C", "D", "E"});
        for (int row : selected)
            list.item(row)->setSelected(true);
        // The call goes by name, so it needs a slot or an invokable method. An unknown name makes
        // invokeMethod return false and fails here, not at compile time.
        QVERIFY(QMetaObject::invokeMethod(&list, move.toLatin1().constData()));
        QCOMPARE(texts(list), after);
        QCOMPARE(list.currentItem()->text(), current);
    }

    // Whole notches count: 60 gives no step, and -240 gives two steps down, from row 1 to 3. The
    // result is held within rows 0 to 4.
    void wheelMovesTheCurrentRow_data()
    {
        QTest::addColumn<int>("startRow");
        QTest::addColumn<int>("delta");
        QTest::addColumn<int>("endRow");
        QTest::newRow("half a notch") << 2 << 60 << 2;
        QTest::newRow("two notches towards the user") << 1 << -240 << 3;
        QTest::newRow("one notch away") << 2 << 120 << 1;
        QTest::newRow("up at the first row") << 0 << 120 << 0;
        QTest::newRow("past the end") << 4 << -360 << 4;
    }
    void wheelMovesTheCurrentRow()
    {
        QFETCH(int, startRow);
        QFETCH(int, delta);
        QFETCH(int, endRow);
        QStringListModel model({"a", "b", "c", "d", "e"});
        QListView view;
        view.setModel(&model);
        view.setCurrentIndex(model.index(startRow, 0));
        QItemViewWheelFilter filter;
        // Both the view and its viewport must lead the filter to the same view. One filter serves
        // both passes, so the half notch row also shows that 60 and another 60 do not add up to a
        // step.
        for (QObject *target : {static_cast<QObject *>(&view), static_cast<QObject *>(view.viewport())}) {
            // The first pass may have moved the current row, so the second needs a fresh start.
            view.setCurrentIndex(model.index(startRow, 0));
            QWheelEvent event = wheel(delta);
            // The event counts as handled even where the row cannot move, as with a notch up at
            // row 0.
            QVERIFY(filter.eventFilter(target, &event));
            QCOMPARE(view.currentIndex().row(), endRow);
        }
        QEvent other(QEvent::MouseMove);
        QVERIFY(!filter.eventFilter(&view, &other));
        QObject notAView;
        QWheelEvent event = wheel(120);
        QVERIFY(!filter.eventFilter(&notAView, &event));
    }

    void treeStateSurvivesAReset()
    {
        QStandardItemModel model;
        auto tester = checkModel(&model);
        fillTree(model);
        QZORTreeView view;
        view.setModel(&model);
        const QModelIndex a = model.index(0, 0);
        const QModelIndex a1 = model.index(1, 0, a);
        view.expand(a);
        view.expand(a1);
        view.setCurrentIndex(model.index(0, 0, a1));
        Recorder recorder(&view);
        recorder.save();
        // A path lists the row at each level from the root: {0, 1} is A1 and {0, 1, 0} is A1a.
        // Parents come before their children.
        QCOMPARE(recorder.expandedPaths(), (QList<QList<int>>{{0}, {0, 1}}));
        QCOMPARE(recorder.currentPath(), (QList<int>{0, 1, 0}));

        fillTree(model);
        // Shows that the refill really collapsed the tree; otherwise the checks after restore()
        // would prove nothing.
        QVERIFY(!view.isExpanded(model.index(0, 0)));
        recorder.restore();
        QVERIFY(view.isExpanded(model.index(0, 0)));
        QVERIFY(view.isExpanded(model.index(1, 0, model.index(0, 0))));
        QCOMPARE(view.currentIndex().data().toString(), QStringLiteral("A1a"));

        // The saved state is still that of the full tree. {0} resolves and is expanded, while {0,
        // 1, 0} finds no row, so there is no current index rather than a nearby one.
        fillTree(model, false);
        recorder.restore();
        QVERIFY(view.isExpanded(model.index(0, 0)));
        QVERIFY(!view.currentIndex().isValid());
        QVERIFY(!recorder.toIndex({0, 1, 0}).isValid());
        QVERIFY(!recorder.toIndex({-1}).isValid());
        QVERIFY(!recorder.toIndex({}).isValid());

        model.clear();
        recorder.restore();
        QCOMPARE(model.rowCount(), 0);
    }

    void collapsedParentsAreSearchedToo()
    {
        QStandardItemModel model;
        fillTree(model);
        QZORTreeView view;
        view.setModel(&model);
        const QModelIndex a1 = model.index(1, 0, model.index(0, 0));
        // A stays collapsed, so A1 is expanded but out of sight. Saving has to walk into collapsed
        // parents to find it, and the result holds {0, 1} without {0}.
        view.expand(a1);
        QZORTreeViewStateRecorder recorder(&view);
        recorder.save();
        QCOMPARE(recorder.expandedPaths(), (QList<QList<int>>{{0, 1}}));
        view.collapse(a1);
        recorder.restore();
        QVERIFY(view.isExpanded(a1));

        // A recorder without a view accepts both calls and keeps an empty state.
        QZORTreeViewStateRecorder empty;
        empty.save();
        empty.restore();
        QVERIFY(empty.expandedPaths().isEmpty());
    }

    // A host that rebuilds its tree gives the view a new model and deletes the old one; the
    // recorder works on whatever model the view holds, and on none once the view is gone.
    void treeStateFollowsTheViewsModel()
    {
        auto *old = new QStandardItemModel;
        fillTree(*old);
        auto view = std::make_unique<QZORTreeView>();
        view->setModel(old);
        view->expand(old->index(0, 0));
        view->expand(old->index(1, 0, old->index(0, 0)));
        Recorder recorder(view.get());
        recorder.save();

        QStandardItemModel rebuilt;
        auto tester = checkModel(&rebuilt);
        fillTree(rebuilt);
        view->setModel(&rebuilt);
        delete old;
        // The paths came from the deleted model, but as plain row numbers they fit the new tree,
        // which has the same shape.
        recorder.restore();
        QVERIFY(view->isExpanded(rebuilt.index(0, 0)));
        QVERIFY(view->isExpanded(rebuilt.index(1, 0, rebuilt.index(0, 0))));

        // Collapsing A leaves A1 marked as expanded, so the next save gives {0, 1} alone.
        view->collapse(rebuilt.index(0, 0));
        recorder.save();
        QCOMPARE(recorder.expandedPaths(), (QList<QList<int>>{{0, 1}}));

        // The view's model deleted while the view still holds it.
        auto *doomed = new QStandardItemModel;
        fillTree(*doomed);
        view->setModel(doomed);
        delete doomed;
        recorder.save(); // without a model: keeps what it had
        recorder.restore();
        QCOMPARE(recorder.expandedPaths(), (QList<QList<int>>{{0, 1}}));
        QVERIFY(!recorder.toIndex({0}).isValid());

        view.reset();
        // Nothing tells the recorder that the view was deleted; it has to notice this itself
        // before using the view.
        recorder.save();
        recorder.restore();
        QVERIFY(!recorder.toIndex({0}).isValid());
    }

    void iconClicksAreTheSquareBesideTheEdge()
    {
        QStandardItemModel model;
        QPixmap pixmap(16, 16);
        pixmap.fill(Qt::blue);
        model.appendRow(new QStandardItem(QIcon(pixmap), QStringLiteral("a long text to click beyond the icon")));
        QZORTreeView view;
        view.setModel(&model);
        view.setIconClickSignalEnabled(true);
        view.resize(400, 200);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QSignalSpy clicked(&view, &QZORTreeView::iconClicked);
        const QModelIndex index = model.index(0, 0);
        const QRect rect = view.visualRect(index);
        // The icon area is a square as high as the row, starting 10 pixels in. With a row height
        // of 20 it covers 10 to 30, and this click lands at 20.
        const int iconX = rect.x() + 10 + rect.height() / 2;
        // The cursor moves too, so a handler that reads QCursor::pos() sees the same point as the
        // event carries.
        QCursor::setPos(view.viewport()->mapToGlobal(QPoint(iconX, rect.center().y())));
        QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(iconX, rect.center().y()));
        QCOMPARE(clicked.count(), 1);
        // This point lies 40 pixels past the square, on the text, so the count must stay at 1.
        const int textX = rect.x() + 10 + rect.height() + 40;
        QCursor::setPos(view.viewport()->mapToGlobal(QPoint(textX, rect.center().y())));
        QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(textX, rect.center().y()));
        QCOMPARE(clicked.count(), 1);
    }
};

QTEST_MAIN(tst_QZORListAndTreeViews)
#include "tst_qzorlistandtreeviews.moc"
