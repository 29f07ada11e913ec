#pragma once

#include "qzorext_export.h"
#include "widgets/styles/qzorcommonproxystyle.h"

// The light style over the platform's default Qt style; it marks invalid fields by painting
// over them rather than through their palettes.
class QZOREXT_EXPORT QZORWindowsVistaStyle : public QZORCommonProxyStyle
{
    Q_OBJECT

public:
    QZORWindowsVistaStyle();

    using QZORCommonProxyStyle::polish;
    void polish(QPalette &palette) override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget = nullptr) const override;
    QRect subElementRect(SubElement element, const QStyleOption *option, const QWidget *widget) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                            const QWidget *widget = nullptr) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &size,
                           const QWidget *widget) const override;
};
