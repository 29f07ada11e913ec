/*
 * Translates between a list of action ids and the contents of a tool bar. Registration fills the
 * lookup tables first; setToolBarLayout then empties the bar and refills it by looking up each id,
 * hanging a popup menu on a button where one was registered. toolBarLayout reads the bar itself
 * rather than a stored copy, so the bar is the only record of the current arrangement. Actions and
 * popup menus must therefore be registered before the layout that uses them is set.
 */
#include "widgets/frames/qzortoolbarmanager.h"

#include <qzorlog/qzorlogmanager.h>

#include <QAction>
#include <QMenu>
#include <QSet>
#include <QToolBar>
#include <QToolButton>

const QString QZORToolBarManager::kToolbarMenuSeparatorChar = QStringLiteral("/");

QZORToolBarManager::QZORToolBarManager(QObject *parent) : QObject(parent) {}

void QZORToolBarManager::addAction(const QString &category, QAction *action)
{
    if (!action || action->objectName().isEmpty())
        return;
    // The separate list keeps categories in order of first registration, which a QHash would not.
    if (!categoryActions_.contains(category))
        categories_.append(category);
    categoryActions_[category].append(action->objectName());
    // An id maps to one action: registering another under the same name replaces the earlier one,
    // while the name is listed again in its category.
    actions_.insert(action->objectName(), action);
}

void QZORToolBarManager::addPopupMenu(const QString &name, const QStringList &entries)
{
    popupMenus_.insert(name, entries);
}

QStringList QZORToolBarManager::categories() const
{
    return categories_;
}

QStringList QZORToolBarManager::actions(const QString &category) const
{
    return categoryActions_.value(category);
}

QAction *QZORToolBarManager::action(const QString &name) const
{
    return actions_.value(name, nullptr);
}

void QZORToolBarManager::setToolBar(QToolBar *toolBar)
{
    toolBar_ = toolBar;
}

QToolBar *QZORToolBarManager::toolBar() const
{
    return toolBar_;
}

QStringList QZORToolBarManager::toolBarLayout() const
{
    QStringList layout;
    if (!toolBar_)
        return layout;
    const QList<QAction *> onBar = toolBar_->actions();
    // Separators made by addSeparator have no object name, so they come out as the empty entries
    // that setToolBarLayout turns back into separators.
    for (const QAction *a : onBar)
        layout.append(a->objectName());
    return layout;
}

void QZORToolBarManager::setToolBarLayout(const QStringList &layout)
{
    if (!toolBar_)
        return;
    // The separators are the tool bar's own actions: removed, they would only pile up.
    const QList<QAction *> previous = toolBar_->actions();
    // The list above must be taken before this call, after which the bar no longer knows its
    // former actions.
    toolBar_->clear();
    // Deletes only separators that the bar is parent of and that nobody registered; ordinary
    // actions and a host's own separator actions survive.
    for (QAction *old : previous)
        if (old->isSeparator() && old->parent() == toolBar_ && !actions_.values().contains(old))
            delete old;
    // A tool bar holds an action once: a repeated id would move the button, not add one.
    QSet<QString> placed;
    // For example, "Open", "", "Open", "Save" gives Open, a separator and Save; the second Open is
    // skipped.
    for (const QString &entry : layout) {
        if (entry.isEmpty()) {
            toolBar_->addSeparator();
            continue;
        }
        QAction *found = action(entry);
        if (!found) {
            QZORLogManager::instance()->logDebug(
                QStringLiteral("QZORToolBarManager: the layout names no known action '%1'; skipped").arg(entry));
            continue;
        }
        if (placed.contains(entry)) {
            QZORLogManager::instance()->logDebug(
                QStringLiteral("QZORToolBarManager: the layout names '%1' twice; the first place kept").arg(entry));
            continue;
        }
        placed.insert(entry);
        toolBar_->addAction(found);
        // Must follow addAction, because the button that carries the menu exists only once the
        // action is on the bar.
        addPopupMenuTo(found);
    }
}

QStringList QZORToolBarManager::defaultToolBarLayout() const
{
    return {};
}

void QZORToolBarManager::addPopupMenuTo(QAction *action)
{
    const QStringList entries = popupMenus_.value(action->objectName());
    if (entries.isEmpty())
        return;
    auto *button = qobject_cast<QToolButton *>(toolBar_->widgetForAction(action));
    // An action that supplies its own widget may have no QToolButton here, and then gets no menu.
    if (!button)
        return;
    // The menu is a child of the button, which the bar makes anew when an action is added, so
    // menus are rebuilt with each layout.
    auto *menu = new QMenu(button);
    menu->setObjectName(action->objectName() + QStringLiteral("Menu"));
    QHash<QString, QMenu *> submenus;
    // A copy, because a submenu entry is cut down to its id below.
    for (QString entry : entries) {
        QMenu *target = menu;
        if (entry.contains(kToolbarMenuSeparatorChar)) {
            // "View/ZoomIn" puts ZoomIn in submenu View, and "View/" puts a separator there. Parts
            // after the second are ignored.
            const QStringList parts = entry.split(kToolbarMenuSeparatorChar);
            const QString title = parts.at(0);
            // A reference into the hash: the first entry with a title creates the submenu at that
            // place in the menu, and later ones join it.
            QMenu *&submenu = submenus[title];
            if (!submenu) {
                submenu = menu->addMenu(title);
                submenu->setObjectName(title + QStringLiteral(" Menu"));
            }
            target = submenu;
            entry = parts.at(1);
        }
        if (entry.isEmpty())
            target->addSeparator();
        else if (QAction *item = this->action(entry))
            target->addAction(item);
    }
    button->setMenu(menu);
    // Clicking the button still triggers its action; only the arrow beside it opens the menu.
    button->setPopupMode(QToolButton::MenuButtonPopup);
}
