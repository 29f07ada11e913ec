/*
 * Checks when the progress dialog appears, how it closes, and what its message line and bar show
 * for given transfer figures. Tests that run it modally hand a ModalDriver the steps to perform on
 * the shown dialog, then compare the result of execAfter() and the number of dialogs shown. The
 * transfer tests skip the modal run and call onTransferProgressUpdated() directly. The application
 * font is shared by all tests and decides where text is cut, so a test that enlarges it puts the
 * saved one back.
 */
#include "widgets/dialogs/qzorprogressdialog.h"

#include "core/qzornumbertext.h"

#include <QLabel>
#include <QProgressBar>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include "modaldriver.h"
#include "widgettestutil.h"

namespace {
// Returns the first label found under the dialog, so the tests rely on the message being that
// label.
QLabel *messageLine(QProgressDialog &dialog)
{
    return dialog.findChild<QLabel *>();
}
} // namespace

class tst_QZORProgressDialog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // Runs once before the tests. The font set here is the one that later tests save and
        // restore.
        pinTestFont();
        // The messages are checked whole: a small font keeps them within the hidden width.
        QFont small = QApplication::font();
        small.setPixelSize(8);
        QApplication::setFont(small);
    }

    void workFinishingBeforeTheDelayNeverShowsTheDialog()
    {
        QZORProgressDialog dialog(QStringLiteral("Server"), QStringLiteral("Contacting Remote Server"), nullptr);
        ModalDriver driver({});
        // The accept comes at 100 ms, well before the 500 ms delay, so execAfter() must return
        // Accepted without ever showing the dialog. The driver has no steps and merely counts.
        QTimer::singleShot(100, &dialog, &QDialog::accept);
        QCOMPARE(dialog.execAfter(500), int(QDialog::Accepted));
        QCOMPARE(driver.dialogsShown(), 0);
        QVERIFY(!dialog.isVisible());
    }

    void aDialogNotAskedToShowStaysHidden()
    {
        // Qt's own progress dialog would show itself after four seconds.
        QZORProgressDialog dialog(QStringLiteral("Server"), QStringLiteral("Contacting Remote Server"), nullptr);
        // Waits past the four seconds, with half a second to spare.
        QTest::qWait(4500);
        QVERIFY(!dialog.isVisible());
    }

    void longerWorkShowsTheDialogAfterTheDelay()
    {
        QZORProgressDialog dialog(QStringLiteral("Server"), QStringLiteral("Contacting Remote Server"), nullptr);
        // The driver's step is what rejects the dialog, so a Rejected result also proves that the
        // dialog came up after the 50 ms.
        ModalDriver driver({[](QDialog *d) { d->reject(); }});
        QCOMPARE(dialog.execAfter(50), int(QDialog::Rejected));
        QCOMPARE(driver.dialogsShown(), 1);
    }

    void escapeCanBeDisabled()
    {
        QZORProgressDialog dialog;
        dialog.disableCloseUsingEscKey(true);
        QSignalSpy canceled(&dialog, &QProgressDialog::canceled);
        bool stillOpen = false;
        // Two Escapes are sent to the same open dialog. The first must be ignored, and stillOpen
        // records that for a check after the modal run; the second, with the block lifted, ends
        // execAfter() with Rejected. Without it the dialog would stay open.
        ModalDriver driver({[&](QDialog *d) {
            QTest::keyClick(d, Qt::Key_Escape);
            stillOpen = d->isVisible();
            dialog.disableCloseUsingEscKey(false);
            QTest::keyClick(d, Qt::Key_Escape);
        }});
        QCOMPARE(dialog.execAfter(0), int(QDialog::Rejected));
        QVERIFY(stillOpen);
        QCOMPARE(driver.dialogsShown(), 1);
        // Closing with Escape may or may not emit canceled, but it must not do so twice.
        QVERIFY(canceled.count() <= 1);
    }

    void constructorsSetTheBar()
    {
        QZORProgressDialog busy;
        auto *bar = busy.findChild<QProgressBar *>();
        // A range of 0 to 0 is how QProgressBar shows a busy indicator, so a dialog built without
        // a range starts busy.
        QCOMPARE(bar->maximum(), 0);
        QVERIFY(!bar->isTextVisible());
        QCOMPARE(bar->maximumHeight(), 18);
        QZORProgressDialog ranged(QStringLiteral("T"), QStringLiteral("M"), 0, 10, nullptr);
        QCOMPARE(ranged.findChild<QProgressBar *>()->maximum(), 10);
        QCOMPARE(ranged.windowTitle(), QStringLiteral("T"));
        QVERIFY(ranged.minimumWidth() >= 300);
        ranged.disableCloseButton();
        QVERIFY(!(ranged.windowFlags() & Qt::WindowCloseButtonHint));
    }

    // Columns are bytes done, bytes in total, elapsed milliseconds and the expected message. The
    // rate is bytes times 1000 divided by the elapsed time.
    void transferMessages_data()
    {
        QTest::addColumn<qint64>("done");
        QTest::addColumn<qint64>("total");
        QTest::addColumn<qint64>("elapsed");
        QTest::addColumn<QString>("message");
        // Expected sizes come from the shared formatter, so the rows check the sentence and the
        // computed rate, not how a size is written.
        const auto h = [](qint64 b) { return QZORToHumanReadableBytes(b); };
        QTest::newRow("half of a known size")
            << qint64(1536) << qint64(3072) << qint64(1000)
            << QStringLiteral("Transferred %1 of %2 (%3/sec)...").arg(h(1536), h(3072), h(1536));
        // A total of 0 means the size is unknown, so the "of" part goes. 2048 bytes in 2000 ms
        // make 1024 per second.
        QTest::newRow("unknown size") << qint64(2048) << qint64(0) << qint64(2000)
                                      << QStringLiteral("Transferred %1 (%2/sec)...").arg(h(2048), h(1024));
        // A negative total is handled like an unknown one: 10 bytes in 1000 ms, 10 per second.
        QTest::newRow("negative size") << qint64(10) << qint64(-5) << qint64(1000)
                                       << QStringLiteral("Transferred %1 (%2/sec)...").arg(h(10), h(10));
        // With 0 ms elapsed no rate can be computed, so the message leaves it out instead of
        // dividing by zero.
        QTest::newRow("no time passed") << qint64(100) << qint64(200) << qint64(0)
                                        << QStringLiteral("Transferred %1 of %2...").arg(h(100), h(200));
        // 2^40 bytes in 1 ms would be about 1.1e15 bytes per second, far past 32 bits. The rate is
        // left out while the sizes still show.
        QTest::newRow("rate beyond 32 bits")
            << (qint64(1) << 40) << (qint64(1) << 41) << qint64(1)
            << QStringLiteral("Transferred %1 of %2...").arg(h(qint64(1) << 40), h(qint64(1) << 41));
        // Once done equals total the figures give way to a closing message, and the bar turns busy
        // again.
        QTest::newRow("complete") << qint64(3072) << qint64(3072) << qint64(1000)
                                  << QStringLiteral("Completing transfer...");
        const qint64 big = qint64(6) << 30; // beyond the bar's int range
        // Half of 6 GiB is 3221225472 bytes; over 1000 seconds that is 3221225 per second after
        // integer division.
        QTest::newRow("above the int range")
            << big / 2 << big << qint64(1000000)
            << QStringLiteral("Transferred %1 of %2 (%3/sec)...").arg(h(big / 2), h(big), h(big / 2 / 1000));
    }
    void transferMessages()
    {
        QFETCH(qint64, done);
        QFETCH(qint64, total);
        QFETCH(qint64, elapsed);
        QFETCH(QString, message);
        QZORProgressDialog dialog;
        dialog.onTransferProgressUpdated(done, total, elapsed);
        // The message line is cut to 250 pixels while the dialog is hidden.
        QCOMPARE(messageLine(dialog)->text(), QFontMetrics(dialog.font()).elidedText(message, Qt::ElideRight, 250));
        auto *bar = dialog.findChild<QProgressBar *>();
        if (total >= 1 && done < total) {
            QVERIFY(bar->maximum() > 0);
            // Compares the filled fraction, not the raw value, because totals beyond int cannot be
            // set on the bar unscaled. For 1536 of 3072 the fraction is 0.5.
            QVERIFY(qAbs(double(bar->value()) / bar->maximum() - double(done) / double(total)) < 1e-6);
        } else {
            QCOMPARE(bar->maximum(), 0);
        }
    }

    // A message given before the dialog shows is cut to the hidden width; once shown, and
    // whenever resized, the line shows as much of it as its real width holds. A line set by the
    // caller since is not overwritten.
    void theMessageFitsTheShownWidth()
    {
        const QFont saved = QApplication::font();
        QFont big = saved;
        big.setPixelSize(20);
        QApplication::setFont(big);
        // A failing check returns from the test at once; the guard restores the font on that path
        // too.
        auto restore = qScopeGuard([&] { QApplication::setFont(saved); });
        QZORProgressDialog dialog;
        const QFontMetrics metrics(dialog.font());
        dialog.onTransferProgressUpdated(1536 * 1024, 4096 * 1024, 1000);
        const QString whole = QStringLiteral("Transferred %1 of %2 (%3/sec)...")
                                  .arg(QZORToHumanReadableBytes(1536 * 1024), QZORToHumanReadableBytes(4096 * 1024),
                                       QZORToHumanReadableBytes(1536 * 1024));
        QLabel *line = messageLine(dialog);
        // A precondition of the test itself: if the whole text fitted 250 pixels, nothing would be
        // cut and the checks below would prove nothing.
        QVERIFY2(metrics.horizontalAdvance(whole) > 250, "the message must not fit the hidden width");
        // U+2026 is the single ellipsis character that elidedText() appends. The message's own
        // ending is three separate dots, so the two cannot be confused.
        QVERIFY(line->text().endsWith(QChar(0x2026)));

        // The extra 200 pixels leave room for the margins around the label.
        dialog.resize(metrics.horizontalAdvance(whole) + 200, dialog.sizeHint().height());
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QVERIFY(line->width() > metrics.horizontalAdvance(whole));
        QCOMPARE(line->text(), whole);

        dialog.resize(320, dialog.height());
        // The label gets its new width when the layout is processed, so the check retries before
        // the text is compared with that width.
        QTRY_COMPARE(line->width() < metrics.horizontalAdvance(whole), true);
        QCOMPARE(line->text(), metrics.elidedText(whole, Qt::ElideRight, line->width()));
        QVERIFY(line->text().endsWith(QChar(0x2026)));

        // Widening must bring the full text back, which works only if the dialog keeps the uncut
        // message and does not cut the label's current text again.
        dialog.resize(metrics.horizontalAdvance(whole) + 200, dialog.height());
        QTRY_COMPARE(line->text(), whole);

        dialog.setLabelText(QStringLiteral("Stopping"));
        // This resize would refit a transfer message. The caller's "Stopping" must survive it.
        dialog.resize(330, dialog.height());
        QTRY_COMPARE(dialog.width(), 330);
        QCOMPARE(line->text(), QStringLiteral("Stopping"));
    }

    void aLongMessageIsElidedWhileHidden()
    {
        const QFont saved = QApplication::font();
        QFont big = saved;
        big.setPixelSize(40);
        QApplication::setFont(big);
        QZORProgressDialog dialog;
        // Restored right after construction, before a check can leave the test early.
        QApplication::setFont(saved);
        dialog.onTransferProgressUpdated(1536, 3072, 1000);
        const QString shown = messageLine(dialog)->text();
        QVERIFY2(shown.endsWith(QChar(0x2026)), qPrintable(shown));
        // Measured in the large font, the cut text with its ellipsis must still fit the 250
        // pixels.
        QVERIFY(QFontMetrics(big).horizontalAdvance(shown) <= 250);
    }
};

QTEST_MAIN(tst_QZORProgressDialog)
#include "tst_qzorprogressdialog.moc"
