#pragma once

#include "commands/qzorevent.h"
#include "qzorext_export.h"

#include <QString>
#include <qzorcore/qzorloglevel.h>

// One log line crossing threads; it owns copies of its text and level so that the
// receiver may handle it long after the sender moved on.
class QZOREXT_EXPORT QZORLogEvent : public QZOREvent
{
public:
    QZORLogEvent(const QString &message, const QZORLogLevel &level);
    QZORLogEvent(const QZORLogEvent &other);
    QZORLogEvent &operator=(const QZORLogEvent &other);
    ~QZORLogEvent() override;

    QString getMessage() const;
    QZORLogLevel getLevel() const;
    void setMessage(const QString &message);
    void setLevel(const QZORLogLevel &level);

    static QEvent::Type registeredEventType();

private:
    QString message_;
    QZORLogLevel level_;
};
