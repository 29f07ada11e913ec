/*
 * Overrides the size hint so that a layout gives the content its natural size where the screen
 * allows, while smaller areas scroll.
 */
#include "widgets/controls/qzorscrollarea.h"

#include "core/qzorwidgethelpers.h"
#include "widgets/dialogs/qzordialog.h"

QZORScrollArea::QZORScrollArea(QWidget *parent) : QScrollArea(parent)
{
    setWidgetResizable(true);
    setFrameStyle(0);
    setFocusPolicy(Qt::NoFocus);
}

QSize QZORScrollArea::sizeHint() const
{
    if (!widget())
        return QScrollArea::sizeHint();
    const QSize most = QZORDialog::maximumZorDialogSize(mapToGlobal(pos()), false);
    const int bar = getScrollBarWidth(*this);
    const QSize content = widget()->sizeHint();
    int width = content.width();
    // Content of 300 by 200 with bars of 17 asks for 334 by 217, before the limit applies.
    if (verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff)
        width += 2 * bar;
    int height = content.height();
    if (horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff)
        height += bar;
    return QSize(qMin(width, most.width()), qMin(height, most.height()));
}
