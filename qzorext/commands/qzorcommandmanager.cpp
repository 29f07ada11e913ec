#include "commands/qzorcommandmanager_p.h"

#include "commands/qzorcommand.h"
#include "core/qzortime.h"

#include <QMutexLocker>
#include <qzorlog/qzorlogmanager.h>

QZORCommandManager::QZORCommandManager(const QString &name, QObject *parent)
    : QObject(parent)
    , name_(name)
{
}

QZORCommandManager::~QZORCommandManager() = default;

QString QZORCommandManager::name() const
{
    return name_;
}

void QZORCommandManager::onCommandStarted(QSharedPointer<QZORCommand> command)
{
    if (!command || !QZORLogManager::instance()->detailedDiagnostics(QString()))
        return;
    auto timer = QSharedPointer<QZORTime>::create();
    timer->setInfo(command.data(), command->id().toString());
    timer->start();
    QMutexLocker locker(&timersMutex_);
    timers_.insert(command->id(), timer);
}

void QZORCommandManager::onCommandFinished(const QUuid &id, const QString &prefix)
{
    QSharedPointer<QZORTime> timer;
    {
        QMutexLocker locker(&timersMutex_);
        timer = timers_.value(id);
    }
    if (!timer)
        return;
    const QString className = timer->className().isEmpty() ? QStringLiteral("Command") : timer->className();
    QZORLogManager::instance()->logDebug(QStringLiteral("%1%2 '%3' completed in %4 msec")
                                             .arg(prefix, className, id.toString(), QString::number(timer->elapsed())),
                                         QStringLiteral("zorobj"));
}

void QZORCommandManager::forgetCommand(const QUuid &id)
{
    QMutexLocker locker(&timersMutex_);
    timers_.remove(id);
}
