/*
 * Checks a yes/no dialog with a check box, and a function that shows an error text in a window
 * sized to it. Both block while they are open, so each test sets up its ModalDriver first and lets
 * the step act on the dialog and close it. The check box state is read from the dialog object
 * afterwards, while the error window is only reachable from inside the step, which copies its size
 * and text into locals.
 */
#include "widgets/dialogs/qzormessagewithcheckbox.h"

#include "modaldriver.h"

#include <qzorcore/qzorstring.h>

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

class tst_QZORMessageWithCheckbox : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void yesAndNo_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("result");
        QTest::newRow("yes") << int(QDialogButtonBox::Yes) << int(QDialog::Accepted);
        QTest::newRow("no") << int(QDialogButtonBox::No) << int(QDialog::Rejected);
    }
    void yesAndNo()
    {
        QFETCH(int, button);
        QFETCH(int, result);
        QZORMessageWithCheckbox dialog(QZORString(QStringLiteral("Theme")), QZORString(QStringLiteral("Use it?")),
                                       QZORString(QStringLiteral("Make default")));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Theme"));
        auto *box = dialog.findChild<QCheckBox *>(QStringLiteral("qcbsetAsDefaultTheme"));
        QVERIFY(box);
        QCOMPARE(box->text(), QStringLiteral("Make default"));
        // The box starts ticked. The step unticks it, and the change must survive closing with
        // either button.
        QVERIFY(dialog.isChecked());
        ModalDriver driver({[button](QDialog *shown) {
            shown->findChild<QCheckBox *>()->setChecked(false);
            shown->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::StandardButton(button))->click();
        }});
        QCOMPARE(dialog.exec(), result);
        QVERIFY(!dialog.isChecked());
    }

    void errorMessageHeight_data()
    {
        QTest::addColumn<int>("lines");
        QTest::addColumn<int>("height");
        QTest::newRow("two lines") << 2 << 90;
        QTest::newRow("thirty lines") << 30 << 500;
    }
    void errorMessageHeight()
    {
        QFETCH(int, lines);
        QFETCH(int, height);
        QStringList text;
        // The loop includes its upper bound, so "lines" is the number of line breaks: 2 gives
        // three lines and 30 gives thirty-one. The bold tags must come back as typed.
        for (int i = 0; i <= lines; ++i)
            text << QStringLiteral("line <b>%1</b>").arg(i);
        QSize minimum;
        QString shownText;
        ModalDriver driver({[&](QDialog *shown) {
            minimum = shown->minimumSize();
            shownText = shown->findChild<QPlainTextEdit *>()->toPlainText();
            QVERIFY(shown->findChild<QPlainTextEdit *>()->isReadOnly());
            shown->accept();
        }});
        QZORShowErrorMessage(nullptr, QStringLiteral("Error"), text.join(QLatin1Char('\n')));
        // The width is the same for both texts; only the height depends on the number of lines.
        QCOMPARE(minimum, QSize(550, height));
        QCOMPARE(shownText, text.join(QLatin1Char('\n')));
    }
};

QTEST_MAIN(tst_QZORMessageWithCheckbox)
#include "tst_qzormessagewithcheckbox.moc"
