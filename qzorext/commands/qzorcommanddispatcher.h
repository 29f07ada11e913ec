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

    static QZORCommandDispatcher *instance();

    // May be called from any thread.
    void postCommand(const QSharedPointer<QZORCommand> &command, const QUuid &target = QUuid());
    void postFunction(const std::function<QVariant()> &function, bool wait = false, QObject *receiver = nullptr,
                      const std::function<void(const QVariant &)> &callback = {});
    void notifyGlobalStateChanged();

    QUuid reserveProcess();
    void releaseProcess(const QUuid &id);
    void setLogContext(const QUuid &id, const QString &context);
    void setLogWatchingEnabled(bool enabled);

    int processPoolSize();
    int minProcessPoolSize() const;
    int maxProcessPoolSize() const;
    void setMinProcessPoolSize(int size);
    void setMaxProcessPoolSize(int size);
    void growProcessPool();
    void shrinkProcessPool();
    bool isStaleProcess(const QUuid &id);
    bool isThisProcessCommandThread(const QThread *thread) const;

    bool event(QEvent *event) override;

signals:
    void processFailedToStart(QUuid id);
    void processDisappeared(QUuid id);
    void processNotResponding(QUuid id);
    void globalStateChanged();

public slots:
    void abortSingleThreadCommands();

private slots:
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
