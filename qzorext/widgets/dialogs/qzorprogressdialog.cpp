/*
 * Drives a progress dialog whose own label and bar stand in for those of QProgressDialog. Messages
 * go through log(), which keeps the full text and shows an elided copy; showing or resizing the
 * dialog cuts it again from the full text. Byte counts become a message and a bar range in
 * onTransferProgressUpdated(). execAfter() waits in the member event loop until either finished()
 * or a timer ends it, and the exit code tells which came first.
 */
#include "widgets/dialogs/qzorprogressdialog.h"

#include "core/qzornumbertext.h"
#include "core/qzorwidgethelpers.h"

#include <qzorcore/qzorconnect.h>

#include <QEventLoop>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>
#include <cmath>
#include <limits>

namespace {
constexpr int kHiddenMessageWidth = 250;
// Exit code of the waiting loop that stands for the timeout. Results passed to done() must differ
// from it; QDialog's own are 0 and 1.
constexpr int kLoopTimedOut = -1;
} // namespace

QZORProgressDialog::QZORProgressDialog(QWidget *parent) : QProgressDialog(parent, Qt::WindowFlags())
{
    setUp();
    setRange(0, 0);
}

QZORProgressDialog::QZORProgressDialog(const QString &title, const QString &text, QWidget *parent)
    : QZORProgressDialog(title, text, 0, 0, parent)
{}

QZORProgressDialog::QZORProgressDialog(const QString &title, const QString &text, int minimum, int maximum,
                                       QWidget *parent)
    : QProgressDialog(parent, Qt::WindowFlags())
{
    // Runs before the title, text and range are set, so that those reach the label and bar
    // installed here.
    setUp();
    setWindowTitle(title);
    setLabelText(text);
    setRange(minimum, maximum);
}

QZORProgressDialog::~QZORProgressDialog()
{
    // QFontMetrics is no QObject, so no parent deletes it.
    delete fontMetrics_;
}

void QZORProgressDialog::setUp()
{
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    fontMetrics_ = new QFontMetrics(font());
    eventLoop_ = new QEventLoop(this);
    label_ = new QLabel(this);
    label_->setAlignment(Qt::AlignCenter);
    bar_ = new QProgressBar(this);
    bar_->setMaximumHeight(18);
    bar_->setTextVisible(false);
    // The dialog takes ownership of both and drops its default label and bar.
    setLabel(label_);
    setBar(bar_);
    QZORConnect(this, SIGNAL(finished(int)), this, SLOT(onFinished(int)));
    // A cancel thus ends in finished() too, which releases a waiting execAfter().
    QZORConnect(this, SIGNAL(canceled()), this, SLOT(reject()));
    setMinimumWidth(300);
    // Qt's progress dialog shows itself once its minimum duration has passed (its timer starts
    // at construction); this one appears only when shown or through execAfter().
    reset();
}

void QZORProgressDialog::disableCloseButton()
{
    // Changing window flags hides a visible widget, so call this before showing the dialog.
    setWindowFlags((windowFlags() & ~Qt::WindowCloseButtonHint) | Qt::CustomizeWindowHint);
}

void QZORProgressDialog::setVisible(bool visible)
{
    if (visible && isHidden())
        centerWindow(this);
    QProgressDialog::setVisible(visible);
}

void QZORProgressDialog::keyPressEvent(QKeyEvent *event)
{
    if (escapeDisabled_ && event->key() == Qt::Key_Escape) {
        // Accepted, the key neither reaches QDialog, which would reject the dialog, nor travels on
        // to a parent.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

int QZORProgressDialog::execAfter(int ms)
{
    QTimer::singleShot(ms, this, &QZORProgressDialog::onExecAfterTimeout);
    // The finish has to arrive while this loop runs: onFinished() does not remember an earlier
    // one. User input is held back, not discarded, and is delivered later.
    const int result = eventLoop_->exec(QEventLoop::ExcludeUserInputEvents);
    if (result == kLoopTimedOut)
        return exec();
    return result;
}

void QZORProgressDialog::onFinished(int result)
{
    if (eventLoop_->isRunning())
        eventLoop_->exit(result);
}

void QZORProgressDialog::onExecAfterTimeout()
{
    // When the finish came first, the single shot still fires later and finds the loop stopped.
    if (eventLoop_->isRunning())
        eventLoop_->exit(kLoopTimedOut);
}

void QZORProgressDialog::log(const QString &text)
{
    message_ = text;
    elideMessage();
}

void QZORProgressDialog::elideMessage()
{
    const int width = isVisible() ? label_->width() : kHiddenMessageWidth;
    elided_ = fontMetrics_->elidedText(message_, Qt::ElideRight, width);
    label_->setText(elided_);
}

void QZORProgressDialog::refitMessage()
{
    // The label differs from the elided copy once a caller has set its own text; a null message
    // means nothing was logged yet.
    if (!message_.isNull() && label_->text() == elided_)
        elideMessage();
}

void QZORProgressDialog::showEvent(QShowEvent *event)
{
    // A message given while hidden was cut to the hidden width: the line is now laid out.
    QProgressDialog::showEvent(event);
    refitMessage();
}

void QZORProgressDialog::resizeEvent(QResizeEvent *event)
{
    QProgressDialog::resizeEvent(event);
    refitMessage();
}

void QZORProgressDialog::setBarRange(qint64 done, qint64 total)
{
    // The bar holds ints: larger transfers are shown in steps of a common divisor.
    const qint64 intMax = std::numeric_limits<int>::max();
    // Rounding the divisor up keeps the range within int. For 5,000,000,000 bytes, total / intMax
    // is 2, so the divisor is 3 and the range ends at 1,666,666,666; 2,500,000,000 bytes done
    // gives 833,333,333.
    const qint64 divisor = total > intMax ? total / intMax + 1 : 1;
    bar_->setRange(0, int(total / divisor));
    bar_->setValue(int(qMax<qint64>(0, done) / divisor));
}

void QZORProgressDialog::onTransferProgressUpdated(qint64 done, qint64 total, qint64 elapsedMs)
{
    QString rate;
    if (elapsedMs > 0) {
        // Average over the elapsed time: 3,000,000 bytes in 1500 ms give 2,000,000 per second.
        const double perSecond = double(done) / (double(elapsedMs) / 1000.0);
        if (std::isfinite(perSecond) && perSecond >= 0 && perSecond <= double(std::numeric_limits<qint32>::max()))
            rate = QZORToHumanReadableBytes(qint32(perSecond));
    }
    if (total < 1) {
        bar_->setRange(0, 0);
        log(rate.isEmpty() ? tr("Transferred %1...").arg(QZORToHumanReadableBytes(done))
                           : tr("Transferred %1 (%2/sec)...").arg(QZORToHumanReadableBytes(done), rate));
    } else if (done < total) {
        setBarRange(done, total);
        log(rate.isEmpty()
                ? tr("Transferred %1 of %2...").arg(QZORToHumanReadableBytes(done), QZORToHumanReadableBytes(total))
                : tr("Transferred %1 of %2 (%3/sec)...")
                      .arg(QZORToHumanReadableBytes(done), QZORToHumanReadableBytes(total), rate));
    } else {
        // All bytes are through but the work has not finished, so the bar turns busy instead of
        // standing full.
        bar_->setRange(0, 0);
        log(tr("Completing transfer..."));
    }
}
