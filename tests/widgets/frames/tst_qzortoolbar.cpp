// Tool bars that follow "Show Tool Button Text", and the manager that turns layouts (lists of
// action ids) into tool bars and back.
#include "logcollector.h"
#include "widgets/actions/qzoraction.h"
#include "widgets/actions/qzorwidgetaction.h"
#include "widgets/frames/qzortoolbar.h"
#include "widgets/frames/qzortoolbarmanager.h"

#include <qzorcore/qzorsettingsmgr.h>

#include <QContextMenuEvent>
#include <QMenu>
#include <QSettings>
#include <QToolButton>
#include <QtTest>

namespace {

// Runs the tool bar's context menu and returns the texts it offered; `choose` (if not empty) is
// triggered from inside the menu's own event loop.
QStringList runContextMenu(QZORToolBar &bar, const QString &choose = QString())
{
    QStringList offered;
    // The timer must be started before the event is sent, because sendEvent() does not return
    // until the menu has closed. The zero timeout fires inside the menu's loop, while `offered` is
    // still alive for the lambda to fill.
    QTimer::singleShot(0, [&] {
        // If no popup is open, the function returns an empty list, which makes the comparing tests
        // fail instead of hang.
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return;
        QAction *chosen = nullptr;
        for (QAction *entry : menu->actions()) {
            // Separators are recorded as "|" so that the expected lists can check the grouping as
            // well as the entries.
            offered << (entry->isSeparator() ? QStringLiteral("|") : entry->text());
            if (entry->text() == choose)
                chosen = entry;
        }
        if (chosen)
            chosen->trigger();
        // Closing the menu ends its event loop and lets sendEvent() below return. Without it the
        // test would block.
        menu->close();
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(2, 2), bar.mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(&bar, &event);
    return offered;
}

QZORAction *makeAction(const QString &id, QObject *parent)
{
    // The text is the upper-case form of the id, for example "OPEN" for "open", so a lookup by
    // text instead of id would be noticed. The parent owns the action.
    auto *action = new QZORAction(QIcon(QStringLiteral(":/images/find.png")), id.toUpper(), id, parent);
    return action;
}

} // namespace

// Covers two things: tool bars that keep their button style in step with one stored option, and a
// manager that fills a plain QToolBar from a list of ids.
class tst_QZORToolBar : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QtTest calls init() before each test function.
    void init();
    void followsTheStoredOption();
    void iconOnlyRestylesEveryToolBar();
    void contextMenuEntries();
    void toggleViewActionTexts();
    void otherKeysLeaveTheStyle();

    void layoutRoundTrip();
    void unknownAndRepeatedIdsAreSkipped();
    void actionsWithoutIdAreIgnored();
    void noToolBarNoLayout();
    void layoutSurvivesTheSettings();
    void popupMenus();
    void popupMenuNeedsAToolButton();
    void reapplyingKeepsNoStaleSeparators();
};

void tst_QZORToolBar::init()
{
    // The settings manager is shared by the whole process, so the option is put back to icons
    // only, or a test would start with what the previous one stored.
    QZORSettingsMgr::instance()->setValue(2, QZORSettingsMgr::kShowToolButtonTextKey, 0);
}

void tst_QZORToolBar::followsTheStoredOption()
{
    QZORToolBar off(QStringLiteral("Main"), nullptr);
    QCOMPARE(off.toolButtonStyle(), Qt::ToolButtonIconOnly);
    // A bar created after the change reads the option in its constructor, while the existing bar
    // has to be told. Only the existing one is therefore given time to follow.
    QZORSettingsMgr::instance()->setValue(2, QZORSettingsMgr::kShowToolButtonTextKey, 1);
    QZORToolBar on;
    QCOMPARE(on.toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
    QTRY_COMPARE(off.toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
}

void tst_QZORToolBar::iconOnlyRestylesEveryToolBar()
{
    QZORSettingsMgr::instance()->setValue(2, QZORSettingsMgr::kShowToolButtonTextKey, 1);
    QZORToolBar first(QStringLiteral("First"), nullptr);
    QZORToolBar second(QStringLiteral("Second"), nullptr);
    QCOMPARE(second.toolButtonStyle(), Qt::ToolButtonTextUnderIcon);

    // The choice is made on one bar but stored as the shared option, and the other bar must pick
    // it up from there. The second half goes the opposite way, from the second bar to the first.
    runContextMenu(first, QStringLiteral("Icon Only"));
    QTRY_COMPARE(second.toolButtonStyle(), Qt::ToolButtonIconOnly);
    QCOMPARE(first.toolButtonStyle(), Qt::ToolButtonIconOnly);
    QCOMPARE(QZORSettingsMgr::instance()->value(2, QZORSettingsMgr::kShowToolButtonTextKey).toInt(), 0);

    runContextMenu(second, QStringLiteral("Icon And Text"));
    QTRY_COMPARE(first.toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
    QCOMPARE(QZORSettingsMgr::instance()->value(2, QZORSettingsMgr::kShowToolButtonTextKey).toInt(), 1);
}

void tst_QZORToolBar::contextMenuEntries()
{
    QZORToolBar bar(QStringLiteral("Main"), nullptr);
    QAction extra(QStringLiteral("Customize..."), nullptr);
    // By default the toggle entry comes first, then a separator and the two style entries.
    QCOMPARE(runContextMenu(bar), (QStringList{"Toolbar", "|", "Icon And Text", "Icon Only"}));
    bar.addAdditionalContextAction(&extra);
    // Forbidding the user to hide the bar removes the toggle entry together with its separator.
    // The added action comes last, behind a separator of its own.
    bar.allowUserToHide(false);
    QCOMPARE(runContextMenu(bar), (QStringList{"Icon And Text", "Icon Only", "|", "Customize..."}));
}

void tst_QZORToolBar::toggleViewActionTexts()
{
    QWidget window;
    auto *bar = new QZORToolBar(QStringLiteral("Standard"), &window);
    window.show();
    // The action's text stays "Toolbar" whatever the title is, and the title appears only in the
    // tips. Plain QToolBar would use the window title as the text.
    QCOMPARE(bar->toggleViewAction()->text(), QStringLiteral("Toolbar"));
    QCOMPARE(bar->toggleViewAction()->toolTip(), QStringLiteral("Hide Standard"));
    // The new title is set before the trigger, so the tips must be built from the current title
    // and not from the one given to the constructor.
    bar->setWindowTitle(QStringLiteral("Renamed"));
    bar->toggleViewAction()->trigger();
    QCOMPARE(bar->toggleViewAction()->toolTip(), QStringLiteral("Show Renamed"));
    QCOMPARE(bar->toggleViewAction()->statusTip(), QStringLiteral("Show Renamed"));
}

void tst_QZORToolBar::otherKeysLeaveTheStyle()
{
    QZORToolBar bar;
    // This puts the bar in text mode while the stored option is still 0. If a change to another
    // key made the bar read the option again, it would fall back to icons only and the last check
    // would fail.
    bar.updateToolbarText(true);
    QCOMPARE(bar.toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
    QZORSettingsMgr::instance()->setValue(2, QStringLiteral("Some Other Key"), 1);
    // Gives a queued change notification the chance to arrive. Without it the check could pass
    // before the bar had seen the change.
    QCoreApplication::processEvents();
    QCOMPARE(bar.toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
}

void tst_QZORToolBar::layoutRoundTrip()
{
    QToolBar bar;
    QZORToolBarManager manager;
    manager.addAction(QStringLiteral("File"), makeAction(QStringLiteral("open"), &manager));
    manager.addAction(QStringLiteral("File"), makeAction(QStringLiteral("save"), &manager));
    manager.addAction(QStringLiteral("View"), makeAction(QStringLiteral("zoom"), &manager));
    QCOMPARE(manager.categories(), (QStringList{"File", "View"}));
    QCOMPARE(manager.actions(QStringLiteral("File")), (QStringList{"open", "save"}));
    QVERIFY(manager.actions(QStringLiteral("Nothing")).isEmpty());

    manager.setToolBar(&bar);
    // An empty id stands for a separator, so three ids give three actions with the separator in
    // the middle, and reading the layout back returns the empty string in the same place.
    manager.setToolBarLayout({"open", "", "zoom"});
    QCOMPARE(bar.actions().size(), 3);
    QVERIFY(bar.actions().at(1)->isSeparator());
    QCOMPARE(manager.toolBarLayout(), (QStringList{"open", "", "zoom"}));
}

void tst_QZORToolBar::unknownAndRepeatedIdsAreSkipped()
{
    // The inner parentheses are needed: without them C++ would read this line as the declaration
    // of a function named log.
    LogCollector log((QString()));
    // The lowest level lets the manager's messages through whatever level they are logged at.
    QZORLogManager::instance()->setLogLevel(QZORLogLevel::TRACE);
    QToolBar bar;
    QZORToolBarManager manager;
    manager.addAction(QStringLiteral("File"), makeAction(QStringLiteral("open"), &manager));
    manager.addAction(QStringLiteral("File"), makeAction(QStringLiteral("save"), &manager));
    manager.setToolBar(&bar);
    // "gone" and "#!garbage" are unknown and the second "open" is a repeat, so three ids are
    // dropped with one log line each. What remains is "open", the separator and "save".
    manager.setToolBarLayout({"open", "", "gone", "save", "open", "#!garbage"});
    QCOMPARE(manager.toolBarLayout(), (QStringList{"open", "", "save"}));
    QTRY_COMPARE(log.linesContaining(QStringLiteral("QZORToolBarManager")).size(), 3);
    QCOMPARE(log.linesContaining(QStringLiteral("'gone'")).size(), 1);
    // Log levels are shared by the process, so they are put back for the tests that follow.
    QZORLogManager::instance()->resetLogLevels();
}

void tst_QZORToolBar::actionsWithoutIdAreIgnored()
{
    QZORToolBarManager manager;
    // A plain QAction with no id can't be named in a layout. The manager must ignore it
    // completely, without creating an empty "File" category.
    QAction anonymous(QStringLiteral("No id"), nullptr);
    manager.addAction(QStringLiteral("File"), &anonymous);
    QVERIFY(manager.categories().isEmpty());
    QVERIFY(!manager.action(QString()));
}

void tst_QZORToolBar::noToolBarNoLayout()
{
    QZORToolBarManager manager;
    manager.addAction(QStringLiteral("File"), makeAction(QStringLiteral("open"), &manager));
    // Without a tool bar the layout is not remembered for later: both layout lists stay empty.
    manager.setToolBarLayout({"open"});
    QVERIFY(manager.toolBarLayout().isEmpty());
    QVERIFY(manager.defaultToolBarLayout().isEmpty());
    // qobject_cast to an interface succeeds only if the class declares it with Q_INTERFACES, so
    // inheriting it is not enough.
    QVERIFY(qobject_cast<IEditToolBarDelegate *>(&manager));
}

void tst_QZORToolBar::layoutSurvivesTheSettings()
{
    QToolBar bar;
    QZORToolBarManager manager;
    for (const char *id : {"open", "save", "zoom"})
        manager.addAction(QStringLiteral("All"), makeAction(QString::fromLatin1(id), &manager));
    manager.setToolBar(&bar);
    manager.setToolBarLayout({"zoom", "", "open"});
    {
        // The inner scope destroys this QSettings object, which writes its changes out before the
        // second object reads them.
        QScopedPointer<QSettings> store(QZORSettingsMgr::getApplicationSettings(QStringLiteral("Host")));
        store->setValue(QStringLiteral("GUI/MainToolBar"), manager.toolBarLayout());
    }
    // Clearing the bar first means that the final layout can come only from the stored list.
    manager.setToolBarLayout({});
    QScopedPointer<QSettings> store(QZORSettingsMgr::getApplicationSettings(QStringLiteral("Host")));
    manager.setToolBarLayout(store->value(QStringLiteral("GUI/MainToolBar")).toStringList());
    QCOMPARE(manager.toolBarLayout(), (QStringList{"zoom", "", "open"}));
}

void tst_QZORToolBar::popupMenus()
{
    QToolBar bar;
    QZORToolBarManager manager;
    for (const char *id : {"zoom", "in", "out", "full"})
        manager.addAction(QStringLiteral("View"), makeAction(QString::fromLatin1(id), &manager));
    // A slash puts an entry into a submenu. "full" goes to the top level, "Steps/in" into Steps,
    // "Steps/" adds a separator there, and "Steps/out/ignored" adds "out" and drops the third
    // part.
    manager.addPopupMenu(QStringLiteral("zoom"), {"full", "Steps/in", "Steps/", "Steps/out/ignored"});
    manager.setToolBar(&bar);
    manager.setToolBarLayout({"zoom", "in"});

    auto *button = qobject_cast<QToolButton *>(bar.widgetForAction(manager.action(QStringLiteral("zoom"))));
    QVERIFY(button);
    // In this mode a click on the button still runs its own action, and only the arrow opens the
    // menu.
    QCOMPARE(button->popupMode(), QToolButton::MenuButtonPopup);
    QMenu *menu = button->menu();
    QVERIFY(menu);
    QCOMPARE(menu->objectName(), QStringLiteral("zoomMenu"));
    // Four paths give two top-level entries, "full" and Steps, because the three paths starting
    // with "Steps" share one submenu.
    QCOMPARE(menu->actions().size(), 2);
    QCOMPARE(menu->actions().at(0), manager.action(QStringLiteral("full")));
    QMenu *steps = menu->actions().at(1)->menu();
    QVERIFY(steps);
    QCOMPARE(steps->objectName(), QStringLiteral("Steps Menu"));
    QCOMPARE(steps->actions().size(), 3);
    QCOMPARE(steps->actions().at(0), manager.action(QStringLiteral("in")));
    QVERIFY(steps->actions().at(1)->isSeparator());
    QCOMPARE(steps->actions().at(2), manager.action(QStringLiteral("out")));
    // One nested menu in total confirms that Steps was created once and reused.
    QCOMPARE(menu->findChildren<QMenu *>().size(), 1);

    // "in" sits both in the popup and on the bar, but being listed in a popup must not give its
    // own button a menu.
    auto *plain = qobject_cast<QToolButton *>(bar.widgetForAction(manager.action(QStringLiteral("in"))));
    QVERIFY(!plain->menu());
}

void tst_QZORToolBar::popupMenuNeedsAToolButton()
{
    QToolBar bar;
    QZORToolBarManager manager;
    auto *withWidget = new QZORWidgetAction(QStringLiteral("search"), &manager);
    // With a default widget the tool bar shows that widget instead of a QToolButton, so there is
    // no button to hang a menu on.
    withWidget->setDefaultWidget(new QWidget);
    manager.addAction(QStringLiteral("View"), withWidget);
    manager.addAction(QStringLiteral("View"), makeAction(QStringLiteral("in"), &manager));
    manager.addPopupMenu(QStringLiteral("search"), {"in"});
    manager.setToolBar(&bar);
    manager.setToolBarLayout({"search"});
    // The action must still be placed on the bar. Only its popup menu is left out.
    QCOMPARE(manager.toolBarLayout(), QStringList{"search"});
    QVERIFY(!bar.findChild<QMenu *>(QStringLiteral("searchMenu")));
}

void tst_QZORToolBar::reapplyingKeepsNoStaleSeparators()
{
    QToolBar bar;
    QZORToolBarManager manager;
    manager.addAction(QStringLiteral("File"), makeAction(QStringLiteral("open"), &manager));
    manager.setToolBar(&bar);
    for (int i = 0; i < 5; ++i)
        manager.setToolBarLayout({"open", "", "", "open"});
    int separators = 0;
    // Counting children and not bar.actions() finds separators that were removed from view but are
    // still owned by the bar.
    for (QAction *child : bar.findChildren<QAction *>(QString(), Qt::FindDirectChildrenOnly))
        separators += child->isSeparator() ? 1 : 0;
    QCOMPARE(separators, 2);
}

QTEST_MAIN(tst_QZORToolBar)
#include "tst_qzortoolbar.moc"
