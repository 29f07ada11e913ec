#include "zorobjectsworkerprogram.h"

#include "commands/qzorcommand.h"
#include "commands/qzorcommandevent.h"
#include "commands/qzorcommandtyperegistry.h"
#include "commands/qzorcommandworker.h"

#include <qzorcore/qzorsession.h>
#include <qzorlog/qzorlogmanager.h>
#include <zor/izorlogfile.h>
#include <zor/izorsession.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QDataStream>

#include <cerrno>
#include <cstdio>
#include <poll.h>
#include <unistd.h>

namespace {

const QString kContext = QStringLiteral("zorobj");
constexpr int kParentCheckMs = 250;
constexpr int kEngineStopWaitMs = 3000;
constexpr int kWriteStallMs = 30000;

void logError(const QString &text)
{
    QZORLogManager::instance()->logError(text, kContext);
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
    , socket_(new QLocalSocket(this))
    , parentWatch_(new QTimer(this))
{
    ioThread_.setObjectName(QStringLiteral("zorobjectsworker socket"));
    connect(socket_, &QLocalSocket::readyRead, this, &ZorObjectsWorkerProgram::readFrames);
    connect(socket_, &QLocalSocket::disconnected, this, &ZorObjectsWorkerProgram::shutDown);
    connect(parentWatch_, &QTimer::timeout, this, &ZorObjectsWorkerProgram::checkParent);
    moveToThread(&ioThread_);
}

ZorObjectsWorkerProgram::~ZorObjectsWorkerProgram()
{
    if (ioThread_.isRunning()) {
        // The socket and the timer go on their own thread.
        QMetaObject::invokeMethod(this, [this] {
            shutDown();
            delete socket_;
            delete parentWatch_;
        }, Qt::BlockingQueuedConnection);
        ioThread_.quit();
        ioThread_.wait();
    }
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
    // Engine log lines go where the log manager's go (standard output), or to a command that
    // captures its log.
    if (IZORSession *session = QZORGetSession()) {
        if (IZORLogFile *logFile = session->logFile())
            logFile->setCallback(&QZORCommandWorker::logFileCallBack);
    }
    ioThread_.start();
    bool connected = false;
    QMetaObject::invokeMethod(this, [this, &connected] { connected = connectToParent(); },
                              Qt::BlockingQueuedConnection);
    return connected;
}

bool ZorObjectsWorkerProgram::connectToParent()
{
    socket_->connectToServer(serverName_);
    if (!socket_->waitForConnected(30000)) {
        std::fprintf(stderr, "zorobjectsworker: cannot connect to '%s': %s\n", qPrintable(serverName_),
                     qPrintable(socket_->errorString()));
        return false;
    }
    {
        QMutexLocker lock(&writeMutex_);
        writeFd_ = int(socket_->socketDescriptor());
    }
    parentWatch_->start(kParentCheckMs);
    if (socket_->bytesAvailable() > 0)
        QMetaObject::invokeMethod(this, &ZorObjectsWorkerProgram::readFrames, Qt::QueuedConnection);
    return true;
}

void ZorObjectsWorkerProgram::checkParent()
{
    // Orphans are re-parented, so a changed parent id means ours is gone.
    if (qint64(::getppid()) != parentPid_)
        shutDown();
}

void ZorObjectsWorkerProgram::shutDown()
{
    if (shutDown_)
        return;
    shutDown_ = true;
    parentWatch_->stop();
    {
        QMutexLocker lock(&writeMutex_);
        writeFd_ = -1;
    }
    for (const QSharedPointer<QZORCommand> &command : qAsConst(commands_))
        command->abort();
    emit done();
    // A command that ignores its abort keeps the engine thread: it must not keep a program
    // without a parent alive.
    QTimer::singleShot(kEngineStopWaitMs, this, [] {
        std::fflush(stdout);
        std::_Exit(0);
    });
}

void ZorObjectsWorkerProgram::readFrames()
{
    const QZORFrameReader::Result result = reader_.feed(socket_->readAll(), [this](const QByteArray &payload) {
        handlePayload(payload);
        return true;
    });
    if (result == QZORFrameReader::Invalid) {
        logError(QStringLiteral("zorobjectsworker: protocol error, frame length out of bounds"));
        socket_->abort();
        shutDown();
    }
}

void ZorObjectsWorkerProgram::handlePayload(const QByteArray &payload)
{
    QDataStream in(payload);
    versioned(in);
    QString first;
    in >> first;
    if (in.status() != QDataStream::Ok) {
        logError(QStringLiteral("zorobjectsworker: discarded a message of %1 bytes that does not parse").arg(payload.size()));
        return;
    }
    if (first == QLatin1String("ABORT")) {
        QUuid id;
        in >> id;
        if (const QSharedPointer<QZORCommand> command = commands_.value(id))
            command->abort();
        return;
    }
    runCommand(first, in, payload);
}

void ZorObjectsWorkerProgram::runCommand(const QString &className, QDataStream &in, const QByteArray &payload)
{
    // The configuration starts with the command's id: read it first, so that even a command
    // that cannot be rebuilt gets an answer under its id.
    const qint64 configStart = in.device()->pos();
    QUuid id;
    in >> id;
    if (in.status() != QDataStream::Ok || id.isNull()) {
        logError(QStringLiteral("zorobjectsworker: discarded a command message without an id (%1 bytes)").arg(payload.size()));
        return;
    }
    in.device()->seek(configStart);

    // Deleted on the engine thread it is moved to, whichever thread lets it go last.
    QSharedPointer<QZORCommand> command(QZORCommandFactory::instance()->create(className), &QObject::deleteLater);
    if (!command) {
        refuseCommand(id, QStringLiteral("zorobjectsworker: no command is registered as '%1'").arg(className));
        return;
    }
    command->loadConfiguration(in);
    if (in.status() != QDataStream::Ok || command->id() != id) {
        refuseCommand(id, QStringLiteral("zorobjectsworker: the configuration of '%1' does not load").arg(className));
        return;
    }
    // Made here, run and reported on the engine thread.
    command->moveToThread(engine_->thread());
    commands_.insert(id, command);
    QZORCommand *raw = command.data();
    // Emitted on the engine thread while the command is locked: serialised and written there,
    // after the log lines the command wrote on the same thread.
    connect(raw, &QZORCommand::stateChanged, raw, [this, raw](const QByteArray &, QUuid commandId) {
        QByteArray reply;
        {
            QBuffer buffer(&reply);
            buffer.open(QIODevice::WriteOnly);
            QDataStream out(&buffer);
            versioned(out);
            out << commandId;
            raw->saveState(out);
        }
        sendPayload(reply);
    }, Qt::DirectConnection);
    connect(raw, &QZORCommand::finished, this, [this](ZOR_Status, QUuid commandId) { commands_.remove(commandId); },
            Qt::QueuedConnection);
    QCoreApplication::postEvent(engine_, new QZORCommandEvent(command), command->getPriority());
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
    // Any thread: the socket object reads on the I/O thread, the replies go straight to its
    // descriptor, whole frames under one lock so that two threads never interleave.
    const QByteArray frame = QZORFrameReader::encode(payload);
    QMutexLocker lock(&writeMutex_);
    if (writeFd_ < 0)
        return;
    const char *data = frame.constData();
    qint64 left = frame.size();
    while (left > 0) {
        const ssize_t written = ::write(writeFd_, data, size_t(left));
        if (written > 0) {
            data += written;
            left -= written;
            continue;
        }
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            pollfd waiting = {writeFd_, POLLOUT, 0};
            if (::poll(&waiting, 1, kWriteStallMs) > 0)
                continue;
        }
        // The parent is gone or stuck: nothing more can reach it.
        writeFd_ = -1;
        return;
    }
}
