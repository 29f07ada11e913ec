// One entry for a command whose real action changes: look, states and shortcuts follow the
// real action of the moment, and every key stays bound to exactly one action.
#include "widgets/actions/qzorproxyaction.h"

#include <QSignalSpy>
#include <QtTest>

class tst_QZORProxyAction : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void takesTheLookAndTheShortcuts();
    void usingTheSameActionTwiceChangesNothing();
    void switchingGivesTheShortcutsBack();
    void overrideShortcuts();
    void triggersReachTheRealAction();
    void checkedStatesStayInStep();
    void onlyEnabledFollowsLaterChanges();
    void destroyedRealActionIsForgotten();
};

void tst_QZORProxyAction::takesTheLookAndTheShortcuts()
{
    QAction real(QStringLiteral("&Find"), nullptr);
    real.setShortcut(QKeySequence(QStringLiteral("Ctrl+F")));
    real.setToolTip(QStringLiteral("Find text"));
    real.setEnabled(false);
    // Declared after the real action, so it is destroyed first, while the action it stands for
    // still exists.
    QZORProxyAction proxy(nullptr);
    proxy.useAction(&real);
    QCOMPARE(proxy.text(), QStringLiteral("&Find"));
    QCOMPARE(proxy.toolTip(), QStringLiteral("Find text"));
    QVERIFY(!proxy.isEnabled());
    QCOMPARE(proxy.shortcut(), QKeySequence(QStringLiteral("Ctrl+F")));
    // The shortcut moves instead of being copied. Were both actions active in one window with the
    // same key, Qt would take the key press as ambiguous and trigger neither.
    QVERIFY(real.shortcut().isEmpty());
}

void tst_QZORProxyAction::usingTheSameActionTwiceChangesNothing()
{
    QAction real(nullptr);
    real.setShortcut(QKeySequence(QStringLiteral("Ctrl+F")));
    QZORProxyAction proxy(nullptr);
    proxy.useAction(&real);
    proxy.useAction(&real);
    // Saving the (now empty) shortcuts a second time would lose them on the way back.
    proxy.useAction(nullptr);
    QCOMPARE(real.shortcut(), QKeySequence(QStringLiteral("Ctrl+F")));
}

void tst_QZORProxyAction::switchingGivesTheShortcutsBack()
{
    QAction first(nullptr), second(nullptr);
    first.setShortcut(QKeySequence(QStringLiteral("Ctrl+1")));
    second.setShortcut(QKeySequence(QStringLiteral("Ctrl+2")));
    QZORProxyAction proxy(nullptr);
    QSignalSpy firstTriggered(&first, &QAction::triggered);
    proxy.useAction(&first);
    // This one call has two effects: the first action gets Ctrl+1 back, and Ctrl+2 moves from the
    // second action to the proxy.
    proxy.useAction(&second);
    QCOMPARE(first.shortcut(), QKeySequence(QStringLiteral("Ctrl+1")));
    QVERIFY(second.shortcut().isEmpty());
    QCOMPARE(proxy.shortcut(), QKeySequence(QStringLiteral("Ctrl+2")));
    // Switching must also cut the way to the former action; a connection left over from the first
    // useAction would make its count 1.
    proxy.trigger();
    QCOMPARE(firstTriggered.count(), 0);

    proxy.useAction(nullptr);
    QCOMPARE(second.shortcut(), QKeySequence(QStringLiteral("Ctrl+2")));
}

void tst_QZORProxyAction::overrideShortcuts()
{
    QAction real(nullptr);
    real.setShortcut(QKeySequence(QStringLiteral("Ctrl+F")));
    QZORProxyAction proxy(nullptr);
    // Set while no real action is in use, the override is only remembered: the proxy has no
    // shortcut until useAction gives it something to trigger.
    proxy.setShortcutsOverride(QKeySequence(QStringLiteral("F3")));
    QVERIFY(proxy.shortcut().isEmpty());
    proxy.useAction(&real);
    QCOMPARE(proxy.shortcut(), QKeySequence(QStringLiteral("F3")));
    // The real action loses Ctrl+F although the proxy answers to F3 instead, so Ctrl+F is bound to
    // neither of them until the release below gives it back.
    QVERIFY(real.shortcut().isEmpty());
    proxy.useAction(nullptr);
    QCOMPARE(real.shortcut(), QKeySequence(QStringLiteral("Ctrl+F")));
}

void tst_QZORProxyAction::triggersReachTheRealAction()
{
    QAction real(nullptr);
    QSignalSpy triggered(&real, &QAction::triggered);
    QZORProxyAction proxy(nullptr);
    proxy.useAction(&real);
    proxy.trigger();
    QCOMPARE(triggered.count(), 1);
    proxy.useAction(nullptr);
    // With no real action in use the trigger goes nowhere, and the count stays at 1.
    proxy.trigger();
    QCOMPARE(triggered.count(), 1);
}

void tst_QZORProxyAction::checkedStatesStayInStep()
{
    QAction real(nullptr);
    real.setCheckable(true);
    real.setChecked(true);
    QZORProxyAction proxy(nullptr);
    proxy.useAction(&real);
    QVERIFY(proxy.isCheckable());
    QVERIFY(proxy.isChecked());

    // The spies start after useAction, so they count only what the steps below cause.
    QSignalSpy realToggled(&real, &QAction::toggled);
    QSignalSpy realTriggered(&real, &QAction::triggered);
    // One change in each direction: the proxy unchecks the real action, then the real action
    // checks the proxy. Each toggles the real action once, which makes 2.
    proxy.setChecked(false);
    QVERIFY(!real.isChecked());
    real.setChecked(true);
    QVERIFY(proxy.isChecked());
    QCOMPARE(realToggled.count(), 2);

    // A click on the proxy toggles it once, and the real action with it: it must not be toggled
    // a second time by the trigger that follows.
    proxy.trigger();
    QVERIFY(!proxy.isChecked());
    QVERIFY(!real.isChecked());
    QCOMPARE(realTriggered.count(), 1);
    // The signal carries the state after the click: the real action went from checked to
    // unchecked, so the value is false.
    QCOMPARE(realTriggered.at(0).at(0).toBool(), false);
    QCOMPARE(realToggled.count(), 3);
}

void tst_QZORProxyAction::onlyEnabledFollowsLaterChanges()
{
    QAction real(QStringLiteral("Before"), nullptr);
    QZORProxyAction proxy(nullptr);
    proxy.useAction(&real);
    real.setEnabled(false);
    QVERIFY(!proxy.isEnabled());
    // The text is taken over when useAction runs and not watched afterwards, unlike the enabled
    // state, so a later change does not show on the proxy.
    real.setText(QStringLiteral("After"));
    QCOMPARE(proxy.text(), QStringLiteral("Before"));
}

void tst_QZORProxyAction::destroyedRealActionIsForgotten()
{
    QZORProxyAction proxy(nullptr);
    // On the heap, so that it can be destroyed while the proxy still uses it.
    auto *real = new QAction(nullptr);
    real->setCheckable(true);
    proxy.useAction(real);
    delete real;
    // The proxy passes both checks and triggers on to its real action, so these two calls would
    // reach into freed memory if it held on to the old address.
    proxy.setChecked(true);
    proxy.trigger();
    QAction next(nullptr);
    next.setShortcut(QKeySequence(QStringLiteral("Ctrl+N")));
    // A switch normally gives the shortcuts back to the former action. Here there is none left to
    // take them, and the proxy must still adopt the next one.
    proxy.useAction(&next);
    QCOMPARE(proxy.shortcut(), QKeySequence(QStringLiteral("Ctrl+N")));
}

QTEST_MAIN(tst_QZORProxyAction)
#include "tst_qzorproxyaction.moc"
