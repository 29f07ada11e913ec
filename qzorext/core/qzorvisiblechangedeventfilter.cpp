/*
 * Turns the watched object's show and hide events into visibilityChanged and leaves the result to
 * the base class, which filters nothing out.
 */
#include "core/qzorvisiblechangedeventfilter.h"

#include <QEvent>

QZORVisibleChangedEventFilter::QZORVisibleChangedEventFilter(QObject *parent) : QObject(parent) {}

bool QZORVisibleChangedEventFilter::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Show)
        Q_EMIT visibilityChanged(true);
    else if (event->type() == QEvent::Hide)
        Q_EMIT visibilityChanged(false);
    return QObject::eventFilter(watched, event);
}
