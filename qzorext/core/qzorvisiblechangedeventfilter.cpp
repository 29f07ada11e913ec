#include "core/qzorvisiblechangedeventfilter.h"

#include <QEvent>

QZORVisibleChangedEventFilter::QZORVisibleChangedEventFilter(QObject *parent) : QObject(parent) {}

bool QZORVisibleChangedEventFilter::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Show)
        emit visibilityChanged(true);
    else if (event->type() == QEvent::Hide)
        emit visibilityChanged(false);
    return QObject::eventFilter(watched, event);
}
