/*
 * Runs one unit of engine work and reports its outcome to other threads and processes. execute
 * wraps executeImp with a log file switch, exception handling and error text, then setFinished
 * sends the signals and wakes the threads in waitForFinished. mutex_ guards finishing, waiting and
 * destruction, while messagesMutex_ guards log messages arriving as events. The configuration
 * functions carry the settings and the state functions the outcome; within a pair, both sides must
 * stream the fields in the same order. Command ids and some stream operators complete it.
 */
#include "commands/qzorcommand.h"

#include "commands/log/qzorlogevent.h"

#include <QMetaMethod>
#include <QMutexLocker>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <pkv/throwable.h>
#include <pthread.h>
#include <qzorcore/qzorcore.h>
#include <qzorcore/qzorsession.h>
#include <sys/random.h>
#include <zor/izorlogfile.h>
#include <zor/izorsession.h>

namespace {

IZORLogFile *logFileOf(IZORSession *session)
{
    return session ? session->logFile() : nullptr;
}

// Qt's list reading, without reserving room for the count first: a state frame comes from
// another process, and a damaged count must not make this one allocate gigabytes.
QList<QZORLogMessage> readMessages(QDataStream &stream)
{
    quint32 count = 0;
    stream >> count;
    QList<QZORLogMessage> messages;
    for (quint32 i = 0; i < count; ++i) {
        QZORLogMessage message;
        stream >> message;
        // A damaged or short stream drops the partly read list, and a count far above what the
        // stream holds ends at the first failed message.
        if (stream.status() != QDataStream::Ok) {
            messages.clear();
            break;
        }
        messages.append(message);
    }
    return messages;
}

// A fork's child must not hand out the ids its parent still holds in its buffers.
std::atomic<unsigned> forkGeneration{0};

// A random (version 4) id, as QUuid::createUuid makes, from the system's random source; but Qt
// asks that source for every id (a hardware instruction of about 2 µs where there is one),
// and ids are made for every command, so they come from a per-thread buffer filled at once.
QUuid createCommandId()
{
    static const bool forkWatched = [] {
        pthread_atfork(nullptr, nullptr, [] { ++forkGeneration; });
        return true;
    }();
    Q_UNUSED(forkWatched);
    constexpr int kIds = 256;
    constexpr int kIdSize = 16;
    struct Buffer
    {
        unsigned char bytes[kIds * kIdSize];
        // Starts as used up, so a thread's first call fills the buffer: 256 ids of 16 bytes, 4096
        // bytes at once.
        int next = kIds;
        unsigned generation = 0;
    };
    thread_local Buffer buffer;
    // In a forked child the handler has raised forkGeneration, so the copied buffer no longer
    // matches and is filled anew.
    if (buffer.next == kIds || buffer.generation != forkGeneration) {
        size_t filled = 0;
        while (filled < sizeof(buffer.bytes)) {
            const ssize_t got = getrandom(buffer.bytes + filled, sizeof(buffer.bytes) - filled, 0);
            // getrandom may return fewer bytes than asked or be interrupted by a signal, hence the
            // loop. On another error this id comes from Qt, and the buffer still counts as used up
            // or stale, so the next call tries again.
            if (got < 0) {
                if (errno == EINTR)
                    continue;
                return QUuid::createUuid();
            }
            filled += size_t(got);
        }
        buffer.next = 0;
        buffer.generation = forkGeneration;
    }
    unsigned char *bytes = buffer.bytes + buffer.next++ * kIdSize;
    // Byte 6 gets the version and byte 8 the variant: 0xAB becomes 0x4B and 0xFF becomes 0xBF. The
    // other 122 bits stay random.
    bytes[6] = (bytes[6] & 0x0F) | 0x40;
    bytes[8] = (bytes[8] & 0x3F) | 0x80;
    // QUuid::fromRfc4122's reading of the bytes, without wrapping them in a QByteArray first.
    const auto at = [bytes](int i) { return uint(bytes[i]); };
    return QUuid((at(0) << 24) | (at(1) << 16) | (at(2) << 8) | at(3), ushort((at(4) << 8) | at(5)),
                 ushort((at(6) << 8) | at(7)), bytes[8], bytes[9], bytes[10], bytes[11], bytes[12], bytes[13],
                 bytes[14], bytes[15]);
}

void registerSignalTypes()
{
    // finished(ZOR_Status, QUuid) crosses threads as a queued call, which needs the name; once
    // is enough, and registering costs more than the rest of making a command.
    static const bool registered = [] {
        qRegisterMetaType<ZOR_Status>("ZOR_Status");
        qRegisterMetaType<ZOR_Real32>("ZOR_Real32");
        return true;
    }();
    Q_UNUSED(registered);
}

} // namespace

QZORCommand::QZORCommand(QObject *parent) : QObject(parent), id_(createCommandId())
{
    registerSignalTypes();
}

QZORCommand::~QZORCommand()
{
    // Wakes the waiting threads and stays until the last has left, because they still use the
    // mutex and the condition. Taking the mutex also holds destruction back while setFinished is
    // emitting on another thread.
    std::unique_lock<std::mutex> locker(mutex_);
    destroying_ = true;
    waitCondition_.notify_all();
    waitersGone_.wait(locker, [this] { return waiters_ == 0; });
}

QString QZORCommand::name() const
{
    return tr("ZOR Command");
}

void QZORCommand::saveConfiguration(QDataStream &stream) const
{
    stream << id_ << logFileName_ << captureLog_;
}

void QZORCommand::loadConfiguration(QDataStream &stream)
{
    stream >> id_ >> logFileName_ >> captureLog_;
}

void QZORCommand::notify() {}

void QZORCommand::abort()
{
    // Raises a flag and tells listeners; a running executeImp is not interrupted from here and has
    // to look at the flag itself.
    aborted_ = true;
    Q_EMIT aborted(id_);
}

void QZORCommand::saveStateImp(QDataStream &) const {}

void QZORCommand::loadStateImp(QDataStream &) {}

ZOR_Status QZORCommand::execute()
{
    // A command aborted before it starts skips the work and keeps its earlier status_, but still
    // goes through setFinished, so waiters wake and finished is emitted.
    if (!aborted_) {
        beginLog();
        lastErrorMessage_.clear();
        defaultErrorMessage_ = false;
        // Exceptions from executeImp end here as ZOR_FAILURE, so endLog and setFinished still run.
        // Their text is logged before endLog switches the file back.
        try {
            status_ = executeImp();
        } catch (const pkv::ex::Throwable &e) {
            writeToSessionLog(name() + QStringLiteral(" caught exception: ") + QString::fromStdString(e.className())
                              + QLatin1Char('\n') + QString::fromStdString(e.message()));
            status_ = ZOR_FAILURE;
        } catch (...) {
            writeToSessionLog(name() + QStringLiteral(" caught unknown exception"));
            status_ = ZOR_FAILURE;
        }
        if (status_ != ZOR_SUCCESS) {
            if (QZORCore::gSession)
                lastErrorMessage_ = QString::fromUtf8(QZORCore::gSession->getLastErrorMsg());
            else
                lastErrorMessage_ =
                    tr("An error occurred during execution of command %0").replace(QLatin1String("%0"), name());
        }
        endLog();
    }
    setFinished();
    return status_;
}

void QZORCommand::beginLog()
{
    if (logFileName_.isEmpty())
        return;
    IZORLogFile *logFile = logFileOf(getSession());
    if (!logFile)
        return;
    // The log file belongs to the session and not to this command, so its name is kept for endLog
    // to restore.
    previousLogFileName_ = QString::fromLocal8Bit(logFile->getFileName());
    logFile->setFileName(logFileName_.toLocal8Bit().constData(), ZOR_TRUE);
}

void QZORCommand::endLog()
{
    if (logFileName_.isEmpty())
        return;
    IZORLogFile *logFile = logFileOf(getSession());
    if (!logFile)
        return;
    logFile->setFileName(previousLogFileName_.toLocal8Bit().constData(), ZOR_TRUE);
}

void QZORCommand::writeToSessionLog(const QString &text) const
{
    if (IZORLogFile *logFile = logFileOf(getSession()))
        logFile->logMessageString(text.toUtf8().constData(), ZOR_ERROR);
}

void QZORCommand::setFinished()
{
    // The signals go out with this non-recursive mutex held: a directly connected slot must
    // neither call waitForFinished on this command nor destroy it. finished_ is set first, so that
    // the state saved by emitStateChanged says finished.
    std::lock_guard<std::mutex> locker(mutex_);
    finished_ = true;
    emitStateChanged();
    Q_EMIT finished(status_, id_);
    waitCondition_.notify_all();
}

bool QZORCommand::waitForFinished(quint32 ms) const
{
    std::unique_lock<std::mutex> locker(mutex_);
    if (finished_)
        return true;
    if (destroying_)
        return false;
    // Counted so that the destructor waits for this thread. The predicate absorbs spurious
    // wakeups; a timeout or a command destroyed unfinished makes the result false.
    ++waiters_;
    const auto over = [this] { return finished_ || destroying_; };
    if (ms == kWaitForever)
        waitCondition_.wait(locker, over);
    else
        waitCondition_.wait_for(locker, std::chrono::milliseconds(ms), over);
    const bool done = finished_;
    // Done while the mutex is held: the last waiter lets the destructor go on, and the command may
    // be gone once the lock is released.
    if (--waiters_ == 0 && destroying_)
        waitersGone_.notify_all();
    return done;
}

void QZORCommand::emitStateChanged()
{
    static const QMetaMethod changed = QMetaMethod::fromSignal(&QZORCommand::stateChanged);
    static const QMetaMethod ready = QMetaMethod::fromSignal(&QZORCommand::stateReady);
    // Saving the state costs time and memory, so it is done when something listens for the bytes.
    // setFinished calls this with mutex_ held, so neither saveState nor a subclass's saveStateImp
    // may lock that mutex.
    if (isSignalConnected(changed)) {
        QByteArray state;
        {
            QDataStream stream(&state, QIODevice::WriteOnly);
            saveState(stream);
        }
        Q_EMIT stateChanged(state, id_);
    }
    if (isSignalConnected(ready))
        Q_EMIT stateReady(id_);
}

bool QZORCommand::saveState(QDataStream &stream) const
{
    // Read once: abort may come from another thread, and the written flag must agree with whether
    // the error text and subclass state follow.
    const bool wasAborted = aborted_;
    stream << id_ << wasAborted << bool(finished_) << static_cast<qint32>(status_);
    {
        QMutexLocker locker(&messagesMutex_);
        stream << messages_;
    }
    if (!wasAborted) {
        stream << getLastErrorMessage();
        saveStateImp(stream);
    }
    return true;
}

bool QZORCommand::loadState(QDataStream &stream)
{
    QUuid readId;
    bool readAborted = false;
    bool readFinished = false;
    qint32 readStatus = 0;
    stream >> readId >> readAborted >> readFinished >> readStatus;
    const QList<QZORLogMessage> readMessages = ::readMessages(stream);
    // A frame of another command changes nothing here, not even the finished flag.
    if (readId != id_)
        return false;
    finished_ = readFinished;
    {
        QMutexLocker locker(&messagesMutex_);
        messages_ = readMessages;
    }
    status_ = static_cast<ZOR_Status>(readStatus);
    // An aborted command's frame ends here, so the error text and subclass state already held stay
    // as they are.
    if (readAborted)
        return true;
    stream >> lastErrorMessage_;
    defaultErrorMessage_ = false;
    loadStateImp(stream);
    return true;
}

ZOR_Status QZORCommand::status() const
{
    return status_;
}

QUuid QZORCommand::id() const
{
    return id_;
}

bool QZORCommand::isAborted() const
{
    return aborted_;
}

bool QZORCommand::isFinished() const
{
    return finished_;
}

QString QZORCommand::getLastErrorMessage() const
{
    // execute, when it does its work, and loadState, for a frame of a command not aborted, clear
    // this flag; from then on the recorded message is returned.
    if (defaultErrorMessage_)
        return tr("Application Error: ZORObjects operation failed to execute.");
    return lastErrorMessage_;
}

QString QZORCommand::logFileName() const
{
    return logFileName_;
}

void QZORCommand::setLogFileName(const QString &fileName)
{
    logFileName_ = fileName;
}

void QZORCommand::captureLog()
{
    captureLog_ = true;
}

bool QZORCommand::captureLogEnabled() const
{
    return captureLog_;
}

const QList<QZORLogMessage> &QZORCommand::messages() const
{
    return messages_;
}

Qt::EventPriority QZORCommand::getPriority() const
{
    return static_cast<Qt::EventPriority>(priority_);
}

void QZORCommand::setPriority(Qt::EventPriority priority)
{
    priority_ = priority;
}

void QZORCommand::resetPriority()
{
    priority_ = Qt::NormalEventPriority;
}

IZORSession *QZORCommand::getSession() const
{
    return QZORGetSession();
}

bool QZORCommand::event(QEvent *event)
{
    if (event->type() == QZORLogEvent::registeredEventType()) {
        const auto *logEvent = static_cast<QZORLogEvent *>(event);
        // saveState may stream the list on the thread that runs the command while events arrive on
        // the thread the object lives on.
        QMutexLocker locker(&messagesMutex_);
        messages_.append(QZORLogMessage(logEvent->getMessage(), logEvent->getLevel()));
        return true;
    }
    return QObject::event(event);
}

namespace qzorcommand {

void writeBoolean(QDataStream &stream, ZOR_Boolean value)
{
    // Sent as a plain bool, so a value other than ZOR_TRUE arrives as ZOR_FALSE.
    stream << (value == ZOR_TRUE);
}

void readBoolean(QDataStream &stream, ZOR_Boolean &value)
{
    bool flag = false;
    stream >> flag;
    value = flag ? ZOR_TRUE : ZOR_FALSE;
}

} // namespace qzorcommand

QDataStream &operator<<(QDataStream &stream, const ZORCoord2D &coord)
{
    // The operators for reading take the coordinates in the same order, x first.
    return stream << coord.x << coord.y;
}

QDataStream &operator>>(QDataStream &stream, ZORCoord2D &coord)
{
    return stream >> coord.x >> coord.y;
}

QDataStream &operator<<(QDataStream &stream, const ZORCoord3D &coord)
{
    return stream << coord.x << coord.y << coord.z;
}

QDataStream &operator>>(QDataStream &stream, ZORCoord3D &coord)
{
    return stream >> coord.x >> coord.y >> coord.z;
}

QDataStream &operator<<(QDataStream &stream, const QZORString &text)
{
    return stream << text.toQString();
}

QDataStream &operator>>(QDataStream &stream, QZORString &text)
{
    QString read;
    stream >> read;
    // The stream carries the text without its codec; the target keeps the codec it already had.
    text = QZORString(read, text.codec());
    return stream;
}
