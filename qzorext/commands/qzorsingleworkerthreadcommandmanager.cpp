#include "commands/qzorsingleworkerthreadcommandmanager_p.h"

#include "commands/qzorcommand.h"
#include "commands/qzorcommandevent_p.h"
#include "commands/qzorcommandfailure.h"
#include "commands/qzorcommandworker.h"

#include <QCoreApplication>
#include <QMutexLocker>
#include <QThread>
#include <algorithm>
#include <limits>
#include <qzorlog/qzorlogmanager.h>

namespace {

const char kThreadName[] = "ZORObjectsCommandThread";

// Posted at the lowest priority to a terminated manager's thread: the thread's queue is
// ordered by priority across receivers, so every command queued before has been handled
// by the time this ends the thread's loop.
class ThreadQuitter : public QObject
{
public:
    static QEvent::Type quitType()
    {
        static const QEvent::Type type = static_cast<QEvent::Type>(QEvent::registerEventType());
        return type;
    }

    bool event(QEvent *event) override
    {
        if (event->type() != quitType())
            return QObject::event(event);
        thread()->quit();
        return true;
    }
};

} // namespace

QZORSingleWorkerThreadCommandManager::QZORSingleWorkerThreadCommandManager(QObject *parent)
    : QZORCommandManager(tr("Single Worker Thread Command System"), parent)
    , thread_(new QThread)
    , worker_(new QZORCommandWorker)
{
    thread_->setObjectName(QString::fromLatin1(kThreadName));
    worker_->moveToThread(thread_);
    thread_->start(QThread::InheritPriority);
}

QZORSingleWorkerThreadCommandManager::~QZORSingleWorkerThreadCommandManager()
{
    if (!terminated_) {
        // Taken out before the running command ends, so that none of them starts now; the
        // thread is asked to stop so that a long command that looks may end early.
        const QList<QSharedPointer<QZORCommand>> queued = takeQueuedCommands();
        thread_->requestInterruption();
        thread_->quit();
        thread_->wait();
        // Also what was posted meanwhile: the worker's deletion would drop it unanswered.
        for (const QList<QSharedPointer<QZORCommand>> &commands : {queued, takeQueuedCommands()}) {
            for (const QSharedPointer<QZORCommand> &command : commands)
                qzorFailCommand(command, tr("The engine thread was stopped before the command ran"));
        }
        delete worker_;
        delete thread_;
        return;
    }
    // The aborted command may never return; nothing here may wait for it. The worker and
    // the thread go once the thread has drained its queue and stopped.
    QThread *thread = thread_;
    auto *quitter = new ThreadQuitter;
    quitter->moveToThread(thread);
    connect(thread, &QThread::finished, worker_, &QObject::deleteLater);
    connect(thread, &QThread::finished, quitter, &QObject::deleteLater);
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    QCoreApplication::postEvent(quitter, new QEvent(ThreadQuitter::quitType()), std::numeric_limits<int>::min());
}

QList<QSharedPointer<QZORCommand>> QZORSingleWorkerThreadCommandManager::takeUnfinishedCommands()
{
    QList<QSharedPointer<QZORCommand>> commands;
    QMutexLocker locker(&postedMutex_);
    for (const QWeakPointer<QZORCommand> &weak : qAsConst(posted_)) {
        const QSharedPointer<QZORCommand> command = weak.toStrongRef();
        if (command && !command->isFinished())
            commands.append(command);
    }
    posted_.clear();
    return commands;
}

QList<QSharedPointer<QZORCommand>> QZORSingleWorkerThreadCommandManager::takeQueuedCommands()
{
    const QList<QSharedPointer<QZORCommand>> commands = takeUnfinishedCommands();
    QCoreApplication::removePostedEvents(worker_, QZORCommandEvent::registeredEventType());
    return commands;
}

void QZORSingleWorkerThreadCommandManager::postCommand(QSharedPointer<QZORCommand> command)
{
    if (!command)
        return;
    if (QZORLogManager::instance()->detailedDiagnostics(QString())) {
        onCommandStarted(command);
        connect(command.data(), &QZORCommand::finished, this,
                &QZORSingleWorkerThreadCommandManager::onCommandProcessed);
    }
    {
        QMutexLocker locker(&postedMutex_);
        if (posted_.size() >= pruneAt_) {
            posted_.erase(std::remove_if(posted_.begin(), posted_.end(),
                                         [](const QWeakPointer<QZORCommand> &weak) {
                                             const QSharedPointer<QZORCommand> command = weak.toStrongRef();
                                             return !command || command->isFinished();
                                         }),
                          posted_.end());
            pruneAt_ = qMax(64, 2 * posted_.size());
        }
        posted_.append(command);
    }
    QCoreApplication::postEvent(worker_, new QZORCommandEvent(command), command->getPriority());
}

void QZORSingleWorkerThreadCommandManager::abortCommands()
{
    terminated_ = true;
    const QList<QSharedPointer<QZORCommand>> commands = takeUnfinishedCommands();
    // Outside the lock: abort emits, and a receiver may post again.
    for (const QSharedPointer<QZORCommand> &command : qAsConst(commands))
        command->abort();
}

bool QZORSingleWorkerThreadCommandManager::isCommandThread(const QThread *thread) const
{
    return thread && thread->objectName() == thread_->objectName();
}

bool QZORSingleWorkerThreadCommandManager::isTerminated() const
{
    return terminated_;
}

void QZORSingleWorkerThreadCommandManager::onCommandProcessed(ZOR_Status, QUuid id)
{
    onCommandFinished(id, QStringLiteral("QZORSingleWorkerThreadCommandManager: "));
    forgetCommand(id);
}
