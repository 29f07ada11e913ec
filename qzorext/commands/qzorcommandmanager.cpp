/*
 * Times commands for a debug line. onCommandStarted() stores a running stopwatch under the
 * command's id, onCommandFinished() reads it and logs the elapsed time, and forgetCommand() drops
 * it. Finishing leaves the entry in the table, so the caller has to follow it with
 * forgetCommand().
 */
#include "commands/qzorcommandmanager_p.h"

#include "commands/qzorcommand.h"

#include <QMutexLocker>
#include <qzorlog/qzorlogmanager.h>

QZORCommandManager::QZORCommandManager(const QString &name, QObject *parent) : QObject(parent), name_(name) {}

QZORCommandManager::~QZORCommandManager() = default;

QString QZORCommandManager::name() const
{
    return name_;
}

void QZORCommandManager::onCommandStarted(QSharedPointer<QZORCommand> command)
{
    if (!command || !QZORLogManager::instance()->detailedDiagnostics(QString()))
        return;
    Stopwatch stopwatch;
    stopwatch.className = QString::fromLatin1(command->metaObject()->className());
    stopwatch.timer.start();
    QMutexLocker locker(&timersMutex_);
    timers_.insert(command->id(), stopwatch);
}

void QZORCommandManager::onCommandFinished(const QUuid &id, const QString &prefix)
{
    Stopwatch stopwatch;
    {
        QMutexLocker locker(&timersMutex_);
        const auto found = timers_.constFind(id);
        // No entry means that no stopwatch was started, as when detailed diagnostics were off, or
        // that it was already forgotten.
        if (found == timers_.constEnd())
            return;
        // Copied out so that the lock is released before the log manager is called.
        stopwatch = *found;
    }
    const QString className = stopwatch.className.isEmpty() ? QStringLiteral("Command") : stopwatch.className;
    QZORLogManager::instance()->logDebug(
        QStringLiteral("%1%2 '%3' completed in %4 msec")
            .arg(prefix, className, id.toString(), QString::number(stopwatch.timer.elapsed())),
        QStringLiteral("zorobj"));
}

void QZORCommandManager::forgetCommand(const QUuid &id)
{
    QMutexLocker locker(&timersMutex_);
    timers_.remove(id);
}
