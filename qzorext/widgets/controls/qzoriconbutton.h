#pragma once

#include "qzorext_export.h"

#include "widgets/controls/qzorpushbutton.h"

#include <QColor>

// An icon-only, flat, transparent button tinted by colour: the hover colour while the mouse
// is over it, the pressed colour while pressed, the checked colour while checked. An invalid
// colour means no tint in that state.
class QZOREXT_EXPORT QZORIconButton : public QZORPushButton
{
    Q_OBJECT

public:
    QZORIconButton(const QString &name, const QIcon &icon, QWidget *parent = nullptr);

    void setHoverColor(const QColor &colour) { hoverColour_ = colour; }
    QColor hoverColor() const { return hoverColour_; }
    void setCheckedColor(const QColor &colour) { checkedColour_ = colour; }
    QColor checkedColor() const { return checkedColour_; }
    void setPressedColor(const QColor &colour) { pressedColour_ = colour; }
    QColor pressedColor() const { return pressedColour_; }

protected:
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;

private Q_SLOTS:
    void onPressed();
    void onReleased();
    void onToggled(bool checked);

private:
    void tint(const QColor &colour);

    QColor hoverColour_ = Qt::blue;
    QColor checkedColour_ = Qt::darkBlue;
    QColor pressedColour_ = Qt::black;
};
