#include "qzorlogstatusbar.h"

#include <QMetaObject>

QZORLogStatusBar::QZORLogStatusBar(QWidget *parent) : QStatusBar(parent) {}

void QZORLogStatusBar::postMessage(const QString &message, int timeout)
{
    // Queued even on the GUI thread, so that a caller inside paint or layout code is safe.
    QMetaObject::invokeMethod(
        this, [this, message, timeout] { showMessage(message, timeout); }, Qt::QueuedConnection);
}
