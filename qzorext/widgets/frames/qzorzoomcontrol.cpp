/*
 * Keeps a percent field, two buttons and a slider in step around one current value, value_. A
 * change from whichever source ends in setValue(int), which clamps it, moves the slider with its
 * signals blocked, rewrites the field and emits valueChanged. Slider movement and snapping store
 * value_ first and queue that call through the event loop; the buttons and the field reach it
 * directly. setRange derives the two factors by which the mappings convert between percent and
 * slider position.
 */
#include "widgets/frames/qzorzoomcontrol.h"

#include "core/qzoriconcache.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QSlider>
#include <QStyle>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <limits>

namespace {

constexpr int kSnapPixels = 5;

// Within int's range: the public mappings take any int, and a value far outside the range
// maps beyond it.
int rounded(double value)
{
    // Adding 0.5 before the cast, which cuts off the fraction, rounds non-negative values to the
    // nearest: 96.67 becomes 97.
    return static_cast<int>(
        qBound(double(std::numeric_limits<int>::min()), value + 0.5, double(std::numeric_limits<int>::max())));
}

QToolButton *zoomButton(const QString &icon, const QString &tip, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setFixedSize(20, 20);
    button->setIcon(QZORThemedIcon(icon));
    button->setAutoRepeat(true);
    button->setStyleSheet(QStringLiteral("border-radius: 10px"));
    button->setToolTip(tip);
    return button;
}

} // namespace

QZORZoomControl::QZORZoomControl(QWidget *parent) : QWidget(parent)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(5, 0, 0, 0);

    field_ = new QLineEdit(this);
    field_->setAlignment(Qt::AlignRight);
    field_->setFixedSize(field_->fontMetrics().horizontalAdvance(QStringLiteral("5555%")), field_->sizeHint().height());
    zoomOutButton_ = zoomButton(QStringLiteral(":/images/zoom_out.png"), tr("Zoom Out"), this);
    slider_ = new QSlider(Qt::Horizontal, this);
    slider_->setRange(minimum_, maximum_);
    slider_->setTickInterval((minimum_ + maximum_) / 2);
    slider_->setTickPosition(QSlider::TicksAbove);
    // A click on the slider must not take the focus from the field, as that would emit
    // editingFinished and apply a half-typed percent.
    slider_->setFocusPolicy(Qt::NoFocus);
    zoomInButton_ = zoomButton(QStringLiteral(":/images/zoom_in.png"), tr("Zoom In"), this);

    layout->addWidget(field_);
    layout->addWidget(zoomOutButton_);
    layout->addWidget(slider_, 1);
    layout->addWidget(zoomInButton_);

    connect(slider_, &QSlider::valueChanged, this, &QZORZoomControl::setCurrentValueFromSlider);
    connect(zoomOutButton_, &QToolButton::clicked, this, &QZORZoomControl::zoomOut);
    connect(zoomInButton_, &QToolButton::clicked, this, &QZORZoomControl::zoomIn);
    connect(field_, &QLineEdit::editingFinished, this, qOverload<>(&QZORZoomControl::setValue));
    slider_->installEventFilter(this);
    zoomOutButton_->installEventFilter(this);
    zoomInButton_->installEventFilter(this);
}

QZORZoomControl::~QZORZoomControl()
{
    // The field is deleted with the other children after this body; losing focus then emits
    // editingFinished, which must not reach a zoom control that is no longer one.
    field_->disconnect(this);
}

void QZORZoomControl::setRange(int minimum, int maximum, int normal)
{
    if (maximum < minimum)
        std::swap(minimum, maximum);
    // A normal value outside the range (or a range of one value) would give a factor of 0 or
    // below, and the mappings would divide by it.
    normal = qBound(minimum, normal, maximum);
    slider_->setRange(minimum, maximum);
    slider_->setEnabled(minimum != maximum);
    minimum_ = minimum;
    maximum_ = maximum;
    normal_ = normal;
    // Each factor stretches or squeezes one side of the normal value to half the slider. For 10 to
    // 400 around 100 the middle is 205, so the lower factor is 195 / 90 = 2.17 and the upper one
    // 195 / 300 = 0.65.
    const double mid = (double(minimum) + maximum) / 2.0;
    lowerFactor_ = normal != minimum ? (mid - minimum) / (double(normal) - minimum) : 1.0;
    upperFactor_ = normal != maximum ? (maximum - mid) / (double(maximum) - normal) : 1.0;
}

void QZORZoomControl::setStepInterval(int interval)
{
    stepInterval_ = interval;
}

void QZORZoomControl::setZoomStops(const QList<int> &stops)
{
    stops_ = stops;
    // The binary searches in zoomIn and zoomOut need the stops in ascending order.
    std::sort(stops_.begin(), stops_.end());
}

int QZORZoomControl::sliderValueForRepresentedValue(int value) const
{
    // In double: a value far from the range would overflow int on the way.
    const double v = value;
    // Each half is measured from its own end of the range, so the ends map to themselves. With 10,
    // 100 and 400, a value of 100 gives 400 - 300 * 0.65 = 205, and 50 gives 40 * 2.17 + 10,
    // rounded to 97.
    if (value >= normal_)
        return rounded(maximum_ - (maximum_ - v) * upperFactor_);
    return rounded((v - minimum_) * lowerFactor_ + minimum_);
}

int QZORZoomControl::representedValueForSliderValue(int sliderValue) const
{
    // The halves meet at the slider's middle, where the normal value lies. The sum is 64-bit
    // because two large ints could overflow.
    if (sliderValue >= int((qint64(minimum_) + maximum_) / 2))
        return rounded(maximum_ - (maximum_ - double(sliderValue)) / upperFactor_);
    return rounded((double(sliderValue) - minimum_) / lowerFactor_ + minimum_);
}

void QZORZoomControl::setValue(int value)
{
    value = qBound(representedValueForSliderValue(slider_->minimum()), value,
                   representedValueForSliderValue(slider_->maximum()));
    value_ = value;
    {
        // Several percents can share one slider position, so the slider's signal must not feed
        // back: with 10, 100 and 400, 101 puts the slider at 206, which would map back to 102.
        const QSignalBlocker blocker(slider_);
        slider_->setValue(sliderValueForRepresentedValue(value));
    }
    field_->setText(tr("%1%").arg(value));
    Q_EMIT valueChanged(value);
}

void QZORZoomControl::setValue()
{
    // Only a call made by the field's signal reads the text; a queued call finds value_ already
    // stored.
    if (sender() == field_)
        value_ = percentFromText(field_->text());
    setValue(value_);
}

int QZORZoomControl::percentFromText(const QString &text)
{
    QString digits = text;
    if (digits.endsWith(QLatin1Char('%')))
        digits.chop(1);
    // Text that is not a whole number gives 0, which setValue then clamps into the range.
    return digits.toInt();
}

void QZORZoomControl::postSetValue()
{
    // Runs once control is back in the event loop, and is dropped if this object is gone by then.
    // It carries no value, so value_ must be set first, and several queued calls all use the
    // latest one.
    QTimer::singleShot(0, this, qOverload<>(&QZORZoomControl::setValue));
}

void QZORZoomControl::setCurrentValueFromSlider(int sliderValue)
{
    value_ = representedValueForSliderValue(sliderValue);
    postSetValue();
}

void QZORZoomControl::setCurrentValueFromText(const QString &text)
{
    value_ = percentFromText(text);
    postSetValue();
}

void QZORZoomControl::zoomIn()
{
    int next = value_ + stepInterval_;
    if (!stops_.isEmpty() && useStops_) {
        // Finds the first stop strictly above the value: among 75, 100 and 150, both 100 and 110
        // lead to 150.
        const auto above = std::upper_bound(stops_.cbegin(), stops_.cend(), value_);
        next = above != stops_.cend() ? *above : stops_.last();
    }
    setValue(next);
}

void QZORZoomControl::zoomOut()
{
    int next = value_ - stepInterval_;
    if (!stops_.isEmpty() && useStops_) {
        // Finds the first stop not below the value, so the one before it is the nearest lower
        // stop: 110 leads to 100, and 100 to 75.
        const auto below = std::lower_bound(stops_.cbegin(), stops_.cend(), value_);
        next = below != stops_.cbegin() ? *(below - 1) : stops_.first();
    }
    setValue(next);
}

bool QZORZoomControl::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (watched == slider_) {
        if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease) {
            // Snapping is armed only once a drag has been kSnapPixels or more away from the normal
            // position, so that a drag starting there can leave it.
            snapArmed_ = false;
        } else if (type == QEvent::MouseMove && slider_->isSliderDown()) {
            const auto *move = static_cast<QMouseEvent *>(event);
            // The normal value's place in slider pixels: 205 on a slider from 10 to 400 that is
            // 200 pixels wide gives 100, so mouse positions 96 to 104 snap.
            const int normalAt =
                QStyle::sliderPositionFromValue(slider_->minimum(), slider_->maximum(),
                                                sliderValueForRepresentedValue(normal_), slider_->width(), false);
            const int distance = move->pos().x() - normalAt;
            if (qAbs(distance) >= kSnapPixels) {
                snapArmed_ = true;
            } else if (!(move->modifiers() & Qt::ControlModifier) && snapArmed_) {
                value_ = normal_;
                postSetValue();
                return true;
            }
        }
    } else if (watched == zoomInButton_ || watched == zoomOutButton_) {
        // The filter sees the press or release before the button does, so Shift is known when
        // clicked calls zoomIn or zoomOut.
        if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease)
            useStops_ = static_cast<QMouseEvent *>(event)->modifiers() & Qt::ShiftModifier;
        else if (!event->spontaneous())
            useStops_ = false;
    }
    return QWidget::eventFilter(watched, event);
}

QZORZoomControlAction::QZORZoomControlAction(QZORZoomControl *control, ZoomLevel level, QObject *parent)
    : QZORAbstractZoomAction(level, parent)
    , control_(control)
{}

void QZORZoomControlAction::doZoom()
{
    if (!control_ || !control_->isEnabled())
        return;
    if (zoomLevel() == ZoomIn)
        control_->zoomIn();
    else
        control_->zoomOut();
}

LSZoomControl::LSZoomControl(QWidget *parent) : QZORZoomControl(parent)
{
    {
        // Raising the minimum to 10 pushes the slider off 0; unblocked, its signal would overwrite
        // value_ and queue a setValue during construction.
        const QSignalBlocker blocker(slider());
        setRange(10, 400, 100);
    }
    // Half of the span of 390, which puts ticks at 10, 205 and 400: both ends and the normal
    // value.
    slider()->setTickInterval(195);
    setStepInterval(10);
    setZoomStops({10, 25, 50, 75, 100, 150, 200, 300, 400});
}
