#pragma once

#include "commands/qzorevent.h"
#include "qzorext_export.h"

#include <QSharedPointer>

class QZORCommand;

// Carries a command to the thread that runs it; holding the shared pointer keeps a
// queued command alive until its event is delivered or dropped.
class QZOREXT_EXPORT QZORCommandEvent : public QZOREvent
{
public:
    explicit QZORCommandEvent(const QSharedPointer<QZORCommand> &command);
    QZORCommandEvent(const QZORCommandEvent &other);
    QZORCommandEvent &operator=(const QZORCommandEvent &other);
    ~QZORCommandEvent() override;

    QSharedPointer<QZORCommand> getCommand() const;

    static QEvent::Type registeredEventType();

private:
    QSharedPointer<QZORCommand> command_;
};
