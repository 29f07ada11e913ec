/*
 * Couples an integer QSlider with a text editor so that either one moves the other. Decimals are
 * carried by a scale: the slider holds the value times scale_, and the text shows it divided
 * again. Slider moves write formatted text; typed text moves the slider with its handler
 * disconnected, so the user's wording survives. The constructors differ only in where the editor
 * comes from, and setUp() builds the rest. initialize() sets range, scale and ticks together,
 * since the slider's numbers mean nothing without the scale they were made with.
 */
#include "widgets/controls/qzorslider.h"

#include "core/qzorwidgethelpers.h"
#include "widgets/controls/qzorcombobox.h"
#include "widgets/controls/qzorlineedit.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QScopedValueRollback>
#include <QSlider>
#include <QtMath>
#include <limits>

// Shared by the sliders and measured once, with the font of the first editor.
int QZORSlider::maxWidth_ = 0;

namespace {
const int kMaximumWidth = 16777215;
}

// The combo box must already have a line edit, because setUp() uses it at once.
QZORSlider::QZORSlider(const QString &name, QZORComboBox *combo, QWidget *parent)
    : QWidget(parent)
    , valueEditor_(combo->lineEdit())
    , valueWidget_(combo)
    , valueWidgetExpands_(true)
{
    setObjectName(QStringLiteral("qsl") + name);
    setUp();
}

QZORSlider::QZORSlider(const QString &name, QZORLineEdit *edit, bool expands, QWidget *parent)
    : QWidget(parent)
    , valueEditor_(edit)
    , valueWidget_(edit)
    , valueWidgetExpands_(expands)
{
    setObjectName(QStringLiteral("qsl") + name);
    setUp();
}

QZORSlider::QZORSlider(const QString &name, QWidget *parent) : QWidget(parent), valueWidgetExpands_(false)
{
    setObjectName(QStringLiteral("qsl") + name);
    auto *edit = new QZORLineEdit(this);
    valueEditor_ = edit;
    valueWidget_ = edit;
    setUp();
}

void QZORSlider::setUp()
{
    minimumLabel_ = new QLabel(this);
    maximumLabel_ = new QLabel(this);
    slider_ = new QSlider(Qt::Horizontal, this);
    if (maxWidth_ == 0)
        maxWidth_ = getTextWidthForWidget(QStringLiteral("999999999999999"), *valueEditor_);
    slider_->setTickPosition(QSlider::TicksAbove);
    sizeValueWidget(true);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Adding a widget to the layout makes this widget its parent, so a passed-in editor or combo
    // box is owned from here on.
    layout->addWidget(valueWidget_, valueWidgetExpands_ ? 1 : 0);
    layout->addWidget(minimumLabel_, 0);
    layout->addWidget(slider_, 1);
    layout->addWidget(maximumLabel_, 0);
    setContentsMargins(0, 0, 0, 0);
    connectSlider();
    connect(valueEditor_, &QLineEdit::textChanged, this, &QZORSlider::updateValue);
}

void QZORSlider::connectSlider()
{
    sliderConnection_ = connect(slider_, &QSlider::valueChanged, this, &QZORSlider::handleSliderValueChanged);
}

void QZORSlider::sizeValueWidget(bool sliderOn)
{
    // With the slider hidden the editor may take the whole row, so the width limit is lifted.
    // Otherwise an expanding editor gets the shared width as its minimum, a fixed one as its
    // maximum.
    if (!sliderOn) {
        valueWidget_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        valueWidget_->setMaximumWidth(kMaximumWidth);
    } else if (valueWidgetExpands_) {
        valueWidget_->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
        valueWidget_->setMinimumWidth(maxWidth_);
    } else {
        valueWidget_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        valueWidget_->setMaximumWidth(maxWidth_);
    }
}

void QZORSlider::initialize(float minimum, float maximum, int decimals, double tickInterval)
{
    decimals = qBound(0, decimals, 2);
    if (minimum > maximum)
        qSwap(minimum, maximum);
    // In double arithmetic against the int limits themselves: the single-precision products
    // round 2147483647 up and let a slider end overflow.
    const auto fits = [&](int scale) {
        return double(scale) * minimum >= double(std::numeric_limits<int>::min())
               && double(scale) * maximum <= double(std::numeric_limits<int>::max());
    };
    // Gives up decimals until both ends fit an int: a maximum of 30000000 with 2 decimals would
    // need 3000000000, so it drops to 1 decimal and 300000000.
    int scale = int(qPow(10, decimals));
    while (decimals > 0 && !fits(scale)) {
        --decimals;
        scale = int(qPow(10, decimals));
    }
    decimals_ = decimals;
    scale_ = scale;
    // Ends beyond a 32-bit slider even without decimals are cut to it.
    const auto toSlider = [](double value) {
        return int(qBound(double(std::numeric_limits<int>::min()), value, double(std::numeric_limits<int>::max())));
    };
    // A new range can move the slider's value, and the signal for that would overwrite the
    // editor's text.
    const bool blocked = slider_->blockSignals(true);
    slider_->setRange(toSlider(double(scale) * minimum), toSlider(double(scale) * maximum));
    slider_->blockSignals(blocked);
    int interval = 0;
    if (tickInterval != 0)
        interval = toSlider(scale * tickInterval);
    else
        interval = int(qMax<qint64>(1, (qint64(slider_->maximum()) - slider_->minimum()) / 10));
    slider_->setTickInterval(interval);
    slider_->setPageStep(interval);
    minimumLabel_->setText(QString::number(minimum, 'g', 6));
    maximumLabel_->setText(QString::number(maximum, 'g', 6));
}

double QZORSlider::tickInterval() const
{
    return double(slider_->tickInterval()) / scale_;
}

void QZORSlider::setSliderOn(bool on)
{
    slider_->setVisible(on);
    minimumLabel_->setVisible(on);
    maximumLabel_->setVisible(on);
    sizeValueWidget(on);
}

void QZORSlider::setToolTip(const QString &tip)
{
    toolTip_ = tip;
    valueEditor_->setToolTip(tip);
}

void QZORSlider::handleSliderValueChanged()
{
    const int value = slider_->value();
    valueEditor_->setText(decimals_ > 0 ? QString::number(double(value) / scale_, 'f', decimals_)
                                        : QString::number(value));
}

void QZORSlider::updateValue(const QString &text)
{
    bool ok = false;
    const float value = text.toFloat(&ok);
    if (!ok)
        return;
    // The slider follows the text without writing it back in its own format.
    disconnect(sliderConnection_);
    slider_->setValue(int(qBound(double(std::numeric_limits<int>::min()), double(value) * scale_,
                                 double(std::numeric_limits<int>::max()))));
    connectSlider();
    if (valueEditor_->text() != text)
        valueEditor_->setText(text);
}

bool QZORSlider::event(QEvent *event)
{
    // A tip set on the widget itself through QWidget::setToolTip is the caller's: a hover
    // puts the disabled tip in its place only while disabled, and gives it back after.
    if (event->type() == QEvent::ToolTipChange && !showingTip_)
        ownToolTip_ = QWidget::toolTip();
    if (event->type() == QEvent::ToolTip) {
        const QScopedValueRollback<bool> showing(showingTip_, true);
        if (!isEnabled()) {
            QWidget::setToolTip(disabledToolTip_);
        } else {
            if (!toolTip_.isEmpty())
                valueEditor_->setToolTip(toolTip_);
            QWidget::setToolTip(ownToolTip_);
        }
    }
    return QWidget::event(event);
}
