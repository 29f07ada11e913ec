#pragma once

#include "commands/qzorevent.h"
#include "qzorext_export.h"

#include <QString>
#include <qzorlog/qzorlogstatusbar.h>

// A status message on its way to a status bar's thread; the event queue owns it once posted.
class QZOREXT_EXPORT QZORStatusEvent : public QZOREvent
{
public:
    // timeout in ms as QStatusBar::showMessage takes it: 0 shows the message until replaced.
    QZORStatusEvent(const QString &message, int timeout);
    QZORStatusEvent(const QZORStatusEvent &other);
    QZORStatusEvent &operator=(const QZORStatusEvent &other);
    ~QZORStatusEvent() override;

    QString getMessage() const { return message_; }
    void setMessage(const QString &message) { message_ = message; }
    int getTimeout() const { return timeout_; }
    void setTimeout(int timeout) { timeout_ = timeout; }

    // One type for the process, registered on first use from whichever thread comes first.
    static QEvent::Type registeredEventType();

private:
    QString message_;
    int timeout_;
};

// The main window's status bar. postMessage may be called from any thread: it only posts an
// event, which the status bar shows on its own thread in posting order.
class QZOREXT_EXPORT QZORStatusBar : public QZORLogStatusBar
{
    Q_OBJECT
public:
    explicit QZORStatusBar(QWidget *parent = nullptr);

    void postMessage(const QString &message, int timeout) override;
    bool event(QEvent *e) override;

public Q_SLOTS:
    void onToggled(bool visible);

private:
    void initToggleViewAction();
};
