// The tool-bar editor over a real manager: the tree offers what is not placed, the preview is
// the layout, and apply writes it back.
#include "widgets/actions/qzoraction.h"
#include "widgets/frames/qzoredittoolbarwidget.h"
#include "widgets/frames/qzortoolbarmanager.h"

#include <QComboBox>
#include <QListWidget>
#include <QSignalSpy>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>

namespace {

// Lists, in tree order, the ids of items that are not hidden themselves. Categories and the
// separator carry an empty id and are left out.
QStringList visibleTreeIds(QTreeWidget *tree)
{
    QStringList ids;
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        if (!(*it)->isHidden() && !(*it)->data(0, Qt::UserRole).toString().isEmpty())
            ids << (*it)->data(0, Qt::UserRole).toString();
    return ids;
}

// Returns null when no item has the id, which the tests also use to prove an action is absent. An
// empty id would match the separator or a category, so pass a real one.
QTreeWidgetItem *treeItem(QTreeWidget *tree, const QString &id)
{
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        if ((*it)->data(0, Qt::UserRole).toString() == id)
            return *it;
    return nullptr;
}

} // namespace

// Every test starts from the same fresh setup: init() builds the bar, manager and editor before
// each one and cleanup() deletes them after it. The starting layout is "open", a separator,
// "zoom", where an empty string stands for a separator, and "save" is the one action with an icon
// that is not yet placed.
class tst_QZOREditToolBarWidget : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void readsTheDelegate();
    void actionsWithoutIconAreLeftOut();
    void doubleClickInsertsAfterTheCurrentItem();
    void separatorsAnyNumberOfTimes();
    void removeAndMove();
    void applyWritesTheLayoutBack();
    void styleChoice();
    void nullDelegateClears();

private:
    // The bar, the manager and the editor have no parent and are deleted by cleanup(). The tree
    // and the preview belong to the editor and must not be deleted separately.
    QToolBar *bar_ = nullptr;
    QZORToolBarManager *manager_ = nullptr;
    QZOREditToolBarWidget *editor_ = nullptr;
    QTreeWidget *tree_ = nullptr;
    QListWidget *preview_ = nullptr;
};

void tst_QZOREditToolBarWidget::init()
{
    bar_ = new QToolBar;
    manager_ = new QZORToolBarManager;
    const QIcon icon(QStringLiteral(":/images/find.png"));
    manager_->addAction(QStringLiteral("File"),
                        new QZORAction(icon, QStringLiteral("&Open"), QStringLiteral("open"), manager_));
    manager_->addAction(QStringLiteral("File"),
                        new QZORAction(icon, QStringLiteral("&Save"), QStringLiteral("save"), manager_));
    manager_->addAction(QStringLiteral("View"),
                        new QZORAction(icon, QStringLiteral("&Zoom"), QStringLiteral("zoom"), manager_));
    // Has no icon, so View offers just "zoom" in the editor.
    manager_->addAction(QStringLiteral("View"),
                        new QZORAction(QStringLiteral("Bare"), QStringLiteral("bare"), manager_));
    // The only action of its category and without an icon, so the category itself must not appear
    // in the tree.
    manager_->addAction(QStringLiteral("Empty"),
                        new QZORAction(QStringLiteral("Also bare"), QStringLiteral("bare2"), manager_));
    manager_->setToolBar(bar_);
    // Comes after the actions are registered, because the layout names them by id, and before
    // setDelegate(), which reads the layout into the editor.
    manager_->setToolBarLayout({"open", "", "zoom"});
    editor_ = new QZOREditToolBarWidget;
    editor_->setDelegate(manager_);
    tree_ = editor_->findChild<QTreeWidget *>();
    preview_ = editor_->findChild<QListWidget *>();
}

void tst_QZOREditToolBarWidget::cleanup()
{
    // The editor goes first because it refers to the manager, then the manager because it refers
    // to the bar.
    delete editor_;
    delete manager_;
    delete bar_;
}

void tst_QZOREditToolBarWidget::readsTheDelegate()
{
    QCOMPARE(editor_->toolBarLayout(), (QStringList{"open", "", "zoom"}));
    // The separator, then the categories that have an action with an icon; the placed ones hidden.
    QCOMPARE(tree_->topLevelItemCount(), 3);
    QCOMPARE(tree_->topLevelItem(0)->text(0), QStringLiteral("<separator>"));
    QCOMPARE(tree_->topLevelItem(1)->text(0), QStringLiteral("File"));
    QVERIFY(tree_->topLevelItem(1)->isExpanded());
    // The ampersand that marks the shortcut in "&Save" is removed for display.
    QCOMPARE(treeItem(tree_, QStringLiteral("save"))->text(0), QStringLiteral("Save"));
    QCOMPARE(visibleTreeIds(tree_), QStringList{"save"});
    // Enabled but neither selectable nor draggable, so a category cannot be placed on the bar.
    QCOMPARE(tree_->topLevelItem(1)->flags(), Qt::ItemIsEnabled);
}

void tst_QZOREditToolBarWidget::actionsWithoutIconAreLeftOut()
{
    QVERIFY(!treeItem(tree_, QStringLiteral("bare")));
    // Setting the layout on the editor drops the action without an icon and reaches the manager at
    // once; edits made in the preview wait for apply().
    editor_->setToolBarLayout({"bare", "open"});
    QCOMPARE(editor_->toolBarLayout(), QStringList{"open"});
    QCOMPARE(manager_->toolBarLayout(), QStringList{"open"});
}

void tst_QZOREditToolBarWidget::doubleClickInsertsAfterTheCurrentItem()
{
    QSignalSpy modified(editor_, &QZOREditToolBarWidget::modified);
    preview_->setCurrentRow(0);
    // The signal is emitted directly in place of a real double click. With row 0 current, "save"
    // goes in at row 1 and becomes the current item, so a further insertion would follow it.
    Q_EMIT tree_->itemDoubleClicked(treeItem(tree_, QStringLiteral("save")), 0);
    QCOMPARE(editor_->toolBarLayout(), (QStringList{"open", "save", "", "zoom"}));
    QCOMPARE(preview_->currentRow(), 1);
    QVERIFY(treeItem(tree_, QStringLiteral("save"))->isHidden());
    QVERIFY(modified.count() >= 1);
    // Category items cannot be inserted.
    Q_EMIT tree_->itemDoubleClicked(tree_->topLevelItem(1), 0);
    QCOMPARE(editor_->toolBarLayout().size(), 4);
}

void tst_QZOREditToolBarWidget::separatorsAnyNumberOfTimes()
{
    preview_->setCurrentRow(2);
    QTreeWidgetItem *separator = tree_->topLevelItem(0);
    Q_EMIT tree_->itemDoubleClicked(separator, 0);
    // The first separator lands at row 3 and becomes current, so the second lands at row 4. Unlike
    // an action, the separator stays on offer after use.
    Q_EMIT tree_->itemDoubleClicked(separator, 0);
    QCOMPARE(editor_->toolBarLayout(), (QStringList{"open", "", "zoom", "", ""}));
    QVERIFY(!separator->isHidden());
}

void tst_QZOREditToolBarWidget::removeAndMove()
{
    auto buttons = editor_->findChildren<QToolButton *>();
    QCOMPARE(buttons.size(), 3);
    // The buttons are told apart by their order among the editor's children, so adding or
    // reordering tool buttons there breaks this test.
    QToolButton *remove = buttons.at(0), *left = buttons.at(1), *right = buttons.at(2);

    preview_->setCurrentRow(0);
    // The first item cannot move left, so the layout stays as it was.
    left->click();
    QCOMPARE(editor_->toolBarLayout(), (QStringList{"open", "", "zoom"}));
    // "open" trades places with the separator, and the selection follows it to row 1, so repeated
    // clicks keep moving the same item.
    right->click();
    QCOMPARE(editor_->toolBarLayout(), (QStringList{"", "open", "zoom"}));
    QCOMPARE(preview_->currentRow(), 1);
    preview_->setCurrentRow(2);
    // The last item cannot move right.
    right->click();
    QCOMPARE(editor_->toolBarLayout(), (QStringList{"", "open", "zoom"}));

    // "zoom" is still current, so it is the one removed, and its hidden tree item becomes visible
    // again.
    remove->click();
    QCOMPARE(editor_->toolBarLayout(), (QStringList{"", "open"}));
    QVERIFY(!treeItem(tree_, QStringLiteral("zoom"))->isHidden());
}

void tst_QZOREditToolBarWidget::applyWritesTheLayoutBack()
{
    preview_->setCurrentRow(2);
    Q_EMIT tree_->itemDoubleClicked(treeItem(tree_, QStringLiteral("save")), 0);
    // The manager still has the old layout: an edit stays in the editor until apply().
    QCOMPARE(manager_->toolBarLayout(), (QStringList{"open", "", "zoom"}));
    editor_->apply();
    QCOMPARE(manager_->toolBarLayout(), (QStringList{"open", "", "zoom", "save"}));
    // Writing the property behaves like setToolBarLayout() and changes the manager without a call
    // to apply().
    editor_->setProperty("toolBarLayout", QStringList{"zoom"});
    QCOMPARE(manager_->toolBarLayout(), QStringList{"zoom"});
}

void tst_QZOREditToolBarWidget::styleChoice()
{
    auto *combo = editor_->findChild<QComboBox *>();
    QCOMPARE(combo->count(), 2);
    QCOMPARE(editor_->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
    combo->setCurrentIndex(0);
    QCOMPARE(editor_->toolButtonStyle(), Qt::ToolButtonIconOnly);
    // The combo has just two entries, and text beside the icon has none of its own. It selects
    // entry 1, while entry 0 is for icons alone.
    editor_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    QCOMPARE(combo->currentIndex(), 1);
}

void tst_QZOREditToolBarWidget::nullDelegateClears()
{
    editor_->setDelegate(nullptr);
    QCOMPARE(tree_->topLevelItemCount(), 0);
    QVERIFY(editor_->toolBarLayout().isEmpty());
    // With no delegate there is nothing to write to. The former manager must keep its layout and
    // not receive the editor's empty one.
    editor_->apply();
    QCOMPARE(manager_->toolBarLayout(), (QStringList{"open", "", "zoom"}));
}

QTEST_MAIN(tst_QZOREditToolBarWidget)
#include "tst_qzoredittoolbarwidget.moc"
