// The view-mode actions, the factory a host overrides, and the exclusive groups built from it.
#include "widgets/actions/qzoractionabstractfactory.h"
#include "widgets/actions/qzormodeactiongroups.h"
#include "widgets/actions/qzorviewmodeactions.h"

#include <QtTest>

namespace {

// Adds only a public constructor with a default parent. The create methods of the base class
// already return the stock actions, so a host overrides just those it wants to change.
class Factory : public QZORActionAbstractFactory
{
public:
    explicit Factory(QObject *parent = nullptr) : QZORActionAbstractFactory(parent) {}
};

// A host's own pan action, put in through one override.
class HostPan : public QZORUsePanModeAction
{
public:
    using QZORUsePanModeAction::QZORUsePanModeAction;
};

class HostFactory : public Factory
{
public:
    // The return type stays that of the stock action, so the groups need to know nothing of
    // HostPan. Passing this as parent keeps the rule that the factory owns what it creates.
    QZORUsePanModeAction *createUsePanModeAction() override { return new HostPan(this); }
};

} // namespace

class tst_QZORViewModeActions : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void actions_data();
    void actions();
    void groupWithoutFactoryIsEmpty();
    void groupsAreExclusive();
    void actionsBelongToTheFactory();
    void subclassesComeThroughOverrides();
};

void tst_QZORViewModeActions::actions_data()
{
    // Selects a case of the switch in actions(); the numbers here and there have to change
    // together.
    QTest::addColumn<int>("which");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shortcut");

    QTest::newRow("2D") << 0 << "Use2DMode"
                        << "&2D"
                        << "Ctrl+2";
    QTest::newRow("3D") << 1 << "Use3DMode"
                        << "&3D"
                        << "Ctrl+3";
    QTest::newRow("orbit") << 2 << "UseOrbitMode"
                           << "O&rbit Mode"
                           << "Ctrl+R";
    QTest::newRow("pan") << 3 << "UsePanMode"
                         << "&Pan Mode"
                         << "Ctrl+N";
    QTest::newRow("select") << 4 << "UseSelectionMode"
                            << "&Select"
                            << "Ctrl+K";
    QTest::newRow("table") << 5 << "UseTableViewMode"
                           << "&Table View"
                           << "Ctrl+1";
    QTest::newRow("zoom in") << 6 << "UseZoomInMode"
                             << "Zoom &In Mode"
                             << "Ctrl++";
    QTest::newRow("zoom out") << 7 << "UseZoomOutMode"
                              << "Zoom &Out Mode"
                              << "Ctrl+-";
}

void tst_QZORViewModeActions::actions()
{
    QFETCH(int, which);
    QFETCH(QString, id);
    QFETCH(QString, text);
    QFETCH(QString, shortcut);

    Factory factory;
    QAction *action = nullptr;
    switch (which) {
    case 0:
        action = factory.createUse2DModeAction();
        break;
    case 1:
        action = factory.createUse3DModeAction();
        break;
    case 2:
        action = factory.createUseOrbitModeAction();
        break;
    case 3:
        action = factory.createUsePanModeAction();
        break;
    case 4:
        action = factory.createUseSelectionModeAction();
        break;
    case 5:
        // Built directly, with the factory serving only as its parent, while the other cases go
        // through a create method.
        action = new QZORUseTableViewModeAction(&factory);
        break;
    case 6:
        action = factory.createUseZoomInModeAction();
        break;
    // Row 7 ends up here, and so would any number without a case of its own.
    default:
        action = factory.createUseZoomOutModeAction();
        break;
    }
    QCOMPARE(action->objectName(), id);
    QCOMPARE(action->text(), text);
    QCOMPARE(action->shortcut().toString(QKeySequence::PortableText), shortcut);
    QVERIFY(action->isCheckable());
    // A new mode action is unchecked, so creating it does not choose a mode.
    QVERIFY(!action->isChecked());
    QVERIFY(!action->isIconVisibleInMenu());
    // The rows hold no tip text, so the two tips are only checked against each other.
    QCOMPARE(action->toolTip(), action->statusTip());
    QVERIFY(!action->icon().isNull());
}

void tst_QZORViewModeActions::groupWithoutFactoryIsEmpty()
{
    // A null factory is allowed: the group then creates nothing and its accessors return null, so
    // callers that may have such a group must test the pointer before using it.
    QZORCameraModeActionGroup camera(nullptr, nullptr);
    QVERIFY(camera.actions().isEmpty());
    QVERIFY(!camera.useOrbitModeAction() && !camera.usePanModeAction() && !camera.useSelectionModeAction()
            && !camera.useZoomInModeAction() && !camera.useZoomOutModeAction());
    QZORDimensionModeActionGroup dimension(nullptr, nullptr);
    QVERIFY(!dimension.use2DModeAction() && !dimension.use3DModeAction());
}

void tst_QZORViewModeActions::groupsAreExclusive()
{
    Factory factory;
    QZORCameraModeActionGroup camera(&factory, nullptr);
    QCOMPARE(camera.actions().size(), 5);
    QCOMPARE(camera.actions().first(), camera.useOrbitModeAction());
    // The group does not pick a mode by itself. Until something checks an action, checkedAction()
    // is null, and a host that needs a starting mode has to set it.
    QVERIFY(camera.checkedAction() == nullptr);
    camera.useZoomInModeAction()->trigger();
    // The second trigger must uncheck the zoom action through the group alone; the test does
    // nothing to reset it.
    camera.usePanModeAction()->trigger();
    QVERIFY(camera.usePanModeAction()->isChecked());
    QVERIFY(!camera.useZoomInModeAction()->isChecked());

    QZORDimensionModeActionGroup dimension(&factory, nullptr);
    dimension.use2DModeAction()->trigger();
    dimension.use3DModeAction()->trigger();
    QVERIFY(!dimension.use2DModeAction()->isChecked());
    QVERIFY(dimension.use3DModeAction()->isChecked());
}

void tst_QZORViewModeActions::actionsBelongToTheFactory()
{
    Factory factory;
    // A QPointer becomes null when its object is destroyed, so the check after the block can tell
    // a deleted action from a living one without touching freed memory.
    QPointer<QAction> pan;
    {
        QZORCameraModeActionGroup first(&factory, nullptr);
        QZORCameraModeActionGroup second(&factory, nullptr);
        // Each group has the factory create a new set, so checking an action in one group does not
        // check its counterpart in the other.
        QVERIFY(first.usePanModeAction() != second.usePanModeAction());
        pan = first.usePanModeAction();
    }
    QVERIFY2(pan, "the group's end leaves the factory's action alive");
    // Since the factory is the parent, actions of groups that are gone stay in memory until the
    // factory is deleted. Building groups again and again on one long-lived factory therefore adds
    // up.
    QCOMPARE(pan->parent(), &factory);
}

void tst_QZORViewModeActions::subclassesComeThroughOverrides()
{
    HostFactory factory;
    QZORCameraModeActionGroup camera(&factory, nullptr);
    // HostPan has no Q_OBJECT, which qobject_cast would require, so the check uses dynamic_cast.
    QVERIFY(dynamic_cast<HostPan *>(camera.usePanModeAction()));
    // Overriding one create method leaves the others alone: the orbit action is still the stock
    // one.
    QVERIFY(!dynamic_cast<HostPan *>(camera.useOrbitModeAction()));
}

QTEST_MAIN(tst_QZORViewModeActions)
#include "tst_qzorviewmodeactions.moc"
