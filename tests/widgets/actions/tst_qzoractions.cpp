/*
 * Checks the base action classes from the outside: the ids and texts their constructors set, the
 * tool tip helpers, checking without signals, and the rules for the enabled state. Two small
 * subclasses override the protected hooks onTriggered and onToggled and record what reaches them,
 * so a test can count handler runs without connecting anything itself. A slot ending in _data
 * supplies rows to the test of the same name, which runs once per row and reads its columns with
 * QFETCH. Each test builds its own actions, so no state passes from one to the next.
 */
#include "widgets/actions/qzorabstracttoggledaction.h"
#include "widgets/actions/qzorabstracttriggeredaction.h"
#include "widgets/actions/qzoraction.h"
#include "widgets/actions/qzorwidgetaction.h"

#include <QActionGroup>
#include <QtTest>

namespace {

class CountingTriggered : public QZORAbstractTriggeredAction
{
public:
    CountingTriggered() : QZORAbstractTriggeredAction(QStringLiteral("Run"), QStringLiteral("run"), nullptr) {}
    int runs = 0;

protected:
    void onTriggered() override { ++runs; }
};

class RecordingToggled : public QZORAbstractToggledAction
{
public:
    RecordingToggled() : QZORAbstractToggledAction(QStringLiteral("toggle"), nullptr) {}
    // Keeps the values in order of arrival, so one comparison covers both how often the handler
    // ran and which state each run carried.
    QList<bool> seen;

protected:
    void onToggled(bool checked) override { seen.append(checked); }
};

} // namespace

class tst_QZORActions : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void constructorsSetTheId();
    void toolbarText_data();
    void toolbarText();
    void shortcutInTooltip_data();
    void shortcutInTooltip();
    void checkedSilentlyKeepsTheBlockingState_data();
    void checkedSilentlyKeepsTheBlockingState();
    void setEnabledIgnoresAnUnchangedState();
    void triggeredActionRunsItsHandlerOnce();
    void toggledActionRunsItsHandlerOnEveryChange();
    void everyActionIsUpdatable();
    void toolTipAndStatusTip();
};

void tst_QZORActions::constructorsSetTheId()
{
    QObject parent;
    const QIcon icon(QStringLiteral(":/images/zor_app.svg"));
    QZORAction full(icon, QStringLiteral("&Open"), QStringLiteral("open"), &parent);
    QCOMPARE(full.objectName(), QStringLiteral("open"));
    QCOMPARE(full.text(), QStringLiteral("&Open"));
    QVERIFY(!full.icon().isNull());
    // The short constructor takes the id alone: its string goes to the object name and leaves the
    // text empty, where the same arguments given to QAction would set the text.
    QZORAction bare(QStringLiteral("bare"), &parent);
    QCOMPARE(bare.objectName(), QStringLiteral("bare"));
    QVERIFY(bare.text().isEmpty());
    QZORWidgetAction widget(icon, QStringLiteral("Zoom"), QStringLiteral("zoom"), &parent);
    QCOMPARE(widget.objectName(), QStringLiteral("zoom"));
    QCOMPARE(widget.text(), QStringLiteral("Zoom"));
    QCOMPARE(widget.parent(), &parent);
}

void tst_QZORActions::toolbarText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    QTest::newRow("one mnemonic") << "Zoom to Full &Extent"
                                  << "Zoom to Full Extent";
    QTest::newRow("no ampersand") << "Refresh"
                                  << "Refresh";
    // Both ampersands of the pair go, where a menu would show one of them. The spaces on either
    // side stay, so the result has two in a row.
    QTest::newRow("doubled ampersand vanishes") << "Save && Close"
                                                << "Save  Close";
    QTest::newRow("empty") << ""
                           << "";
}

void tst_QZORActions::toolbarText()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QZORAction action(text, QStringLiteral("a"), nullptr);
    QCOMPARE(action.toolbarText(), expected);
}

void tst_QZORActions::shortcutInTooltip_data()
{
    QTest::addColumn<QKeySequence>("shortcut");
    QTest::addColumn<int>("calls");
    QTest::addColumn<QString>("expected");

    QTest::newRow("with shortcut") << QKeySequence(Qt::CTRL | Qt::Key_Plus) << 1 << "Zoom In (Ctrl++)";
    // The brackets are added even when there is nothing to put in them.
    QTest::newRow("without shortcut") << QKeySequence() << 1 << "Zoom In ()";
    // Each call appends to the tip as it stands, without looking for a suffix from an earlier
    // call, so two calls give "(F5)" twice.
    QTest::newRow("called twice") << QKeySequence(Qt::Key_F5) << 2 << "Zoom In (F5) (F5)";
}

void tst_QZORActions::shortcutInTooltip()
{
    QFETCH(QKeySequence, shortcut);
    QFETCH(int, calls);
    QFETCH(QString, expected);

    QZORAction action(QStringLiteral("Zoom In"), QStringLiteral("zoomin"), nullptr);
    // Two shortcuts are set but the expected tip names only the first: with Ctrl++ and Z it ends
    // in "(Ctrl++)".
    action.setShortcuts({shortcut, QKeySequence(Qt::Key_Z)});
    // The row without a shortcut needs a list with nothing in it; the call above would leave Z
    // behind.
    if (shortcut.isEmpty())
        action.setShortcuts(QList<QKeySequence>());
    for (int i = 0; i < calls; ++i)
        action.addShortcutToTooltip();
    QCOMPARE(action.toolTip(), expected);
}

void tst_QZORActions::checkedSilentlyKeepsTheBlockingState_data()
{
    QTest::addColumn<bool>("blockedBefore");
    QTest::newRow("not blocked") << false;
    QTest::newRow("already blocked") << true;
}

void tst_QZORActions::checkedSilentlyKeepsTheBlockingState()
{
    QFETCH(bool, blockedBefore);
    RecordingToggled action;
    QSignalSpy toggled(&action, &QAction::toggled);
    QSignalSpy changed(&action, &QAction::changed);
    // The second row enters with signals already blocked. A setCheckedSilently that simply
    // unblocked at its end would fail there, so it has to restore the state it found.
    action.blockSignals(blockedBefore);
    action.setCheckedSilently(true);
    QVERIFY(action.isChecked());
    QCOMPARE(action.signalsBlocked(), blockedBefore);
    QCOMPARE(toggled.count(), 0);
    QCOMPARE(changed.count(), 0);
    QVERIFY(action.seen.isEmpty());
}

void tst_QZORActions::setEnabledIgnoresAnUnchangedState()
{
    // Disabled through its group only: our setEnabled(false) must not make the disabling the
    // action's own, so the action comes back with its group.
    QActionGroup group(nullptr);
    auto *action = new QZORAction(QStringLiteral("a"), &group);
    group.addAction(action);
    group.setEnabled(false);
    QVERIFY(!action->isEnabled());
    action->setEnabled(false);
    group.setEnabled(true);
    QVERIFY(action->isEnabled());

    // The same call through a QAction pointer reaches QAction and sticks.
    group.setEnabled(false);
    // QAction::setEnabled is not virtual, so the type of the pointer decides which version runs.
    static_cast<QAction *>(action)->setEnabled(false);
    group.setEnabled(true);
    QVERIFY(!action->isEnabled());

    QSignalSpy changed(action, &QAction::changed);
    action->setEnabled(true);
    QVERIFY(action->isEnabled());
    QCOMPARE(changed.count(), 1);
    // The action is enabled already, so the call must not announce a change: the count stays at 1.
    action->setEnabled(true);
    QCOMPARE(changed.count(), 1);
}

void tst_QZORActions::triggeredActionRunsItsHandlerOnce()
{
    CountingTriggered action;
    // Nothing is connected here: the base class leads trigger() to onTriggered by itself. A
    // handler connected twice would show as 2 runs.
    action.trigger();
    QCOMPARE(action.runs, 1);
    QVERIFY(!action.isCheckable());
}

void tst_QZORActions::toggledActionRunsItsHandlerOnEveryChange()
{
    RecordingToggled action;
    QVERIFY(action.isCheckable());
    QVERIFY(!action.isIconVisibleInMenu());
    QVERIFY(!action.isChecked());
    // Five calls give three entries: trigger() checks the action (true), setChecked(false)
    // unchecks it (false), the repeat changes nothing, setCheckedSilently(true) runs no handler,
    // and the last call unchecks it again (false).
    action.trigger();
    action.setChecked(false);
    action.setChecked(false);
    action.setCheckedSilently(true);
    action.setChecked(false);
    QCOMPARE(action.seen, QList<bool>({true, false, false}));
}

void tst_QZORActions::everyActionIsUpdatable()
{
    QZORAction action(QStringLiteral("a"), nullptr);
    QZORWidgetAction widgetAction(QStringLiteral("w"), nullptr);
    RecordingToggled toggled;
    for (QObject *o : std::initializer_list<QObject *>{&action, &widgetAction, &toggled}) {
        // The typed cast and the lookup by name below are separate ways to the interface, and both
        // have to find it.
        QVERIFY(qobject_cast<IZORUpdatableAction *>(o));
        QVERIFY(o->inherits("IZORUpdatableAction"));
        // The refresh hook is a slot, so hosts can connect it by name.
        QVERIFY(o->metaObject()->indexOfSlot("updateState()") >= 0);
    }
}

void tst_QZORActions::toolTipAndStatusTip()
{
    QZORAction action(QStringLiteral("a"), nullptr);
    action.setToolTipAndStatusTip(QStringLiteral("Tip"));
    QCOMPARE(action.toolTip(), QStringLiteral("Tip"));
    QCOMPARE(action.statusTip(), QStringLiteral("Tip"));
}

QTEST_MAIN(tst_QZORActions)
#include "tst_qzoractions.moc"
