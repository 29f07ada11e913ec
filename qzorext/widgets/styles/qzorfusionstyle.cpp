/*
 * Adapts the fusion style: it recolours invalid line edits and combo boxes, draws its own marks on
 * checked menu items, shades scroll bars part by part and supplies themed dock button images. The
 * drawing overrides share one pattern: cast the option, change a copy and hand that copy to the
 * base class, so the caller's option stays as it was. Where a cast fails or a case does not apply,
 * the call goes on to the base class unchanged.
 */
#include "widgets/styles/qzorfusionstyle.h"

#include <qzorres/qzorthemesettings.h>

#include <QComboBox>
#include <QPainter>
#include <QPainterPath>
#include <QStyleOption>
#include <QTabBar>
#include <QToolTip>
#include <QVersionNumber>

#include "core/qzoriconcache.h"
#include "widgets/controls/qzorcombobox.h"
#include "widgets/controls/qzorlineedit.h"

namespace {

// Qt 5.15.0 and 5.15.1 compute the group-box contents rectangle wrongly.
bool isEarlyQt515()
{
    // Worked out once, from the Qt library that is running and not the one compiled against. A
    // version with no third number, such as 5.15, counts as early; 5.15.2 does not.
    static const bool early = [] {
        int suffix = 0;
        const QVersionNumber v = QVersionNumber::fromString(QString::fromLatin1(qVersion()), &suffix);
        return v.majorVersion() == 5 && v.minorVersion() == 15 && (v.segmentCount() < 3 || v.microVersion() < 2);
    }();
    return early;
}

// Shared by standardPixmap and standardIcon so that both show the same picture; a null string
// sends them to the base class.
QString dockImage(QStyle::StandardPixmap pixmap)
{
    switch (pixmap) {
    case QStyle::SP_TitleBarCloseButton:
    case QStyle::SP_DockWidgetCloseButton:
        return QStringLiteral(":/images/close_dock.png");
    case QStyle::SP_TitleBarNormalButton:
        return QStringLiteral(":/images/detach_dock.png");
    default:
        return QString();
    }
}

} // namespace

QZORFusionStyle::QZORFusionStyle() : QZORCommonProxyStyle(QStringLiteral("fusion")) {}

bool QZORFusionStyle::hideFrameOnClosedDisclosureGroups() const
{
    return true;
}

bool QZORFusionStyle::handlesInvalidColoring() const
{
    return true;
}

QPalette QZORFusionStyle::standardPalette() const
{
    QPalette palette = QProxyStyle::standardPalette();
    palette.setColor(QPalette::All, QPalette::ToolTipBase, QColor(255, 255, 255, 255));
    return palette;
}

// Discards the incoming palette. standardPalette is virtual, so a derived style's palette is used
// here, and tool tips need it set separately because they keep their own.
void QZORFusionStyle::polish(QPalette &palette)
{
    palette = standardPalette();
    QToolTip::setPalette(palette);
}

void QZORFusionStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                                    const QWidget *widget) const
{
    if (element == PE_PanelLineEdit) {
        const auto *frame = qstyleoption_cast<const QStyleOptionFrame *>(option);
        // Null for any other widget and for no widget at all, which then gets the ordinary panel.
        const auto *edit = dynamic_cast<const QZORLineEdit *>(widget);
        if (frame && frame->version >= 3 && edit && !edit->isValid()) {
            QStyleOptionFrame copy(*frame);
            copy.palette.setColor(QPalette::Base, toQColor(QZORThemeSettings::instance()->invalidRed()));
            QZORCommonProxyStyle::drawPrimitive(element, &copy, painter, widget);
            return;
        }
    }
    QZORCommonProxyStyle::drawPrimitive(element, option, painter, widget);
}

// Draws a tick as two strokes in the text colour. In a 14 x 14 square the points are (5, 7), (7,
// 11) and (11.5, 3), moved by the two translations to (4.2, 7.5), (6.2, 11.5) and (10.7, 3.5).
void QZORFusionStyle::drawCheckMark(const QStyleOption *option, QPainter *painter, const QRect &rect)
{
    painter->save();
    // Takes the Active group for an enabled item even when its window is inactive.
    const QColor colour =
        option->palette.color(option->state & State_Enabled ? QPalette::Active : QPalette::Disabled, QPalette::Text);
    painter->translate(-1.0, 0.5);
    painter->setPen(QPen(colour, 1.8, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter->setBrush(Qt::NoBrush);
    painter->translate(0.2, 0.0);
    painter->setRenderHint(QPainter::Antialiasing, true);
    const qreal w = rect.width();
    const qreal h = rect.height();
    QPainterPath path;
    path.moveTo(5.0, h * 0.5);
    path.lineTo(w * 0.5, h - 3.0);
    path.lineTo(w - 2.5, 3.0);
    painter->drawPath(path.translated(rect.topLeft()));
    painter->restore();
}

void QZORFusionStyle::drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                                  const QWidget *widget) const
{
    const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(option);
    // Items drawn for a combo box keep the base class's own indicator.
    if ((element == CE_MenuItem || element == CE_MenuBarItem) && item && !qobject_cast<const QComboBox *>(widget)) {
        QStyleOptionMenuItem copy(*item);
        // Keeps the base class from drawing an indicator as well. The mark is painted afterwards,
        // on top of the item's background, and only for a checked item.
        copy.checkType = QStyleOptionMenuItem::NotCheckable;
        QZORCommonProxyStyle::drawControl(element, &copy, painter, widget);
        if (item->checked) {
            const QRect r = option->rect;
            // For an item 200 wide and 24 high at the origin, the square covers x 7 to 20 and y 5
            // to 18; in a right-to-left layout visualRect mirrors it to x 179 to 192.
            const QRect square = visualRect(option->direction, r, QRect(r.left() + 7, r.center().y() - 6, 14, 14));
            if (item->checkType == QStyleOptionMenuItem::Exclusive) {
                QStyleOptionButton radio;
                static_cast<QStyleOption &>(radio) = static_cast<const QStyleOption &>(*item);
                radio.rect = square;
                // A menu item keeps its check in a separate field, while the radio primitive looks
                // for it in the state flags.
                radio.state |= State_On;
                // Goes through proxy() so that a derived style's drawPrimitive paints the radio
                // button.
                proxy()->drawPrimitive(PE_IndicatorRadioButton, &radio, painter, widget);
            } else {
                drawCheckMark(option, painter, square);
            }
        }
        return;
    }
    QZORCommonProxyStyle::drawControl(element, option, painter, widget);
}

void QZORFusionStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                                         const QWidget *widget) const
{
    if (control == CC_ComboBox) {
        const auto *combo = dynamic_cast<const QZORComboBox *>(widget);
        const auto *comboOption = qstyleoption_cast<const QStyleOptionComboBox *>(option);
        if (combo && !combo->isValid() && comboOption) {
            QStyleOptionComboBox copy(*comboOption);
            copy.palette.setColor(QPalette::Button, toQColor(QZORThemeSettings::instance()->invalidComboboxRed()));
            copy.palette.setColor(QPalette::ButtonText,
                                  toQColor(QZORThemeSettings::instance()->invalidComboBoxArrow()));
            QZORCommonProxyStyle::drawComplexControl(control, &copy, painter, widget);
            return;
        }
    }
    // One call has one Button colour for all parts, so each part gets a call of its own with its
    // own shade.
    if (control == CC_ScrollBar) {
        if (const auto *slider = qstyleoption_cast<const QStyleOptionSlider *>(option)) {
            QStyleOptionSlider copy(*slider);
            copy.palette.setColor(QPalette::Window, QColor(255, 255, 255, 255));
            // Read before the first part is drawn, because drawPart overwrites this role in the
            // copy.
            const QColor b = copy.palette.color(QPalette::Button);
            QColor s = b.darker(140);
            const auto drawPart = [&](SubControl part, const QColor &button) {
                // Asks the original option, since the copy's subControls is narrowed to a single
                // part by the first call.
                if (!(slider->subControls & part))
                    return;
                copy.palette.setColor(QPalette::Button, button);
                copy.subControls = part;
                QZORCommonProxyStyle::drawComplexControl(control, &copy, painter, widget);
            };
            drawPart(SC_ScrollBarGroove, b);
            // The slider darkens further only while it is itself hovered or pressed. With a button
            // value of 210 it goes from 150 to 105.
            if ((copy.activeSubControls & SC_ScrollBarSlider) && (copy.state & (State_MouseOver | State_Sunken)))
                s = b.darker(200);
            drawPart(SC_ScrollBarSlider, s);
            const QColor a = b.darker(110);
            drawPart(SC_ScrollBarSubLine, a);
            drawPart(SC_ScrollBarAddLine, a);
            return;
        }
    }
    QZORCommonProxyStyle::drawComplexControl(control, option, painter, widget);
}

QRect QZORFusionStyle::subControlRect(ComplexControl control, const QStyleOptionComplex *option, SubControl subControl,
                                      const QWidget *widget) const
{
    // The top margin is the taller of check box and title plus 6. A 200 x 100 box with a 16 pixel
    // title and a 13 pixel indicator gets contents of 194 x 75 at (3, 22); with neither, the
    // margin is 6.
    if (control == CC_GroupBox && subControl == SC_GroupBoxContents && isEarlyQt515()) {
        if (const auto *group = qstyleoption_cast<const QStyleOptionGroupBox *>(option)) {
            const int indicator =
                group->subControls & SC_GroupBoxCheckBox ? pixelMetric(PM_ExclusiveIndicatorHeight) : 0;
            const int text = group->text.isEmpty() ? 0 : group->fontMetrics.height();
            return option->rect.adjusted(3, std::max(indicator, text) + 6, -3, -3);
        }
    }
    return QZORCommonProxyStyle::subControlRect(control, option, subControl, widget);
}

int QZORFusionStyle::pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const
{
    // Only the four rounded tab shapes get the fixed space; other shapes, or a call without a tab
    // option, get the base value.
    if (metric == PM_TabBarTabVSpace) {
        const auto *tab = qstyleoption_cast<const QStyleOptionTab *>(option);
        if (tab && tab->version >= 3
            && (tab->shape == QTabBar::RoundedNorth || tab->shape == QTabBar::RoundedSouth
                || tab->shape == QTabBar::RoundedWest || tab->shape == QTabBar::RoundedEast))
            return 6;
    }
    return QProxyStyle::pixelMetric(metric, option, widget);
}

// Dock images come at a fixed size in the normal, off state, whatever the option says.
QPixmap QZORFusionStyle::standardPixmap(StandardPixmap pixmap, const QStyleOption *option, const QWidget *widget) const
{
    const QString image = dockImage(pixmap);
    if (!image.isEmpty())
        return QZORThemedIcon(image).pixmap(13, QIcon::Normal, QIcon::Off);
    return QZORCommonProxyStyle::standardPixmap(pixmap, option, widget);
}

// Returns the whole icon, so that its user chooses size and mode.
QIcon QZORFusionStyle::standardIcon(StandardPixmap icon, const QStyleOption *option, const QWidget *widget) const
{
    const QString image = dockImage(icon);
    if (!image.isEmpty())
        return QZORThemedIcon(image);
    return QProxyStyle::standardIcon(icon, option, widget);
}
