/*
 * Wraps Qt's string-based connections with null checks and adds delayed ones. A delayed connection
 * runs from the signal to a timer's start() and from its timeout to the method. The timer, a named
 * child of the receiver, is the only record of the connection, so connecting again reuses it and
 * disconnecting deletes it.
 */
#include "qzorconnect.h"

#include <QByteArray>
#include <QObject>
#include <QTimer>
#include <QVariant>

namespace {

// The delay timer lives under the receiver and is found again by the connection it serves.
QByteArray timerName(const QObject *sender, const char *signal, const char *method)
{
    // The sender's address and both signatures form the key, so disconnecting needs the same
    // strings as connecting.
    return QByteArray("qzorTimedConnect:") + QByteArray::number(quintptr(sender), 16) + ':' + signal + ':' + method;
}

} // namespace

bool QZORConnect(const QObject *sender, const char *signal, const QObject *receiver, const char *method,
                 Qt::ConnectionType type)
{
    if (!sender || !signal || !receiver || !method)
        return false;
    return bool(QObject::connect(sender, signal, receiver, method, type));
}

bool QZORDisconnect(const QObject *sender, const char *signal, const QObject *receiver, const char *method)
{
    if (!sender || !signal || !receiver || !method)
        return false;
    return QObject::disconnect(sender, signal, receiver, method);
}

bool QZORTimedConnect(const QObject *sender, const char *signal, const QObject *receiver, const char *method, int msec)
{
    if (!sender || !signal || !receiver || !method)
        return false;
    const QByteArray name = timerName(sender, signal, method);
    // A child can only be added through a non-const parent.
    auto *owner = const_cast<QObject *>(receiver);
    QTimer *timer = owner->findChild<QTimer *>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly);
    if (!timer) {
        timer = new QTimer(owner);
        timer->setObjectName(QString::fromLatin1(name));
        // Each start() restarts the countdown: with 200 ms, signals at 0, 50 and 100 run the
        // method once, at 300.
        timer->setSingleShot(true);
        // Made only for a new timer; repeating it on a reused one would run the method twice per
        // timeout.
        if (!QObject::connect(timer, SIGNAL(timeout()), receiver, method)) {
            delete timer;
            return false;
        }
    }
    // A repeated connect also updates the delay.
    timer->setInterval(msec);
    // Connecting twice must not make one signal start the timer twice.
    QObject::disconnect(sender, signal, timer, SLOT(start()));
    if (!QObject::connect(sender, signal, timer, SLOT(start()))) {
        delete timer;
        return false;
    }
    return true;
}

bool QZORTimedDisconnect(const QObject *sender, const char *signal, const QObject *receiver, const char *method)
{
    if (!sender || !signal || !receiver || !method)
        return false;
    QTimer *timer = receiver->findChild<QTimer *>(QString::fromLatin1(timerName(sender, signal, method)),
                                                  Qt::FindDirectChildrenOnly);
    if (!timer)
        return false;
    // A run still waiting for its timeout is dropped too.
    delete timer; // a deleted timer takes its connections with it
    return true;
}
