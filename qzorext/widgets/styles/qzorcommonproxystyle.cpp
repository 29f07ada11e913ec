#include "widgets/styles/qzorcommonproxystyle.h"

#include <qzorres/qzorresourcemanager.h>
#include <qzorres/qzorthemesettings.h>

#include <QPainter>
#include <QStyleOption>

#include "core/qzoriconcache.h"
#include "widgets/controls/qzordisclosuregroupbox.h"
#include "widgets/controls/qzorlineedit.h"

QColor toQColor(const QZORColour &colour)
{
    const auto byte = [](int v) { return unsigned(v) <= 255u; };
    const bool hue = colour.spec == QZORColour::Hsv || colour.spec == QZORColour::Hsl;
    const bool valid = (hue ? unsigned(colour.comp1) <= 359u : byte(colour.comp1)) && byte(colour.comp2)
                       && byte(colour.comp3) && byte(colour.alpha)
                       && !(colour.spec == QZORColour::Cmyk && colour.hasComp4 && !byte(colour.comp4));
    if (!valid)
        return QColor();
    switch (colour.spec) {
    case QZORColour::Rgb:
        return QColor::fromRgb(colour.comp1, colour.comp2, colour.comp3, colour.alpha);
    case QZORColour::Hsv:
        return QColor::fromHsv(colour.comp1, colour.comp2, colour.comp3, colour.alpha);
    case QZORColour::Cmyk:
        return QColor::fromCmyk(colour.comp1, colour.comp2, colour.comp3, colour.comp4, colour.alpha);
    case QZORColour::Hsl:
        return QColor::fromHsl(colour.comp1, colour.comp2, colour.comp3, colour.alpha);
    default:
        return QColor();
    }
}

QZORCommonProxyStyle::QZORCommonProxyStyle(const QString &baseKey) : QProxyStyle(baseKey) {}

bool QZORCommonProxyStyle::hideFrameOnClosedDisclosureGroups() const
{
    return false;
}

bool QZORCommonProxyStyle::handlesInvalidColoring() const
{
    return false;
}

void QZORCommonProxyStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                                         const QWidget *widget) const
{
    if (element == PE_PanelLineEdit && !handlesInvalidColoring()) {
        const auto *edit = dynamic_cast<const QZORLineEdit *>(widget);
        if (edit && !edit->isValid()) {
            QProxyStyle::drawPrimitive(element, option, painter, widget);
            painter->fillRect(widget->rect(), toQColor(QZORThemeSettings::instance()->invalidRed()));
            return;
        }
    }
    if (element == PE_IndicatorTabClose) {
        const QIcon icon =
            QZORThemedIcon(option->state & State_MouseOver ? QStringLiteral(":/images/tab_close_button_hover.png")
                                                           : QStringLiteral(":/images/tab_close_button.png"));
        QRect r = option->rect;
        // A tall rectangle is shortened so that the image sits near its vertical middle.
        r.setBottom(r.bottom() + 1 - (r.height() - 16) / 2);
        proxy()->drawItemPixmap(painter, r, Qt::AlignRight | Qt::AlignBottom,
                                icon.pixmap(16, 16, QIcon::Normal, QIcon::Off));
        return;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

QRect QZORCommonProxyStyle::subElementRect(SubElement element, const QStyleOption *option, const QWidget *widget) const
{
    QRect r = QProxyStyle::subElementRect(element, option, widget);
    if (element != SE_LineEditContents)
        return r;
    const auto *edit = qobject_cast<const QZORLineEdit *>(widget);
    if (!edit)
        return r;
    if (edit->hasIcon()) {
        const int s = pixelMetric(PM_SmallIconSize, nullptr, widget);
        r.setLeft(r.left() + s + s / 3);
    }
    if (edit->hasButton())
        r.setRight(r.right() - edit->buttonWidth());
    return r;
}

namespace {

const QZORDisclosureGroupBox *collapsibleBox(QStyle::ComplexControl control, const QWidget *widget)
{
    if (control != QStyle::CC_GroupBox)
        return nullptr;
    const auto *box = qobject_cast<const QZORDisclosureGroupBox *>(widget);
    return box && box->isCollapsible() ? box : nullptr;
}

} // namespace

void QZORCommonProxyStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex *option,
                                              QPainter *painter, const QWidget *widget) const
{
    const QZORDisclosureGroupBox *box = collapsibleBox(control, widget);
    if (box && hideFrameOnClosedDisclosureGroups() && !box->isOpen()) {
        if (const auto *group = qstyleoption_cast<const QStyleOptionGroupBox *>(option)) {
            QStyleOptionGroupBox copy(*group);
            copy.subControls &= ~SC_GroupBoxFrame;
            QProxyStyle::drawComplexControl(control, &copy, painter, widget);
            return;
        }
    }
    QProxyStyle::drawComplexControl(control, option, painter, widget);
}

QPoint QZORCommonProxyStyle::disclosureGroupIndicatorOffset(const QStyleOptionGroupBox &option,
                                                            const QWidget *widget) const
{
    QStyleOptionGroupBox copy(option);
    copy.subControls |= SC_GroupBoxCheckBox;
    const QRect check = QProxyStyle::subControlRect(CC_GroupBox, &copy, SC_GroupBoxCheckBox, widget);
    const QRect frame = QProxyStyle::subControlRect(CC_GroupBox, &copy, SC_GroupBoxFrame, widget);
    return QPoint(check.left() - frame.left(),
                  (QProxyStyle::pixelMetric(PM_IndicatorHeight, &option, widget) - check.height()) / 2);
}

QRect QZORCommonProxyStyle::subControlRect(ComplexControl control, const QStyleOptionComplex *option,
                                           SubControl subControl, const QWidget *widget) const
{
    const auto *group = qstyleoption_cast<const QStyleOptionGroupBox *>(option);
    if (!group || !collapsibleBox(control, widget))
        return QProxyStyle::subControlRect(control, option, subControl, widget);

    const int w = pixelMetric(PM_IndicatorWidth, option, widget) + 2;
    const QPoint offset = disclosureGroupIndicatorOffset(*group, widget);
    if (subControl == SC_CustomBase) {
        QStyleOptionGroupBox copy(*group);
        copy.subControls |= SC_GroupBoxCheckBox;
        QRect arrow = QProxyStyle::subControlRect(control, &copy, SC_GroupBoxCheckBox, widget);
        arrow.setWidth(w);
        return arrow.translated(-offset.x(), -offset.y());
    }
    QRect r = QProxyStyle::subControlRect(control, option, subControl, widget);
    switch (subControl) {
    case SC_GroupBoxCheckBox:
        return r.translated(w - offset.x(), 0);
    case SC_GroupBoxLabel:
        return r.translated(w - offset.x() + 2, 0);
    case SC_GroupBoxFrame:
        if (group->features == QStyleOptionFrame::Flat)
            r.setLeft(r.left() + w);
        return r;
    default:
        return r;
    }
}

QPixmap QZORCommonProxyStyle::standardPixmap(StandardPixmap pixmap, const QStyleOption *option,
                                             const QWidget *widget) const
{
    if (pixmap == SP_LineEditClearButton)
        return QPixmap(QZORResourceManager::getResource(QStringLiteral(":/images/clear.png")));
    return QProxyStyle::standardPixmap(pixmap, option, widget);
}
