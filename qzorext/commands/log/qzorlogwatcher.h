#pragma once

#include "qzorext_export.h"

#include <qzorcore/qzorloglevel.h>

#include <QByteArray>
#include <QMutex>
#include <QObject>
#include <QProcess>
#include <QString>
#include <QStringList>

class QTimer;

// Hands a child process's output to the log manager: tagged standard-output lines become
// messages of their level, consecutive lines of one level are grouped, and progress lines
// come out as statusUpdate instead of being logged. Output after the last line end waits for
// the rest of its line (the next read, the end of the process or flushPendingMessages), so a
// tagged line is never cut into halves of different levels.
class QZOREXT_EXPORT QZORLogWatcher : public QObject
{
    Q_OBJECT

public:
    QZORLogWatcher(QProcess &process, const QString &linePrefix);
    ~QZORLogWatcher() override;

    void disallowTimestampLogging();
    void setSplitMessagesEnabled(bool enabled);
    bool splitMessagesEnabled() const;
    void setLogContext(const QString &context);
    // A copy: the context may be set from another thread meanwhile.
    QString logContext() const;

public Q_SLOTS:
    // May be called from any thread: the owner of the process flushes before it reports a
    // command finished, while the flush timer may fire here. Logs a line still waiting for
    // its end as well; the timer does not.
    void flushPendingMessages();

Q_SIGNALS:
    void statusUpdate(const QString &text);

private Q_SLOTS:
    void onProcessStarted();
    void logStandardOutput();
    void logStandardError();

private:
    void setupTimer();
    void flushLocked();
    void handleOutputLocked(const QString &text, QStringList &statusTexts);

    QTimer *flushTimer_ = nullptr;
    QProcess *process_;
    bool timestampsOn_ = false;
    QString pendingText_;
    QByteArray partialLine_; // output after the last line end, waiting for the rest of its line
    int currentLevel_;
    QZORLogLevel pendingLevel_;
    QString linePrefix_;
    QString logContext_;
    bool splitMessages_ = false;
    bool timestampsDisallowed_ = false;
    mutable QMutex mutex_;
};
