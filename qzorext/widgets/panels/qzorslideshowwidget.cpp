/*
 * Steps through numbered frames with a slider that also holds the state: its value is the frame
 * and its maximum the frame count. Frames run from 1, and the range 0 to 0 stands for no frames.
 * Timer ticks, the stepping methods and the user's drags all act through the slider, whose
 * valueChanged signal leads to onSliderValueChanged(). That slot updates the label, passes the
 * value on and pauses at the last frame unless Repeat is checked. setNumFrames() has to come
 * before play(), which does nothing without frames.
 */
#include "widgets/panels/qzorslideshowwidget.h"

#include "core/qzoriconcache.h"

#include <QActionGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QSlider>
#include <QTimer>
#include <QToolButton>

namespace {
const QString kNoFrame = QStringLiteral("--");
const int kShortestInterval = 16;
const int kLongestInterval = 60000;
} // namespace

QZORSlideShowWidget::QZORSlideShowWidget(QWidget *parent) : QWidget(parent)
{
    timer_ = new QTimer(this);
    frameLabel_ = new QLabel(kNoFrame, this);
    frameLabel_->setAlignment(Qt::AlignCenter);
    countLabel_ = new QLabel(kNoFrame, this);
    countLabel_->setAlignment(Qt::AlignCenter);
    slider_ = new QSlider(Qt::Horizontal, this);
    slider_->setSingleStep(1);
    slider_->setTracking(true);
    slider_->setRange(0, 0);
    slider_->setValue(0);

    playPause_ = new QToolButton(this);
    playPause_->setObjectName(QStringLiteral("slideShowPlayPause"));
    playPause_->setAutoRaise(true);
    playPause_->setEnabled(false);

    menuButton_ = new QToolButton(this);
    menuButton_->setObjectName(QStringLiteral("slideShowMenu"));
    menuButton_->setAutoRaise(true);
    menuButton_->setText(tr("Menu"));
    menuButton_->setIcon(QZORThemedIcon(QStringLiteral(":/images/slideshow_menu.png")));
    menuButton_->setPopupMode(QToolButton::InstantPopup);
    menuButton_->setStyleSheet(QStringLiteral("QToolButton::menu-indicator { image: none; }"));
    auto *menu = new QMenu(menuButton_);
    repeat_ = menu->addAction(tr("Repeat"));
    repeat_->setCheckable(true);
    rateMenu_ = menu->addMenu(tr("Update Rate"));
    rates_ = new QActionGroup(rateMenu_);
    const struct
    {
        const char *text;
        int milliseconds;
    } rates[] = {{QT_TR_NOOP("Every second"), 1000},      {QT_TR_NOOP("Every 2 seconds"), 2000},
                 {QT_TR_NOOP("Every 5 seconds"), 5000},   {QT_TR_NOOP("Every 10 seconds"), 10000},
                 {QT_TR_NOOP("Every 30 seconds"), 30000}, {QT_TR_NOOP("Every 60 seconds"), 60000}};
    for (const auto &rate : rates) {
        QAction *action = rateMenu_->addAction(tr(rate.text));
        action->setCheckable(true);
        action->setData(rate.milliseconds);
        rates_->addAction(action);
    }
    // Checking an action in code does not emit triggered, so the constructor sets the matching
    // 1000 ms interval itself at its end.
    rates_->actions().first()->setChecked(true);
    menuButton_->setMenu(menu);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(5, 0, 5, 0);
    layout->addWidget(slider_, 1);
    layout->addWidget(frameLabel_);
    layout->addWidget(new QLabel(QStringLiteral("/"), this));
    layout->addWidget(countLabel_);
    layout->addWidget(playPause_);
    layout->addWidget(menuButton_);

    connect(rates_, &QActionGroup::triggered, this,
            [this](QAction *action) { updateTimerInterval(action->data().toInt()); });
    connect(timer_, &QTimer::timeout, this, &QZORSlideShowWidget::next);
    connect(slider_, &QSlider::valueChanged, this, &QZORSlideShowWidget::onSliderValueChanged);
    connect(playPause_, &QToolButton::clicked, this, [this] {
        if (paused_)
            play();
        else
            pause();
    });
    pause();
    updateTimerInterval(1000);
}

void QZORSlideShowWidget::onSliderValueChanged(int value)
{
    showFrameNumber();
    Q_EMIT valueChanged(value);
    if (value == slider_->maximum() && !isLooping())
        pause();
}

void QZORSlideShowWidget::updateTimerInterval(int milliseconds)
{
    // A request of 5 ms becomes 16 and one of 120000 becomes 60000. A running timer starts its
    // wait again with the new interval.
    timer_->setInterval(qBound(kShortestInterval, milliseconds, kLongestInterval));
}

int QZORSlideShowWidget::interval() const
{
    return timer_->interval();
}

void QZORSlideShowWidget::pause()
{
    paused_ = true;
    playPause_->setIcon(QZORThemedIcon(QStringLiteral(":/images/slideshow_play.png")));
    timer_->stop();
}

void QZORSlideShowWidget::play()
{
    // Without frames there is nothing to play, and a looping timer would tick for nothing.
    if (numFrames() < 1)
        return;
    paused_ = false;
    playPause_->setIcon(QZORThemedIcon(QStringLiteral(":/images/slideshow_pause.png")));
    // Started first: a show of one frame reaches its end at once, and the end check's pause
    // must find the timer running to stop it.
    timer_->start();
    if (isEnd())
        setFrame(slider_->minimum());
}

void QZORSlideShowWidget::next()
{
    // With three frames and no repeat, the step from 2 to 3 already pauses through
    // onSliderValueChanged(). With repeat, frame 3 stays for one interval before the next tick
    // returns to 1.
    if (!isEnd())
        setFrame(frame() + 1);
    else if (isLooping())
        setFrame(slider_->minimum());
    else
        pause();
}

void QZORSlideShowWidget::previous()
{
    if (!isBeginning())
        setFrame(frame() - 1);
}

void QZORSlideShowWidget::rewind()
{
    setFrame(slider_->minimum());
}

void QZORSlideShowWidget::end()
{
    setFrame(slider_->maximum());
}

void QZORSlideShowWidget::showFrameNumber()
{
    const bool none = slider_->minimum() == 0 && slider_->maximum() == 0;
    frameLabel_->setText(none ? kNoFrame : QString::number(slider_->value()));
}

void QZORSlideShowWidget::setFrame(int frame)
{
    // Without frames the slider keeps 0. Otherwise numbers out of range are clamped: asking for
    // frame 12 of 10 gives 10.
    if (slider_->maximum() >= 1)
        slider_->setValue(qBound(1, frame, slider_->maximum()));
    showFrameNumber();
    // setValue() is silent when the value does not change, yet play() relies on
    // onSliderValueChanged() running for a show of one frame. A changed value is therefore
    // announced twice, and receivers of valueChanged() must accept the repeat.
    Q_EMIT slider_->valueChanged(slider_->value());
}

int QZORSlideShowWidget::frame() const
{
    return slider_->value();
}

void QZORSlideShowWidget::setNumFrames(int count)
{
    if (count < 1) {
        slider_->setRange(0, 0);
        frameLabel_->setText(kNoFrame);
        countLabel_->setText(kNoFrame);
        playPause_->setEnabled(false);
        return;
    }
    // The new range can move the slider: at frame 8 of 10, a count of 4 gives frame 4, which is
    // now the end and pauses unless Repeat is checked. Coming from no frames, the value moves from
    // 0 to 1.
    slider_->setRange(1, count);
    frameLabel_->setText(QString::number(slider_->value()));
    countLabel_->setText(QString::number(count));
    playPause_->setEnabled(true);
}

int QZORSlideShowWidget::numFrames() const
{
    return slider_->maximum();
}

bool QZORSlideShowWidget::isBeginning() const
{
    return slider_->value() == slider_->minimum();
}

// Also true without frames and, together with isBeginning(), for a show of one frame.
bool QZORSlideShowWidget::isEnd() const
{
    return slider_->value() == slider_->maximum();
}

bool QZORSlideShowWidget::isLooping() const
{
    return repeat_->isChecked();
}

// show() and hide() come through here as well, so the signal follows them too. It is emitted after
// the change, even when the visibility was already the same.
void QZORSlideShowWidget::setVisible(bool visible)
{
    QWidget::setVisible(visible);
    Q_EMIT visibilityChanged(visible);
}
