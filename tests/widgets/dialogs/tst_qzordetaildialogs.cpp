/*
 * Runs two detail dialogs modally and checks the text they show: a message box that composes a
 * heading and a body and opens its details in a second window, and a read-only text window. exec()
 * blocks, so clicks and readings made while a dialog is up sit in ModalDriver steps that are
 * queued beforehand. Values needed after exec() returns are copied from a step into locals.
 */
#include "widgets/dialogs/qzordetailederrordialog.h"
#include "widgets/dialogs/qzormoreinformationdialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>
#include <QtTest>

#include "modaldriver.h"

class tst_QZORDetailDialogs : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void detailsOpenInAWindowOfTheirOwn()
    {
        QZORDetailedErrorDialog dialog(QMessageBox::Critical, QStringLiteral("Translation"),
                                       QStringLiteral("Translation failed"), QStringLiteral("3 features were lost"),
                                       {"line one", "<b>two</b> & <a href=\"javascript:x\">three</a>", "line 3"},
                                       QStringLiteral("Details..."));
        auto *detailsButton = dialog.findChild<QPushButton *>(QStringLiteral("qpbShowDetails"));
        QVERIFY(detailsButton);
        QCOMPARE(detailsButton->text(), QStringLiteral("Details..."));

        QString detailsTitle, detailsText;
        bool detailsReadOnly = false;
        // The click opens the details window in a nested modal loop, so this step is still running
        // when the second one starts.
        ModalDriver driver({[detailsButton](QDialog *) { QTest::mouseClick(detailsButton, Qt::LeftButton); },
                            [&](QDialog *details) {
                                auto *view = details->findChild<QTextEdit *>();
                                detailsTitle = details->windowTitle();
                                // toPlainText() gives back the tags and the ampersand as typed
                                // only if the details were not parsed as HTML.
                                detailsText = view->toPlainText();
                                detailsReadOnly = view->isReadOnly();
                                QTest::mouseClick(
                                    details->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok),
                                    Qt::LeftButton);
                                // The error box is to be closed after the details window has gone,
                                // so the click is queued rather than made here. The parent is
                                // taken now, while details exists; as the timer's context it also
                                // cancels the click if it is destroyed first.
                                QTimer::singleShot(0, details->parentWidget(), [box = details->parentWidget()] {
                                    static_cast<QMessageBox *>(box)->button(QMessageBox::Close)->click();
                                });
                            }});
        dialog.exec();
        QCOMPARE(detailsTitle, QStringLiteral("Translation"));
        QCOMPARE(detailsText, QStringLiteral("line one\n<b>two</b> & <a href=\"javascript:x\">three</a>\nline 3"));
        QVERIFY(detailsReadOnly);
        QVERIFY(dialog.findChildren<QZORMoreInformationDialog *>().isEmpty());
    }

    void execComposesTheTextAfresh()
    {
        QZORDetailedErrorDialog dialog(QMessageBox::Warning, QStringLiteral("T"), QStringLiteral("Heading"),
                                       QStringLiteral("Body <script>"), {}, QStringLiteral("More"));
        // One step for each exec(). Composing appends nothing to the earlier text, so both runs
        // give the same string.
        ModalDriver driver({[](QDialog *d) { d->reject(); }, [](QDialog *d) { d->reject(); }});
        dialog.exec();
        const QString once = dialog.text();
        dialog.exec();
        QCOMPARE(dialog.text(), once);
        // The body's angle brackets are escaped while the dialog's own tags stay, so the script
        // tag appears as text.
        QCOMPARE(once, QStringLiteral("<p><b>Heading</b><p>Body &lt;script&gt;"));
    }

    // The text is an engine's or server's: its web link shows its address beside it.
    void textLinksShowWhereTheyGo()
    {
        QZORDetailedErrorDialog dialog(QMessageBox::Warning, QStringLiteral("T"), QStringLiteral("Heading"),
                                       QStringLiteral("Log in <a href=\"https://evil.example/login\">here</a>"), {},
                                       QStringLiteral("More"));
        ModalDriver driver({[](QDialog *d) { d->reject(); }});
        dialog.exec();
        QCOMPARE(dialog.text(),
                 QStringLiteral("<p><b>Heading</b><p>Log in <a href=\"https://evil.example/login\">here</a> "
                                "(https://evil.example/login)"));
    }

    void moreInformationClosesOnOk()
    {
        QZORMoreInformationDialog dialog;
        dialog.setContent(QString());
        auto *view = dialog.findChild<QTextEdit *>(QStringLiteral("TextEdit"));
        QVERIFY(view);
        QVERIFY(view->toPlainText().isEmpty());
        QVERIFY(view->isReadOnly());
        QCOMPARE(view->viewport()->objectName(), QStringLiteral("qteTextEdit"));
        QVERIFY(view->minimumWidth() >= 400 && view->minimumHeight() >= 400);
        ModalDriver driver({[](QDialog *d) {
            // isVisible() says something only while the dialog is shown, which is why it is asked
            // inside the step.
            QVERIFY(!d->findChild<QPushButton *>(QStringLiteral("qpbhelp"))->isVisible());
            QTest::mouseClick(d->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
        }});
        QCOMPARE(dialog.exec(), int(QDialog::Accepted));
    }

    void linkStylesAreRemoved()
    {
        QZORMoreInformationDialog dialog;
        // The inline colour has to go while the address stays, so both are looked for in the
        // resulting HTML.
        dialog.setContent(QStringLiteral("<a href=\"https://a.b\" style=\"color:#ff0000\">link</a> and more"));
        const QString html = dialog.findChild<QTextEdit *>()->toHtml();
        QVERIFY(!html.contains(QStringLiteral("#ff0000")));
        QVERIFY(html.contains(QStringLiteral("https://a.b")));
        // A cursor at 0 means that the view starts at the top of the new content.
        QCOMPARE(dialog.findChild<QTextEdit *>()->textCursor().position(), 0);
    }
};

QTEST_MAIN(tst_QZORDetailDialogs)
#include "tst_qzordetaildialogs.moc"
