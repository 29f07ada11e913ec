#include "commands/process/qzorsingleprocesscommandmanager_p.h"

#include "commands/process/qzorsingleprocessworker_p.h"
#include "commands/qzorcommand.h"
#include "commands/qzorcommandevent_p.h"
#include "commands/qzorobjlog_p.h"

#include <qzorlog/qzorlogmanager.h>

#include <QCoreApplication>
#include <QTimer>

namespace {

constexpr int kResponseTimeoutMs = 60000;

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
    connect(command.data(), &QZORCommand::finished, this, &QZORSingleProcessCommandManager::onCommandProcessed,
            Qt::UniqueConnection);
    if (objDebugOn())
        logObjDebug(QStringLiteral("QZORSingleProcessCommandManager ('%1'): Command '%2' posted to worker process")
                        .arg(id_.toString(), command->id().toString()));
    if (QZORLogManager::instance()->detailedDiagnostics())
        onCommandStarted(command);
    ++inFlight_;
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

void QZORSingleProcessCommandManager::onCommandProcessed(ZOR_Status, QUuid id)
{
    if (QZORLogManager::instance()->detailedDiagnostics()) {
        onCommandFinished(id, QStringLiteral("QZORSingleProcessCommandManager ('%1'): ").arg(id_.toString()));
        forgetCommand(id);
    }
    if (--inFlight_ <= 0) {
        inFlight_ = 0;
        ready_ = true;
        Q_EMIT processAvailable(id_);
    }
}

void QZORSingleProcessCommandManager::emitProcessCreated()
{
    ready_ = true;
    if (objDebugOn())
        logObjDebug(QStringLiteral("QZORSingleProcessCommandManager ('%1'): worker process startup time = %2 msec")
                        .arg(id_.toString())
                        .arg(startTime_.elapsed()));
    Q_EMIT processAvailable(id_);
}

void QZORSingleProcessCommandManager::emitProcessDisappeared()
{
    ready_ = false;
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
