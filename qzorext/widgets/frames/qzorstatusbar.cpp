/*
 * Hands status messages to the status bar through Qt's event queue: postMessage wraps text and
 * timeout in an event, and event(), run by the bar's thread, recognises it by its type and shows
 * it. Both take that type from registeredEventType().
 */
#include "widgets/frames/qzorstatusbar.h"

#include <QCoreApplication>

QZORStatusEvent::QZORStatusEvent(const QString &message, int timeout)
    : QZOREvent(registeredEventType())
    , message_(message)
    , timeout_(timeout)
{}

QZORStatusEvent::QZORStatusEvent(const QZORStatusEvent &other) = default;

QZORStatusEvent &QZORStatusEvent::operator=(const QZORStatusEvent &other) = default;

QZORStatusEvent::~QZORStatusEvent() = default;

QEvent::Type QZORStatusEvent::registeredEventType()
{
    // The static local is initialised once, even when threads race; registering per call would
    // yield a new number each time.
    static const QEvent::Type type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

QZORStatusBar::QZORStatusBar(QWidget *parent) : QZORLogStatusBar(parent)
{
    initToggleViewAction();
}

void QZORStatusBar::postMessage(const QString &message, int timeout)
{
    // postEvent takes ownership, so the event must come from new.
    QCoreApplication::postEvent(this, new QZORStatusEvent(message, timeout), Qt::NormalEventPriority);
}

bool QZORStatusBar::event(QEvent *e)
{
    if (e->type() == QZORStatusEvent::registeredEventType()) {
        const auto *status = static_cast<QZORStatusEvent *>(e);
        showMessage(status->getMessage(), status->getTimeout());
        return true;
    }
    return QStatusBar::event(e);
}

// A status bar has no toggle-view action of its own; these keep the frame pieces' shape.
void QZORStatusBar::onToggled(bool) {}

void QZORStatusBar::initToggleViewAction() {}
