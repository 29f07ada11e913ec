/*
 * Moves an item view's current index one row per wheel notch and consumes the wheel event, so the
 * view does not scroll. The watched object may be the view or its viewport.
 */
#include "widgets/itemviews/qitemviewwheelfilter.h"

#include <QAbstractItemView>
#include <QWheelEvent>

QItemViewWheelFilter::QItemViewWheelFilter(QObject *parent) : QObject(parent) {}

bool QItemViewWheelFilter::eventFilter(QObject *watched, QEvent *event)
{
    auto *view = qobject_cast<QAbstractItemView *>(watched);
    if (!view && watched) {
        auto *owner = qobject_cast<QAbstractItemView *>(watched->parent());
        if (owner && owner->viewport() == watched)
            view = owner;
    }
    if (event->type() != QEvent::Wheel || !view)
        return false;
    // One notch is 120 units: 240 gives 2 rows, 60 gives 0.
    const int steps = static_cast<QWheelEvent *>(event)->angleDelta().y() / 120;
    if (steps != 0 && view->model()) {
        const QModelIndex current = view->currentIndex();
        // Past either end the index is invalid, so the current item stays.
        const QModelIndex next = view->model()->index(current.row() - steps, current.column());
        if (next.isValid())
            view->setCurrentIndex(next);
    }
    event->accept();
    return true;
}
