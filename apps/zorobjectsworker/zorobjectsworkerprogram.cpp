#include "zorobjectsworkerprogram.h"

#include "commands/qzorcommand.h"
#include "commands/qzorcommandevent_p.h"
#include "commands/qzorcommandtyperegistry.h"
#include "commands/qzorcommandworker.h"

#include <qzorcore/qzorsession.h>
#include <qzorlog/qzorlogmanager.h>
#include <zor/izorlogfile.h>
#include <zor/izorsession.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QDataStream>
#include <QLocalSocket>
#include <QScopedValueRollback>
#include <QSocketNotifier>
#include <QThread>
#include <QtEndian>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <new>
#include <poll.h>
#include <signal.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

const QString kContext = QStringLiteral("zorobj");
constexpr int kConnectTimeoutMs = 30000;
// How often the watcher looks at the parent, and how soon it notices a long command.
constexpr int kWatchTickMs = 250;
constexpr int kEngineStopWaitMs = 3000;
constexpr int kWriteStallMs = 30000;
// The reply buffer starts at this size, and is let go after a reply larger than kReplyKeep.
constexpr int kReplyReserve = 4096;
constexpr int kReplyKeep = 4 * 1024 * 1024;

void logError(const QString &text)
{
    QZORLogManager::instance()->logError(text, kContext);
}

// The deleter of the commands the program makes. On the engine thread the last reference goes
// once a command's event is done with it, outside anything of the command's own, so it is deleted
// at once: a deferred delete would cost a wake-up of that thread for every command. A watcher
// thread that held the last one leaves it to the engine thread.
void releaseCommand(QZORCommand *command)
{
    if (command->thread() == QThread::currentThread())
        delete command;
    else
        command->deleteLater();
}

QDataStream &versioned(QDataStream &stream)
{
    stream.setVersion(QZORFrameReader::kStreamVersion);
    return stream;
}

} // namespace

ZorObjectsWorkerProgram::ZorObjectsWorkerProgram(const QString &serverName, qint64 parentPid, QObject *engine)
    : serverName_(serverName)
    , parentPid_(parentPid)
    , engine_(engine)
{}

ZorObjectsWorkerProgram::~ZorObjectsWorkerProgram()
{
    {
        QMutexLocker lock(&stateMutex_);
        quitting_ = true;
    }
    stateChanged_.wakeAll();
    wakeWatcher();
    if (watcher_.joinable())
        watcher_.join();
    delete notifier_;
    if (fd_ >= 0)
        ::close(fd_);
    if (wakeFd_ >= 0)
        ::close(wakeFd_);
}

bool ZorObjectsWorkerProgram::parseArguments(const QStringList &arguments, QString *serverName, qint64 *parentPid)
{
    QString server;
    qint64 pid = 0;
    for (int i = 1; i + 1 < arguments.size(); ++i) {
        if (arguments.at(i) == QLatin1String("-s")) {
            server = arguments.at(++i);
        } else if (arguments.at(i) == QLatin1String("-p")) {
            bool ok = false;
            pid = arguments.at(++i).toLongLong(&ok);
            if (!ok)
                pid = 0;
        }
    }
    if (server.isEmpty() || pid <= 0)
        return false;
    *serverName = server;
    *parentPid = pid;
    return true;
}

bool ZorObjectsWorkerProgram::start()
{
    // A program that serves no parent would be ended at the first look at its parent.
    if (parentIsGone()) {
        if (parentPid_ > std::numeric_limits<pid_t>::max() || (::kill(pid_t(parentPid_), 0) != 0 && errno == ESRCH))
            std::fprintf(stderr, "zorobjectsworker: the parent process %lld does not exist\n", qlonglong(parentPid_));
        else
            std::fprintf(stderr, "zorobjectsworker: process %lld is not the parent of this program\n",
                         qlonglong(parentPid_));
        return false;
    }
    // Engine log lines go where the log manager's go (standard output), or to a command that
    // captures its log.
    if (IZORSession *session = QZORGetSession()) {
        if (IZORLogFile *logFile = session->logFile())
            logFile->setCallback(&QZORCommandWorker::logFileCallBack);
    }
    QLocalSocket socket;
    socket.connectToServer(serverName_);
    if (!socket.waitForConnected(kConnectTimeoutMs)) {
        std::fprintf(stderr, "zorobjectsworker: cannot connect to '%s': %s\n", qPrintable(serverName_),
                     qPrintable(socket.errorString()));
        return false;
    }
    // The connection is read from two threads, so it is taken over from the socket object,
    // which would read it on its own thread's event loop.
    const QByteArray early = socket.readAll();
    fd_ = ::fcntl(int(socket.socketDescriptor()), F_DUPFD_CLOEXEC, 0);
    socket.abort();
    wakeFd_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (fd_ < 0 || wakeFd_ < 0) {
        std::fprintf(stderr, "zorobjectsworker: cannot take over the connection: %s\n", std::strerror(errno));
        return false;
    }
    ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) | O_NONBLOCK);
    reader_.append(early);
    {
        QMutexLocker lock(&writeMutex_);
        writable_ = true;
    }
    notifier_ = new QSocketNotifier(fd_, QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &ZorObjectsWorkerProgram::readOnEngineThread);
    watcher_ = std::thread([this] { watch(); });
    if (!early.isEmpty())
        QMetaObject::invokeMethod(this, &ZorObjectsWorkerProgram::readOnEngineThread, Qt::QueuedConnection);
    return true;
}

bool ZorObjectsWorkerProgram::readAvailable(QList<QByteArray> *received)
{
    QMutexLocker lock(&readMutex_);
    if (shutDown_)
        return false;
    bool ended = !reader_.appendAvailable(fd_);
    QByteArray payload;
    QZORFrameReader::Result result;
    while ((result = reader_.next(&payload)) == QZORFrameReader::Frame) {
        queuedFrames_.append(payload);
        if (received)
            received->append(payload);
    }
    if (result == QZORFrameReader::Invalid) {
        logError(QStringLiteral("zorobjectsworker: protocol error, frame length out of bounds"));
        ended = true;
    }
    return !ended;
}

void ZorObjectsWorkerProgram::readOnEngineThread()
{
    const bool readable = readAvailable(nullptr);
    handleQueuedFrames(readable);
    if (!readable) {
        // The end of a stream stays readable: without this the notifier would fire for ever.
        notifier_->setEnabled(false);
        shutDown();
    }
}

void ZorObjectsWorkerProgram::handleQueuedFrames(bool streamOpen)
{
    // One at a time: the watcher may append more while these are handled.
    for (;;) {
        QByteArray payload;
        bool alone = false;
        {
            QMutexLocker lock(&readMutex_);
            if (queuedFrames_.isEmpty())
                return;
            payload = queuedFrames_.takeFirst();
            alone = streamOpen && queuedFrames_.isEmpty();
        }
        try {
            handlePayload(payload, alone);
        } catch (const std::bad_alloc &) {
            // Whatever part of the message ran out of memory, the program lives to answer the
            // next one.
            logError(
                QStringLiteral("zorobjectsworker: out of memory handling a message of %1 bytes").arg(payload.size()));
        }
    }
}

void ZorObjectsWorkerProgram::abortNamedCommands(const QList<QByteArray> &payloads)
{
    for (const QByteArray &payload : payloads) {
        QDataStream in(payload);
        versioned(in);
        QString first;
        in >> first;
        if (first != QLatin1String("ABORT"))
            continue;
        QUuid id;
        in >> id;
        abortCommand(id);
    }
}

void ZorObjectsWorkerProgram::abortCommand(const QUuid &id)
{
    QSharedPointer<QZORCommand> command;
    {
        QMutexLocker lock(&commandsMutex_);
        command = commands_.value(id);
    }
    if (command)
        command->abort();
}

void ZorObjectsWorkerProgram::watch()
{
    for (;;) {
        {
            QMutexLocker lock(&stateMutex_);
            if (quitting_)
                return;
            if (!engineBusy_ || shutDown_) {
                // Idle: the engine thread reads for itself. A command that runs longer than a
                // tick is noticed at the next one.
                stateChanged_.wait(&stateMutex_, kWatchTickMs);
                if (quitting_)
                    return;
                if (!engineBusy_ || shutDown_) {
                    lock.unlock();
                    if (parentIsGone())
                        shutDown();
                    continue;
                }
            }
            watcherPolling_ = true;
        }
        pollfd watched[2] = {{fd_, POLLIN, 0}, {wakeFd_, POLLIN, 0}};
        const int ready = ::poll(watched, 2, kWatchTickMs);
        {
            QMutexLocker lock(&stateMutex_);
            watcherPolling_ = false;
        }
        if (ready < 0)
            continue;
        if (watched[1].revents & POLLIN) {
            quint64 count = 0;
            [[maybe_unused]] const ssize_t drained = ::read(wakeFd_, &count, sizeof(count));
        }
        if (ready == 0 && parentIsGone())
            shutDown();
        if (!(watched[0].revents & (POLLIN | POLLHUP | POLLERR)))
            continue;
        QList<QByteArray> received;
        const bool readable = readAvailable(&received);
        if (!received.isEmpty()) {
            abortNamedCommands(received);
            // The rest waits, in order, until the engine thread is free.
            QMetaObject::invokeMethod(
                this, [this] { handleQueuedFrames(true); }, Qt::QueuedConnection);
        }
        if (!readable)
            shutDown();
    }
}

void ZorObjectsWorkerProgram::setEngineBusy(bool busy)
{
    bool wake = false;
    {
        QMutexLocker lock(&stateMutex_);
        engineBusy_ = busy;
        wake = !busy && watcherPolling_;
    }
    // Hands reading back to the engine thread at once rather than at the end of a tick.
    if (wake)
        wakeWatcher();
}

void ZorObjectsWorkerProgram::wakeWatcher()
{
    if (wakeFd_ < 0)
        return;
    const quint64 one = 1;
    [[maybe_unused]] const ssize_t written = ::write(wakeFd_, &one, sizeof(one));
}

bool ZorObjectsWorkerProgram::parentIsGone() const
{
    // Orphans are re-parented, so a changed parent id means ours is gone.
    return qint64(::getppid()) != parentPid_;
}

bool ZorObjectsWorkerProgram::event(QEvent *event)
{
    if (event->type() != QZORCommandEvent::registeredEventType())
        return QObject::event(event);
    if (commandsQueued_ > 0)
        --commandsQueued_;
    runOnEngine(event);
    return true;
}

void ZorObjectsWorkerProgram::runOnEngine(QEvent *event)
{
    // A command may spin an event loop of its own, and so run another inside it.
    const bool wasRunning = running_;
    running_ = true;
    setEngineBusy(true);
    engine_->event(event);
    setEngineBusy(wasRunning);
    running_ = wasRunning;
    if (const QSharedPointer<QZORCommand> command = static_cast<QZORCommandEvent *>(event)->getCommand())
        forgetWhenFinished(command);
}

void ZorObjectsWorkerProgram::forgetWhenFinished(const QSharedPointer<QZORCommand> &command)
{
    // A command has finished by the time the engine returns from it: it is let go here rather
    // than through a queued call, which would cost a wake-up of this thread for every command.
    if (command->isFinished()) {
        QMutexLocker lock(&commandsMutex_);
        commands_.remove(command->id());
        return;
    }
    connect(
        command.data(), &QZORCommand::finished, this,
        [this](ZOR_Status, QUuid commandId) {
            QMutexLocker lock(&commandsMutex_);
            commands_.remove(commandId);
        },
        Qt::QueuedConnection);
}

void ZorObjectsWorkerProgram::shutDown()
{
    // Any thread, once.
    if (shutDown_.exchange(true))
        return;
    {
        QMutexLocker lock(&writeMutex_);
        writable_ = false;
    }
    QList<QSharedPointer<QZORCommand>> running;
    {
        QMutexLocker lock(&commandsMutex_);
        running = commands_.values();
    }
    for (const QSharedPointer<QZORCommand> &command : qAsConst(running))
        command->abort();
    Q_EMIT done();
    // A command that ignores its abort keeps the engine thread: it must not keep a program
    // without a parent alive.
    std::thread([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(kEngineStopWaitMs));
        std::fflush(stdout);
        std::_Exit(0);
    }).detach();
}

void ZorObjectsWorkerProgram::handlePayload(const QByteArray &payload, bool alone)
{
    QDataStream in(payload);
    versioned(in);
    QString first;
    in >> first;
    if (in.status() != QDataStream::Ok) {
        logError(QStringLiteral("zorobjectsworker: discarded a message of %1 bytes that does not parse")
                     .arg(payload.size()));
        return;
    }
    if (first == QLatin1String("ABORT")) {
        QUuid id;
        in >> id;
        abortCommand(id);
        return;
    }
    runCommand(first, in, payload, alone);
}

void ZorObjectsWorkerProgram::runCommand(const QString &className, QDataStream &in, const QByteArray &payload,
                                         bool alone)
{
    // The configuration starts with the command's id: read it first, so that even a command
    // that cannot be rebuilt gets an answer under its id.
    // Taken from the bytes, as the stream would read it (big-endian, field by field: RFC 4122's
    // order), without reading it twice through the stream.
    constexpr qint64 kIdSize = 16;
    const qint64 configStart = in.device()->pos();
    const QUuid id = payload.size() - configStart >= kIdSize
                         ? QUuid::fromRfc4122(QByteArray::fromRawData(payload.constData() + configStart, int(kIdSize)))
                         : QUuid();
    if (id.isNull()) {
        logError(QStringLiteral("zorobjectsworker: discarded a command message without an id (%1 bytes)")
                     .arg(payload.size()));
        return;
    }

    // Deleted on the engine thread, whichever thread lets it go last.
    QSharedPointer<QZORCommand> command(QZORCommandFactory::instance()->create(className), &releaseCommand);
    if (!command) {
        refuseCommand(id, QStringLiteral("zorobjectsworker: no command is registered as '%1'").arg(className));
        return;
    }
    // Configurations are read through bounded readers, but a command of someone else's may
    // still use Qt's own: a forged count must cost this one command, not the program.
    bool loaded = true;
    try {
        command->loadConfiguration(in);
    } catch (const std::bad_alloc &) {
        loaded = false;
    }
    if (!loaded || in.status() != QDataStream::Ok || command->id() != id) {
        refuseCommand(id, QStringLiteral("zorobjectsworker: the configuration of '%1' does not load").arg(className));
        return;
    }
    {
        QMutexLocker lock(&commandsMutex_);
        commands_.insert(id, command);
    }
    QZORCommand *raw = command.data();
    // Emitted on the engine thread while the command is locked: serialised and written there,
    // after the log lines the command wrote on the same thread (stateReady: the command does not
    // serialise it for a signal as well).
    connect(
        raw, &QZORCommand::stateReady, raw,
        [this, raw](QUuid commandId) {
            // Written as a whole frame into a buffer kept from reply to reply: a state that carries
            // a batch of features is large, and growing a fresh buffer for each (new pages,
            // copies on every doubling, one more copy behind the length) cost more than the rest.
            QByteArray own;
            QByteArray &frame = replyInUse_ ? own : replyFrame_;
            const QScopedValueRollback<bool> inUse(replyInUse_, true);
            frame.reserve(qMax(frame.capacity(), kReplyReserve));
            frame.resize(0);
            {
                QBuffer buffer(&frame);
                buffer.open(QIODevice::WriteOnly);
                const char length[QZORFrameReader::kLengthSize] = {};
                buffer.write(length, sizeof length);
                QDataStream out(&buffer);
                versioned(out);
                out << commandId;
                raw->saveState(out);
            }
            qToBigEndian<qint64>(frame.size() - QZORFrameReader::kLengthSize, frame.data());
            sendFrame(frame.constData(), frame.size());
            if (frame.capacity() > kReplyKeep)
                frame = QByteArray();
        },
        Qt::DirectConnection);
    // With nothing else waiting or running there is no order to keep, and the command runs at
    // once: through the event queue it would wait for a wake-up of this same thread. Otherwise
    // it joins the others there, to run through event() on the engine thread in priority order.
    if (alone && commandsQueued_ == 0 && !running_ && !shutDown_) {
        QZORCommandEvent event(command);
        runOnEngine(&event);
        return;
    }
    ++commandsQueued_;
    QCoreApplication::postEvent(this, new QZORCommandEvent(command), command->getPriority());
}

void ZorObjectsWorkerProgram::refuseCommand(const QUuid &id, const QString &reason)
{
    logError(reason);
    // The aborted form of a state: finished, status 1, the reason among its messages, and no
    // fields of a command this program cannot build.
    QByteArray reply;
    {
        QDataStream out(&reply, QIODevice::WriteOnly);
        versioned(out);
        out << id << id << true << true << qint32(ZOR_FAILURE)
            << QList<QZORLogMessage>{QZORLogMessage(reason, QZORLogLevel::ERROR)};
    }
    sendPayload(reply);
}

void ZorObjectsWorkerProgram::sendPayload(const QByteArray &payload)
{
    const QByteArray frame = QZORFrameReader::encode(payload);
    sendFrame(frame.constData(), frame.size());
}

void ZorObjectsWorkerProgram::sendFrame(const char *data, qint64 left)
{
    // Any thread: the socket object reads on the I/O thread, the replies go straight to its
    // descriptor, whole frames under one lock so that two threads never interleave.
    QMutexLocker lock(&writeMutex_);
    if (!writable_)
        return;
    while (left > 0) {
        // Never a SIGPIPE: a parent that went is noticed by the reader.
        const ssize_t written = ::send(fd_, data, size_t(left), MSG_NOSIGNAL);
        if (written > 0) {
            data += written;
            left -= written;
            continue;
        }
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            pollfd waiting = {fd_, POLLOUT, 0};
            if (::poll(&waiting, 1, kWriteStallMs) > 0)
                continue;
        }
        // The parent is gone or stuck: nothing more can reach it.
        writable_ = false;
        return;
    }
}
