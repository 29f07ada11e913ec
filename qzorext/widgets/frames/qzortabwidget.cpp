/*
 * Adds menu actions to a tab widget and keeps them in step with its pages. Actions are made on
 * first request and cached in members, per-page ones in a hash keyed by the page. Inserting or
 * removing a tab re-evaluates the tab bar's visibility from the checked choice; removal also drops
 * the action of the page that left. Selection runs both ways: a triggered page action makes its
 * page current, and a change of the current page checks its action.
 */
#include "widgets/frames/qzortabwidget.h"

#include <QAction>
#include <QActionGroup>

QZORTabBar::QZORTabBar(QWidget *parent) : QTabBar(parent) {}

QSize QZORTabBar::tabSizeHint(int index) const
{
    QSize hint = QTabBar::tabSizeHint(index);
    // Only the width has a floor: a hint of 45 becomes 70, one of 120 stays.
    hint.setWidth(qMax(hint.width(), 70));
    return hint;
}

QZORTabWidget::QZORTabWidget(bool createTabActions, QWidget *parent) : QTabWidget(parent)
{
    auto *bar = new QZORTabBar(this);
    bar->setUsesScrollButtons(true);
    // QTabWidget wants its tab bar replaced before the first tab is added, so this belongs in the
    // constructor.
    setTabBar(bar);
    connect(this, &QTabWidget::currentChanged, this, &QZORTabWidget::onCurrentChanged);
    if (createTabActions) {
        getOrCreateNextTabAction();
        getOrCreatePreviousChildAction();
    }
}

QTabBar *QZORTabWidget::tabBar() const
{
    return QTabWidget::tabBar();
}

QActionGroup *QZORTabWidget::visibilityGroup()
{
    // A QActionGroup is exclusive by default, which is what makes the visibility choices uncheck
    // one another.
    if (!visibilityGroup_)
        visibilityGroup_ = new QActionGroup(this);
    return visibilityGroup_;
}

// slot refers to the caller's member, so the new action is stored there directly. Callers connect
// their signals after this returns, so the initial setChecked runs none of their handlers.
QAction *QZORTabWidget::visibilityAction(QAction *&slot, const QString &text, const QString &tip, bool checked)
{
    if (!slot) {
        slot = new QAction(text, visibilityGroup());
        slot->setCheckable(true);
        slot->setChecked(checked);
        slot->setStatusTip(tip);
        slot->setToolTip(tip);
        addAction(slot);
    }
    return slot;
}

QAction *QZORTabWidget::getOrCreateAlwaysShowTabBarAction()
{
    if (!alwaysShow_) {
        visibilityAction(alwaysShow_, tr("Always &Show"), tr("Always show the tab bar"), true);
        connect(alwaysShow_, &QAction::triggered, this, [this] { tabBar()->show(); });
    }
    return alwaysShow_;
}

QAction *QZORTabWidget::getOrCreateAlwaysHideTabBarAction()
{
    if (!alwaysHide_) {
        visibilityAction(alwaysHide_, tr("Always &Hide"), tr("Always hide the tab bar"), false);
        connect(alwaysHide_, &QAction::triggered, this, [this] { tabBar()->hide(); });
    }
    return alwaysHide_;
}

QAction *QZORTabWidget::getOrCreateAutoVisibilityTabBarAction()
{
    if (!automatic_) {
        visibilityAction(automatic_, tr("&Auto"), tr("Show the tab bar only when there is more than one tab."), false);
        // toggled, unlike triggered, also fires when another choice takes the check away, so the
        // visibility is worked out again on leaving automatic mode too.
        connect(automatic_, &QAction::toggled, this, &QZORTabWidget::updateTabBarVisibility);
    }
    return automatic_;
}

QAction *QZORTabWidget::getOrCreateNextTabAction()
{
    if (!nextTab_) {
        nextTab_ = new QAction(tr("Next Tab"), this);
        nextTab_->setIconText(nextTab_->text());
        nextTab_->setShortcut(QKeySequence::NextChild);
        nextTab_->setShortcutContext(Qt::ApplicationShortcut);
        nextTab_->setStatusTip(tr("Go to the next tab"));
        nextTab_->setToolTip(nextTab_->statusTip());
        connect(nextTab_, &QAction::triggered, this, &QZORTabWidget::onNextTabRequested);
        addAction(nextTab_);
    }
    return nextTab_;
}

QAction *QZORTabWidget::getOrCreatePreviousChildAction()
{
    if (!previousTab_) {
        previousTab_ = new QAction(tr("Previous Tab"), this);
        previousTab_->setIconText(previousTab_->text());
        previousTab_->setShortcut(QKeySequence::PreviousChild);
        previousTab_->setShortcutContext(Qt::ApplicationShortcut);
        previousTab_->setStatusTip(tr("Go to the previous tab"));
        previousTab_->setToolTip(previousTab_->statusTip());
        connect(previousTab_, &QAction::triggered, this, &QZORTabWidget::onPreviousTabRequested);
        addAction(previousTab_);
    }
    return previousTab_;
}

QAction *QZORTabWidget::getOrCreateToggleViewAction(int index)
{
    QWidget *page = widget(index);
    if (!page)
        return nullptr;
    // value() gives null for a page without an entry, so the lookup is also the test for a first
    // request.
    if (QAction *existing = tabActions_.value(page))
        return existing;
    if (!tabActionGroup_) {
        tabActionGroup_ = new QActionGroup(this);
        tabActionGroup_->setExclusive(true);
    }
    auto *action = new QAction(tabText(index), tabActionGroup_);
    action->setCheckable(true);
    action->setChecked(page == currentWidget());
    // triggered is not emitted by setChecked, so the check set in onCurrentChanged does not come
    // back here as a request to switch pages.
    connect(action, &QAction::triggered, this, &QZORTabWidget::onToggleViewActionTriggered);
    addAction(action);
    // Keyed by page, not index, because indexes shift when tabs are inserted, removed or moved.
    tabActions_.insert(page, action);
    return action;
}

void QZORTabWidget::tabInserted(int index)
{
    QTabWidget::tabInserted(index);
    // The tip is a copy of the text at insertion; a later setTabText does not update it.
    setTabToolTip(index, tabText(index));
    updateTabBarVisibility();
}

void QZORTabWidget::tabRemoved(int index)
{
    QTabWidget::tabRemoved(index);
    updateTabBarVisibility();
    // By now the index no longer identifies the removed page, so the hash is searched for pages
    // that the widget no longer holds. An entry implies that tabActionGroup_ exists, since the
    // group is made before the first insert.
    for (auto it = tabActions_.begin(); it != tabActions_.end();) {
        if (indexOf(it.key()) < 0) {
            tabActionGroup_->removeAction(it.value());
            removeAction(it.value());
            delete it.value();
            // erase returns the next entry, so only the other branch advances the iterator.
            it = tabActions_.erase(it);
        } else {
            ++it;
        }
    }
}

// Asking for the actions creates them unchecked if needed, so with no choice made yet the last
// branch shows the bar. In automatic mode one tab hides it and two show it.
void QZORTabWidget::updateTabBarVisibility()
{
    if (getOrCreateAutoVisibilityTabBarAction()->isChecked())
        tabBar()->setVisible(count() > 1);
    else if (getOrCreateAlwaysHideTabBarAction()->isChecked())
        tabBar()->hide();
    else
        tabBar()->show();
}

void QZORTabWidget::onToggleViewActionTriggered()
{
    // One slot serves the page actions, so sender() tells which was triggered; the hash is then
    // searched by value for its page.
    auto *action = qobject_cast<QAction *>(sender());
    for (auto it = tabActions_.cbegin(); it != tabActions_.cend(); ++it)
        if (it.value() == action)
            setCurrentWidget(it.key());
}

void QZORTabWidget::onCurrentChanged(int index)
{
    // After the last tab goes the index is -1: widget() gives null, the lookup finds nothing and
    // no action is touched. The same holds for a page whose action was never requested.
    if (QAction *action = tabActions_.value(widget(index)))
        action->setChecked(true);
}

void QZORTabWidget::onNextTabRequested()
{
    // The current index is -1 without tabs, and there is nothing to step to.
    if (currentIndex() < 0)
        return;
    // With three tabs the steps go 0, 1, 2 and back to 0.
    setCurrentIndex(currentIndex() + 1 < count() ? currentIndex() + 1 : 0);
}

void QZORTabWidget::onPreviousTabRequested()
{
    if (currentIndex() < 0)
        return;
    // With three tabs, index 0 wraps to 2.
    setCurrentIndex(currentIndex() > 0 ? currentIndex() - 1 : count() - 1);
}
