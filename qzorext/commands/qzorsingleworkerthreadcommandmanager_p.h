#pragma once

#include "commands/qzorcommandmanager_p.h"

#include <QMutex>
#include <QVector>
#include <QWeakPointer>
#include <zor/zortypes.h>

class QThread;
class QZORCommandWorker;

// Owns the engine thread "ZORObjectsCommandThread" and posts every command handed to it
// to the worker there, at the command's priority.
class QZOREXT_EXPORT QZORSingleWorkerThreadCommandManager : public QZORCommandManager
{
    Q_OBJECT

public:
    explicit QZORSingleWorkerThreadCommandManager(QObject *parent = nullptr);
    // Waits for the running command, having asked its thread to stop (a long command that
    // checks QThread::isInterruptionRequested may end early), and finishes every command still
    // queued with status 1 and an error text, unrun. After abortCommands it waits for nothing.
    ~QZORSingleWorkerThreadCommandManager() override;

    void postCommand(QSharedPointer<QZORCommand> command) override;

    // Ends the engine thread's work at once: the running command and every command still
    // queued are aborted (queued ones finish without running); the thread itself is never
    // killed, and commands posted later run as usual.
    void abortCommands();
    bool isCommandThread(const QThread *thread) const;
    bool isTerminated() const;

public Q_SLOTS:
    void onCommandProcessed(ZOR_Status status, QUuid id);

private:
    // The commands posted and not finished; the list of posted commands starts afresh.
    QList<QSharedPointer<QZORCommand>> takeUnfinishedCommands();
    // The same, with their events taken out of the queue.
    QList<QSharedPointer<QZORCommand>> takeQueuedCommands();

    // Held by pointer so that a terminated manager can leave its thread to end on its own.
    QThread *thread_;
    QZORCommandWorker *worker_;
    bool terminated_ = false;
    // Commands posted since the last prune, for abortCommands and the destructor; finished and released ones
    // are dropped once the list has doubled, so posting stays cheap.
    QMutex postedMutex_;
    // A vector: a list would allocate a node for every command posted.
    QVector<QWeakPointer<QZORCommand>> posted_;
    int pruneAt_ = 64;
};
