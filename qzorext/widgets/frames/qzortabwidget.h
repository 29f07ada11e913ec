#pragma once

#include "qzorext_export.h"

#include <QHash>
#include <QTabBar>
#include <QTabWidget>

class QAction;
class QActionGroup;

// A tab bar whose tabs are at least 70 pixels wide and that scrolls when they do not fit.
class QZOREXT_EXPORT QZORTabBar : public QTabBar
{
    Q_OBJECT
public:
    explicit QZORTabBar(QWidget *parent = nullptr);

protected:
    QSize tabSizeHint(int index) const override;
};

// The hosts' tab widget, with actions for a View menu: three exclusive choices for the tab bar's
// visibility (always show, the default; always hide; automatic: shown with two tabs or more),
// next and previous tab with wrap-around, and one checkable action per tab that brings it to the
// front. Each action is made on first request, added to the tab widget (so its shortcut works
// in the window) and owned by it. GUI thread only.
class QZOREXT_EXPORT QZORTabWidget : public QTabWidget
{
    Q_OBJECT
public:
    explicit QZORTabWidget(bool createTabActions = false, QWidget *parent = nullptr);

    QAction *getOrCreateAlwaysShowTabBarAction();
    QAction *getOrCreateAlwaysHideTabBarAction();
    QAction *getOrCreateAutoVisibilityTabBarAction();
    QAction *getOrCreateNextTabAction();
    QAction *getOrCreatePreviousChildAction();
    // Null for an index without page; one action per page for as long as the page is here.
    QAction *getOrCreateToggleViewAction(int index);

    virtual QTabBar *tabBar() const;

protected:
    void tabInserted(int index) override;
    void tabRemoved(int index) override;

private Q_SLOTS:
    void updateTabBarVisibility();
    void onToggleViewActionTriggered();
    void onCurrentChanged(int index);
    void onNextTabRequested();
    void onPreviousTabRequested();

private:
    QActionGroup *visibilityGroup();
    QAction *visibilityAction(QAction *&slot, const QString &text, const QString &tip, bool checked);

    QAction *alwaysShow_ = nullptr;
    QAction *alwaysHide_ = nullptr;
    QAction *automatic_ = nullptr;
    QAction *nextTab_ = nullptr;
    QAction *previousTab_ = nullptr;
    QActionGroup *visibilityGroup_ = nullptr;
    QActionGroup *tabActionGroup_ = nullptr;
    QHash<QWidget *, QAction *> tabActions_;
};
