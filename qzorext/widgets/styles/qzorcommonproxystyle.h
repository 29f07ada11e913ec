#pragma once

#include "qzorext_export.h"

#include <QProxyStyle>

class QStyleOptionGroupBox;
struct QZORColour;

// The library's theme colours as Qt colours: an invalid record gives an invalid QColor.
QZOREXT_EXPORT QColor toQColor(const QZORColour &colour);

// The base of every application style: the same answers for the kit's own controls (invalid
// line edits, inner icons and buttons, clear and tab-close images, disclosure arrows).
class QZOREXT_EXPORT QZORCommonProxyStyle : public QProxyStyle
{
    Q_OBJECT

public:
    enum StyleMode { AutomaticStyle = 0, DarkStyle = 1, LightStyle = 2 };

    // A new application style for the mode, with the theme library switched to match.
    static QZORCommonProxyStyle *getStyle(StyleMode mode);
    static bool osThemeIsDark();

    virtual bool hideFrameOnClosedDisclosureGroups() const;
    virtual bool handlesInvalidColoring() const;

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget = nullptr) const override;
    QRect subElementRect(SubElement element, const QStyleOption *option, const QWidget *widget) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                            const QWidget *widget = nullptr) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex *option, SubControl subControl,
                         const QWidget *widget = nullptr) const override;
    QPixmap standardPixmap(StandardPixmap pixmap, const QStyleOption *option = nullptr,
                           const QWidget *widget = nullptr) const override;

protected:
    explicit QZORCommonProxyStyle(const QString &baseKey);

    virtual QPoint disclosureGroupIndicatorOffset(const QStyleOptionGroupBox &option, const QWidget *widget) const;
};
