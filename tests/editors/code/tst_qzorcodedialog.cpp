// The code dialog: its buttons, the unsaved-changes question, the cursor label and the syntax
// a prompt remembers.
#include "editors/code/qzorcodedialog.h"
#include "editors/code/qzorscintilla.h"

#include "modaldriver.h"
#include "widgettestutil.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

namespace {

// Answers a message box by clicking one of its standard buttons. If the dialog is of another kind
// the cast gives null, and the failed check returns from here only: the calling step carries on.
void press(QDialog *box, QMessageBox::StandardButton which)
{
    auto *message = qobject_cast<QMessageBox *>(box);
    QVERIFY(message);
    message->button(which)->click();
}

} // namespace

// exec() blocks until the dialog closes, so whatever a test does to an open dialog is handed to a
// ModalDriver beforehand, one function per dialog in the order they appear. dialogsShown() then
// tells whether an extra question came up.
class tst_QZORCodeDialog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readOnlyHasOnlyClose();
    void cursorLabel();
    void cancellingEditsAsks_data();
    void cancellingEditsAsks();
    void cancelWithoutEditsClosesAtOnce();
    void promptRemembersTheChosenSyntax();
    void toolBarInPlaceOfTheOptionsButton();
};

void tst_QZORCodeDialog::readOnlyHasOnlyClose()
{
    QZORCodeDialog dialog(QZORCodeDialog::ReadOnly);
    const auto *box = dialog.findChild<QDialogButtonBox *>();
    QCOMPARE(box->standardButtons(), QDialogButtonBox::Close);
    QVERIFY(dialog.editor()->readOnly());
    // The dialog has not been shown yet, so isVisible() would be false for any child. isHidden()
    // is true only for a widget that was hidden on purpose.
    QVERIFY(dialog.findChild<QLabel *>(QStringLiteral("cursorLabel"))->isHidden());
    // Escape must close a read-only dialog with no question, hence a count of one.
    ModalDriver driver({[](QDialog *d) { QTest::keyClick(d, Qt::Key_Escape); }});
    QCOMPARE(dialog.exec(), int(QDialog::Rejected));
    QCOMPARE(driver.dialogsShown(), 1);
}

void tst_QZORCodeDialog::cursorLabel()
{
    QZORCodeDialog dialog{QZORCodeDialog::Options()};
    auto *label = dialog.findChild<QLabel *>(QStringLiteral("cursorLabel"));
    QCOMPARE(label->text(), QStringLiteral("Ln 1, Col 1"));
    dialog.editor()->setText(QStringLiteral("ab\ncd"));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    dialog.editor()->editor()->setCursorPosition(1, 2);
    // The text widget reports cursor moves when it next updates its view.
    QTRY_COMPARE(label->text(), QStringLiteral("Ln 2, Col 3"));
    QCOMPARE(dialog.findChild<QDialogButtonBox *>()->standardButtons(),
             QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    QVERIFY(dialog.findChild<QMenu *>(QStringLiteral("OptionsMenu")));
}

void tst_QZORCodeDialog::cancellingEditsAsks_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("dialogsShown");
    // The dialog, the question, then (after Cancel) the dialog is still open and closed by hand.
    QTest::newRow("yes keeps the edits") << int(QMessageBox::Yes) << int(QDialog::Accepted) << 2;
    QTest::newRow("no discards") << int(QMessageBox::No) << int(QDialog::Rejected) << 2;
    // Accepted does not come from the Cancel answer here but from the accept() that the test
    // itself calls once it has seen the dialog still open.
    QTest::newRow("cancel stays open") << int(QMessageBox::Cancel) << int(QDialog::Accepted) << 2;
}

void tst_QZORCodeDialog::cancellingEditsAsks()
{
    QFETCH(int, answer);
    QFETCH(int, result);
    QFETCH(int, dialogsShown);
    QZORCodeDialog dialog{QZORCodeDialog::Options()};
    // Set in the Cancel case only, so for Yes and No it must still be false at the end.
    bool stillOpen = false;
    ModalDriver driver({[](QDialog *d) {
                            auto *code = static_cast<QZORCodeDialog *>(d);
                            // Typing marks the text as changed. Without it reject() would close at
                            // once and the second function would never get its question.
                            QTest::keyClicks(code->editor()->editor(), QStringLiteral("typed"));
                            code->reject();
                        },
                        [&](QDialog *question) {
                            press(question, QMessageBox::StandardButton(answer));
                            if (answer == QMessageBox::Cancel) {
                                // The zero timer puts this off until the click has been handled
                                // and an event loop runs again, so isVisible() shows the state
                                // after the answer. accept() is then needed to end exec(), which
                                // would otherwise go on waiting.
                                QTimer::singleShot(0, &dialog, [&] {
                                    stillOpen = dialog.isVisible();
                                    dialog.accept();
                                });
                            }
                        }});
    QCOMPARE(dialog.exec(), result);
    QCOMPARE(driver.dialogsShown(), dialogsShown);
    QCOMPARE(stillOpen, answer == QMessageBox::Cancel);
}

void tst_QZORCodeDialog::cancelWithoutEditsClosesAtOnce()
{
    QZORCodeDialog dialog{QZORCodeDialog::Options()};
    // No text was changed, so the driver has no function for a question and the count must stay at
    // one.
    ModalDriver driver({[](QDialog *d) { d->reject(); }});
    QCOMPARE(dialog.exec(), int(QDialog::Rejected));
    QCOMPARE(driver.dialogsShown(), 1);
}

void tst_QZORCodeDialog::promptRemembersTheChosenSyntax()
{
    // The three blocks below depend on their order: the first accepts a dialog with Python chosen,
    // the second expects that choice to be remembered, and the third shows when it is not used.
    QString result;
    {
        QZORCodeDialog dialog(QZORCodeDialog::ShowSyntaxMenu);
        ModalDriver driver({[](QDialog *d) {
            auto *code = static_cast<QZORCodeDialog *>(d);
            code->editor()->setContentsType(QZORCodeEditor::Python, true);
            code->accept();
        }});
        QVERIFY(QZORCodeDialog::prompt(dialog, QStringLiteral("print(1)\r\n"), QStringLiteral("Script"), result));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Script"));
        // The carriage return is gone because the chosen type is Python, whose text is returned
        // with bare line feeds.
        QCOMPARE(result, QStringLiteral("print(1)\n"));
    }
    {
        // No type is given, so prompt() must bring Python back. A rejected dialog makes it return
        // false.
        QZORCodeDialog dialog{QZORCodeDialog::Options()};
        ModalDriver driver({[](QDialog *d) { d->done(QDialog::Rejected); }});
        QVERIFY(!QZORCodeDialog::prompt(dialog, QStringLiteral("x"), QStringLiteral("Again"), result));
        QCOMPARE(dialog.editor()->getContentType(), QZORCodeEditor::Python);
    }
    {
        // A type passed to the constructor wins over the remembered one.
        QZORCodeDialog dialog(QZORCodeEditor::SQL, QZORCodeDialog::Options());
        ModalDriver driver({[](QDialog *d) { d->done(QDialog::Rejected); }});
        QZORCodeDialog::prompt(dialog, QStringLiteral("x"), QStringLiteral("Typed"), result);
        QCOMPARE(dialog.editor()->getContentType(), QZORCodeEditor::SQL);
    }
}

void tst_QZORCodeDialog::toolBarInPlaceOfTheOptionsButton()
{
    QZORCodeDialog dialog(QZORCodeEditor::Python, QZORCodeDialog::ShowToolBar);
    QVERIFY(!dialog.findChild<QMenu *>(QStringLiteral("OptionsMenu")));
    QVERIFY(dialog.findChild<QMenu *>(QStringLiteral("SyntaxMenu")));
    // A lower bound, so that adding a button to the tool bar does not break the test.
    QVERIFY(dialog.findChildren<QToolButton *>().size() >= 7);
}

QZOR_TEST_MAIN_PRIVATE_FOLDERS(tst_QZORCodeDialog)
#include "tst_qzorcodedialog.moc"
