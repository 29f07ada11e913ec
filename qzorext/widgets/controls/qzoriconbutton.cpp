/*
 * Shows the button's state by colouring the whole widget with a graphics effect. Enter, press and
 * check each set their colour through tint(), the latest call winning, while release and leave
 * fall back to the resting state.
 */
#include "widgets/controls/qzoriconbutton.h"

#include <qzorcore/qzorconnect.h>

#include <QGraphicsColorizeEffect>

QZORIconButton::QZORIconButton(const QString &name, const QIcon &icon, QWidget *parent)
    : QZORPushButton(name, QString(), parent)
{
    setIcon(icon);
    setAutoFillBackground(false);
    setFlat(true);
    setStyleSheet(
        QStringLiteral("      QPushButton {background-color: transparent; border: none; color: green; }       "));
    QZORConnect(this, SIGNAL(pressed()), this, SLOT(onPressed()));
    QZORConnect(this, SIGNAL(released()), this, SLOT(onReleased()));
    QZORConnect(this, SIGNAL(toggled(bool)), this, SLOT(onToggled(bool)));
}

// The widget owns its effect and deletes the old one when another is set, so a new effect per call
// leaks nothing; null removes the tint.
void QZORIconButton::tint(const QColor &colour)
{
    if (!colour.isValid()) {
        setGraphicsEffect(nullptr);
        return;
    }
    auto *effect = new QGraphicsColorizeEffect;
    effect->setColor(colour);
    effect->setStrength(1.0);
    setGraphicsEffect(effect);
}

void QZORIconButton::enterEvent(QEvent *event)
{
    tint(hoverColour_);
    QZORPushButton::enterEvent(event);
}

void QZORIconButton::leaveEvent(QEvent *event)
{
    onReleased();
    QZORPushButton::leaveEvent(event);
}

void QZORIconButton::onPressed()
{
    tint(pressedColour_);
}

void QZORIconButton::onReleased()
{
    // The resting state: the checked colour for a checked button, otherwise an invalid colour,
    // which clears the tint.
    tint(isCheckable() && isChecked() ? checkedColour_ : QColor());
}

void QZORIconButton::onToggled(bool checked)
{
    if (checked)
        tint(checkedColour_);
}
