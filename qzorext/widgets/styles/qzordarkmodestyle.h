#pragma once

#include "qzorext_export.h"
#include "widgets/styles/qzorfusionstyle.h"

#include <QHash>
#include <QPalette>

class QStyleOptionSlider;

// The dark application style: fusion drawing with palettes read from the active theme's
// groups (one per kind of control) and its own check boxes, radio buttons and disabled icons.
class QZOREXT_EXPORT QZORDarkModeStyle : public QZORFusionStyle
{
    Q_OBJECT

public:
    QZORDarkModeStyle();

    using QZORFusionStyle::polish;
    void polish(QWidget *widget) override;
    using QZORFusionStyle::unpolish;
    // Takes back the control palettes that polish set, so that a style set after this one at
    // run time shows its own colours.
    void unpolish(QWidget *widget) override;
    QPalette standardPalette() const override;
    int styleHint(StyleHint hint, const QStyleOption *option = nullptr, const QWidget *widget = nullptr,
                  QStyleHintReturn *returnData = nullptr) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                            const QWidget *widget = nullptr) const override;
    QPixmap standardPixmap(StandardPixmap pixmap, const QStyleOption *option = nullptr,
                           const QWidget *widget = nullptr) const override;
    QIcon standardIcon(StandardPixmap icon, const QStyleOption *option = nullptr,
                       const QWidget *widget = nullptr) const override;
    QPixmap generatedIconPixmap(QIcon::Mode mode, const QPixmap &pixmap, const QStyleOption *option) const override;

private:
    QPalette themePalette(const QString &group) const;
    void drawCheckBox(const QStyleOption *option, QPainter *painter) const;
    void drawRadioButton(const QStyleOption *option, QPainter *painter) const;
    void drawSliderTicks(const QStyleOptionSlider *option, QPainter *painter, const QWidget *widget) const;

    mutable QPalette applicationPalette_;
    // Control palettes are built on first use and kept: a later theme change is not seen.
    mutable QHash<QString, QPalette> paletteCache_;
};
