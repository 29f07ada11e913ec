#include "commands/process/qzorsingleprocessworker_p.h"

#include "commands/process/qzordescriptorwriter_p.h"
#include "commands/process/qzorworkeroutput_p.h"
#include "commands/qzorcommand.h"
#include "commands/qzorcommandevent_p.h"
#include "commands/qzorcommandfailure.h"
#include "commands/qzorobjlog_p.h"

#include <qzorcore/qzorfolders.h>
#include <qzorlog/qzorlogmanager.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QScopeGuard>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QThread>
#include <QtEndian>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/types.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

constexpr int kStartTimeoutMs = 30000;
// Room for a command frame that carries only a class name and the base configuration.
constexpr int kFrameReserve = 256;
// A local socket's path, without its terminating zero.
constexpr int kMaxSocketPathBytes = int(sizeof(sockaddr_un::sun_path)) - 1;

bool fitsSocketPath(const QString &path)
{
    return QFile::encodeName(path).size() <= kMaxSocketPathBytes;
}

void logError(const QString &text)
{
    QZORLogManager::instance()->logError(text, objLogContext());
}

} // namespace

QZORReplyPasses::QZORReplyPasses(int descriptor) : fd(descriptor) {}

QZORReplyPasses::~QZORReplyPasses()
{
    if (fd >= 0)
        ::close(fd);
}

QZORSingleProcessWorker::QZORSingleProcessWorker()
    : id_(QUuid::createUuid())
    , output_(new QZORWorkerOutput(this))
    , writer_(new QZORDescriptorWriter(this))
{}

QZORSingleProcessWorker::~QZORSingleProcessWorker()
{
    closeSocket();
}

QString QZORSingleProcessWorker::programPath()
{
    const QString overridden = qEnvironmentVariable("QZOR_WORKER_PROGRAM");
    if (!overridden.isEmpty())
        return overridden;
    return QZORZorHome() + QStringLiteral("zorobjectsworker");
}

QString QZORSingleProcessWorker::socketServerName(QString *tooLong)
{
    // A plain name puts the socket into the temporary folder; when that path would not fit,
    // the socket goes to the user's runtime folder, which is private and usually short.
    const QString name = QUuid::createUuid().toString();
    const QString inTemporary = QDir::cleanPath(QDir::tempPath()) + QLatin1Char('/') + name;
    if (fitsSocketPath(inTemporary))
        return name;
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    const QString inRuntime = runtime + QLatin1Char('/') + name;
    if (!runtime.isEmpty() && fitsSocketPath(inRuntime))
        return inRuntime;
    if (tooLong)
        *tooLong = inTemporary;
    return QString();
}

QSharedPointer<QZORReplyPasses> QZORSingleProcessWorker::replyPasses() const
{
    QMutexLocker lock(&mutex_);
    return passes_;
}

qint64 QZORSingleProcessWorker::programPid() const
{
    return process_ ? process_->processId() : 0;
}

void QZORSingleProcessWorker::start()
{
    if (objDebugOn())
        logObjDebug(QStringLiteral("QZORSingleProcessWorker: Starting process '%1'").arg(id_.toString()));
    delete localServer_;
    localServer_ = new QLocalServer(this);
    // Only this user may even reach the socket; newConnection then admits only our child.
    localServer_->setSocketOptions(QLocalServer::UserAccessOption);
    const QString program = programPath();
    QString tooLong;
    const QString serverName = socketServerName(&tooLong);
    if (serverName.isEmpty() || !localServer_->listen(serverName)) {
        logError(QStringLiteral("QZORSingleProcessWorker: Unable to start the Server"));
        if (serverName.isEmpty())
            logError(QStringLiteral("QZORSingleProcessWorker: the socket path '%1' is too long for a local socket (at "
                                    "most %2 bytes); set TMPDIR or XDG_RUNTIME_DIR to a shorter folder")
                         .arg(tooLong)
                         .arg(kMaxSocketPathBytes));
        logError(QStringLiteral("Unable to initiate the communication with '%1'").arg(program));
        Q_EMIT processFailedToStart();
        return;
    }
    connect(localServer_, &QLocalServer::newConnection, this, &QZORSingleProcessWorker::newConnection);

    if (process_) {
        process_->close();
        process_->deleteLater();
    }
    process_ = new QProcess(this);
    // A program that dies before it connects would otherwise be noticed only by the 60 s
    // response timer, with its commands still waiting.
    connect(process_, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), this, [this] {
        if (!stopped_ && !connected_) {
            logError(QStringLiteral("QZORSingleProcessWorker (pid: %1): the worker program ended before it connected")
                         .arg(programPid()));
            Q_EMIT processFailedToStart();
        }
    });
    output_->attach(process_);
    const QStringList arguments{QStringLiteral("-s"), localServer_->serverName(), QStringLiteral("-p"),
                                QString::number(QCoreApplication::applicationPid())};
    process_->start(program, arguments, QIODevice::ReadWrite);
    if (!process_->waitForStarted(kStartTimeoutMs)) {
        logError(QStringLiteral("Failed to launch the zorobjectsworker program: %1").arg(program));
        Q_EMIT processFailedToStart();
    }
}

bool QZORSingleProcessWorker::peerIsOurChild(QLocalSocket *socket) const
{
    struct ucred cred = {};
    socklen_t length = sizeof(cred);
    if (::getsockopt(int(socket->socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &cred, &length) != 0)
        return false;
    return process_ && cred.pid == process_->processId() && cred.pid > 0;
}

void QZORSingleProcessWorker::newConnection()
{
    if (!localServer_)
        return;
    QLocalSocket *socket = localServer_->nextPendingConnection();
    if (!socket) {
        logError(QStringLiteral("QZORSingleProcessWorker (pid: %1): No pending connection to do background processing")
                     .arg(programPid()));
        Q_EMIT processFailedToStart();
        return;
    }
    if (connected_ || !peerIsOurChild(socket)) {
        logError(QStringLiteral(
                     "QZORSingleProcessWorker (pid: %1): refused a connection that is not from the worker program")
                     .arg(programPid()));
        socket->abort();
        socket->deleteLater();
        return;
    }
    // The replies are read straight from a descriptor of our own: the socket object's read
    // path (its buffer, a size query per wake-up, a second copy) sits between every reply and
    // its command. Nothing has been read from the connection yet, so nothing is lost.
    const int fd = ::fcntl(int(socket->socketDescriptor()), F_DUPFD_CLOEXEC, 0);
    const int watched = fd < 0 ? -1 : ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
    if (fd < 0 || watched < 0 || !writer_->open(socket->socketDescriptor())) {
        logError(QStringLiteral("QZORSingleProcessWorker (pid: %1): cannot use the connection: %2")
                     .arg(programPid())
                     .arg(QString::fromLocal8Bit(std::strerror(errno))));
        if (fd >= 0)
            ::close(fd);
        if (watched >= 0)
            ::close(watched);
        socket->abort();
        socket->deleteLater();
        Q_EMIT processFailedToStart();
        return;
    }
    socket->abort();
    socket->deleteLater();
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    socketFd_ = fd;
    connected_ = true;
    {
        QMutexLocker lock(&mutex_);
        passes_.reset(new QZORReplyPasses(watched));
    }
    readNotifier_ = new QSocketNotifier(fd, QSocketNotifier::Read, this);
    connect(readNotifier_, &QSocketNotifier::activated, this, &QZORSingleProcessWorker::readAvailable);
    // One program, one connection: nobody else needs to find the server now.
    localServer_->close();
    if (objDebugOn())
        logObjDebug(QStringLiteral("QZORSingleProcessWorker (pid: %1): new connection established").arg(programPid()));
    Q_EMIT processCreated();
}

void QZORSingleProcessWorker::closeSocket()
{
    delete readNotifier_;
    readNotifier_ = nullptr;
    if (passes_ && passes_->open.exchange(false)) {
        // The manager's thread may hold its descriptor a while yet: the program must see the
        // end of the stream now, and that descriptor its end, which tells the manager to stop.
        ::shutdown(passes_->fd, SHUT_RDWR);
    }
    if (socketFd_ >= 0) {
        ::close(socketFd_);
        socketFd_ = -1;
    }
}

qint64 QZORSingleProcessWorker::socketBytesAvailable() const
{
    int available = 0;
    if (socketFd_ < 0 || ::ioctl(socketFd_, FIONREAD, &available) != 0)
        return 0;
    return available;
}

void QZORSingleProcessWorker::dropConnection(const QString &reason)
{
    logError(QStringLiteral("QZORSingleProcessWorker (pid: %1): %2").arg(programPid()).arg(reason));
    connected_ = false;
    closeSocket();
    bool stopped = false;
    {
        QMutexLocker lock(&mutex_);
        // The program sees the end of the stream only once our descriptor is closed too.
        writer_->close();
        stopped = stopped_;
    }
    finishPendingCommands(tr("The connection to the zorobjectsworker process was dropped: %1").arg(reason));
    if (!stopped)
        Q_EMIT processDisappeared();
}

void QZORSingleProcessWorker::readAvailable()
{
    // Counted as over however the pass ends, the connection dropped in it included.
    const QSharedPointer<QZORReplyPasses> passes = passes_;
    if (passes)
        passes->started.fetch_add(1, std::memory_order_acq_rel);
    const auto over = qScopeGuard([&passes] {
        if (passes)
            passes->done.fetch_add(1, std::memory_order_acq_rel);
    });
    const int fd = socketFd_;
    if (fd < 0)
        return;
    const bool ended = !reader_.appendAvailable(fd);
    QByteArray payload;
    QZORFrameReader::Result result;
    while ((result = reader_.next(&payload)) == QZORFrameReader::Frame) {
        handleFrame(payload);
        // Stop when handling the frame cost the connection.
        if (socketFd_ != fd)
            return;
    }
    if (result == QZORFrameReader::Invalid) {
        dropConnection(QStringLiteral("protocol error: frame length out of bounds"));
        return;
    }
    if (!ended)
        return;
    // The states written just before the program went have been handled above.
    closeSocket();
    {
        QMutexLocker lock(&mutex_);
        writer_->close();
        if (stopped_)
            return;
    }
    finishPendingCommands(tr("The zorobjectsworker process ended before the command finished"));
    Q_EMIT processDisappeared();
}

void QZORSingleProcessWorker::handleFrame(const QByteArray &payload)
{
    QDataStream in(payload);
    in.setVersion(QZORFrameReader::kStreamVersion);
    if (objDebugOn()) {
        // What has arrived from this payload on: the payload, the frames buffered behind it and
        // what the socket holds beyond them.
        const qint64 available = payload.size() + reader_.bufferedBytes() + socketBytesAvailable();
        logObjDebug(QStringLiteral("QZORSingleProcessWorker: Byte Available = %1").arg(available));
    }
    QUuid id;
    in >> id;
    if (in.status() != QDataStream::Ok) {
        logError(QStringLiteral("QZORSingleProcessWorker: discarded a frame of %1 bytes that holds no command id")
                     .arg(payload.size()));
        return;
    }
    QSharedPointer<QZORCommand> command;
    {
        QMutexLocker lock(&mutex_);
        command = pending_.value(id);
    }
    if (!command) {
        if (objDebugOn())
            logObjDebug(QStringLiteral("QZORSingleProcessWorker: readyRead but no command '%1'").arg(id.toString()));
        const int rest = payload.size() - 16;
        if (rest > 0) {
            if (objDebugOn())
                logObjDebug(QStringLiteral("QZORSingleProcessWorker: discarding %1 bytes from data stream since the "
                                           "command '%2' no longer exists")
                                .arg(rest)
                                .arg(id.toString()));
            if (objDebugOn())
                logObjDebug(QStringLiteral("QZORSingleProcessWorker: discarded %1 bytes from data stream since the "
                                           "command '%2' no longer exists")
                                .arg(rest)
                                .arg(id.toString()));
        }
        return;
    }
    if (objDebugOn())
        logObjDebug(QStringLiteral("QZORSingleProcessWorker: readyRead for command '%1'").arg(id.toString()));
    if (!qzorLoadCommandState(*command, in)) {
        logError(QStringLiteral("QZORSingleProcessWorker: Unable to load command state for command '%1'")
                     .arg(id.toString()));
        forget(command);
        qzorFailCommandWithBadState(
            command, tr("The state of the command sent back by the zorobjectsworker process could not be read"));
        return;
    }
    if (command->isAborted()) {
        if (objDebugOn())
            logObjDebug(QStringLiteral("QZORSingleProcessWorker: command aborted '%1'").arg(id.toString()));
    } else {
        command->notify();
    }
    if (!command->isFinished())
        return;
    output_->flush();
    if (objDebugOn())
        logObjDebug(QStringLiteral("command finished and is being removed - %1").arg(id.toString()));
    forget(command);
    command->setFinished();
}

void QZORSingleProcessWorker::forget(const QSharedPointer<QZORCommand> &command)
{
    // The abort connection stays (made unique, it is not doubled if the command comes again):
    // an abort of a command no longer pending finds nothing to send, and disconnecting cost
    // a search of the command's connections on every reply.
    QMutexLocker lock(&mutex_);
    pending_.remove(command->id());
}

void QZORSingleProcessWorker::finishPendingCommands(const QString &errorText)
{
    QList<QSharedPointer<QZORCommand>> commands;
    {
        QMutexLocker lock(&mutex_);
        commands = pending_.values();
        pending_.clear();
    }
    for (const QSharedPointer<QZORCommand> &command : commands) {
        disconnect(command.data(), &QZORCommand::aborted, this, &QZORSingleProcessWorker::onCommandAborted);
        qzorFailCommand(command, errorText);
    }
}

bool QZORSingleProcessWorker::event(QEvent *event)
{
    if (event->type() != QZORCommandEvent::registeredEventType())
        return QObject::event(event);
    const QSharedPointer<QZORCommand> command = static_cast<QZORCommandEvent *>(event)->getCommand();
    const bool aborted = command && command->isAborted();
    // Serialised before the lock: the command's own code never runs under it.
    const QByteArray frame = command && !aborted ? messageFrame(CommandMessage, command) : QByteArray();
    bool sent = false;
    bool stopped = false;
    {
        QMutexLocker lock(&mutex_);
        // Counted down only once this command is out, so that no later one overtakes it.
        if (queuedCommands_ > 0)
            --queuedCommands_;
        stopped = stopped_;
        if (command && !aborted && localServer_ && !stopped && connected_ && writer_->isOpen()) {
            sendCommandLocked(command, frame);
            sent = true;
        }
    }
    if (!command)
        return true;
    if (sent) {
        logCommandSent(*command);
    } else if (aborted) {
        if (objDebugOn())
            logObjDebug(QStringLiteral("QZORSingleProcessWorker: received an aborted command %1")
                            .arg(command->id().toString()));
        command->setFinished();
    } else if (!localServer_ || stopped) {
        logError(QStringLiteral("QZORSingleProcessWorker: No localServer_ to do background processing"));
        qzorFailCommand(command, tr("No zorobjectsworker process is running to execute the command"));
    } else {
        logError(QStringLiteral("QZORSingleProcessWorker: No workerSocket_ to do background processing"));
        qzorFailCommand(command, tr("The zorobjectsworker process is not connected"));
        Q_EMIT processDisappeared();
    }
    return true;
}

void QZORSingleProcessWorker::post(const QSharedPointer<QZORCommand> &command)
{
    if (!command)
        return;
    // An aborted command is finished by `event`, on this object's thread, as before.
    const bool aborted = command->isAborted();
    const QByteArray frame = aborted ? QByteArray() : messageFrame(CommandMessage, command);
    {
        QMutexLocker lock(&mutex_);
        if (!aborted && !stopped_ && queuedCommands_ == 0 && writer_->isOpen()) {
            sendCommandLocked(command, frame);
            lock.unlock();
            logCommandSent(*command);
            return;
        }
        ++queuedCommands_;
    }
    QCoreApplication::postEvent(this, new QZORCommandEvent(command), command->getPriority());
}

void QZORSingleProcessWorker::logCommandSent(const QZORCommand &command)
{
    if (objDebugOn())
        logObjDebug(QStringLiteral("QZORSingleProcessWorker: configuration saved for command '%1' to data stream")
                        .arg(command.id().toString()));
}

void QZORSingleProcessWorker::sendCommandLocked(const QSharedPointer<QZORCommand> &command, const QByteArray &frame)
{
    pending_.insert(command->id(), command);
    connect(command.data(), &QZORCommand::aborted, this, &QZORSingleProcessWorker::onCommandAborted,
            Qt::ConnectionType(Qt::QueuedConnection | Qt::UniqueConnection));
    // A write that fails means the program went: the socket's end of stream reports that and
    // finishes the command with the others.
    writer_->write(frame);
}

QByteArray QZORSingleProcessWorker::messageFrame(int messageType, const QSharedPointer<QZORCommand> &command) const
{
    // Written as a whole frame, its length filled in last: framing a finished payload would
    // copy it once more on the way to every command's send.
    QByteArray frame;
    frame.reserve(kFrameReserve);
    {
        QBuffer buffer(&frame);
        buffer.open(QIODevice::WriteOnly);
        const char length[QZORFrameReader::kLengthSize] = {};
        buffer.write(length, sizeof length);
        QDataStream out(&buffer);
        out.setVersion(QZORFrameReader::kStreamVersion);
        switch (messageType) {
        case CommandMessage:
            out << QString::fromLatin1(command->metaObject()->className());
            command->saveConfiguration(out);
            break;
        case AbortMessage:
            out << QStringLiteral("ABORT") << command->id();
            break;
        default:
            return QByteArray();
        }
    }
    qToBigEndian<qint64>(frame.size() - QZORFrameReader::kLengthSize, frame.data());
    return frame;
}

void QZORSingleProcessWorker::sendMessage(int messageType, const QSharedPointer<QZORCommand> &command)
{
    const QByteArray frame = messageFrame(messageType, command);
    if (frame.isEmpty()) {
        logError(QStringLiteral("QZORSingleProcessWorker: Invalid messageType for sendMessage"));
        return;
    }
    QMutexLocker lock(&mutex_);
    if (connected_)
        writer_->write(frame);
}

void QZORSingleProcessWorker::onCommandAborted(const QUuid &id)
{
    QSharedPointer<QZORCommand> command;
    {
        QMutexLocker lock(&mutex_);
        command = pending_.value(id);
    }
    if (!command || !connected_)
        return;
    sendMessage(AbortMessage, command);
    if (objDebugOn())
        logObjDebug(QStringLiteral("QZORSingleProcesWorker: Sending abort to command '%1' on process '%2'")
                        .arg(id.toString(), id_.toString()));
    disconnect(command.data(), &QZORCommand::aborted, this, &QZORSingleProcessWorker::onCommandAborted);
}

void QZORSingleProcessWorker::stop()
{
    if (objDebugOn())
        logObjDebug(QStringLiteral("QZORSingleProcessWorker: Stopping process '%1'").arg(id_.toString()));
    {
        QMutexLocker lock(&mutex_);
        stopped_ = true;
        writer_->close();
    }
    connected_ = false;
    closeSocket();
    output_->stop();
    if (process_) {
        process_->disconnect(this);
        process_->close();
        process_->deleteLater();
    }
    if (localServer_) {
        localServer_->close();
        localServer_->deleteLater();
        localServer_ = nullptr;
    }
    finishPendingCommands(tr("The zorobjectsworker process was stopped before the command finished"));
    // Commands posted but not yet handed over are ended here too: once the thread stops,
    // their events would be dropped unanswered.
    QCoreApplication::sendPostedEvents(this, QZORCommandEvent::registeredEventType());
    process_ = nullptr;
}

void QZORSingleProcessWorker::watchLogOnThread(QThread *thread)
{
    output_->watchOn(thread);
}

void QZORSingleProcessWorker::setLogContext(const QString &context)
{
    output_->setLogContext(context);
}
