/*
 * Wraps a shared command in a Qt event that can be posted between threads. The constructor stamps
 * it with the type from registeredEventType(), and a receiver compares against that same type
 * before it casts and calls getCommand().
 */
#include "commands/qzorcommandevent_p.h"

#include "commands/qzorcommand.h"

QZORCommandEvent::QZORCommandEvent(const QSharedPointer<QZORCommand> &command)
    : QZOREvent(registeredEventType())
    , command_(command)
{}

QZORCommandEvent::QZORCommandEvent(const QZORCommandEvent &other) = default;

QZORCommandEvent &QZORCommandEvent::operator=(const QZORCommandEvent &other) = default;

QZORCommandEvent::~QZORCommandEvent() = default;

QSharedPointer<QZORCommand> QZORCommandEvent::getCommand() const
{
    return command_;
}

QEvent::Type QZORCommandEvent::registeredEventType()
{
    // A function-local static is initialised exactly once even when threads race here.
    static const QEvent::Type type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}
