#include "widgets/itemviews/qitemviewwheelfilter.h"

#include <QAbstractItemView>
#include <QWheelEvent>

QItemViewWheelFilter::QItemViewWheelFilter(QObject *parent) : QObject(parent) {}

bool QItemViewWheelFilter::eventFilter(QObject *watched, QEvent *event)
{
    auto *view = qobject_cast<QAbstractItemView *>(watched);
    // Wheel events reach a view through its viewport.
    if (!view && watched)
        view = qobject_cast<QAbstractItemView *>(watched->parent());
    if (view && watched != view && watched != view->viewport())
        view = nullptr;
    if (!view || event->type() != QEvent::Wheel || !view->model())
        return QObject::eventFilter(watched, event);
    const int steps = static_cast<QWheelEvent *>(event)->angleDelta().y() / QWheelEvent::DefaultDeltasPerStep;
    const QModelIndex current = view->currentIndex();
    const int rows = view->model()->rowCount(view->rootIndex());
    if (steps != 0 && rows > 0) {
        const int from = current.isValid() ? current.row() : 0;
        const int row = qBound(0, from - steps, rows - 1);
        view->setCurrentIndex(view->model()->index(row, qMax(0, current.column()), view->rootIndex()));
    }
    return true;
}
