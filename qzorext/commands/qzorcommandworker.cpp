/*
 * Executes posted commands and routes engine log lines while they run. event() publishes the
 * command as the current one, installs the log callback if the command captures its log, runs it
 * and clears the current one again. logFileCallBack() reads that shared pointer, possibly from
 * another thread, to decide where a line goes.
 */
#include "commands/qzorcommandworker.h"

#include "commands/log/qzorlogevent.h"
#include "commands/qzorcommand.h"
#include "commands/qzorcommandevent_p.h"

#include <QCoreApplication>
#include <QMutex>
#include <QMutexLocker>
#include <QThread>
#include <qzorcore/qzorcore.h>
#include <qzorlog/qzorlogmanager.h>
#include <zor/izorlogfile.h>
#include <zor/izorsession.h>

namespace {

// The engine may log from any thread, so the running command is reached under a lock.
QMutex currentMutex;
QSharedPointer<QZORCommand> current;

void setCurrent(const QSharedPointer<QZORCommand> &command)
{
    QMutexLocker locker(&currentMutex);
    current = command;
}

QSharedPointer<QZORCommand> currentCommand()
{
    QMutexLocker locker(&currentMutex);
    // Returns a counted copy, so the command outlives the lock for as long as the callback uses
    // it.
    return current;
}

} // namespace

QZORCommandWorker::QZORCommandWorker() = default;

bool QZORCommandWorker::event(QEvent *event)
{
    if (event->type() != QZORCommandEvent::registeredEventType())
        return QObject::event(event);

    const QSharedPointer<QZORCommand> command = static_cast<QZORCommandEvent *>(event)->getCommand();
    if (!command)
        return true;
    // Set before the callback is installed and the command runs, so that its first line already
    // finds its owner.
    setCurrent(command);
    QZORLogManager *logManager = QZORLogManager::instance();
    if (logManager->detailedDiagnostics(QString())) {
        logManager->logDebug(
            tr("ZORObjects: Executing \"%1\" on thread %2...")
                .arg(command->name(), QStringLiteral("0x") + QString::number(quintptr(QThread::currentThread()), 16)),
            QStringLiteral("zorobj"));
    }
    if (command->captureLogEnabled() && QZORCore::gSession) {
        if (IZORLogFile *logFile = QZORCore::gSession->logFile())
            logFile->setCallback(&QZORCommandWorker::logFileCallBack);
    }
    command->execute();
    // The local pointer still holds the command here, so clearing the shared one does not run its
    // destructor under the lock. The callback stays installed; later lines find no current command
    // and go to the log manager.
    setCurrent(QSharedPointer<QZORCommand>());
    return true;
}

void QZORCommandWorker::logFileCallBack(ZOR_MsgLevel level, const char *text)
{
    const QSharedPointer<QZORCommand> command = currentCommand();
    // A command stays current a moment after it reports finished; lines written by then
    // (by whoever saw it finish) are no longer its own.
    if (command && command->captureLogEnabled() && !command->isFinished()) {
        // fromUtf8 copies the text, so the event does not depend on the engine's buffer.
        QCoreApplication::postEvent(command.data(),
                                    new QZORLogEvent(QString::fromUtf8(text), QZORLogLevel::fromZORMsgLevel(level)),
                                    Qt::LowEventPriority);
        return;
    }
    QZORLogManager::logFileCallBack(level, text);
}
