#pragma once

#include "commands/qzorobjlog.h"
#include "qzorext_export.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QRecursiveMutex>
#include <QSet>
#include <QSharedPointer>
#include <QUuid>
#include <QVariant>

#include <functional>

class QThread;
class QZORCommand;
class QZORSingleProcessCommandManager;
class QZORSingleWorkerThreadCommandManager;

// The process-wide entry for engine work: a command goes to the engine worker thread (null
// target), to the pool of worker processes (processPoolId) or to a process a caller reserved.
class QZOREXT_EXPORT QZORCommandDispatcher : public QObject
{
    Q_OBJECT

public:
    // The target that means "any process of the pool".
    static const QUuid processPoolId;

    // Made on first use from any thread and moved to the application's thread; a child of the
    // application object, so it goes when the application quits. Commands still waiting then
    // finish with status 1.
    static QZORCommandDispatcher *instance();

    // May be called from any thread. The dispatcher keeps the command until it has finished; its
    // signals come from the thread that runs it (the engine thread, or the process's reader
    // thread), so receivers on the GUI thread get them queued. A target that names no process
    // finishes the command with status 1.
    void postCommand(const QSharedPointer<QZORCommand> &command, const QUuid &target = QUuid());
    // Runs `function` on the engine thread. With `wait` the caller blocks until it has run; the
    // callback, when given, gets its value in `receiver`'s thread.
    void postFunction(const std::function<QVariant()> &function, bool wait = false, QObject *receiver = nullptr,
                      const std::function<void(const QVariant &)> &callback = {});
    // The engine's global state (settings, definitions) changed: every worker process that
    // exists now is stale and is replaced once its commands have finished.
    void notifyGlobalStateChanged();

    // A process of the caller's own, outside the pool, with its own queue; the id is the target
    // to post to. Releasing it stops the process and finishes what it still holds with status 1.
    QUuid reserveProcess();
    void releaseProcess(const QUuid &id);
    // The log context the reserved process's output is written under (nothing for other ids).
    void setLogContext(const QUuid &id, const QString &context);
    void setLogWatchingEnabled(bool enabled);

    // Pool processes only, reserved ones not counted.
    int processPoolSize();
    int minProcessPoolSize() const;
    int maxProcessPoolSize() const;
    void setMinProcessPoolSize(int size);
    void setMaxProcessPoolSize(int size);
    void growProcessPool();
    void shrinkProcessPool();
    bool isStaleProcess(const QUuid &id);
    // Whether `thread` is the engine worker thread of this process.
    bool isThisProcessCommandThread(const QThread *thread) const;

    bool event(QEvent *event) override;

Q_SIGNALS:
    // For reserved processes only: the pool deals with its own (a vanished pool process is
    // replaced, one that cannot start is not launched again) and only logs them.
    void processFailedToStart(QUuid id);
    void processDisappeared(QUuid id);
    void processNotResponding(QUuid id);
    void globalStateChanged();

public Q_SLOTS:
    // Aborts the running and the queued commands of the engine thread.
    void abortSingleThreadCommands();

private Q_SLOTS:
    void destroy();
    void onProcessAvailable(QUuid id);
    void onProcessDisappeared(QUuid id);
    void onProcessFailedToStart(QUuid id);
    void onProcessNotResponding(QUuid id);
    void onGlobalStateChanged();

private:
    QZORCommandDispatcher();
    ~QZORCommandDispatcher() override;

    QUuid createSingleProcessCommandManager();
    void destroySingleProcessCommandManager(const QUuid &id);
    QThread *logWatchingThread();
    void failQueue(const QUuid &target, const QString &errorText);
    void shutDown();

    mutable QRecursiveMutex mutex_;
    QPointer<QZORSingleWorkerThreadCommandManager> engineThreadManager_;
    QHash<QUuid, QZORSingleProcessCommandManager *> processManagers_;
    QList<QUuid> idleProcesses_;
    QSet<QUuid> reservedProcesses_;
    QHash<QUuid, QList<QSharedPointer<QZORCommand>>> queues_;
    int minPoolSize_ = 2;
    int maxPoolSize_ = 8;
    bool logWatchingEnabled_ = true;
    QThread *logWatchingThread_ = nullptr;
    // Managers taken out of the tables whose deletion is still due; deleting one at once from
    // inside its own signal would pull it from under its caller.
    QList<QPointer<QZORSingleProcessCommandManager>> retiring_;
    bool shutDown_ = false;
};
