/*
 * Adjusts a few details of drawing and layout and leaves the rest to QZORCommonProxyStyle. The
 * overrides keep no state: each checks which element or control is asked for, then changes the
 * input or the result of the base call. The disabled down arrow is the exception, as it is painted
 * here and the base is not called.
 */
#include "widgets/styles/qzorwindowsvistastyle.h"

#include <QPainter>
#include <QStyleOption>

#include "core/qzoriconcache.h"
#include "widgets/controls/qzordisclosuregroupbox.h"

QZORWindowsVistaStyle::QZORWindowsVistaStyle() : QZORCommonProxyStyle(QString()) {}

void QZORWindowsVistaStyle::polish(QPalette &palette)
{
    // Selections keep their colour in inactive windows.
    palette.setBrush(QPalette::Inactive, QPalette::Highlight, palette.brush(QPalette::Active, QPalette::Highlight));
    // The text colour has to follow the highlight, or inactive text would be drawn on a background
    // it was not chosen for.
    palette.setBrush(QPalette::Inactive, QPalette::HighlightedText,
                     palette.brush(QPalette::Active, QPalette::HighlightedText));
}

void QZORWindowsVistaStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                                          const QWidget *widget) const
{
    if (element == PE_IndicatorArrowDown && !(option->state & State_Enabled)) {
        const QPixmap arrow =
            QZORThemedIcon(QStringLiteral(":/images/down.png")).pixmap(16, 16, QIcon::Disabled, QIcon::Off);
        const QPoint centre = option->rect.center();
        // QRect::center() rounds down: a 16 by 16 rectangle at (0, 0) has its centre at (7, 7), so
        // subtracting 7 puts the arrow exactly at its corner.
        painter->drawPixmap(centre.x() - 7, centre.y() - 7, arrow);
        return;
    }
    QZORCommonProxyStyle::drawPrimitive(element, option, painter, widget);
}

QRect QZORWindowsVistaStyle::subElementRect(SubElement element, const QStyleOption *option, const QWidget *widget) const
{
    // The right-hand button is moved, not resized; its width and height stay as the base gave
    // them.
    const QRect r = QZORCommonProxyStyle::subElementRect(element, option, widget);
    return element == SE_TabBarTabRightButton ? r.translated(6, 0) : r;
}

void QZORWindowsVistaStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex *option,
                                               QPainter *painter, const QWidget *widget) const
{
    // Both casts give null for another type or a null pointer, and the ordinary drawing below then
    // takes over.
    const auto *box = qobject_cast<const QZORDisclosureGroupBox *>(widget);
    const auto *group = qstyleoption_cast<const QStyleOptionGroupBox *>(option);
    if (control == CC_GroupBox && box && box->isCollapsible() && !box->isOpen() && group) {
        // A folded box keeps only a flat line under its header.
        QStyleOptionGroupBox copy(*group);
        // Assigning drops any other frame feature. The changes go into the copy because the option
        // is const and belongs to the caller.
        copy.features = QStyleOptionFrame::Flat;
        copy.palette.setColor(QPalette::Dark, group->palette.color(QPalette::Midlight));
        QZORCommonProxyStyle::drawComplexControl(control, &copy, painter, widget);
        return;
    }
    QZORCommonProxyStyle::drawComplexControl(control, option, painter, widget);
}

QSize QZORWindowsVistaStyle::sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &size,
                                              const QWidget *widget) const
{
    // The contents are widened before the base call, so 60 by 20 goes in as 66 by 20 and the base
    // works from that.
    if (type == CT_PushButton)
        return QZORCommonProxyStyle::sizeFromContents(type, option, size + QSize(6, 0), widget);
    return QZORCommonProxyStyle::sizeFromContents(type, option, size, widget);
}
