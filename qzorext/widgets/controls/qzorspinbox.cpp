/*
 * Builds the composite spin box and routes its changes through one place. A click on either arrow
 * only calls setValue() on the inner spin box; its valueChanged signal then leads to
 * onSpinBoxValueChanged(), which sets the enabled state of both arrows. Typed values and values
 * set by callers take the same path, so the arrows need no state of their own.
 */
#include "widgets/controls/qzorspinbox.h"

#include "core/qzoriconcache.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QToolButton>

QZORSpinBox::QZORSpinBox(QWidget *parent) : QWidget(parent)
{
    leftLabel_ = new QLabel(this);
    spinBox_ = new QSpinBox(this);
    spinBox_->setButtonSymbols(QAbstractSpinBox::NoButtons);
    rightLabel_ = new QLabel(this);
    previous_ = new QToolButton(this);
    previous_->setIcon(QZORThemedIcon(QStringLiteral(":/images/left.png")));
    previous_->setAutoRaise(true);
    next_ = new QToolButton(this);
    next_->setIcon(QZORThemedIcon(QStringLiteral(":/images/right.png")));
    next_->setAutoRaise(true);

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(0);
    buttons->addWidget(previous_, 0, Qt::AlignVCenter);
    buttons->addWidget(next_, 0, Qt::AlignVCenter);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The left label has the only stretch factor, so it takes the spare width and the rest stays
    // together at the right.
    layout->addWidget(leftLabel_, 1, Qt::AlignVCenter);
    layout->addWidget(spinBox_, 0, Qt::AlignVCenter);
    layout->addWidget(rightLabel_, 0, Qt::AlignVCenter);
    layout->addLayout(buttons);

    connect(previous_, &QToolButton::clicked, this, &QZORSpinBox::onPreviousPushButtonClicked);
    connect(next_, &QToolButton::clicked, this, &QZORSpinBox::onNextPushButtonClicked);
    connect(spinBox_, qOverload<int>(&QSpinBox::valueChanged), this, &QZORSpinBox::onSpinBoxValueChanged);
}

void QZORSpinBox::onPreviousPushButtonClicked()
{
    // In 64 bits: a step below the minimum near the int limit must not wrap round.
    spinBox_->setValue(int(qMax<qint64>(qint64(spinBox_->value()) - spinBox_->singleStep(), spinBox_->minimum())));
}

void QZORSpinBox::onNextPushButtonClicked()
{
    // The sum is formed in 64 bits for the same reason as in the previous step: 2147483640 + 10
    // does not fit an int. With value 95, step 10 and maximum 100 the result is 100, not 105.
    spinBox_->setValue(int(qMin<qint64>(qint64(spinBox_->value()) + spinBox_->singleStep(), spinBox_->maximum())));
}

void QZORSpinBox::onSpinBoxValueChanged(int value)
{
    // With a range of 0 to 10, the value 0 disables previous and 10 disables next.
    previous_->setEnabled(value > spinBox_->minimum());
    next_->setEnabled(value < spinBox_->maximum());
}
