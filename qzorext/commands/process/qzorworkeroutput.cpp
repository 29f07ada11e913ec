#include "commands/process/qzorworkeroutput_p.h"

#include "commands/log/qzorlogwatcher.h"
#include "commands/qzorobjlog.h"

#include <QProcess>
#include <QThread>

QZORWorkerOutput::QZORWorkerOutput(QObject *parent) : QObject(parent), logContext_(objLogContext()) {}

QZORWorkerOutput::~QZORWorkerOutput() = default;

void QZORWorkerOutput::attach(QProcess *process)
{
    process_ = process;
    connect(process_, &QProcess::readyReadStandardOutput, this, [this, process] {
        if (!watcher_)
            process->readAllStandardOutput();
    });
    connect(process_, &QProcess::readyReadStandardError, this, [this, process] {
        if (!watcher_)
            process->readAllStandardError();
    });
}

void QZORWorkerOutput::watchOn(QThread *thread)
{
    // The same thread comes again each time the process becomes available; a fresh watcher
    // each time would cost a construction per command and lose the old one's buffer.
    if (watcher_ && thread && watcher_->thread() == thread)
        return;
    dropWatcher();
    if (!thread || !process_)
        return;
    auto *watcher = new QZORLogWatcher(*process_, QStringLiteral("Worker %1 > ").arg(process_->processId()));
    watcher->setLogContext(logContext_);
    watcher->disallowTimestampLogging();
    watcher->setSplitMessagesEnabled(true);
    watcher->moveToThread(thread);
    // Once the application object is gone no event is delivered, so a deleteLater would never
    // arrive (a dispatcher destroyed after it, as at the end of a program that never emitted
    // aboutToQuit); the watcher's thread then deletes it as it ends.
    connect(
        thread, &QThread::finished, watcher, [watcher] { delete watcher; }, Qt::DirectConnection);
    watcher_ = watcher;
}

void QZORWorkerOutput::setLogContext(const QString &context)
{
    logContext_ = context;
    if (watcher_)
        watcher_->setLogContext(context);
}

void QZORWorkerOutput::flush()
{
    if (!watcher_)
        return;
    // Take whatever of the lines is already in the pipe, so that the flush logs them.
    if (process_ && process_->state() == QProcess::Running)
        process_->waitForReadyRead(0);
    watcher_->flushPendingMessages();
}

void QZORWorkerOutput::stop()
{
    if (process_)
        process_->disconnect(this);
    if (watcher_)
        watcher_->deleteLater();
    process_ = nullptr;
}

void QZORWorkerOutput::dropWatcher()
{
    if (!watcher_)
        return;
    if (process_)
        process_->disconnect(watcher_);
    watcher_->deleteLater();
    watcher_ = nullptr;
}
