/*
 * Checks the actions of the log filter without a display: their texts, tips and enabled states
 * have to follow from the counts and the toggles alone. Adding to a count rewrites the toggle's
 * label and enables the matching search actions, while checking a toggle rewrites the tips. Counts
 * and toggles are separate state, and resetting one must leave the other untouched.
 */
#include "editors/log/qzorlogfiltermanager.h"

#include <QAction>
#include <QWidget>
#include <QtTest>

class tst_QZORLogFilterManager : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void countsDriveTextsAndFindActions()
    {
        QWidget owner;
        QZORLogFilterManager manager(&owner);
        QVERIFY(!manager.prevWarningAction()->isEnabled());
        // Three errors and one warning, so that the two labels differ and a count credited to the
        // wrong kind would show.
        for (int i = 0; i < 3; ++i)
            manager.addErrorCount();
        manager.addWarningCount();
        QCOMPARE(manager.errorToggleAction()->text(), QStringLiteral("3 &Errors"));
        QCOMPARE(manager.warningToggleAction()->text(), QStringLiteral("1 &Warnings"));
        QVERIFY(manager.prevErrorAction()->isEnabled());
        QVERIFY(manager.nextErrorAction()->isEnabled());
        QVERIFY(manager.nextWarningAction()->isEnabled());
        manager.errorToggleAction()->setChecked(true);
        // Resetting the filters unchecks the toggles but keeps the counts, since the messages are
        // still there. clearCounts() below is the counterpart that returns the labels to zero and
        // disables the search actions.
        manager.resetFilters();
        QVERIFY(!manager.errorToggleAction()->isChecked());
        QCOMPARE(manager.errorCount(), 3);
        manager.clearCounts();
        QCOMPARE(manager.errorToggleAction()->text(), QStringLiteral("0 &Errors"));
        QCOMPARE(manager.warningToggleAction()->text(), QStringLiteral("0 &Warnings"));
        for (QAction *find : {manager.prevErrorAction(), manager.nextErrorAction(), manager.prevWarningAction(),
                              manager.nextWarningAction()})
            QVERIFY(!find->isEnabled());
    }

    // A tip tells what the next click will do, so it depends on the other toggles as well as on
    // its own.
    void tipsFollowTheToggles()
    {
        QWidget owner;
        QZORLogFilterManager manager(&owner);
        QAction *error = manager.errorToggleAction();
        QAction *warning = manager.warningToggleAction();
        QAction *info = manager.infoToggleAction();
        QCOMPARE(error->toolTip(), QStringLiteral("Show Error messages"));

        warning->setChecked(true);
        // Warning is the only filter on; switching it off would leave none, which means everything
        // is shown.
        QCOMPARE(warning->toolTip(), QStringLiteral("Show all messages"));
        QCOMPARE(warning->statusTip(), QStringLiteral("Show all messages"));

        error->setChecked(true);
        // With two filters on, switching one off hides just that kind, so both tips change to
        // "Hide". Information is still off and keeps offering "Show".
        QCOMPARE(warning->toolTip(), QStringLiteral("Hide Warning messages"));
        QCOMPARE(error->toolTip(), QStringLiteral("Hide Error messages"));
        QCOMPARE(info->toolTip(), QStringLiteral("Show Information messages"));

        warning->setChecked(false);
        QCOMPARE(warning->toolTip(), QStringLiteral("Show Warning messages"));
        // Error is now the last filter on, so its tip changes although its own state did not.
        QCOMPARE(error->toolTip(), QStringLiteral("Show all messages"));
    }
};

QTEST_MAIN(tst_QZORLogFilterManager)
#include "tst_qzorlogfiltermanager.moc"
