/*
 * Stores the latest position and coordinate system and emits both when triggered; the setters
 * alone emit nothing.
 */
#include "widgets/actions/qzorlocationaction.h"

QZORLocationAction::QZORLocationAction(QObject *parent)
    : QZORAbstractTriggeredAction(QStringLiteral("Location"), parent)
{}

void QZORLocationAction::setLocation(double x, double y, double z)
{
    x_ = x;
    y_ = y;
    z_ = z;
}

void QZORLocationAction::setCoordSys(const QString &coordSys)
{
    coordSys_ = coordSys;
}

void QZORLocationAction::onTriggered()
{
    Q_EMIT locationTriggered(x_, y_, z_, coordSys_);
}
