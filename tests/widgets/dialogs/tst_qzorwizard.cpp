/*
 * Tests the wizard classes: button visibility, page completeness and availability, walking through
 * the step list, and the message windows. Plain wizards are shown and their buttons inspected,
 * while StepWizard supplies the list model that the base class needs for its step logic. Calls
 * that open a modal window block, so a ModalDriver is created first to answer them. Values seen
 * inside such a window are copied out and compared once the call has returned.
 */
#include "widgets/dialogs/qzorwizard.h"

#include "modaldriver.h"
#include "recordinghelpassistant.h"

#include <qzorhelp/qzorhelpassistant.h>
#include <uiparammodel/validator.h>

#include <QAbstractButton>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QStandardItem>
#include <QStandardItemModel>
#include <QtTest>

namespace {

// A page whose validation the test can switch off. QWizard stays on a page when validatePage()
// returns false.
class StepPage : public QZORBaseWizardPage
{
public:
    explicit StepPage(QZORBaseWizard *wizard) : QZORBaseWizardPage(wizard) {}
    bool validatePage() override { return refuse ? false : true; }
    bool refuse = false;
};

// A base wizard whose step list the test drives.
class StepWizard : public QZORBaseWizard
{
public:
    StepWizard() : QZORBaseWizard(QString())
    {
        // Page ids and model rows must run in step, 0 to 4, because the handler below uses the
        // page id as the row.
        for (int i = 0; i < 5; ++i) {
            auto *page = new StepPage(this);
            addNewPage(page);
            auto *item = new QStandardItem(QStringLiteral("Step %1").arg(i));
            model.appendRow(item);
            // The base class finds a page's list item through this map, so each new page needs an
            // entry.
            stepItems_.insert(page, item);
        }
        // Keeps the base class's current index on the shown page; listClicked() needs it to know
        // where a walk starts.
        connect(this, &QWizard::currentIdChanged, this, [this](int id) { currentIndex_ = model.index(id, 0); });
    }
    QStandardItemModel model;
};

} // namespace

class tst_QZORWizard : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void showChangesOnlyOnTheFirstPage()
    {
        QZORWizard wizard{QString()};
        auto *first = new QZORWizardPage;
        auto *second = new QZORWizardPage;
        wizard.addPage(first);
        wizard.addPage(second);
        wizard.addShowChangesButton(QStringLiteral("<p>New</p>"));
        wizard.show();
        QAbstractButton *changes = wizard.button(QWizard::CustomButton2);
        QCOMPARE(changes->text(), QStringLiteral("Show Changes"));
        QVERIFY(changes->isVisible());
        // Moving on must hide the button, although the option that enables it belongs to the whole
        // wizard.
        wizard.next();
        QVERIFY(!changes->isVisible());
    }

    void emptyShowChangesHidesTheButton()
    {
        QZORWizard wizard{QString()};
        wizard.addPage(new QZORWizardPage);
        wizard.addShowChangesButton(QString());
        // Empty text drops the button from the layout, yet its caption is still set, as the check
        // after show() confirms.
        QVERIFY(!wizard.testOption(QWizard::HaveCustomButton2));
        wizard.show();
        QCOMPARE(wizard.button(QWizard::CustomButton2)->text(), QStringLiteral("Show Changes"));
        QVERIFY(!wizard.button(QWizard::CustomButton2)->isVisible());
    }

    void helpButtonFollowsTheHelpSystem()
    {
        // The keyword must be known before the wizard is shown, since the Help button appears only
        // for topics the help system has. The assistant is a shared instance, so the keyword
        // remains for later tests.
        RecordingHelpAssistant::instance().addKeyword(QStringLiteral("known_topic"));
        QZORWizard known(QStringLiteral("known_topic"));
        known.addPage(new QZORWizardPage);
        known.show();
        QVERIFY(known.button(QWizard::HelpButton)->isVisible());
        QZORWizard unknown(QStringLiteral("unknown_topic"));
        unknown.addPage(new QZORWizardPage);
        unknown.show();
        QVERIFY(!unknown.button(QWizard::HelpButton)->isVisible());
    }

    void pageCompletenessFollowsItsFields()
    {
        QZORWizardPage page;
        // Valid while the text is not empty. The message is filled in either way, and the page
        // displays it when validation fails.
        auto *validator = new ui::param::model::StringValidator(
            [](const QString &text, QString &message) {
                message = QStringLiteral("Name the output.");
                return !text.isEmpty();
            },
            &page);
        // Set before the validator joins the page, so the page starts out complete and the spy
        // sees just the later change to empty.
        validator->setString(QStringLiteral("x"));
        page.validatedFields()->add(validator);
        QVERIFY(page.isComplete());
        QSignalSpy complete(&page, &QWizardPage::completeChanged);
        validator->setString(QString());
        QVERIFY(!page.isComplete());
        QCOMPARE(complete.count(), 1);
        // Must exist before validatePage(), which blocks in the message box until the driver
        // closes it.
        ModalDriver driver({[](QDialog *box) {
            QCOMPARE(box->windowTitle(), QStringLiteral("Invalid Parameters"));
            QCOMPARE(qobject_cast<QMessageBox *>(box)->text(), QStringLiteral("Name the output."));
            box->done(QMessageBox::Ok);
        }});
        QVERIFY(!page.validatePage());
        // No step left means the box really appeared; otherwise its checks would have been skipped
        // unnoticed.
        QCOMPARE(driver.stepsLeft(), 0);
        validator->setString(QStringLiteral("roads"));
        QVERIFY(page.isComplete());
        QVERIFY(page.validatePage());
    }

    void defaultFocusMustBeInside()
    {
        QZORWizardPage page;
        auto *inside = new QLineEdit(&page);
        QLineEdit outside;
        page.setDefaultFocus(inside);
        // A widget that is not inside the page is ignored and the earlier choice stays.
        page.setDefaultFocus(&outside);
        QCOMPARE(page.defaultFocus(), inside);
    }

    void availabilityFollowsEarlierPages()
    {
        StepWizard wizard;
        const QList<QZORBaseWizardPage *> &pages = wizard.pages();
        QCOMPARE(pages.at(2)->getPagePosition(), 2);
        QVERIFY(pages.at(0)->isAvailable());
        QVERIFY(!pages.at(2)->isAvailable());
        // One valid page is not enough: page 2 opens up only when both page 0 and page 1 are
        // valid.
        pages.at(0)->setValidityStatus(true);
        QVERIFY(!pages.at(2)->isAvailable());
        pages.at(1)->setValidityStatus(true);
        QVERIFY(pages.at(2)->isAvailable());
    }

    void stepListWalks()
    {
        StepWizard wizard;
        wizard.show();
        // Clicking the current step changes nothing. Later clicks walk page by page, forward from
        // 0 to 3 and then back to 1.
        wizard.listClicked(wizard.model.index(0, 0));
        QCOMPARE(wizard.currentId(), 0);
        wizard.listClicked(wizard.model.index(3, 0));
        QCOMPARE(wizard.currentId(), 3);
        wizard.listClicked(wizard.model.index(1, 0));
        QCOMPARE(wizard.currentId(), 1);
        static_cast<StepPage *>(wizard.pages().at(2))->refuse = true;
        // Heading from 1 to 4, the walk leaves page 1, reaches page 2 and is held there because
        // that page refuses.
        wizard.listClicked(wizard.model.index(4, 0));
        QCOMPARE(wizard.currentId(), 2); // the walk stops where a page refuses
        // A step that cannot be selected is not a target. The refusing page does not explain the
        // result, since QWizard validates on the way forward, not back.
        wizard.model.item(0)->setSelectable(false);
        wizard.listClicked(wizard.model.index(0, 0));
        QCOMPARE(wizard.currentId(), 2);
    }

    // The error window: the message as read-only plain text (an engine's message keeps its
    // markup literal), under the title.
    void errorMessageShowsTheReadOnlyErrorWindow()
    {
        QZORWizard wizard{QString()};
        QString title;
        QString shown;
        bool readOnly = false;
        ModalDriver driver({[&](QDialog *window) {
            // The error window is not a message box, so its text is read from the plain text view
            // inside.
            QVERIFY(!qobject_cast<QMessageBox *>(window));
            auto *view = window->findChild<QPlainTextEdit *>();
            QVERIFY(view);
            title = window->windowTitle();
            shown = view->toPlainText();
            readOnly = view->isReadOnly();
            window->accept();
        }});
        wizard.ShowErrorMessage(QStringLiteral("Reading failed:\n<b>no such table</b>"), QStringLiteral("Import"));
        QCOMPARE(title, QStringLiteral("Import"));
        QCOMPARE(shown, QStringLiteral("Reading failed:\n<b>no such table</b>"));
        QVERIFY(readOnly);
    }

    void questionsReturnThePressedButton()
    {
        QZORWizard wizard{QString()};
        // The answer is the pressed button's standard value as an int, not an accepted or rejected
        // code.
        ModalDriver driver({[](QDialog *box) { qobject_cast<QMessageBox *>(box)->button(QMessageBox::No)->click(); }});
        QCOMPARE(wizard.askQuestion(QStringLiteral("Overwrite"), QStringLiteral("Replace?"),
                                    QMessageBox::Yes | QMessageBox::No),
                 int(QMessageBox::No));
    }
};

QTEST_MAIN(tst_QZORWizard)
#include "tst_qzorwizard.moc"
