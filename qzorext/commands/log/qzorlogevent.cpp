/*
 * Carries a log message and its level as a Qt event. Instances built from a message and level
 * share one type number, which a receiver can compare with registeredEventType before casting.
 */
#include "commands/log/qzorlogevent.h"

QZORLogEvent::QZORLogEvent(const QString &message, const QZORLogLevel &level)
    : QZOREvent(registeredEventType())
    , message_(message)
    , level_(level)
{}

QZORLogEvent::QZORLogEvent(const QZORLogEvent &other) = default;

QZORLogEvent &QZORLogEvent::operator=(const QZORLogEvent &other) = default;

QZORLogEvent::~QZORLogEvent() = default;

QString QZORLogEvent::getMessage() const
{
    return message_;
}

QZORLogLevel QZORLogEvent::getLevel() const
{
    return level_;
}

void QZORLogEvent::setMessage(const QString &message)
{
    message_ = message;
}

void QZORLogEvent::setLevel(const QZORLogLevel &level)
{
    level_ = level;
}

// The number is assigned at run time and can differ between processes, so it must not be stored or
// sent to another one.
QEvent::Type QZORLogEvent::registeredEventType()
{
    // Thread-safe one-time registration: every thread must see the same number.
    static const QEvent::Type type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}
