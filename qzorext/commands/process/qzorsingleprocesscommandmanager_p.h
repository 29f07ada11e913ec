#pragma once

#include "commands/qzorcommandmanager_p.h"

#include <QElapsedTimer>
#include <QList>
#include <QMutex>
#include <QPointer>
#include <QSharedPointer>
#include <QThread>
#include <QUuid>
#include <zor/zortypes.h>

#include <atomic>

class QSocketNotifier;
class QTimer;
class QZORSingleProcessWorker;
struct QZORReplyPasses;

// The dispatcher's handle on one worker process: owns the thread that the process's worker
// object lives on and relays the worker's reports as the process's signals.
class QZORSingleProcessCommandManager : public QZORCommandManager
{
    Q_OBJECT

public:
    explicit QZORSingleProcessCommandManager(QObject *parent = nullptr);
    ~QZORSingleProcessCommandManager() override;

    void postCommand(QSharedPointer<QZORCommand> command) override;
    void setLogContext(const QString &context);
    void setLogWatchingThread(QThread *thread);

    QUuid id() const { return id_; }
    bool isReady() const { return ready_; }
    bool isStale() const { return stale_; }
    void setStale(bool stale) { stale_ = stale; }
    int inFlight() const { return inFlight_; }

Q_SIGNALS:
    void processAvailable(QUuid id);
    void processDisappeared(QUuid id);
    void processFailedToStart(QUuid id);
    void processNotResponding(QUuid id);
    void stopWorker();
    void logOnThread(QThread *thread);
    void logContextChanged(QString context);

public Q_SLOTS:
    // Any thread (the worker's, as the command finishes): files the command as processed and,
    // unless this thread is waiting for the reply's pass and will take it there, queues the
    // taking of it to this thread.
    void commandProcessed(ZOR_Status status, QUuid id);
    void emitProcessCreated();
    void emitProcessDisappeared();
    void emitProcessAvailable();
    void emitProcessFailedToStart();

private:
    void dropResponseTimer();
    void watchReplies();
    void stopWatchingReplies();
    void awaitReplyPass();
    // This thread: counts off the commands filed as processed.
    void takeProcessed();
    // This thread: one command of this process finished.
    void countOffFinished(const QUuid &id);

    QThread thread_;
    // Normally deleted by its own thread as that thread ends; the destructor deletes it when the
    // application is already gone and that deferred delete can no longer be delivered.
    QPointer<QZORSingleProcessWorker> worker_;
    std::atomic<int> inFlight_{0};
    std::atomic<bool> ready_{false};
    std::atomic<bool> stale_{false};
    QElapsedTimer startTime_;
    QPointer<QTimer> responseTimer_;
    QUuid id_;
    QThread *logThread_ = nullptr;
    bool logThreadGiven_ = false;
    // This thread's watch on the replies, from the program's connection until it goes.
    QSharedPointer<QZORReplyPasses> passes_;
    QSocketNotifier *replyNotifier_ = nullptr;
    QMutex processedMutex_;
    QList<QUuid> processed_;
    // This thread is in awaitReplyPass and takes what is processed meanwhile itself.
    std::atomic<bool> awaitingPass_{false};
};
