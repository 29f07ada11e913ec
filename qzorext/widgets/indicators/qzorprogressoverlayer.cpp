/*
 * Moves the target from its parent's layout into a stack that takes over its place, and adds an
 * overlay widget with bar, spinner and message to the same stack. Showing sets up the parts, then
 * raises the overlay; hiding reverses this and raises the target. An event filter on the target
 * keeps the message narrower than the target. The guarded target_ decides in each of these calls
 * whether there is still anything to act on.
 */
#include "widgets/indicators/qzorprogressoverlayer.h"

#include "widgets/indicators/qzoractivityindicator.h"

#include <QBoxLayout>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>
#include <QStackedLayout>

namespace {
// Room the message leaves at the target's sides.
constexpr int kMessageMargin = 80;
} // namespace

QZORProgressOverlayer::QZORProgressOverlayer(QWidget *target, QObject *parent) : QObject(parent), target_(target)
{
    QWidget *host = target_ ? target_->parentWidget() : nullptr;
    QLayout *hostLayout = host ? host->layout() : nullptr;
    if (!hostLayout) {
        target_ = nullptr;
        return;
    }
    stack_ = new QStackedLayout;
    // In this mode the stack keeps its widgets visible together and only raises the current one,
    // so the target shows around the overlay's parts.
    stack_->setStackingMode(QStackedLayout::StackAll);
    if (auto *grid = qobject_cast<QGridLayout *>(hostLayout)) {
        int row = 0, column = 0, rowSpan = 1, columnSpan = 1;
        // Position and spans have to be read before the target is removed, as its item is gone
        // from the grid afterwards.
        grid->getItemPosition(grid->indexOf(target_), &row, &column, &rowSpan, &columnSpan);
        grid->removeWidget(target_);
        grid->addLayout(stack_, row, column, rowSpan, columnSpan);
    } else if (auto *box = qobject_cast<QBoxLayout *>(hostLayout)) {
        const int index = box->indexOf(target_);
        // The stretch belongs to the item being removed, so it is carried over to the stack to
        // keep the form's proportions.
        const int stretch = index >= 0 ? box->stretch(index) : 0;
        box->removeWidget(target_);
        box->insertLayout(index, stack_, stretch);
    } else {
        hostLayout->removeWidget(target_);
        hostLayout->addItem(stack_);
    }

    bar_ = new QProgressBar(host);
    bar_->setRange(0, 0);
    bar_->setTextVisible(false);
    bar_->hide();
    indicator_ = new QZORActivityIndicator(host);
    indicator_->hide();
    label_ = new QLabel(host);
    label_->setTextFormat(Qt::PlainText);
    label_->setAutoFillBackground(true);
    label_->setAlignment(Qt::AlignCenter);
    label_->setWordWrap(true);
    label_->hide();

    overlay_ = new QWidget(host);
    overlay_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // Mouse events pass through to the target, which matters when enabled_ leaves it usable under
    // the overlay.
    overlay_->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *column = new QVBoxLayout(overlay_);
    column->addStretch();
    auto *barRow = new QHBoxLayout;
    barRow->addStretch();
    barRow->addWidget(indicator_);
    barRow->addWidget(bar_, 1);
    barRow->addStretch();
    column->addLayout(barRow);
    auto *labelRow = new QHBoxLayout;
    labelRow->addWidget(label_, 1);
    column->addLayout(labelRow);
    column->addStretch();

    stack_->insertWidget(0, overlay_);
    overlay_->hide();
    stack_->addWidget(target_);
    stack_->setCurrentWidget(target_);
    target_->installEventFilter(this);
}

bool QZORProgressOverlayer::eventFilter(QObject *watched, QEvent *event)
{
    // A target 400 pixels wide limits the message to 320, beyond which it wraps.
    if (watched == target_ && event->type() == QEvent::Resize)
        label_->setMaximumWidth(target_->width() - kMessageMargin);
    return QObject::eventFilter(watched, event);
}

void QZORProgressOverlayer::showOverlay(const QString &message, bool showProgressBar)
{
    if (!target_)
        return;
    // Applied at each showing, so a change through setEnabled takes effect with the next call and
    // not on an overlay already up.
    target_->setEnabled(enabled_);
    label_->setText(message);
    label_->setVisible(!message.isEmpty());
    bar_->setVisible(showProgressBar);
    indicator_->hide();
    overlay_->show();
    stack_->setCurrentWidget(overlay_);
}

void QZORProgressOverlayer::showOverlayWithActivityIndicator(const QString &message)
{
    if (!target_)
        return;
    showOverlay(message, false);
    // Must follow showOverlay, which hides the spinner so that a plain overlay can replace a
    // spinning one.
    indicator_->show();
}

void QZORProgressOverlayer::hideOverlay()
{
    if (!target_)
        return;
    label_->hide();
    bar_->hide();
    indicator_->hide();
    overlay_->hide();
    target_->setEnabled(true);
    stack_->setCurrentWidget(target_);
}
