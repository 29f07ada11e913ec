#pragma once

#include "qzorext_export.h"
#include "widgets/styles/qzorcommonproxystyle.h"

// The light style on Qt's "fusion": invalid fields are marked through their palettes, menus
// get drawn check marks, scroll bars a flat look from the button colour.
class QZOREXT_EXPORT QZORFusionStyle : public QZORCommonProxyStyle
{
    Q_OBJECT

public:
    QZORFusionStyle();

    bool hideFrameOnClosedDisclosureGroups() const override;
    bool handlesInvalidColoring() const override;

    using QZORCommonProxyStyle::polish;
    void polish(QPalette &palette) override;
    QPalette standardPalette() const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                            const QWidget *widget = nullptr) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex *option, SubControl subControl,
                         const QWidget *widget = nullptr) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption *option = nullptr,
                    const QWidget *widget = nullptr) const override;
    QPixmap standardPixmap(StandardPixmap pixmap, const QStyleOption *option = nullptr,
                           const QWidget *widget = nullptr) const override;
    QIcon standardIcon(StandardPixmap icon, const QStyleOption *option = nullptr,
                       const QWidget *widget = nullptr) const override;

protected:
    // The tick of checked menu items and check boxes, in the option's text colour.
    static void drawCheckMark(const QStyleOption *option, QPainter *painter, const QRect &rect);
};
