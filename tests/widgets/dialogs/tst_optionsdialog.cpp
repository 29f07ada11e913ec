/*
 * Drives an options dialog through inserting and changing pages, Apply, OK and restoring defaults,
 * and checks what the pages are told and in which order. ProbePage appends a word to a list in its
 * overrides, so a test can clear the list, act on the dialog and compare the exact sequence. A
 * message box blocks the click or call that opens it, so the answers are queued in a ModalDriver
 * beforehand, and the test then checks that no step is left over.
 */
#include "widgets/dialogs/optionsdialog.h"
#include "widgets/dialogs/optionspage.h"

#include "modaldriver.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// A page that records the protocol calls it receives and holds one value against a "stored" one.
class ProbePage : public OptionsPage
{
public:
    explicit ProbePage(const QString &title, QWidget *parent = nullptr) : OptionsPage(parent)
    {
        setTitle(title);
        setSubTitle(title + QStringLiteral(" settings"));
    }
    // The call is logged before the failure switch is looked at, so a refused save still shows in
    // the list. A failure leaves stored alone and emits nothing, which keeps the page modified.
    bool saveSettings() override
    {
        calls << QStringLiteral("save");
        if (!saveWorks)
            return false;
        stored = value;
        Q_EMIT modificationStateChanged(false);
        return true;
    }
    void loadSettings() override
    {
        calls << QStringLiteral("load");
        value = stored;
        Q_EMIT modificationStateChanged(false);
    }
    // Goes through edit(), so stored stays as it was: with stored at 1, the default 0 makes the
    // page modified until it is saved.
    void loadDefaults() override
    {
        calls << QStringLiteral("defaults");
        edit(0);
    }
    // Asking is logged too, so an expected list has to count the dialog's queries as well as its
    // commands.
    bool modified() const override
    {
        calls << QStringLiteral("modified");
        return value != stored;
    }
    void gotSelected() override { calls << QStringLiteral("selected"); }
    bool isValid(QString &message) const override
    {
        calls << QStringLiteral("valid");
        if (valid)
            return true;
        message = QStringLiteral("The value is out of range.");
        return false;
    }
    // Plays the user's change and is not logged itself. The signal carries the comparison with
    // stored, so with stored at 1, edit(5) reports true and edit(1) would report false.
    void edit(int v)
    {
        value = v;
        Q_EMIT modificationStateChanged(value != stored);
    }
    void publishSubTitle(const QString &text) { setSubTitle(text); }

    mutable QStringList calls;
    // Both start at 1, so a new page is unmodified and differs from the default 0 that
    // loadDefaults() sets.
    int value = 1;
    int stored = 1;
    bool valid = true;
    bool saveWorks = true;
};

QPushButton *button(OptionsDialog &dialog, QDialogButtonBox::StandardButton which)
{
    return dialog.findChild<QDialogButtonBox *>()->button(which);
}

// Compares whole label texts, markup included, so callers pass the heading with its bold tags.
// Hidden labels count too.
bool headingShows(OptionsDialog &dialog, const QString &text)
{
    for (QLabel *label : dialog.findChildren<QLabel *>())
        if (label->text() == text)
            return true;
    return false;
}

// Answers the next message box with the given button.
ModalDriver::Step answer(QMessageBox::StandardButton which)
{
    return [which](QDialog *dialog) {
        auto *box = qobject_cast<QMessageBox *>(dialog);
        QVERIFY(box);
        box->button(which)->click();
    };
}

} // namespace

class tst_OptionsDialog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void insertionLoadsOnlyTheCurrentPage()
    {
        OptionsDialog dialog;
        auto *first = new ProbePage(QStringLiteral("General"));
        auto *second = new ProbePage(QString());
        // The pages are made without a parent; the dialog puts them into its stacked widget, which
        // becomes their parent and frees them.
        dialog.addPage(first);
        dialog.addPage(second);
        // The first page added is loaded at once, while the second waits untouched. There is no
        // selected call because the dialog has not been shown.
        QCOMPARE(first->calls, QStringList{"load"});
        QVERIFY(second->calls.isEmpty());
        auto *front = new ProbePage(QStringLiteral("Front"));
        // Inserting at 0 moves General to row 1 and the untitled page to row 2, in the list and in
        // the stack alike.
        dialog.insertPage(0, front);

        auto *panes = dialog.findChild<QListWidget *>(QStringLiteral("ZOROptionPanes"));
        auto *stack = dialog.findChild<QStackedWidget *>(QStringLiteral("ZOROptionWidgetStack"));
        QCOMPARE(dialog.count(), 3);
        QCOMPARE(panes->item(0)->text(), QStringLiteral("Front"));
        QCOMPARE(panes->item(1)->text(), QStringLiteral("General"));
        QCOMPARE(panes->item(1)->toolTip(), QStringLiteral("General"));
        QVERIFY(panes->item(2)->text().isEmpty());
        QVERIFY(panes->item(2)->toolTip().isEmpty());
        QVERIFY(panes->item(2)->icon().isNull());
        QCOMPARE(stack->widget(0), front);
        QCOMPARE(stack->widget(2), second);
        QCOMPARE(dialog.objectName(), QStringLiteral("ZOROptionDialog"));
        QCOMPARE(front->sizeHint().height(), 600);
    }

    void showingSelectsTheStartPage()
    {
        OptionsDialog dialog;
        auto *first = new ProbePage(QStringLiteral("General"));
        auto *second = new ProbePage(QStringLiteral("Colours"));
        dialog.addPage(first);
        dialog.addPage(second);
        first->calls.clear();
        dialog.show();
        QCOMPARE(first->calls, QStringList{"selected"});
        dialog.hide();
        dialog.setStartIndex(1);
        dialog.show();
        // The second page was not loaded when it was added, so becoming current brings the load,
        // after the selected call.
        QCOMPARE(second->calls, (QStringList{"selected", "load"}));
        QCOMPARE(dialog.currentPage(), second);
        QVERIFY(headingShows(dialog, QStringLiteral("<b>Colours settings</b>")));
    }

    void applyFollowsTheCurrentPage()
    {
        OptionsDialog dialog;
        auto *page = new ProbePage(QStringLiteral("General"));
        dialog.addPage(page);
        dialog.show();
        QPushButton *apply = button(dialog, QDialogButtonBox::Apply);
        QVERIFY(!apply->isEnabled());
        page->edit(5);
        QVERIFY(apply->isEnabled());
        QSignalSpy applied(&dialog, &OptionsDialog::settingsApplied);
        page->calls.clear();
        apply->click();
        QCOMPARE(page->calls, (QStringList{"valid", "modified", "save"}));
        QCOMPARE(applied.count(), 1);
        QVERIFY(!apply->isEnabled());
        QCOMPARE(page->stored, 5);

        // Nothing changed: nothing saved, no signal.
        page->calls.clear();
        QVERIFY(dialog.applyChanges());
        QCOMPARE(page->calls, (QStringList{"valid", "modified"}));
        QCOMPARE(applied.count(), 1);
    }

    void invalidOrFailingPagesAreNotApplied_data()
    {
        QTest::addColumn<bool>("valid");
        QTest::addColumn<bool>("saveWorks");
        // The rows fail at different points: the first in isValid(), which leads to a message box,
        // the second in saveSettings(), for which no step is queued.
        QTest::newRow("invalid") << false << true;
        QTest::newRow("save fails") << true << false;
    }
    void invalidOrFailingPagesAreNotApplied()
    {
        QFETCH(bool, valid);
        QFETCH(bool, saveWorks);
        OptionsDialog dialog;
        auto *page = new ProbePage(QStringLiteral("General"));
        page->valid = valid;
        page->saveWorks = saveWorks;
        dialog.addPage(page);
        dialog.show();
        page->edit(7);
        QSignalSpy applied(&dialog, &OptionsDialog::settingsApplied);
        QList<ModalDriver::Step> steps;
        if (!valid)
            steps << [](QDialog *box) {
                QCOMPARE(qobject_cast<QMessageBox *>(box)->text(), QStringLiteral("The value is out of range."));
                box->done(QMessageBox::Ok);
            };
        // The driver has to exist before the click, since the click does not return until the
        // message box is closed.
        ModalDriver driver(steps);
        button(dialog, QDialogButtonBox::Ok)->click();
        QCOMPARE(driver.stepsLeft(), 0);
        // Either failure stops OK from closing the dialog: value stays 7 and stored 1, so the page
        // is still modified and Apply stays enabled.
        QVERIFY(dialog.isVisible());
        QCOMPARE(applied.count(), 0);
        QVERIFY(button(dialog, QDialogButtonBox::Apply)->isEnabled());
        QCOMPARE(page->stored, 1);
    }

    void okSavesOnceThenAccepts()
    {
        OptionsDialog dialog;
        auto *page = new ProbePage(QStringLiteral("General"));
        dialog.addPage(page);
        dialog.show();
        page->edit(3);
        QSignalSpy applied(&dialog, &OptionsDialog::settingsApplied);
        button(dialog, QDialogButtonBox::Ok)->click();
        QCOMPARE(applied.count(), 1);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(!dialog.isVisible());
    }

    void leavingAModifiedPageAsks_data()
    {
        QTest::addColumn<int>("reply");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<int>("expectedIndex");
        QTest::addColumn<int>("expectedStored");
        QTest::addColumn<int>("expectedValue");
        // In these rows the user leaves page 0 with value 9 over a stored 1. Save stores 9 and
        // moves on; an invalid page stays; Discard brings value back to 1 and moves on; Cancel
        // leaves the edit and the page as they were.
        QTest::newRow("save") << int(QMessageBox::Save) << true << 1 << 9 << 9;
        QTest::newRow("save invalid") << int(QMessageBox::Save) << false << 0 << 1 << 9;
        QTest::newRow("discard") << int(QMessageBox::Discard) << true << 1 << 1 << 1;
        QTest::newRow("cancel") << int(QMessageBox::Cancel) << true << 0 << 1 << 9;
    }
    void leavingAModifiedPageAsks()
    {
        QFETCH(int, reply);
        QFETCH(bool, valid);
        QFETCH(int, expectedIndex);
        QFETCH(int, expectedStored);
        QFETCH(int, expectedValue);
        OptionsDialog dialog;
        auto *page = new ProbePage(QStringLiteral("General"));
        page->valid = valid;
        dialog.addPage(page);
        dialog.addPage(new ProbePage(QStringLiteral("Colours")));
        dialog.show();
        page->edit(9);
        QList<ModalDriver::Step> steps{[reply](QDialog *box) {
            auto *question = qobject_cast<QMessageBox *>(box);
            QCOMPARE(question->windowTitle(), QStringLiteral("Save Changes to Current Page?"));
            question->button(QMessageBox::StandardButton(reply))->click();
        }};
        // Answering Save on an invalid page leads to a second box, the validation message, so its
        // step has to come after the question's.
        if (!valid)
            steps << [](QDialog *box) { box->done(QMessageBox::Ok); };
        ModalDriver driver(steps);
        auto *panes = dialog.findChild<QListWidget *>(QStringLiteral("ZOROptionPanes"));
        panes->setCurrentRow(1);
        QCoreApplication::processEvents();
        QCOMPARE(driver.stepsLeft(), 0);
        QCOMPARE(dialog.currentIndex(), expectedIndex);
        // After Cancel the list must be back at row 0, or it would mark a page that is not
        // showing.
        QCOMPARE(panes->currentRow(), expectedIndex);
        QCOMPARE(page->stored, expectedStored);
        QCOMPARE(page->value, expectedValue);
    }

    void restoreDefaultsAsksFirst_data()
    {
        QTest::addColumn<int>("reply");
        QTest::addColumn<int>("expectedValue");
        // No keeps the edited 4; Yes runs loadDefaults(), which edits the value to 0.
        QTest::newRow("no") << int(QMessageBox::No) << 4;
        QTest::newRow("yes") << int(QMessageBox::Yes) << 0;
    }
    void restoreDefaultsAsksFirst()
    {
        QFETCH(int, reply);
        QFETCH(int, expectedValue);
        OptionsDialog dialog;
        auto *page = new ProbePage(QStringLiteral("General"));
        dialog.addPage(page);
        dialog.show();
        page->edit(4);
        ModalDriver driver({answer(QMessageBox::StandardButton(reply))});
        dialog.findChild<QPushButton *>(QStringLiteral("qpbDefaults"))->click();
        QCOMPARE(driver.stepsLeft(), 0);
        QCOMPARE(page->value, expectedValue);
        QCOMPARE(page->stored, 1); // saving is left to Apply or OK
    }

    void subTitleFollowsOnlyTheCurrentPage()
    {
        OptionsDialog dialog;
        auto *first = new ProbePage(QStringLiteral("General"));
        auto *second = new ProbePage(QStringLiteral("Colours"));
        dialog.addPage(first);
        dialog.addPage(second);
        dialog.show();
        first->publishSubTitle(QStringLiteral("Changed"));
        QVERIFY(headingShows(dialog, QStringLiteral("<b>Changed</b>")));
        dialog.setCurrentIndex(1);
        first->publishSubTitle(QStringLiteral("Stale"));
        QVERIFY(!headingShows(dialog, QStringLiteral("<b>Stale</b>")));
        auto *third = new ProbePage(QStringLiteral("Late"));
        // An added page does not become current when there is one already, so its subtitle must
        // not reach the heading.
        dialog.addPage(third);
        third->publishSubTitle(QStringLiteral("Background"));
        QVERIFY(!headingShows(dialog, QStringLiteral("<b>Background</b>")));
        second->publishSubTitle(QStringLiteral("Current"));
        QVERIFY(headingShows(dialog, QStringLiteral("<b>Current</b>")));
    }

    void withoutPagesOkOnlyAccepts()
    {
        OptionsDialog dialog;
        dialog.show();
        QVERIFY(!dialog.currentPage());
        QVERIFY(dialog.applyChanges());
        // An empty step list turns the driver into a counter: restoreDefaults() must not ask when
        // there is no page to reset.
        ModalDriver driver({});
        dialog.restoreDefaults();
        QCOMPARE(driver.dialogsShown(), 0);
        button(dialog, QDialogButtonBox::Ok)->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }

    void sizeHintStaysOnScreen()
    {
        OptionsDialog dialog;
        for (int i = 0; i < 3; ++i) {
            auto *page = new ProbePage(QStringLiteral("Page %1").arg(i));
            auto *layout = new QVBoxLayout(page);
            auto *large = new QWidget(page);
            // Each page demands 5000 by 5000, so the hint has to be cut to nine tenths of the
            // screen; at 1920 by 1080 that is 1728 by 972.
            large->setMinimumSize(5000, 5000);
            layout->addWidget(large);
            dialog.addPage(page);
        }
        const QSize hint = dialog.computeSizeHint();
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        QVERIFY(hint.width() <= int(0.9 * screen.width()));
        QVERIFY(hint.height() <= int(0.9 * screen.height()));
    }
};

// Supplies main() with a QApplication, which widgets need. The moc file is included below because
// the Q_OBJECT class is defined in this source file.
QTEST_MAIN(tst_OptionsDialog)
#include "tst_optionsdialog.moc"
