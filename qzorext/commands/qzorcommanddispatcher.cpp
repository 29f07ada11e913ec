/*
 * Routes each posted command by its target id to the engine thread of this process, a shared pool
 * of worker processes, or one reserved worker process. Work that no process can take yet waits in
 * queues_ under its target. Reports from the process managers drive the rest: an available process
 * takes queued work or becomes idle, and a lost one is dropped and perhaps replaced. The shared
 * state is guarded by mutex_, which must be recursive because methods holding it call others that
 * lock it again. Once shutDown has run, new commands are failed instead of queued.
 */
#include "commands/qzorcommanddispatcher.h"

#include "commands/engine/qzorrunfunctioncommand.h"
#include "commands/process/qzorsingleprocesscommandmanager_p.h"
#include "commands/qzorcommand.h"
#include "commands/qzorcommandevent_p.h"
#include "commands/qzorcommandfailure.h"
#include "commands/qzorobjlog_p.h"
#include "commands/qzorsingleworkerthreadcommandmanager_p.h"

#include <QCoreApplication>
#include <QMutex>
#include <QMutexLocker>
#include <QThread>

// Differs from the null id only in its last byte. postCommand needs the two apart: null selects
// the engine thread, this value any pooled process, and other ids a reserved process.
const QUuid QZORCommandDispatcher::processPoolId(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1);

QZORCommandDispatcher *QZORCommandDispatcher::instance()
{
    // postCommand may come from any thread, so the first call must not race another.
    static QMutex creation;
    // A QPointer resets itself when the dispatcher is deleted, so a later call makes a new one
    // instead of returning a dangling pointer.
    static QPointer<QZORCommandDispatcher> dispatcher;
    QMutexLocker lock(&creation);
    if (dispatcher)
        return dispatcher;
    auto *created = new QZORCommandDispatcher;
    if (QCoreApplication *app = QCoreApplication::instance()) {
        if (QThread::currentThread() == app->thread()) {
            created->setParent(app);
        } else {
            // Its slots and its managers' reports run on the application's thread, whoever
            // asked first.
            created->moveToThread(app->thread());
            // The queued call may run after the dispatcher is gone, so it checks a guarded
            // pointer. Parenting has to wait for the application's thread because Qt requires
            // parent and child to live in the same thread.
            QPointer<QZORCommandDispatcher> adopted(created);
            QMetaObject::invokeMethod(
                app,
                [adopted, app] {
                    if (adopted)
                        adopted->setParent(app);
                },
                Qt::QueuedConnection);
        }
        // Tears down while the application object still exists, before parent ownership would
        // delete the dispatcher.
        connect(app, &QCoreApplication::aboutToQuit, created, &QZORCommandDispatcher::destroy);
    }
    // An automatic connection: a notification raised on another thread is queued to the
    // dispatcher's thread, while one raised on that thread is handled before the emit returns.
    connect(created, &QZORCommandDispatcher::globalStateChanged, created, &QZORCommandDispatcher::onGlobalStateChanged);
    dispatcher = created;
    return created;
}

QZORCommandDispatcher::QZORCommandDispatcher() = default;

QZORCommandDispatcher::~QZORCommandDispatcher()
{
    shutDown();
}

// Requires an instance made with new, as instance() does; nothing may touch the object after this
// line of work.
void QZORCommandDispatcher::destroy()
{
    delete this;
}

// Runs its body once. The flag is set first so that anything posted while managers and commands
// are being ended is failed by postCommand, not added to a queue that nobody will serve.
void QZORCommandDispatcher::shutDown()
{
    QMutexLocker lock(&mutex_);
    if (shutDown_)
        return;
    shutDown_ = true;
    // The containers are emptied before the managers are deleted, so a report raised during
    // deletion finds no entry and is ignored by the handlers.
    const QList<QZORSingleProcessCommandManager *> managers = processManagers_.values();
    processManagers_.clear();
    reservedProcesses_.clear();
    idleProcesses_.clear();
    for (QZORSingleProcessCommandManager *manager : managers)
        delete manager;
    // These managers already have a deleteLater pending, but the event loop may not turn again.
    // One that is already gone reads as null, and deleting null does nothing.
    for (const QPointer<QZORSingleProcessCommandManager> &manager : qAsConst(retiring_))
        delete manager.data();
    retiring_.clear();
    const QList<QUuid> targets = queues_.keys();
    for (const QUuid &target : targets)
        failQueue(target, tr("The command dispatcher was destroyed before the command ran"));
    delete engineThreadManager_.data();
    // Stopped after the managers that were given this thread are deleted. The wait is required
    // because destroying a QThread that is still running aborts the program.
    if (logWatchingThread_) {
        logWatchingThread_->quit();
        logWatchingThread_->wait();
        delete logWatchingThread_;
        logWatchingThread_ = nullptr;
    }
}

// Takes the whole list out of queues_ before failing anything, so a command posted in reaction
// lands in a new list and cannot disturb the loop. An unknown target gives an empty list and no
// work.
void QZORCommandDispatcher::failQueue(const QUuid &target, const QString &errorText)
{
    const QList<QSharedPointer<QZORCommand>> commands = queues_.take(target);
    for (const QSharedPointer<QZORCommand> &command : commands)
        qzorFailCommand(command, errorText);
}

void QZORCommandDispatcher::postCommand(const QSharedPointer<QZORCommand> &command, const QUuid &target)
{
    if (!command)
        return;
    QMutexLocker lock(&mutex_);
    if (shutDown_) {
        qzorFailCommand(command, tr("The command dispatcher was destroyed before the command ran"));
        return;
    }
    if (target.isNull()) {
        // Made on first use and without a parent, since the poster may be on another thread. It is
        // then moved to the dispatcher's thread.
        if (!engineThreadManager_) {
            engineThreadManager_ = new QZORSingleWorkerThreadCommandManager(nullptr);
            if (engineThreadManager_->thread() != thread())
                engineThreadManager_->moveToThread(thread());
        }
        engineThreadManager_->postCommand(command);
        return;
    }
    if (target == processPoolId) {
        // With nobody idle the command must be queued before growProcessPool runs, because a pool
        // already at its minimum grows only when it sees a waiting command.
        if (idleProcesses_.isEmpty()) {
            if (objDebugOn())
                logObjDebug(
                    QStringLiteral("QZORCommandDispatcher: Enqueueing command '%1'").arg(command->id().toString()));
            queues_[processPoolId].append(command);
            growProcessPool();
            return;
        }
        // Taking the id off the idle list keeps the next post from choosing the same process; it
        // returns through onProcessAvailable.
        const QUuid id = idleProcesses_.takeFirst();
        if (QZORSingleProcessCommandManager *manager = processManagers_.value(id))
            manager->postCommand(command);
        else
            queues_[processPoolId].append(command);
        return;
    }
    QZORSingleProcessCommandManager *manager = processManagers_.value(target);
    // Only reserved processes can be addressed by id, so a pooled process's id is treated as
    // missing. Commands for a reserved process that is not ready are held until onProcessAvailable
    // hands them over.
    if (reservedProcesses_.contains(target) && manager) {
        if (manager->isReady())
            manager->postCommand(command);
        else
            queues_[target].append(command);
        return;
    }
    // The failure is delivered through event() on the dispatcher's thread, after its event loop
    // turns, not inside this call. Qt takes ownership of the event, so it must be allocated with
    // new.
    QCoreApplication::postEvent(this, new QZORCommandEvent(command), command->getPriority());
    logObjNotice(QStringLiteral("QZORCommandDispatcher: Posting command '%1' to missing process '%2'")
                     .arg(command->id().toString(), target.toString()));
}

bool QZORCommandDispatcher::event(QEvent *event)
{
    if (event->type() == QZORCommandEvent::registeredEventType()) {
        qzorFailCommand(static_cast<QZORCommandEvent *>(event)->getCommand(),
                        tr("The command was posted to a worker process that does not exist"));
        return true;
    }
    return QObject::event(event);
}

void QZORCommandDispatcher::postFunction(const std::function<QVariant()> &function, bool wait, QObject *receiver,
                                         const std::function<void(const QVariant &)> &callback)
{
    // The last reference may be dropped on a thread other than the command's own, so deletion is
    // deferred to the thread the command belongs to.
    QSharedPointer<QZORRunFunctionCommand> command(new QZORRunFunctionCommand(function), &QObject::deleteLater);
    // Connected before posting, since the function could finish before a later connection was
    // made. The receiver as context makes Qt drop the callback if the receiver is destroyed.
    if (receiver && callback)
        connect(command.data(), &QZORRunFunctionCommand::valueReturned, receiver, callback);
    instance()->postCommand(command, QUuid());
    // Must not be requested on the thread that has to run the command, which would then wait for
    // itself.
    if (wait)
        command->waitForFinished(QZORCommand::kWaitForever);
}

void QZORCommandDispatcher::notifyGlobalStateChanged()
{
    Q_EMIT globalStateChanged();
}

// The lock spans creation and reservation, so no other thread can see the new process counted as
// part of the pool.
QUuid QZORCommandDispatcher::reserveProcess()
{
    QMutexLocker lock(&mutex_);
    const QUuid id = createSingleProcessCommandManager();
    reservedProcesses_.insert(id);
    return id;
}

void QZORCommandDispatcher::releaseProcess(const QUuid &id)
{
    QMutexLocker lock(&mutex_);
    destroySingleProcessCommandManager(id);
}

void QZORCommandDispatcher::setLogContext(const QUuid &id, const QString &context)
{
    QMutexLocker lock(&mutex_);
    if (!reservedProcesses_.contains(id))
        return;
    if (QZORSingleProcessCommandManager *manager = processManagers_.value(id))
        manager->setLogContext(context);
}

// Switching off takes the thread away from the managers but leaves it running until shutDown, so
// switching on again reuses it. Managers made later receive it when they report available.
void QZORCommandDispatcher::setLogWatchingEnabled(bool enabled)
{
    QMutexLocker lock(&mutex_);
    if (enabled == logWatchingEnabled_)
        return;
    logWatchingEnabled_ = enabled;
    QThread *thread = enabled ? logWatchingThread() : nullptr;
    for (QZORSingleProcessCommandManager *manager : qAsConst(processManagers_))
        manager->setLogWatchingThread(thread);
}

int QZORCommandDispatcher::processPoolSize()
{
    QMutexLocker lock(&mutex_);
    // Works because reserved ids are a subset of the managed ones: with five managers, two of them
    // reserved, the pool size is 3.
    return processManagers_.size() - reservedProcesses_.size();
}

int QZORCommandDispatcher::minProcessPoolSize() const
{
    return minPoolSize_;
}

int QZORCommandDispatcher::maxProcessPoolSize() const
{
    return maxPoolSize_;
}

// Starts or stops nothing itself; the new limit counts at the next growth or shrink check.
void QZORCommandDispatcher::setMinProcessPoolSize(int size)
{
    QMutexLocker lock(&mutex_);
    minPoolSize_ = size;
}

void QZORCommandDispatcher::setMaxProcessPoolSize(int size)
{
    QMutexLocker lock(&mutex_);
    maxPoolSize_ = size;
}

// Fills up to the minimum first, without consulting the maximum; otherwise adds at most one
// process per call, and only for waiting work. With a minimum of 2 and an empty pool, the first
// post starts two; with both busy and a maximum of 4, the next post starts a third.
void QZORCommandDispatcher::growProcessPool()
{
    QMutexLocker lock(&mutex_);
    if (shutDown_)
        return;
    if (processPoolSize() < minPoolSize_) {
        while (processPoolSize() < minPoolSize_)
            createSingleProcessCommandManager();
        return;
    }
    if (!queues_.value(processPoolId).isEmpty() && processPoolSize() < maxPoolSize_)
        createSingleProcessCommandManager();
}

// Retires at most one process per call, and counts idle ones, not the whole pool: with a minimum
// of 2, a third idle process is dropped. It takes from the back while postCommand takes from the
// front.
void QZORCommandDispatcher::shrinkProcessPool()
{
    QMutexLocker lock(&mutex_);
    if (queues_.value(processPoolId).isEmpty() && idleProcesses_.size() > minPoolSize_)
        destroySingleProcessCommandManager(idleProcesses_.last());
}

bool QZORCommandDispatcher::isStaleProcess(const QUuid &id)
{
    QMutexLocker lock(&mutex_);
    QZORSingleProcessCommandManager *manager = processManagers_.value(id);
    return manager && manager->isStale();
}

bool QZORCommandDispatcher::isThisProcessCommandThread(const QThread *thread) const
{
    QMutexLocker lock(&mutex_);
    return engineThreadManager_ && engineThreadManager_->isCommandThread(thread);
}

void QZORCommandDispatcher::abortSingleThreadCommands()
{
    QMutexLocker lock(&mutex_);
    if (engineThreadManager_)
        engineThreadManager_->abortCommands();
}

// The new process is not listed as idle here; it receives work only after its manager reports it
// available.
QUuid QZORCommandDispatcher::createSingleProcessCommandManager()
{
    QMutexLocker lock(&mutex_);
    auto *manager = new QZORSingleProcessCommandManager(nullptr);
    // Its reports must reach a thread with an event loop whichever thread posted.
    if (manager->thread() != thread())
        manager->moveToThread(thread());
    const QUuid id = manager->id();
    processManagers_.insert(id, manager);
    connect(manager, &QZORSingleProcessCommandManager::processAvailable, this,
            &QZORCommandDispatcher::onProcessAvailable);
    connect(manager, &QZORSingleProcessCommandManager::processDisappeared, this,
            &QZORCommandDispatcher::onProcessDisappeared);
    connect(manager, &QZORSingleProcessCommandManager::processFailedToStart, this,
            &QZORCommandDispatcher::onProcessFailedToStart);
    connect(manager, &QZORSingleProcessCommandManager::processNotResponding, this,
            &QZORCommandDispatcher::onProcessNotResponding);
    if (objDebugOn())
        logObjDebug(
            QStringLiteral("QZORCommandDispatcher: Created single process command manager '%1'").arg(id.toString()));
    return id;
}

void QZORCommandDispatcher::destroySingleProcessCommandManager(const QUuid &id)
{
    QMutexLocker lock(&mutex_);
    QZORSingleProcessCommandManager *manager = processManagers_.take(id);
    const bool reserved = reservedProcesses_.remove(id);
    idleProcesses_.removeAll(id);
    // Commands held for a reserved process can run nowhere else, so they fail with it. The pool's
    // queue is left alone, as other pooled processes can serve it.
    if (reserved)
        failQueue(id, tr("The reserved worker process is gone"));
    if (!manager)
        return;
    if (objDebugOn())
        logObjDebug(
            QStringLiteral("QZORCommandDispatcher: Destroying single process command manager '%1'").arg(id.toString()));
    // A report already queued may still arrive after disconnecting, which is why the handlers
    // first look the id up in processManagers_.
    manager->disconnect(this);
    retiring_.removeAll(QPointer<QZORSingleProcessCommandManager>());
    // Deletion is deferred because this can run inside a handler of the manager's own signal. The
    // list lets shutDown delete managers still waiting for that; entries already gone are pruned
    // just above.
    retiring_.append(manager);
    manager->deleteLater();
}

QThread *QZORCommandDispatcher::logWatchingThread()
{
    if (!logWatchingThread_) {
        logWatchingThread_ = new QThread;
        logWatchingThread_->setObjectName(QStringLiteral("ZORObjectsLogWatchingThread"));
        logWatchingThread_->start();
    }
    return logWatchingThread_;
}

void QZORCommandDispatcher::onProcessAvailable(QUuid id)
{
    QMutexLocker lock(&mutex_);
    QZORSingleProcessCommandManager *manager = processManagers_.value(id);
    if (!manager)
        return;
    if (logWatchingEnabled_)
        manager->setLogWatchingThread(logWatchingThread());
    // A stale process is still used while pooled commands wait, and is retired at its first report
    // with that queue empty.
    if (manager->isStale() && queues_.value(processPoolId).isEmpty()) {
        destroySingleProcessCommandManager(id);
        return;
    }
    if (reservedProcesses_.contains(id)) {
        if (objDebugOn())
            logObjDebug(QStringLiteral("QZORCommandDispatcher: Reserved process '%1' is available for commands")
                            .arg(id.toString()));
        // A reserved process gets its whole backlog at once in posting order, whereas a pooled one
        // gets a single command per report.
        const QList<QSharedPointer<QZORCommand>> commands = queues_.take(id);
        for (const QSharedPointer<QZORCommand> &command : commands)
            manager->postCommand(command);
        return;
    }
    // A reference, so that takeFirst below removes the command from the stored queue and not from
    // a copy.
    QList<QSharedPointer<QZORCommand>> &queue = queues_[processPoolId];
    if (queue.isEmpty()) {
        if (objDebugOn())
            logObjDebug(
                QStringLiteral("QZORCommandDispatcher: Process '%1' is available for commands").arg(id.toString()));
        // A repeated report must not list the process twice, or two posts could each pick it as
        // idle.
        if (!idleProcesses_.contains(id))
            idleProcesses_.append(id);
        shrinkProcessPool();
        return;
    }
    const QSharedPointer<QZORCommand> command = queue.takeFirst();
    if (objDebugOn())
        logObjDebug(QStringLiteral("QZORCommandDispatcher: Dequeueing command '%1'").arg(command->id().toString()));
    manager->postCommand(command);
}

void QZORCommandDispatcher::onProcessDisappeared(QUuid id)
{
    QMutexLocker lock(&mutex_);
    if (!processManagers_.contains(id))
        return;
    logObjNotice(QStringLiteral("QZORCommandDispatcher: Process '%1' suddenly disappeared").arg(id.toString()));
    // Read before the destroy call, which erases the reservation. A lost reserved process is
    // announced and not replaced, while the pool may regrow.
    const bool reserved = reservedProcesses_.contains(id);
    destroySingleProcessCommandManager(id);
    if (reserved)
        Q_EMIT processDisappeared(id);
    else
        growProcessPool();
}

// With three pooled processes, the first two failures leave the queue to those remaining; the
// third brings the pool size to 0 and fails the queue.
void QZORCommandDispatcher::onProcessFailedToStart(QUuid id)
{
    QMutexLocker lock(&mutex_);
    if (!processManagers_.contains(id))
        return;
    logObjNotice(QStringLiteral("QZORCommandDispatcher: Process '%1' failed to start").arg(id.toString()));
    const bool reserved = reservedProcesses_.contains(id);
    destroySingleProcessCommandManager(id);
    if (reserved) {
        Q_EMIT processFailedToStart(id);
        return;
    }
    // Not regrown, so a program that cannot start is not launched again and again; but with
    // no pooled process left the queued commands would wait for ever.
    if (processPoolSize() == 0)
        failQueue(processPoolId, tr("Failed to start a zorobjectsworker process for the command"));
}

// The manager is kept in either case; for a pooled process the notice in the log is the only
// effect.
void QZORCommandDispatcher::onProcessNotResponding(QUuid id)
{
    QMutexLocker lock(&mutex_);
    if (!processManagers_.contains(id))
        return;
    logObjNotice(QStringLiteral("QZORCommandDispatcher: Process '%1' is not responding").arg(id.toString()));
    if (reservedProcesses_.contains(id))
        Q_EMIT processNotResponding(id);
}

// Idle processes go at once if no pooled work waits, and the others are marked stale to be retired
// later. The pool may fall below its minimum until the next growth check: with a minimum of 2 and
// both idle, it drops to 0 and the next pooled post starts two.
void QZORCommandDispatcher::onGlobalStateChanged()
{
    QMutexLocker lock(&mutex_);
    const bool poolQueueEmpty = queues_.value(processPoolId).isEmpty();
    // A copy of the keys, because destroying a manager changes the map during the loop.
    const QList<QUuid> ids = processManagers_.keys();
    for (const QUuid &id : ids) {
        if (idleProcesses_.contains(id) && poolQueueEmpty)
            destroySingleProcessCommandManager(id);
        else if (QZORSingleProcessCommandManager *manager = processManagers_.value(id))
            manager->setStale(true);
    }
}
