/*
 * Drives the log dialog through its static helpers and through modal runs, then compares titles,
 * icons, label texts and log file names. A modal call blocks until its window is closed, so a
 * ModalDriver is constructed before it, with one callback for each window that will open. A
 * callback inspects its window and must close it, or the call would not return. Locals captured by
 * reference carry what a callback saw out to the comparisons after the call.
 */
#include "editors/log/qzorlogdialog.h"
#include "editors/log/qzorlogdisplaywidget.h"
#include "editors/log/qzorlogfilewidget.h"

#include <zor/izorlogfile.h>
#include <zor/zorsession.h>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include "modaldriver.h"

namespace {

// Builds one log line of five fields separated by '|', with the severity fourth and the message
// fifth: entry("WARN", "careful") gives "2026-01-01|10:00:00|1|WARN|careful" and a newline. Both
// values go in through one arg() call, so a "%2" inside the severity would not be replaced.
QString entry(const QString &severity, const QString &message)
{
    return QStringLiteral("2026-01-01|10:00:00|1|%1|%2\n").arg(severity, message);
}

// Finds the text label by the object name QMessageBox gives it. The result is used without a null
// check, so the dialog passed in must be a message box.
QString labelText(QDialog *dialog)
{
    return dialog->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"))->text();
}

} // namespace

class tst_QZORLogDialog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void findFirstError_data()
    {
        const QString generic = QStringLiteral("A fatal error has occurred. Check the logfile above for details");
        QTest::addColumn<QString>("log");
        QTest::addColumn<QString>("expected");
        QTest::newRow("none") << entry("INFORM", "fine") + entry("WARN", "careful") << QString();
        // The first error wins over the later fatal one, and the spaces around " broke " are
        // trimmed.
        QTest::newRow("first error") << entry("INFORM", "a") + entry("ERROR", " broke ") + entry("FATAL", "later")
                                     << "broke";
        // A following line without the field separators continues the error. Its text is not
        // returned; the "..." only tells that there is more to read.
        QTest::newRow("continued") << entry("ERROR", "broke") + "  detail line\n"
                                   << "broke...";
        // The generic fatal message only refers to the log, so the nearest warning before it is
        // returned instead: "last warn", not "first warn".
        QTest::newRow("generic after warning")
            << entry("WARN", "first warn") + entry("WARN", "last warn") + entry("FATAL", generic) << "last warn";
        QTest::newRow("generic alone") << entry("FATAL", generic) << generic;
        QTest::newRow("lower-case severity is not looked for") << entry("error", "x") << QString();
    }

    void findFirstError()
    {
        QFETCH(QString, log);
        QFETCH(QString, expected);
        QCOMPARE(QZORLogDialog::findFirstError(log), expected);
    }

    void errorIsEscapedAndTitlesAreRichText()
    {
        // trimmed() takes off the newline that entry() adds, since the list holds one message per
        // element.
        QZORLogDialog dialog(QStringList{entry("ERROR", "x < y & <b>z</b>").trimmed()},
                             QStringLiteral("Show Details..."), nullptr);
        dialog.setErrorMessage(QStringLiteral("Install <i>failed</i>"), QStringLiteral("Detail"),
                               QStringLiteral("other"));
        QString text;
        ModalDriver driver({[&](QDialog *box) {
            text = labelText(box);
            box->reject();
        }});
        dialog.exec();
        // The title and detail go in as rich text, so <i> survives, while the error found in the
        // log is escaped. The third argument, "other", does not appear because the messages hold
        // an error of their own.
        QCOMPARE(text, QStringLiteral("<b>Install <i>failed</i></b><p>Detail<p>x &lt; y &amp; &lt;b&gt;z&lt;/b&gt;"));
        QCOMPARE(dialog.icon(), QMessageBox::Critical);
        auto *button = dialog.findChild<QPushButton *>(QStringLiteral("qpbShowLog"));
        QVERIFY(button);
        QCOMPARE(button->text(), QStringLiteral("Show Details..."));
    }

    void messagesWithoutErrorStillShowCritical()
    {
        QZORLogDialog dialog(QStringList{QStringLiteral("just text")}, QStringLiteral("Show"), nullptr);
        // No line here has a severity, so there is no error to quote. The label then holds the
        // second argument alone, in bold.
        dialog.setErrorMessage(QStringLiteral("E"), QStringLiteral("T"));
        ModalDriver driver({[](QDialog *box) { box->reject(); }});
        dialog.exec();
        QCOMPARE(dialog.icon(), QMessageBox::Critical);
        QCOMPARE(dialog.text(), QStringLiteral("<b>T</b>"));
    }

    void unreadableFileGivesInformationAndAnEmptyLog()
    {
        QZORLogDialog dialog(QStringLiteral("/nonexistent/zor.log"), nullptr);
        dialog.setErrorMessage(QStringLiteral("E"), QStringLiteral("Done"));
        QStringList shown;
        // The callbacks stand in the order in which the windows open: showLog, called by name on
        // the message box, brings up the log window that the second callback handles. Each closes
        // its own window so that exec() can return.
        ModalDriver driver({[&](QDialog *box) {
                                QMetaObject::invokeMethod(box, "showLog");
                                box->reject();
                            },
                            [&](QDialog *window) {
                                auto *widget = window->findChild<QZORLogFileWidget *>();
                                QVERIFY(widget);
                                shown << window->windowTitle() << widget->display()->visibleText();
                                window->reject();
                            }});
        dialog.exec();
        QCOMPARE(dialog.icon(), QMessageBox::Information);
        // The file cannot be read, yet the log window still opens, with its usual title and an
        // empty display.
        QCOMPARE(shown, (QStringList{"Session Log - Log Window", QString()}));
    }

    void sessionLogFileIsCreatedAndRead()
    {
        ZORSession session;
        QObject owner;
        // The owner is declared after the session and so is destroyed before it.
        const QString name = QZORLogDialog::createNewLogFile(&session, &owner);
        QVERIFY(!name.isEmpty());
        QVERIFY(QFileInfo(name).fileName().startsWith(QStringLiteral("zor_")));
        QVERIFY(name.endsWith(QStringLiteral(".log")));
        QCOMPARE(QString::fromLocal8Bit(session.logFile()->getFileName()), name);
        // A dialog built from the session takes its file name from the session's log file, so both
        // must agree.
        QZORLogDialog dialog(&session, nullptr);
        QCOMPARE(dialog.logFileName(), name);
    }

    void sessionLogFileWithoutParentIsKept()
    {
        // Nothing owns the temporary-file object: it must not be left behind (the address
        // sanitizer's leak check sees it), while the session goes on logging into the file.
        ZORSession session;
        const QString name = QZORLogDialog::createNewLogFile(&session, nullptr);
        QVERIFY(!name.isEmpty());
        QVERIFY(QFileInfo::exists(name));
        QCOMPARE(QString::fromLocal8Bit(session.logFile()->getFileName()), name);
        // The file outlives the call when there is no parent, so the test removes it, which also
        // proves that it is still there.
        QVERIFY(QFile::remove(name));
    }

    void wrapBoxStartsUncheckedInTheTextWindow()
    {
        // Both flags start with the opposite of the expected value, so the checks at the end fail
        // if the callback never gets as far as the clicks.
        bool wrapAfterFirst = false;
        bool wrapAfterSecond = true;
        ModalDriver driver({[&](QDialog *window) {
            auto *wrap = window->findChild<QCheckBox *>(QStringLiteral("qcbWrapLines"));
            auto *widget = window->findChild<QZORLogFileWidget *>();
            QVERIFY(wrap && widget);
            QVERIFY(!wrap->isChecked());
            // The display already wraps while the box is unchecked. The first click, which checks
            // the box, therefore leaves the wrapping on, and the second one turns it off.
            QCOMPARE(widget->display()->lineWrapMode(), QPlainTextEdit::WidgetWidth);
            wrap->click();
            wrapAfterFirst = widget->display()->lineWrapMode() == QPlainTextEdit::WidgetWidth;
            wrap->click();
            wrapAfterSecond = widget->display()->lineWrapMode() == QPlainTextEdit::WidgetWidth;
            QCOMPARE(window->size(), QSize(600, 400));
            window->accept();
        }});
        QZORLogDialog::showTextInDialog(QStringLiteral("<b>plain</b>"), QStringLiteral("Text"), nullptr);
        QVERIFY(wrapAfterFirst);
        QVERIFY(!wrapAfterSecond);
    }
};

QTEST_MAIN(tst_QZORLogDialog)
#include "tst_qzorlogdialog.moc"
