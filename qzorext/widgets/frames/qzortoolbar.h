#pragma once

#include "qzorext_export.h"

#include <QList>
#include <QToolBar>

class QAction;

// The hosts' main and view tool bar. Its buttons follow the product-wide option "Show Tool
// Button Text" (text under the icon, or the icon only), which its context menu lets the user
// change for every tool bar of the process at once; its toggle-view action reads "Toolbar" with
// "Hide/Show <title>" tips. GUI thread only.
class QZOREXT_EXPORT QZORToolBar : public QToolBar
{
    Q_OBJECT
public:
    QZORToolBar(const QString &title, QWidget *parent);
    explicit QZORToolBar(QWidget *parent);
    QZORToolBar();

    // Whether the context menu offers the toggle-view action; read at the next context menu.
    void allowUserToHide(bool allow);
    // Shown at the end of the context menu; not owned.
    void addAdditionalContextAction(QAction *action);
    // Restyles this tool bar only, until the option next changes.
    void updateToolbarText(bool on);

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;

private Q_SLOTS:
    void onToggled(bool visible);
    void toggleTextOff();
    void toggleTextOn();
    void onSettingChanged(const QString &key, const QVariant &value);

private:
    void initialise();

    QList<QAction *> additionalContextActions_;
    bool allowUserToHide_ = true;
};
