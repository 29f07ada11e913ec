#pragma once

#include "commands/process/qzorframereader_p.h"

#include <QHash>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QSharedPointer>
#include <QUuid>
#include <QWaitCondition>

#include <atomic>
#include <thread>

class QSocketNotifier;
class QZORCommand;

// The worker program's side of the socket: rebuilds each command sent to it from its class
// name, runs it on the program's engine thread and sends every state it publishes back.
//
// The engine thread is the thread this object lives on (the program's main thread), where
// the log views are too, so that a command's log lines are written before its state. While
// the engine thread is idle it reads the socket itself: a command then reaches the engine
// without a hop through another thread. While a command runs, a watcher thread reads in its
// place, so that an abort, the parent's going or its death is noticed at once; frames other
// than aborts wait, in order, for the engine thread.
class ZorObjectsWorkerProgram : public QObject
{
    Q_OBJECT

public:
    ZorObjectsWorkerProgram(const QString &serverName, qint64 parentPid, QObject *engine);
    ~ZorObjectsWorkerProgram() override;

    // Connects to the parent's server; false (with a line on standard error) when it cannot,
    // or when the parent process given is not this program's parent.
    bool start();

    // Parses "-s <server name> -p <parent pid>"; false when either is missing or malformed.
    static bool parseArguments(const QStringList &arguments, QString *serverName, qint64 *parentPid);

    bool event(QEvent *event) override;

Q_SIGNALS:
    void done();

private Q_SLOTS:
    void readOnEngineThread();

private:
    // Reads what the socket holds and queues its whole frames (also handed back in
    // `received` when given). False once nothing more can be read: the end of the stream, a socket error
    // or a protocol error.
    bool readAvailable(QList<QByteArray> *received);
    // `streamOpen`: more can still come from the parent (a command may then run at once).
    void handleQueuedFrames(bool streamOpen);
    void abortNamedCommands(const QList<QByteArray> &payloads);
    void abortCommand(const QUuid &id);
    void watch();
    void setEngineBusy(bool busy);
    void wakeWatcher();
    bool parentIsGone() const;
    // `alone`: no other frame waited behind this one.
    void handlePayload(const QByteArray &payload, bool alone);
    void runCommand(const QString &className, QDataStream &in, const QByteArray &payload, bool alone);
    void runOnEngine(QEvent *event);
    // Drops the program's reference to a command once it has finished.
    void forgetWhenFinished(const QSharedPointer<QZORCommand> &command);
    void refuseCommand(const QUuid &id, const QString &reason);
    void shutDown();
    void sendPayload(const QByteArray &payload);
    // One whole frame, length first.
    void sendFrame(const char *data, qint64 size);

    QString serverName_;
    qint64 parentPid_;
    QObject *engine_;

    // Our own descriptor of the connection, closed only by the destructor, so that no thread
    // can ever write into a descriptor number that was closed and handed out again.
    int fd_ = -1;
    int wakeFd_ = -1;
    QSocketNotifier *notifier_ = nullptr;
    std::thread watcher_;

    QMutex readMutex_;
    QZORFrameReader reader_;
    QList<QByteArray> queuedFrames_;

    QMutex stateMutex_;
    QWaitCondition stateChanged_;
    bool engineBusy_ = false;
    bool watcherPolling_ = false;
    bool quitting_ = false;

    // Engine thread only: commands waiting in the event queue, and whether one is running.
    int commandsQueued_ = 0;
    bool running_ = false;

    QMutex commandsMutex_;
    QHash<QUuid, QSharedPointer<QZORCommand>> commands_;

    // Engine thread only: the buffer replies are written into, and whether a reply is being
    // written into it (a state saved while another is would get a buffer of its own).
    QByteArray replyFrame_;
    bool replyInUse_ = false;

    std::atomic<bool> shutDown_{false};
    QMutex writeMutex_;
    bool writable_ = false;
};
