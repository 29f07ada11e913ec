#pragma once

#include "qzorext_export.h"

#include <QHash>
#include <QObject>
#include <QStringList>

class QAction;
class QToolBar;

// What the tool-bar editor asks of whoever owns a tool bar: the actions that may go on it by
// category, each found by its id (object name), and the layout to show and to write back.
// A layout is the list of action ids in tool-bar order, an empty entry for a separator.
class QZOREXT_EXPORT IEditToolBarDelegate
{
public:
    virtual ~IEditToolBarDelegate() = default;
    virtual QStringList categories() const = 0;
    virtual QStringList actions(const QString &category) const = 0;
    // Null for an unknown id.
    virtual QAction *action(const QString &name) const = 0;
    virtual QStringList toolBarLayout() const = 0;
    virtual void setToolBarLayout(const QStringList &layout) = 0;
};
Q_DECLARE_INTERFACE(IEditToolBarDelegate, "IEditToolBarDelegate")

// Converts between a layout and a tool bar for a host that lets the user arrange it: the host
// registers every action that may appear, by category, sets the tool bar, and keeps layouts
// itself (for example in its settings). Popup menus can be hung on chosen buttons. The manager
// owns none of the actions, menus or the tool bar. GUI thread only.
class QZOREXT_EXPORT QZORToolBarManager : public QObject, public IEditToolBarDelegate
{
    Q_OBJECT
    Q_INTERFACES(IEditToolBarDelegate)
public:
    // Splits a popup-menu entry into submenu title and id: "View/ZoomIn".
    static const QString kToolbarMenuSeparatorChar;

    explicit QZORToolBarManager(QObject *parent = nullptr);

    // An action without object name is ignored: it has no id to store.
    void addAction(const QString &category, QAction *action);
    // The entries of the menu on the button of action `name`: ids, "" for a separator, or
    // "<submenu title>/<id>".
    void addPopupMenu(const QString &name, const QStringList &entries);

    QStringList categories() const override;
    QStringList actions(const QString &category) const override;
    QAction *action(const QString &name) const override;

    void setToolBar(QToolBar *toolBar);
    QToolBar *toolBar() const;

    QStringList toolBarLayout() const override;
    // Clears the tool bar (its actions are removed, not deleted) and fills it from the layout.
    // Unknown ids and repeated ones are skipped with a log line; nothing without a tool bar.
    void setToolBarLayout(const QStringList &layout) override;

    // A host's default layout; empty here.
    virtual QStringList defaultToolBarLayout() const;

private:
    void addPopupMenuTo(QAction *action);

    QStringList categories_;
    QHash<QString, QStringList> categoryActions_;
    QHash<QString, QAction *> actions_;
    QHash<QString, QStringList> popupMenus_;
    QToolBar *toolBar_ = nullptr;
};
