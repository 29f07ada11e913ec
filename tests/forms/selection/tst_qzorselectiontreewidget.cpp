/*
 * Exercises a tree of checkable items built from dotted paths. Check states are set and read on
 * the source model returned by itemModel(), while filtering, pinning and expansion are judged on
 * the model behind the view, whose rows can differ in number and order. selection() is derived
 * from the check states, whereas selectionChanged is tied to the view's row selection, so changes
 * made by code are expected to be silent and clicks on a row are not.
 */
#include "forms/selection/qzorselectiontreewidget.h"

#include "modelcheck.h"
#include "models/qzoritemdatarole.h"

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTreeView>
#include <QtTest>

namespace {

// Three levels deep: node a holds node x with two leaves and the leaf y, and b is a leaf at the
// top. This allows x to be fully checked while a is only partly so.
const QStringList kTree{"a.x.1", "a.x.2", "a.y", "b"};

// Walks down one level per part, so "a.x.1" goes through a and x to 1. The first sibling with a
// matching text wins. A missing part gives null, which the callers do not test for, so they must
// pass paths that exist.
QStandardItem *itemAt(QStandardItemModel *model, const QString &path)
{
    QStandardItem *current = model->invisibleRootItem();
    for (const QString &part : path.split(QLatin1Char('.'))) {
        QStandardItem *next = nullptr;
        for (int row = 0; row < current->rowCount() && !next; ++row)
            if (current->child(row)->text() == part)
                next = current->child(row);
        if (!next)
            return nullptr;
        current = next;
    }
    return current;
}

// The tree's top level as the view shows it, each item with its children in brackets.
QString outline(const QAbstractItemModel *model, const QModelIndex &parent = QModelIndex())
{
    // Rows are taken in the model's order, so with the view's model the text also reveals sorting,
    // pinning and filtering.
    QStringList parts;
    for (int row = 0; row < model->rowCount(parent); ++row) {
        const QModelIndex index = model->index(row, 0, parent);
        QString text = index.data().toString();
        if (model->hasChildren(index))
            text += QLatin1Char('[') + outline(model, index) + QLatin1Char(']');
        parts << text;
    }
    return parts.join(QLatin1Char(' '));
}

// Calls the slot by name, which needs no access to it. It runs at once, as the test and the widget
// share a thread, so the rows are already filtered when this returns.
void filter(QZORSelectionTreeWidget &widget, const QString &text)
{
    widget.findChild<QLineEdit *>()->setText(text);
    QMetaObject::invokeMethod(&widget, "doFilter");
}

} // namespace

class tst_QZORSelectionTreeWidget : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void pathsToLevels_data()
    {
        QTest::addColumn<QStringList>("paths");
        QTest::addColumn<int>("depth");
        QTest::addColumn<QString>("shown");
        // The depth limits how many times a path is split: at 1, a.b.c becomes node a with the
        // leaf "b.c"; at 0 the path stays whole; -1 sets no limit.
        QTest::newRow("depth 1") << QStringList{"a.b.c"} << 1 << "a[b.c]";
        QTest::newRow("depth 0") << QStringList{"a.b.c"} << 0 << "a.b.c";
        QTest::newRow("no limit") << QStringList{"a.b.c"} << -1 << "a[b[c]]";
        // A path with an empty part is not split at all and becomes one top-level leaf under its
        // full text.
        QTest::newRow("empty parts") << QStringList{"a..b", ".a", "a."} << -1 << ".a a. a..b";
        // "a.b" is a leaf and also the parent of c, so b appears twice under a. The leaf comes
        // first although its path was given last.
        QTest::newRow("leaf before node of the same name") << QStringList{"a.b.c", "a.b"} << -1 << "a[b b[c]]";
    }
    void pathsToLevels()
    {
        QFETCH(QStringList, paths);
        QFETCH(int, depth);
        QFETCH(QString, shown);
        QZORSelectionTreeWidget widget;
        auto source = checkModel(widget.itemModel());
        auto view = checkModel(widget.view()->model());
        // Set before setItems(), so that the tree is built with this limit.
        widget.setMaximumDepth(depth);
        widget.setItems(paths, {});
        QCOMPARE(outline(widget.view()->model()), shown);
    }

    // Each step checks (+) or unchecks (-) one item as the user would.
    void checkPropagation_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("filterText");
        // The columns a and ax hold Qt::CheckState numbers for the nodes a and a.x: 0 unchecked, 1
        // partly checked, 2 checked.
        QTest::addColumn<int>("a");
        QTest::addColumn<int>("ax");
        QTest::addColumn<QStringList>("selected");
        QTest::newRow("node checks its leaves")
            << QStringList{"+a"} << "" << 2 << 2 << QStringList{"a.x.1", "a.x.2", "a.y"};
        QTest::newRow("one leaf: ancestors partly") << QStringList{"+a.x.1"} << "" << 1 << 1 << QStringList{"a.x.1"};
        // With both of its leaves checked x becomes 2, but a stays at 1 because y is still
        // unchecked.
        QTest::newRow("all leaves of x") << QStringList{"+a.x.1", "+a.x.2"} << "" << 1 << 2
                                         << QStringList{"a.x.1", "a.x.2"};
        QTest::newRow("all leaves of a") << QStringList{"+a.x.2", "+a.y", "+a.x.1"} << "" << 2 << 2
                                         << QStringList{"a.x.1", "a.x.2", "a.y"};
        QTest::newRow("node then one leaf off")
            << QStringList{"+a", "-a.y"} << "" << 1 << 2 << QStringList{"a.x.1", "a.x.2"};
        QTest::newRow("last leaf off") << QStringList{"+a.x.1", "-a.x.1"} << "" << 0 << 0 << QStringList{};
        QTest::newRow("node off") << QStringList{"+a", "-a"} << "" << 0 << 0 << QStringList{};
        // The filter "1" leaves only a.x.1 visible, so checking a reaches that leaf alone. Both a
        // and x then fall back to partly checked, because the hidden leaves 2 and y are unchecked.
        QTest::newRow("filtered children stay") << QStringList{"+a"} << "1" << 1 << 1 << QStringList{"a.x.1"};
    }
    void checkPropagation()
    {
        QFETCH(QStringList, steps);
        QFETCH(QString, filterText);
        QFETCH(int, a);
        QFETCH(int, ax);
        QFETCH(QStringList, selected);
        QZORSelectionTreeWidget widget;
        QStandardItemModel *model = widget.itemModel();
        auto source = checkModel(model);
        auto view = checkModel(widget.view()->model());
        widget.setItems(kTree, {});
        // The filter has to be in place before the steps, since checking a node passes over hidden
        // leaves.
        filter(widget, filterText);
        QSignalSpy changed(&widget, &QZORSelectionTreeWidget::selectionChanged);
        // Sets the state on the source item, bypassing the view; mid(1) strips the sign. No row
        // gets selected this way, which is why no signal is expected below.
        for (const QString &step : steps)
            itemAt(model, step.mid(1))->setCheckState(step.startsWith(QLatin1Char('+')) ? Qt::Checked : Qt::Unchecked);
        QCOMPARE(int(itemAt(model, "a")->checkState()), a);
        QCOMPARE(int(itemAt(model, "a.x")->checkState()), ax);
        QCOMPARE(widget.selection(), selected);
        // Only a change of the view's selection is signalled.
        QCOMPARE(changed.count(), 0);
    }

    // Given a tree shown to the user: a click on a leaf selects its row and toggles it, which is
    // signalled once.
    void aClickedRowIsSignalled()
    {
        QZORSelectionTreeWidget widget;
        widget.setItems({"a.p", "a.q"}, {});
        widget.show();
        QVERIFY(QTest::qWaitForWindowExposed(&widget));
        // A row under a closed node has no visual rectangle, so the tree is opened before the
        // position is read.
        widget.view()->expandAll();
        QSignalSpy changed(&widget, &QZORSelectionTreeWidget::selectionChanged);
        const QModelIndex p = widget.view()->model()->index(0, 0, widget.view()->model()->index(0, 0));
        // The click lands three quarters along the row, well away from the check box at its left
        // end.
        QRect rect = widget.view()->visualRect(p);
        QTest::mouseClick(widget.view()->viewport(), Qt::LeftButton, Qt::NoModifier,
                          rect.center() + QPoint(rect.width() / 4, 0));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(widget.selection(), QStringList{"a.p"});
    }

    void setSelectionPinsAndExpands()
    {
        QZORSelectionTreeWidget widget;
        widget.setItems({"a.p", "b.x.1", "b.x.2"}, {});
        QSignalSpy changed(&widget, &QZORSelectionTreeWidget::selectionChanged);
        // The unknown path is ignored, and setting the selection from code raises no signal.
        widget.setSelection({"b.x.2", "no.such"});
        QCOMPARE(changed.count(), 0);
        QCOMPARE(widget.selection(), QStringList{"b.x.2"});
        QAbstractItemModel *shown = widget.view()->model();
        // Selected branches move to the front on each level: b goes before a, and 2 before 1.
        QCOMPARE(outline(shown), QStringLiteral("b[x[2 1]] a[p]"));
        const QModelIndex b = shown->index(0, 0);
        // Both ancestors of the selected leaf are open, so the user can see it without searching.
        QVERIFY(widget.view()->isExpanded(b));
        QVERIFY(widget.view()->isExpanded(shown->index(0, 0, b)));
        // Only one of the two leaves below b is checked.
        QCOMPARE(b.data(Qt::CheckStateRole).toInt(), int(Qt::PartiallyChecked));
    }

    void labelShowsValuesAsText()
    {
        QZORSelectionTreeWidget widget;
        IQZORSelectionWidget::ItemProperties coded;
        coded.value = QStringLiteral("<b>Roads</b>");
        widget.setItems({"t.roads", "t.rail"}, {{"t.roads", coded}});
        widget.setSelection({"t.roads", "t.rail"});
        auto *label = widget.findChild<QLabel *>();
        // An item with a value is shown by that value, the other by its full path. The value's
        // markup is escaped, so the user reads the tags as text, and each entry ends with a line
        // break.
        QCOMPARE(label->text(), QStringLiteral("t.rail<br>&lt;b&gt;Roads&lt;/b&gt;<br>"));
        // The model keeps the value unescaped; escaping is done for the label only.
        QCOMPARE(widget.itemModel()->item(0)->child(0)->data(TreeItemValueRole).toString(), coded.value);
    }

    void newItemsForgetTheSelection()
    {
        QZORSelectionTreeWidget widget;
        widget.setItems({"a.b", "a.c"}, {});
        widget.setSelection({"a.b"});
        QSignalSpy changed(&widget, &QZORSelectionTreeWidget::selectionChanged);
        // The selected a.b is gone from the new items. The selection ends up empty, again without
        // a signal.
        widget.setItems({"a.c"}, {});
        QVERIFY(widget.selection().isEmpty());
        QCOMPARE(changed.count(), 0);
    }

    void selectAllTakesVisibleRows()
    {
        QZORSelectionTreeWidget widget;
        widget.setItems(kTree, {});
        auto *box = widget.findChild<QCheckBox *>(QStringLiteral("qcbSelectAllItems"));
        // Only a.y passes the filter, so the select-all click takes that leaf and not the three
        // hidden ones.
        filter(widget, QStringLiteral("y"));
        box->click();
        QCOMPARE(widget.selection(), QStringList{"a.y"});
        QVERIFY(box->isChecked());
        filter(widget, QString());
        // The box is worked out anew for the visible rows: without the filter a.x.1, a.x.2 and b
        // are back and unchecked.
        QVERIFY(!box->isChecked());
        // Expanding an empty filter opens every node.
        QVERIFY(widget.view()->isExpanded(widget.view()->model()->index(0, 0)));
        filter(widget, QStringLiteral("nothing matches"));
        // With no visible row there is nothing unchecked, and the box counts as checked.
        QVERIFY(box->isChecked());
    }

    void aliasesMatchTheFilter()
    {
        QZORSelectionTreeWidget widget;
        IQZORSelectionWidget::ItemProperties aliased;
        aliased.aliases = QStringList{"Highway"};
        widget.setItems({"t.roads", "t.rail"}, {{"t.roads", aliased}});
        // "HIGH" occurs in neither name and matches the alias "Highway" regardless of case. Rail
        // is hidden, and the node above the match is opened.
        filter(widget, QStringLiteral("HIGH"));
        QCOMPARE(outline(widget.view()->model()), QStringLiteral("t[roads]"));
        QVERIFY(widget.view()->isExpanded(widget.view()->model()->index(0, 0)));
    }

    void invalidMarksClimbWhenAllChildrenAreInvalid()
    {
        QZORSelectionTreeWidget widget;
        widget.setItems({"a.x", "a.y", "b.z"}, {});
        widget.setInvalidItems({"a.x"}, QStringLiteral("missing"));
        QStandardItemModel *model = widget.itemModel();
        QCOMPARE(itemAt(model, "a.x")->toolTip(), QStringLiteral("missing"));
        // One valid child, a.y, is enough to keep the node unmarked.
        QCOMPARE(itemAt(model, "a")->background().style(), Qt::NoBrush);
        // Adds to the earlier mark on a.x, so both children are now invalid and the node takes
        // their colour. The tool tip does not climb with it.
        widget.setInvalidItems({"a.y"}, QString());
        QCOMPARE(itemAt(model, "a")->background().color(), itemAt(model, "a.x")->background().color());
        QVERIFY(itemAt(model, "a")->toolTip().isEmpty());
    }

    void explicitNodesAreCheckedAlone()
    {
        QZORSelectionTreeWidget widget;
        widget.setExplicitNodeSelection(true);
        // Here "a" is an item of its own as well as the parent of a.b. In this mode checking it
        // selects just "a", whereas a node otherwise checks its visible leaves.
        widget.setItems({"a.b", "a"}, {});
        QStandardItemModel *model = widget.itemModel();
        itemAt(model, "a")->setCheckState(Qt::Checked);
        QCOMPARE(itemAt(model, "a.b")->checkState(), Qt::Unchecked);
        QCOMPARE(widget.selection(), QStringList{"a"});
    }

    void clickOnACheckBoxTogglesOnce()
    {
        QZORSelectionTreeWidget widget;
        widget.setItems({"a", "b"}, {});
        widget.resize(300, 400);
        widget.show();
        QVERIFY(QTest::qWaitForWindowExposed(&widget));
        QTreeView *view = widget.view();
        const QModelIndex b = view->model()->index(1, 0);
        QStyleOptionViewItem option;
        option.initFrom(view);
        option.rect = view->visualRect(b);
        // Without this flag the style would reserve no room for a check box, and the rectangle
        // asked for below would give no usable click position.
        option.features |= QStyleOptionViewItem::HasCheckIndicator;
        const QRect box = view->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, view);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, box.center());
        // If the click on the box and the row selection it causes both toggled the item, they
        // would cancel out and leave b unchecked.
        QCOMPARE(widget.selection(), QStringList{"b"});
        // A click on the row's text toggles through the selection change.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier,
                          view->visualRect(view->model()->index(0, 0)).center() + QPoint(20, 0));
        QCOMPARE(widget.selection(), (QStringList{"a", "b"}));
    }

    void contextActionsAndDefaultExpansion()
    {
        QZORSelectionTreeWidget widget;
        // Given before the items, so that it applies when the tree is filled. The path that
        // matches nothing has no effect.
        widget.setDefaultExpand({"a.x", "no.such"});
        widget.setItems(kTree, {});
        QTreeView *view = widget.view();
        QAbstractItemModel *shown = view->model();
        const QModelIndex a = shown->index(0, 0);
        QVERIFY(view->isExpanded(shown->index(0, 0, a)));
        // The actions below work on the selected row, so node a is selected first.
        view->selectionModel()->select(a, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        QMetaObject::invokeMethod(&widget, "selectDeselectAll");
        QCOMPARE(widget.selection(), (QStringList{"a.x.1", "a.x.2", "a.y"}));
        // The same slot works both ways: with all leaves below a checked, it unchecks them.
        QMetaObject::invokeMethod(&widget, "selectDeselectAll");
        QVERIFY(widget.selection().isEmpty());
        QMetaObject::invokeMethod(&widget, "expandAll");
        QVERIFY(view->isExpanded(a));
        QMetaObject::invokeMethod(&widget, "collapseItem");
        QVERIFY(!view->isExpanded(a));
        // A node opens again with its children closed.
        view->expand(a);
        QVERIFY(!view->isExpanded(shown->index(0, 0, a)));
    }

    void singleSelectionDoubleClick()
    {
        QDialog dialog;
        // The dialog is the parent and deletes the widget; the second argument turns on single
        // selection.
        auto *widget = new QZORSelectionTreeWidget(&dialog, true);
        widget->setItems({"n.leaf"}, {});
        QSignalSpy accepted(&dialog, &QDialog::accepted);
        QAbstractItemModel *shown = widget->view()->model();
        const QModelIndex node = shown->index(0, 0);
        // Emits the view's signal directly, so no shown window is needed. A double click on a node
        // must not accept the dialog; one on the selected leaf does, as checked below.
        Q_EMIT widget->view()->doubleClicked(node);
        QCOMPARE(accepted.count(), 0);
        widget->setSelection({"n.leaf"});
        QCOMPARE(widget->selection(), QStringList{"n.leaf"});
        Q_EMIT widget->view()->doubleClicked(shown->index(0, 0, node));
        QCOMPARE(accepted.count(), 1);
    }
};

QTEST_MAIN(tst_QZORSelectionTreeWidget)
#include "tst_qzorselectiontreewidget.moc"
