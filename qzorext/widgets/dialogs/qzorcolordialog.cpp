/*
 * Embeds Qt's colour chooser as an ordinary child widget, with a transparency slider and a button
 * row below it. Changes of colour and of alpha meet in one slot that enables Apply; pressing Apply
 * disables it and reports the combined colour. The alpha comes from the slider once that option is
 * on, since the chooser's own alpha field stays off. Custom colours are shared by the whole
 * application in Qt, so those shaded for a dark dialog are put back on destruction.
 */
#include "widgets/dialogs/qzorcolordialog.h"

#include "widgets/controls/qzorlabel.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

namespace {

// The column has no parent when returned; the caller's addLayout() takes ownership of it.
QVBoxLayout *labelColumn(const QList<QZORLabel *> &labels)
{
    auto *column = new QVBoxLayout;
    for (QZORLabel *label : labels) {
        label->setAlignment(Qt::AlignCenter);
        column->addWidget(label);
    }
    return column;
}

} // namespace

QZORTransparencySlider::QZORTransparencySlider(bool showFillLabels, QWidget *parent) : QWidget(parent)
{
    slider_ = new QSlider(Qt::Horizontal, this);
    slider_->setRange(0, 255);
    slider_->setValue(255);
    // From 255, seven steps down reach 31 and the eighth stops at 0, so the keyboard crosses the
    // whole range in eight presses.
    slider_->setSingleStep(32);
    slider_->setTickInterval(slider_->singleStep());
    slider_->setTickPosition(QSlider::TicksBelow);
    QList<QZORLabel *> left{new QZORLabel(QStringLiteral("transparentLabel"), tr("Transparent"), this)};
    QList<QZORLabel *> right{new QZORLabel(QStringLiteral("opaqueLabel"), tr("Opaque"), this)};
    if (showFillLabels) {
        left << new QZORLabel(QStringLiteral("noFillLabel"), tr("(No Fill)"), this);
        right << new QZORLabel(QStringLiteral("fillLabel"), tr("(Fill)"), this);
    }
    auto *row = new QHBoxLayout(this);
    row->addLayout(labelColumn(left));
    row->addWidget(slider_);
    row->addLayout(labelColumn(right));
    // Connected after the initial value is set, so construction emits no valueChanged.
    connect(slider_, &QSlider::valueChanged, this, &QZORTransparencySlider::valueChanged);
}

int QZORTransparencySlider::value() const
{
    // Scales to 0 to 255 whatever the slider's maximum is; at the present maximum of 255, a
    // position of 128 gives 128.
    return int(slider_->value() * 255.0 / slider_->maximum());
}

void QZORTransparencySlider::setValue(int alpha)
{
    // The reverse scaling of value(). The slider clamps what falls outside its range, so an alpha
    // of 300 ends at 255.
    slider_->setValue(int(slider_->maximum() * (alpha / 255.0)));
}

QZORColorDialog::QZORColorDialog(QWidget *parent) : QZORDialog(parent)
{
    auto *layout = new QVBoxLayout(this);
    chooser_ = new QColorDialog(this);
    chooser_->setOption(QColorDialog::ShowAlphaChannel, false);
    chooser_->setOption(QColorDialog::NoButtons, true);
    // A QColorDialog is a window by default; with this type it takes its place in the layout
    // instead of opening separately.
    chooser_->setWindowFlags(Qt::SubWindow);
    layout->addWidget(chooser_);
    connect(chooser_, &QColorDialog::currentColorChanged, this, &QZORColorDialog::onColorChanged);

    slider_ = new QZORTransparencySlider(false, this);
    slider_->hide();
    layout->addWidget(slider_);
    connect(slider_, &QZORTransparencySlider::valueChanged, this, &QZORColorDialog::onColorChanged);

    buttons_ = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Apply,
                                    Qt::Horizontal, this);
    layout->addWidget(buttons_);
    connect(buttons_->button(QDialogButtonBox::Ok), &QPushButton::clicked, this, &QZORDialog::accept);
    connect(buttons_->button(QDialogButtonBox::Cancel), &QPushButton::clicked, this, &QDialog::reject);
    connect(buttons_->button(QDialogButtonBox::Apply), &QPushButton::clicked, this, &QZORColorDialog::onApplyPressed);
    // The chooser is still a dialog, so Escape pressed inside it would close just the chooser and
    // leave an empty frame. Passing its outcome on closes the whole dialog.
    connect(chooser_, &QDialog::accepted, this, &QZORDialog::accept);
    connect(chooser_, &QDialog::rejected, this, &QDialog::reject);

    // Sixteen unused white wells glare out of a dark dialog.
    const QPalette colours = chooser_->palette();
    // Lightness runs from 0 to 255, so below 128 the window counts as dark.
    if (colours.color(QPalette::Window).lightness() < 128) {
        shade_ = colours.color(QPalette::Base);
        for (int i = 0; i < QColorDialog::customCount(); ++i) {
            if (QColorDialog::customColor(i) == QColor(Qt::white)) {
                QColorDialog::setCustomColor(i, shade_);
                shadedCustomColors_ << i;
            }
        }
    }
}

QZORColorDialog::~QZORColorDialog()
{
    // The chooser, a child, stores the custom colours when it goes, after this.
    for (int i : qAsConst(shadedCustomColors_))
        if (QColorDialog::customColor(i) == shade_)
            QColorDialog::setCustomColor(i, Qt::white);
}

QColor QZORColorDialog::currentColor() const
{
    QColor color = chooser_->currentColor();
    // The flag is used rather than the slider's visibility, because the slider also counts as not
    // visible once the dialog has closed, when callers usually ask for the colour.
    if (alpha_)
        color.setAlpha(slider_->value());
    return color;
}

void QZORColorDialog::setCurrentColor(const QColor &color)
{
    // The slider takes the alpha even while hidden, so switching the option on later shows the
    // right value.
    slider_->setValue(color.alpha());
    chooser_->setCurrentColor(color);
}

void QZORColorDialog::setOption(QColorDialog::ColorDialogOption option, bool on)
{
    if (option == QColorDialog::ShowAlphaChannel) {
        slider_->setVisible(on);
        alpha_ = on;
        return;
    }
    // The chooser must stay without its own buttons, or there would be two button rows.
    if (option == QColorDialog::NoButtons)
        return;
    chooser_->setOption(option, on);
}

void QZORColorDialog::hideApplyButton()
{
    buttons_->button(QDialogButtonBox::Apply)->hide();
}

// Runs Qt's own modal dialog and creates no QZORColorDialog, so the slider and Apply play no part.
// Cancelling gives an invalid colour.
QColor QZORColorDialog::getColor(const QColor &initial, QWidget *parent, const QString &title,
                                 QColorDialog::ColorDialogOptions options)
{
    return QColorDialog::getColor(initial, parent, title, options);
}

void QZORColorDialog::onColorChanged()
{
    buttons_->button(QDialogButtonBox::Apply)->setEnabled(true);
}

void QZORColorDialog::onApplyPressed()
{
    // Disabled before the signal goes out, so that a receiver that changes the colour in response
    // can enable the button again.
    buttons_->button(QDialogButtonBox::Apply)->setEnabled(false);
    Q_EMIT applyPressed(currentColor());
}
