#pragma once

#include "commands/process/qzorframereader_p.h"

#include <QHash>
#include <QMutex>
#include <QObject>
#include <QSharedPointer>
#include <QString>
#include <QUuid>

#include <atomic>

class QLocalServer;
class QLocalSocket;
class QProcess;
class QSocketNotifier;
class QThread;
class QZORCommand;
class QZORDescriptorWriter;
class QZORWorkerOutput;

// Lives on its manager's thread: launches one worker program, accepts its one connection
// (from that program only), sends it commands and aborts, and loads the states it sends back
// into the posted commands, reading them straight from the connection's descriptor. The
// frames go out through a QZORDescriptorWriter, the program's output through a
// QZORWorkerOutput. `post` may also write a command straight from the posting thread: the
// pending table and the choice between writing at once and queueing are shared under a lock
// for that.
// The worker thread's passes over the connection's replies, shared with the manager's thread:
// woken by the same reply as the worker thread (it watches a descriptor of its own, never read
// from), the manager's thread waits a moment for the pass to end instead of going to sleep
// until the events the pass posts wake it again. Counts only ever grow.
struct QZORReplyPasses
{
    explicit QZORReplyPasses(int descriptor);
    ~QZORReplyPasses();
    Q_DISABLE_COPY(QZORReplyPasses)

    const int fd;
    std::atomic<quint64> started{0};
    std::atomic<quint64> done{0};
    // False once the worker has let the connection go: nothing more will be read from it.
    std::atomic<bool> open{true};
};

class QZORSingleProcessWorker : public QObject
{
    Q_OBJECT

public:
    enum MessageType { CommandMessage, AbortMessage };

    QZORSingleProcessWorker();
    ~QZORSingleProcessWorker() override;

    QUuid id() const { return id_; }
    bool event(QEvent *event) override;
    // Writes the message to the program while it is connected.
    void sendMessage(int messageType, const QSharedPointer<QZORCommand> &command);

    // Any thread. Once the program is connected, and no command posted earlier still waits in
    // this object's event queue, the command is written at once; otherwise it goes through
    // the event queue (and `event`) as before the program connected.
    void post(const QSharedPointer<QZORCommand> &command);

    // The worker program: QZORZorHome() + "zorobjectsworker", unless QZOR_WORKER_PROGRAM names
    // another one (tests put a misbehaving peer there).
    static QString programPath();
    // Any thread. The connection's passes, once the program has connected; null before.
    QSharedPointer<QZORReplyPasses> replyPasses() const;
    // The name to listen on: a fresh id in the temporary folder, or in the user's runtime
    // folder when the temporary one is too deep for a local socket's path. Empty, with the
    // path that did not fit in tooLong, when neither is short enough.
    static QString socketServerName(QString *tooLong);

Q_SIGNALS:
    void processCreated();
    void processDisappeared();
    void processFailedToStart();

public Q_SLOTS:
    void start();
    void stop();
    void watchLogOnThread(QThread *thread);
    void setLogContext(const QString &context);
    void newConnection();
    void readAvailable();
    void onCommandAborted(const QUuid &id);

private:
    QByteArray messageFrame(int messageType, const QSharedPointer<QZORCommand> &command) const;
    void logCommandSent(const QZORCommand &command);
    void sendCommandLocked(const QSharedPointer<QZORCommand> &command, const QByteArray &frame);
    void handleFrame(const QByteArray &payload);
    void dropConnection(const QString &reason);
    void closeSocket();
    qint64 socketBytesAvailable() const;
    void finishPendingCommands(const QString &errorText);
    void forget(const QSharedPointer<QZORCommand> &command);
    bool peerIsOurChild(QLocalSocket *socket) const;
    qint64 programPid() const;

    QUuid id_;
    QLocalServer *localServer_ = nullptr;
    // The connection's read side, a descriptor of our own (the writer has another); -1 once
    // the program closed its end or the connection was dropped.
    int socketFd_ = -1;
    QSocketNotifier *readNotifier_ = nullptr;
    // Set once, when the program connects (under mutex_, for replyPasses).
    QSharedPointer<QZORReplyPasses> passes_;
    // The program connected and the connection was neither dropped nor stopped.
    bool connected_ = false;
    QHash<QUuid, QSharedPointer<QZORCommand>> pending_;
    QProcess *process_ = nullptr;
    QZORWorkerOutput *output_;
    QZORFrameReader reader_;
    bool stopped_ = false;

    // Guards pending_, stopped_ and queuedCommands_, and makes filing a command as pending and
    // writing it one step; never held while a command runs code that may emit (loading
    // states, finishing).
    mutable QMutex mutex_;
    QZORDescriptorWriter *writer_;
    // Commands on their way through the event queue: while there are any, later ones join
    // them there rather than overtake them.
    int queuedCommands_ = 0;
};
