/*
 * Keeps a size grip from resizing its window along an axis whose size policy is fixed. The press
 * position is stored, and later moves are passed to QSizeGrip with the fixed axis set back to it.
 */
#include "widgets/controls/qzorconstrainedsizegrip.h"

#include <QMouseEvent>

namespace {
bool isFixed(QSizePolicy::Policy policy)
{
    return !(policy & (QSizePolicy::GrowFlag | QSizePolicy::ShrinkFlag));
}
} // namespace

QZORConstrainedSizeGrip::QZORConstrainedSizeGrip(QWidget *parent) : QSizeGrip(parent) {}

void QZORConstrainedSizeGrip::mousePressEvent(QMouseEvent *event)
{
    pressPosition_ = event->pos();
    QSizeGrip::mousePressEvent(event);
}

void QZORConstrainedSizeGrip::mouseMoveEvent(QMouseEvent *event)
{
    const QSizePolicy policy = window()->sizePolicy();
    // Moving the event back to the press position along a fixed axis leaves that size alone.
    const int dy = isFixed(policy.verticalPolicy()) ? pressPosition_.y() - event->pos().y() : 0;
    const int dx = isFixed(policy.horizontalPolicy()) ? pressPosition_.x() - event->pos().x() : 0;
    if (dx == 0 && dy == 0) {
        QSizeGrip::mouseMoveEvent(event);
        return;
    }
    // With only the height fixed, a press at (10, 10) and a move to (14, 25) give dy = -15, and
    // QSizeGrip sees (14, 10).
    const QPointF shift(dx, dy);
    QMouseEvent moved(event->type(), event->localPos() + shift, event->windowPos() + shift, event->screenPos() + shift,
                      event->button(), event->buttons(), event->modifiers());
    QSizeGrip::mouseMoveEvent(&moved);
}
