#include "commands/process/qzorsingleprocesscommandmanager_p.h"

#include "commands/process/qzorsingleprocessworker_p.h"
#include "commands/qzorcommand.h"
#include "commands/qzorcommandevent_p.h"
#include "commands/qzorobjlog_p.h"

#include <qzorlog/qzorlogmanager.h>

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QTimer>

#include <chrono>
#include <sys/ioctl.h>
#include <thread>

namespace {

constexpr int kResponseTimeoutMs = 60000;
// How long this thread, woken by a reply, waits for the worker thread's pass over it. A pass
// over a small reply takes a few microseconds; a longer one is left to wake this thread
// through its events as before, and the watch rests until a command finishes.
constexpr auto kReplyPassWait = std::chrono::microseconds(30);

void relax()
{
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#else
    std::this_thread::yield();
#endif
}

// QZOR_WORKER_RESPONSE_TIMEOUT_MS (a positive number of ms) shortens the wait, for tests.
int responseTimeoutMs()
{
    bool ok = false;
    const int ms = qEnvironmentVariableIntValue("QZOR_WORKER_RESPONSE_TIMEOUT_MS", &ok);
    return ok && ms > 0 ? ms : kResponseTimeoutMs;
}
} // namespace

QZORSingleProcessCommandManager::QZORSingleProcessCommandManager(QObject *parent)
    : QZORCommandManager(QStringLiteral("Single Process Command Manager"), parent)
    , worker_(new QZORSingleProcessWorker)
    , id_(worker_->id())
{
    worker_->moveToThread(&thread_);
    connect(&thread_, &QThread::started, worker_, &QZORSingleProcessWorker::start);
    connect(&thread_, &QThread::finished, worker_, &QObject::deleteLater);
    connect(this, &QZORSingleProcessCommandManager::logOnThread, worker_, &QZORSingleProcessWorker::watchLogOnThread);
    connect(this, &QZORSingleProcessCommandManager::logContextChanged, worker_,
            &QZORSingleProcessWorker::setLogContext);
    connect(this, &QZORSingleProcessCommandManager::stopWorker, worker_, &QZORSingleProcessWorker::stop,
            Qt::BlockingQueuedConnection);
    connect(worker_, &QZORSingleProcessWorker::processCreated, this,
            &QZORSingleProcessCommandManager::emitProcessCreated);
    connect(worker_, &QZORSingleProcessWorker::processDisappeared, this,
            &QZORSingleProcessCommandManager::emitProcessDisappeared);
    connect(worker_, &QZORSingleProcessWorker::processFailedToStart, this,
            &QZORSingleProcessCommandManager::emitProcessFailedToStart);

    responseTimer_ = new QTimer(this);
    responseTimer_->setSingleShot(true);
    responseTimer_->setInterval(responseTimeoutMs());
    connect(responseTimer_, &QTimer::timeout, this, [this] { Q_EMIT processNotResponding(id_); });
    for (auto report : {&QZORSingleProcessWorker::processCreated, &QZORSingleProcessWorker::processDisappeared,
                        &QZORSingleProcessWorker::processFailedToStart})
        connect(worker_, report, this, &QZORSingleProcessCommandManager::dropResponseTimer);
    // Started from the event loop of the thread the manager ends up on: the thread that made
    // it may have none.
    QMetaObject::invokeMethod(responseTimer_, QOverload<>::of(&QTimer::start), Qt::QueuedConnection);
    startTime_.start();
    thread_.start(QThread::InheritPriority);
}

QZORSingleProcessCommandManager::~QZORSingleProcessCommandManager()
{
    stopWatchingReplies();
    if (QCoreApplication::instance()) {
        Q_EMIT stopWorker();
    } else {
        // With the application object gone no event is delivered, so stopWorker would be
        // dropped unrun and the commands in flight never finished: the worker's own thread
        // stops it as that thread ends.
        QZORSingleProcessWorker *worker = worker_;
        connect(
            &thread_, &QThread::finished, worker, [worker] { worker->stop(); }, Qt::DirectConnection);
    }
    thread_.quit();
    thread_.wait();
    // Its thread has ended, so nothing else touches the worker any more.
    delete worker_.data();
}

void QZORSingleProcessCommandManager::dropResponseTimer()
{
    if (responseTimer_) {
        responseTimer_->stop();
        responseTimer_->deleteLater();
    }
}

void QZORSingleProcessCommandManager::postCommand(QSharedPointer<QZORCommand> command)
{
    if (!command)
        return;
    // Direct, on the thread that finishes the command (the worker's): a queued call per reply
    // would cost an event and a wake-up of this thread that awaitReplyPass can spare.
    connect(command.data(), &QZORCommand::finished, this, &QZORSingleProcessCommandManager::commandProcessed,
            Qt::ConnectionType(Qt::DirectConnection | Qt::UniqueConnection));
    if (objDebugOn())
        logObjDebug(QStringLiteral("QZORSingleProcessCommandManager ('%1'): Command '%2' posted to worker process")
                        .arg(id_.toString(), command->id().toString()));
    if (QZORLogManager::instance()->detailedDiagnostics())
        onCommandStarted(command);
    ++inFlight_;
    // The watch on the replies rests while nothing is in flight; it is this thread's alone.
    if (QThread::currentThread() == thread() && replyNotifier_ && !replyNotifier_->isEnabled())
        replyNotifier_->setEnabled(true);
    // Written to the program from this thread when it can be: a hop through the worker's
    // thread would cost as much as the rest of the round trip.
    worker_->post(command);
}

void QZORSingleProcessCommandManager::setLogContext(const QString &context)
{
    Q_EMIT logContextChanged(context);
}

void QZORSingleProcessCommandManager::setLogWatchingThread(QThread *thread)
{
    // Handed over again each time the process is available: only a change needs the worker.
    if (logThreadGiven_ && logThread_ == thread)
        return;
    logThreadGiven_ = true;
    logThread_ = thread;
    Q_EMIT logOnThread(thread);
}

void QZORSingleProcessCommandManager::countOffFinished(const QUuid &id)
{
    if (QZORLogManager::instance()->detailedDiagnostics()) {
        onCommandFinished(id, QStringLiteral("QZORSingleProcessCommandManager ('%1'): ").arg(id_.toString()));
        forgetCommand(id);
    }
    const bool more = --inFlight_ > 0;
    if (replyNotifier_ && more && !replyNotifier_->isEnabled())
        replyNotifier_->setEnabled(true);
    if (!more) {
        inFlight_ = 0;
        ready_ = true;
        Q_EMIT processAvailable(id_);
    }
}

void QZORSingleProcessCommandManager::commandProcessed(ZOR_Status, QUuid id)
{
    {
        QMutexLocker lock(&processedMutex_);
        processed_.append(id);
    }
    // Filed before the look: a waiter that stops waiting after it takes what is filed.
    if (!awaitingPass_.load())
        QMetaObject::invokeMethod(this, &QZORSingleProcessCommandManager::takeProcessed, Qt::QueuedConnection);
}

void QZORSingleProcessCommandManager::takeProcessed()
{
    QList<QUuid> ids;
    {
        QMutexLocker lock(&processedMutex_);
        ids.swap(processed_);
    }
    for (const QUuid &id : qAsConst(ids))
        countOffFinished(id);
}

void QZORSingleProcessCommandManager::watchReplies()
{
    stopWatchingReplies();
    passes_ = worker_ ? worker_->replyPasses() : QSharedPointer<QZORReplyPasses>();
    if (!passes_ || !passes_->open)
        return;
    replyNotifier_ = new QSocketNotifier(passes_->fd, QSocketNotifier::Read, this);
    connect(replyNotifier_, &QSocketNotifier::activated, this, &QZORSingleProcessCommandManager::awaitReplyPass);
}

void QZORSingleProcessCommandManager::stopWatchingReplies()
{
    // Called from the notifier's own signal too, so it is switched off and deleted later; off,
    // it no longer watches the descriptor, which may then close.
    if (replyNotifier_) {
        replyNotifier_->setEnabled(false);
        replyNotifier_->deleteLater();
        replyNotifier_ = nullptr;
    }
    passes_.reset();
}

void QZORSingleProcessCommandManager::awaitReplyPass()
{
    // A copy: the calls delivered below may end this watch, or this object.
    const QSharedPointer<QZORReplyPasses> passes = passes_;
    if (!passes || !replyNotifier_)
        return;
    if (!passes->open) {
        stopWatchingReplies();
        return;
    }
    if (inFlight_ <= 0) {
        // Nothing of ours to wait for; the next command wakes the watch.
        replyNotifier_->setEnabled(false);
        return;
    }
    // Woken by bytes from the program: the worker thread is reading them, or about to. Waiting
    // for its pass to end here, and then delivering the calls it queued for this thread (the
    // commands' finished), spares this thread a sleep and a wake-up for them, and the event
    // loop's turn that would deliver them.
    const quint64 started = passes->started.load(std::memory_order_acquire);
    quint64 awaited = started;
    if (passes->done.load(std::memory_order_acquire) == started) {
        int available = 0;
        if (::ioctl(passes->fd, FIONREAD, &available) != 0 || available <= 0) {
            // The end of the stream, or a pass took the bytes already: nothing to wait for,
            // and a watch that stayed on would fire again at once.
            replyNotifier_->setEnabled(false);
            return;
        }
        awaited = started + 1;
    }
    awaitingPass_ = true;
    const auto until = std::chrono::steady_clock::now() + kReplyPassWait;
    bool passOver = true;
    while (passes->done.load(std::memory_order_acquire) < awaited) {
        if (!passes->open || std::chrono::steady_clock::now() >= until) {
            passOver = false;
            break;
        }
        relax();
    }
    awaitingPass_ = false;
    // Whatever finished while this thread waited is taken here; the processes' reports come
    // first, as they would had the commands' own finished been connected later.
    takeProcessed();
    if (!passOver) {
        // A long pass: its events wake this thread; until a command finishes the watch rests,
        // or it would wait again on every return to the event loop.
        if (replyNotifier_)
            replyNotifier_->setEnabled(false);
        return;
    }
    // In the order they were posted, as the event loop would deliver them; the last thing
    // done here, since they may delete this object.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
}

void QZORSingleProcessCommandManager::emitProcessCreated()
{
    ready_ = true;
    watchReplies();
    if (objDebugOn())
        logObjDebug(QStringLiteral("QZORSingleProcessCommandManager ('%1'): worker process startup time = %2 msec")
                        .arg(id_.toString())
                        .arg(startTime_.elapsed()));
    Q_EMIT processAvailable(id_);
}

void QZORSingleProcessCommandManager::emitProcessDisappeared()
{
    ready_ = false;
    stopWatchingReplies();
    Q_EMIT processDisappeared(id_);
}

void QZORSingleProcessCommandManager::emitProcessAvailable()
{
    ready_ = true;
    Q_EMIT processAvailable(id_);
}

void QZORSingleProcessCommandManager::emitProcessFailedToStart()
{
    ready_ = false;
    Q_EMIT processFailedToStart(id_);
}
