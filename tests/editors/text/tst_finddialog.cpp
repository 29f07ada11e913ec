/*
 * Drives FindDialog through its slots, its child widgets and simulated input, and checks the
 * button states, flags, titles, signals and message boxes that result. Each test builds its own
 * dialog, so no state passes from one test to the next. Child widgets are looked up by object
 * name, which makes those names part of what is pinned down here. Tests that depend on visibility,
 * shortcuts or focus show the dialog and wait for its window before they act.
 */
#include "editors/text/finddialog.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include "modaldriver.h"

// QSignalSpy stores signal arguments as QVariant, and value<FindFlags>() can read them back only
// for a declared metatype.
Q_DECLARE_METATYPE(QTextDocument::FindFlags)

class tst_FindDialog : public QObject
{
    Q_OBJECT

private:
    // Gives null when no child has both this name and this type. optionsMapToFlags() uses that to
    // detect a missing check box; the other callers dereference the result at once.
    template <typename T>
    static T *child(FindDialog &dialog, const char *name)
    {
        return dialog.findChild<T *>(QLatin1String(name));
    }

private Q_SLOTS:
    // Has to run before the first QSignalSpy is made, because a spy resolves the types of the
    // signal's arguments when it is constructed.
    void initTestCase() { qRegisterMetaType<QTextDocument::FindFlags>(); }

    void buttonsFollowTheFindText()
    {
        FindDialog dialog(0, nullptr);
        const QStringList buttons{"qpbNext", "qpbPrevious", "qpbReplace", "qpbReplaceAll"};
        for (const QString &name : buttons)
            QVERIFY(!dialog.findChild<QPushButton *>(name)->isEnabled());
        QVERIFY(dialog.findChild<QPushButton *>("qpbClose")->isEnabled());
        dialog.setFindText(QStringLiteral("abc"));
        for (const QString &name : buttons)
            QVERIFY(dialog.findChild<QPushButton *>(name)->isEnabled());
        // Going back to empty shows that the buttons follow each change of the text, not just the
        // first one.
        dialog.setFindText(QString());
        for (const QString &name : buttons)
            QVERIFY(!dialog.findChild<QPushButton *>(name)->isEnabled());
    }

    void optionsMapToFlags_data()
    {
        QTest::addColumn<int>("flags");
        QTest::addColumn<bool>("matchCase");
        QTest::addColumn<bool>("wholeWords");
        QTest::addColumn<int>("expected");
        QTest::newRow("none") << 0 << false << false << 0;
        QTest::newRow("case") << 0 << true << false << int(QTextDocument::FindCaseSensitively);
        QTest::newRow("words") << 0 << false << true << int(QTextDocument::FindWholeWords);
        QTest::newRow("both") << 0 << true << true
                              << int(QTextDocument::FindCaseSensitively | QTextDocument::FindWholeWords);
        // With flags 1 there is no whole-words box to tick, so wholeWords stays without effect and
        // only the case flag is expected.
        QTest::newRow("no words option") << 1 << true << true << int(QTextDocument::FindCaseSensitively);
    }

    void optionsMapToFlags()
    {
        QFETCH(int, flags);
        QFETCH(bool, matchCase);
        QFETCH(bool, wholeWords);
        QFETCH(int, expected);
        FindDialog dialog(flags, nullptr);
        child<QCheckBox>(dialog, "qcbMatchCase")->setChecked(matchCase);
        auto *words = child<QCheckBox>(dialog, "qcbMatchWholeWordsOnly");
        // Checked in both directions, so that the null guard below cannot hide a box that got lost
        // with flags 0.
        QCOMPARE(words != nullptr, flags != 1);
        if (words)
            words->setChecked(wholeWords);
        QCOMPARE(int(dialog.options()), expected);
    }

    void modesSwitchTitleAndDefaultButton()
    {
        FindDialog dialog(0, nullptr);
        dialog.setFindText(QStringLiteral("x"));
        dialog.show();
        // isVisible() is false for every child of a hidden window, so without this wait the check
        // on the replacement edit would pass for the wrong reason.
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Find"));
        QVERIFY(child<QPushButton>(dialog, "qpbNext")->isDefault());
        QVERIFY(!child<QLineEdit>(dialog, "qleReplaceWith")->isVisible());

        dialog.setReplacementEnabled(true);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Replace"));
        QVERIFY(child<QPushButton>(dialog, "qpbReplace")->isDefault());
        QVERIFY(!child<QPushButton>(dialog, "qpbNext")->isDefault());
        QVERIFY(child<QLineEdit>(dialog, "qleReplaceWith")->isVisible());

        // The spies start after the mode switch, so they count just what the Return key causes.
        QSignalSpy replace(&dialog, &FindDialog::replace);
        QSignalSpy find(&dialog, &FindDialog::find);
        // Return in a line edit presses the dialog's default button. That is now Replace, and the
        // text "x" keeps it enabled, hence one replace and no find.
        QTest::keyClick(child<QLineEdit>(dialog, "qleFindWhat"), Qt::Key_Return);
        QCOMPARE(replace.count(), 1);
        QCOMPARE(find.count(), 0);
    }

    void signalsCarryTextsAndDirection()
    {
        FindDialog dialog(0, nullptr);
        dialog.setFindText(QStringLiteral("needle"));
        child<QLineEdit>(dialog, "qleReplaceWith")->setText(QStringLiteral("pin"));
        child<QCheckBox>(dialog, "qcbMatchCase")->setChecked(true);
        QSignalSpy find(&dialog, &FindDialog::find);
        QSignalSpy replace(&dialog, &FindDialog::replace);
        QSignalSpy replaceAll(&dialog, &FindDialog::replaceAll);
        // The slots are called directly, so the result depends neither on a shown window nor on
        // which buttons are enabled.
        dialog.findClicked();
        dialog.findPreviousClicked();
        dialog.onReplaceClicked();
        dialog.onReplaceAllClicked();
        QCOMPARE(find.count(), 2);
        // The flags are argument 1 of find but argument 2 of replaceAll, where the replacement
        // text comes in between.
        QCOMPARE(find.at(0).at(1).value<QTextDocument::FindFlags>(), QTextDocument::FindCaseSensitively);
        QCOMPARE(find.at(1).at(1).value<QTextDocument::FindFlags>(),
                 QTextDocument::FindCaseSensitively | QTextDocument::FindBackward);
        QCOMPARE(replace.at(0).at(0).toString(), QStringLiteral("needle"));
        QCOMPARE(replace.at(0).at(1).toString(), QStringLiteral("pin"));
        QCOMPARE(replaceAll.at(0).at(2).value<QTextDocument::FindFlags>(), QTextDocument::FindCaseSensitively);
    }

    void findKeysEmitEvenWithEmptyText()
    {
        FindDialog dialog(0, nullptr);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QSignalSpy find(&dialog, &FindDialog::find);
        // The key sequences are the platform's own bindings. They must work although the empty
        // text leaves the Next and Previous buttons disabled.
        QTest::keySequence(&dialog, QKeySequence(QKeySequence::FindNext));
        QTest::keySequence(&dialog, QKeySequence(QKeySequence::FindPrevious));
        QCOMPARE(find.count(), 2);
        QCOMPARE(find.at(0).at(0).toString(), QString());
        QVERIFY(!find.at(0).at(1).value<QTextDocument::FindFlags>().testFlag(QTextDocument::FindBackward));
        QVERIFY(find.at(1).at(1).value<QTextDocument::FindFlags>().testFlag(QTextDocument::FindBackward));
    }

    void nextGivesTheFocusBackToTheEdit()
    {
        FindDialog dialog(0, nullptr);
        dialog.setFindText(QStringLiteral("a"));
        dialog.show();
        // Keyboard focus needs an active window; an exposed one is not enough for hasFocus().
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        QVERIFY(child<QLineEdit>(dialog, "qleFindWhat")->hasFocus());
        auto *next = child<QPushButton>(dialog, "qpbNext");
        // Moves the focus away first; otherwise the last check could pass just because the edit
        // had the focus from the start.
        next->setFocus();
        QVERIFY(next->hasFocus());
        QTest::mouseClick(next, Qt::LeftButton);
        QVERIFY(child<QLineEdit>(dialog, "qleFindWhat")->hasFocus());
    }

    void resultMessagesShowTheTextLiterally()
    {
        QStringList texts;
        QStringList titles;
        // QVERIFY and QCOMPARE leave only this lambda when they fail, so accept() is then not
        // reached.
        auto read = [&](QDialog *dialog) {
            auto *box = qobject_cast<QMessageBox *>(dialog);
            QVERIFY(box);
            QCOMPARE(box->textFormat(), Qt::PlainText);
            texts << box->text();
            titles << box->windowTitle();
            box->accept();
        };
        // One step for each of the two boxes, set up before the first of them opens.
        ModalDriver driver({read, read});
        FindDialog::showReplacementResultsDialog(QStringLiteral("<b>x</b>"), 3, nullptr);
        FindDialog::showNoResultsDialog(QStringLiteral("y"), nullptr);
        QCOMPARE(titles, (QStringList{"Replace All", "Find"}));
        // The tags have to come through as typed; rich text would show a bold x instead.
        QCOMPARE(texts.at(0), QStringLiteral("Replaced 3 occurrences(s) of \"<b>x</b>\"."));
        QCOMPARE(texts.at(1), QStringLiteral("Cannot find \"y\"."));
    }
};

QTEST_MAIN(tst_FindDialog)
#include "tst_finddialog.moc"
