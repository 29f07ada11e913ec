/*
 * Routes log lines to the views registered for their context and drops those below its threshold.
 * The maps and the indentation are guarded by mutex_, and methods ending in Locked expect the
 * caller to hold it. lowest_ lets isLogged() turn down a line without the lock, so a change to
 * detailed_ or levels_ must be followed by updateLowestLocked(). The shortcuts and the callback
 * end in log(), which calls views of its own thread directly and queues the line for others.
 */
#include "qzorlogmanager.h"

#include "qzorlogwidget.h"

#include <QMetaObject>
#include <QMutexLocker>
#include <QPointer>
#include <QThread>

QZORLogManager *QZORLogManager::instance()
{
    // Never destroyed: log views and threads may still log while the process ends.
    static QZORLogManager *manager = new QZORLogManager;
    return manager;
}

bool QZORLogManager::detailedDiagnostics(const QString &context) const
{
    if (!detailed_.load(std::memory_order_relaxed))
        return false;
    // The test above only spares the lock; detailed_ may change in between, so it is read again. A
    // context with its own higher level still answers false.
    QMutexLocker lock(&mutex_);
    return detailed_ && QZORLogLevel::DEBUG >= thresholdLocked(context);
}

void QZORLogManager::setDetailedDiagnostics(bool on)
{
    QMutexLocker lock(&mutex_);
    detailed_ = on;
    updateLowestLocked();
}

void QZORLogManager::updateLowestLocked()
{
    // Starts from the default even when the empty context overrides it, so lowest_ may be too low
    // but not too high: isLogged() then takes the lock needlessly, yet rejects no wanted line.
    int lowest = detailed_ ? QZORLogLevel::DEBUG : QZORLogLevel::INFORM;
    for (const int level : qAsConst(levels_))
        lowest = qMin(lowest, level);
    lowest_.store(lowest, std::memory_order_relaxed);
}

int QZORLogManager::thresholdLocked(const QString &context) const
{
    // The context's own level wins, then the one set for the empty context, then the default that
    // detailed_ selects.
    auto it = levels_.constFind(context);
    if (it == levels_.constEnd())
        it = levels_.constFind(QString());
    if (it != levels_.constEnd())
        return *it;
    return detailed_ ? QZORLogLevel::DEBUG : QZORLogLevel::INFORM;
}

QZORLogLevel QZORLogManager::logLevel(const QString &context) const
{
    QMutexLocker lock(&mutex_);
    return thresholdLocked(context);
}

void QZORLogManager::setLogLevel(const QZORLogLevel &level, const QString &context)
{
    QMutexLocker lock(&mutex_);
    levels_.insert(context, level.level());
    updateLowestLocked();
}

void QZORLogManager::resetLogLevels()
{
    QMutexLocker lock(&mutex_);
    // detailed_ is kept, so the default may still be DEBUG afterwards.
    levels_.clear();
    updateLowestLocked();
}

bool QZORLogManager::isLogged(const QZORLogLevel &level, const QString &context) const
{
    // Below every context's threshold: asked for each debug line that is not written.
    if (level.level() < lowest_.load(std::memory_order_relaxed))
        return false;
    QMutexLocker lock(&mutex_);
    return level.level() >= thresholdLocked(context);
}

bool QZORLogManager::contextWanted(const QString &context) const
{
    QMutexLocker lock(&mutex_);
    return widgets_.contains(context);
}

void QZORLogManager::registerLogWidget(QZORLogWidget *widget, const QString &context)
{
    if (!widget)
        return;
    QMutexLocker lock(&mutex_);
    // A pair is stored once, or the view would show each line twice.
    if (!widgets_.contains(context, widget))
        widgets_.insert(context, widget);
}

void QZORLogManager::unregisterLogWidget(QZORLogWidget *widget, const QString &context)
{
    QMutexLocker lock(&mutex_);
    widgets_.remove(context, widget);
}

void QZORLogManager::unregisterLogWidget(QZORLogWidget *widget)
{
    QMutexLocker lock(&mutex_);
    for (auto it = widgets_.begin(); it != widgets_.end();) {
        // erase() gives the next entry, so only the other branch advances.
        if (it.value() == widget)
            it = widgets_.erase(it);
        else
            ++it;
    }
}

void QZORLogManager::log(const QZORLogLevel &level, const QString &text, const QString &context)
{
    // A QPointer turns null if one view's log() destroys another, and the last loop then skips it.
    QList<QPointer<QZORLogWidget>> local;
    {
        QMutexLocker lock(&mutex_);
        if (level.level() < thresholdLocked(context))
            return;
        QThread *current = QThread::currentThread();
        // Entries of one key lie together, so the walk ends at the first other key. Unlike levels,
        // views have no fallback to the empty context.
        for (auto it = widgets_.constFind(context); it != widgets_.constEnd() && it.key() == context; ++it) {
            QZORLogWidget *widget = it.value();
            if (widget->thread() == current) {
                local.append(widget);
            } else {
                // Posted while the lock is held: a view unregisters (under the same lock)
                // before it is destroyed, and Qt drops a call still queued for a dead view.
                QMetaObject::invokeMethod(
                    widget, [widget, text, level] { widget->log(text, level); }, Qt::QueuedConnection);
            }
        }
    }
    // Same-thread views are called outside the lock, so a view may log in turn.
    for (const QPointer<QZORLogWidget> &widget : local) {
        if (widget)
            widget->log(text, level);
    }
}

void QZORLogManager::logTrace(const QString &text, const QString &context)
{
    log(QZORLogLevel::TRACE, text, context);
}
void QZORLogManager::logDebug(const QString &text, const QString &context)
{
    log(QZORLogLevel::DEBUG, text, context);
}
void QZORLogManager::logDetail(const QString &text, const QString &context)
{
    // Shares the DEBUG level, so no threshold separates details from debug lines.
    log(QZORLogLevel::DEBUG, text, context);
}
void QZORLogManager::logInfo(const QString &text, const QString &context)
{
    log(QZORLogLevel::INFORM, text, context);
}
void QZORLogManager::logWarning(const QString &text, const QString &context)
{
    log(QZORLogLevel::WARN, text, context);
}
void QZORLogManager::logError(const QString &text, const QString &context)
{
    log(QZORLogLevel::ERROR, text, context);
}
void QZORLogManager::logFatal(const QString &text, const QString &context)
{
    log(QZORLogLevel::FATAL, text, context);
}
void QZORLogManager::logStatus(const QString &text, const QString &context)
{
    log(QZORLogLevel::INFORM, text, context);
}
void QZORLogManager::logNotice(const QString &text, const QString &context)
{
    log(QZORLogLevel::INFORM, text, context);
}
void QZORLogManager::logFailure(const QString &text, const QString &context)
{
    log(QZORLogLevel::ERROR, text, context);
}

QString QZORLogManager::getIndentation() const
{
    QMutexLocker lock(&mutex_);
    return indentation_;
}

void QZORLogManager::setIndentation(const QString &indentation)
{
    QMutexLocker lock(&mutex_);
    // Only kept for callers; log() does not put it before the text.
    indentation_ = indentation;
}

void QZORLogManager::logFileCallBack(ZOR_MsgLevel level, const char *text)
{
    // A null text is logged as an empty line.
    instance()->log(QZORLogLevel::fromZORMsgLevel(level), QString::fromUtf8(text ? text : ""));
}
