#pragma once

#include <qzorcore/qzorcore_export.h>

#include <Qt>

class QObject;

// Connections by signature strings (SIGNAL()/SLOT() texts). A failure to connect is reported
// by Qt's own warning and the false result.
QZORCORE_EXPORT bool QZORConnect(const QObject *sender, const char *signal, const QObject *receiver, const char *method,
                                 Qt::ConnectionType type = Qt::AutoConnection);
QZORCORE_EXPORT bool QZORDisconnect(const QObject *sender, const char *signal, const QObject *receiver,
                                    const char *method);

// Runs the receiver's method `msec` after the signal; a burst of signals within that time
// runs it once. The method takes no arguments.
QZORCORE_EXPORT bool QZORTimedConnect(const QObject *sender, const char *signal, const QObject *receiver,
                                      const char *method, int msec);
QZORCORE_EXPORT bool QZORTimedDisconnect(const QObject *sender, const char *signal, const QObject *receiver,
                                         const char *method);
