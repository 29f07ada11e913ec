// The tab widget's View-menu actions: tab-bar visibility, next and previous, one per tab.
#include "widgets/frames/qzortabwidget.h"

#include <QAction>
#include <QtTest>

class tst_QZORTabWidget : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void automaticVisibility();
    void alwaysHideAndShow();
    void nextAndPreviousWrap();
    void emptyTabWidgetIgnoresNextAndPrevious();
    void toolTipIsTheTextAtInsertion();
    void perTabActions();
    void narrowTabsAreWidened();
};

void tst_QZORTabWidget::automaticVisibility()
{
    QZORTabWidget tabs;
    tabs.show();
    // The action is checked while there are no tabs yet, so the rule must be applied again on each
    // insertion and removal: one tab hides the bar, two show it.
    tabs.getOrCreateAutoVisibilityTabBarAction()->setChecked(true);
    tabs.addTab(new QWidget, QStringLiteral("One"));
    QVERIFY(!tabs.tabBar()->isVisible());
    tabs.addTab(new QWidget, QStringLiteral("Two"));
    QVERIFY(tabs.tabBar()->isVisible());
    // Deleting a page makes QTabWidget drop its tab, which leaves one tab. The bar must hide on
    // this path as well as on an explicit removal.
    delete tabs.widget(1);
    QVERIFY(!tabs.tabBar()->isVisible());
}

void tst_QZORTabWidget::alwaysHideAndShow()
{
    QZORTabWidget tabs;
    tabs.show();
    tabs.addTab(new QWidget, QStringLiteral("One"));
    QVERIFY(tabs.tabBar()->isVisible());
    tabs.getOrCreateAlwaysHideTabBarAction()->trigger();
    QVERIFY(!tabs.tabBar()->isVisible());
    // With "always hide" on, a second tab must not bring the bar back as it would in automatic
    // mode.
    tabs.addTab(new QWidget, QStringLiteral("Two"));
    QVERIFY(!tabs.tabBar()->isVisible());
    QAction *show = tabs.getOrCreateAlwaysShowTabBarAction();
    // The visibility modes exclude each other, so choosing "always show" has to uncheck "always
    // hide".
    show->trigger();
    QVERIFY(tabs.tabBar()->isVisible());
    QVERIFY(!tabs.getOrCreateAlwaysHideTabBarAction()->isChecked());
    QCOMPARE(show->toolTip(), QStringLiteral("Always show the tab bar"));
}

void tst_QZORTabWidget::nextAndPreviousWrap()
{
    QZORTabWidget tabs(true, nullptr);
    for (int i = 0; i < 3; ++i)
        tabs.addTab(new QWidget, QString::number(i));
    QAction *next = tabs.getOrCreateNextTabAction();
    QAction *previous = tabs.getOrCreatePreviousChildAction();
    // A shortcut works only while its action is attached to a widget, so creating the actions must
    // also add them to the tab widget.
    QVERIFY(tabs.actions().contains(next) && tabs.actions().contains(previous));
    QCOMPARE(next->shortcutContext(), Qt::ApplicationShortcut);
    // With three tabs, next goes from 2 round to 0, previous goes from 0 back to 2, and another
    // previous gives the plain step to 1.
    tabs.setCurrentIndex(2);
    next->trigger();
    QCOMPARE(tabs.currentIndex(), 0);
    previous->trigger();
    QCOMPARE(tabs.currentIndex(), 2);
    previous->trigger();
    QCOMPARE(tabs.currentIndex(), 1);
}

void tst_QZORTabWidget::emptyTabWidgetIgnoresNextAndPrevious()
{
    QZORTabWidget tabs;
    // With no tabs there is no index to wrap around, so both actions must leave the current index
    // at -1.
    tabs.getOrCreateNextTabAction()->trigger();
    tabs.getOrCreatePreviousChildAction()->trigger();
    QCOMPARE(tabs.currentIndex(), -1);
}

void tst_QZORTabWidget::toolTipIsTheTextAtInsertion()
{
    QZORTabWidget tabs;
    tabs.addTab(new QWidget, QStringLiteral("Schema"));
    QAction *action = tabs.getOrCreateToggleViewAction(0);
    // Renaming the tab changes only its label. The tool tip and the action keep the text given to
    // addTab().
    tabs.setTabText(0, QStringLiteral("Renamed"));
    QCOMPARE(tabs.tabToolTip(0), QStringLiteral("Schema"));
    QCOMPARE(action->text(), QStringLiteral("Schema"));
}

void tst_QZORTabWidget::perTabActions()
{
    QZORTabWidget tabs;
    auto *first = new QWidget;
    tabs.addTab(first, QStringLiteral("First"));
    tabs.addTab(new QWidget, QStringLiteral("Second"));
    // An index without a tab gives a null action, so callers have to check the result.
    QVERIFY(!tabs.getOrCreateToggleViewAction(5));
    QAction *one = tabs.getOrCreateToggleViewAction(0);
    QAction *two = tabs.getOrCreateToggleViewAction(1);
    // A second request for the same tab returns the existing action. A new one each time would
    // fill the menu with duplicates.
    QCOMPARE(tabs.getOrCreateToggleViewAction(0), one);
    QVERIFY(one->isChecked());
    QVERIFY(!two->isChecked());

    two->trigger();
    QCOMPARE(tabs.currentIndex(), 1);
    // The current tab changes here without an action being triggered, and the check marks must
    // still follow it.
    tabs.setCurrentIndex(0);
    QVERIFY(one->isChecked());
    QVERIFY(!two->isChecked());

    // The QPointer turns null when the action is destroyed, which lets the test check for deletion
    // without touching freed memory.
    QPointer<QAction> gone = one;
    delete first;
    QVERIFY(!tabs.actions().contains(gone));
    // After the first page is gone, the second one has index 0 and must still return its own
    // action. Actions therefore belong to pages, not to indexes.
    QAction *fresh = tabs.getOrCreateToggleViewAction(0);
    QCOMPARE(fresh, two);
    QVERIFY(!gone);
}

void tst_QZORTabWidget::narrowTabsAreWidened()
{
    QZORTabWidget tabs;
    tabs.addTab(new QWidget, QStringLiteral("A"));
    QVERIFY(tabs.tabBar()->tabRect(0).width() >= 70);
    // The longer title shows that 70 pixels is a lower limit and not a fixed width.
    tabs.addTab(new QWidget, QStringLiteral("A much longer title than seventy pixels"));
    QVERIFY(tabs.tabBar()->tabRect(1).width() > 70);
}

QTEST_MAIN(tst_QZORTabWidget)
#include "tst_qzortabwidget.moc"
