#pragma once

#include <QMutex>
#include <QMutexLocker>
#include <QStringList>
#include <qzorlog/qzorlogmanager.h>
#include <qzorlog/qzorlogwidget.h>

// Collects what the log manager hands it as "level|text" lines. Messages arrive on whichever
// thread logs them, so the lines are guarded. Made with a context, it registers itself for that
// context for its lifetime; made without one, the test registers it where it wants.
class LogCollector : public QZORLogWidget
{
    Q_OBJECT

public:
    LogCollector() = default;
    explicit LogCollector(const QString &context) : registered_(true)
    {
        QZORLogManager::instance()->registerLogWidget(this, context);
    }
    ~LogCollector() override
    {
        if (registered_)
            QZORLogManager::instance()->unregisterLogWidget(this);
    }

    void log(const QString &message, const QZORLogLevel &level) override { displayMessage(message, level); }

    QStringList lines() const
    {
        QMutexLocker locker(&mutex_);
        return lines_;
    }

    QStringList linesContaining(const QString &part) const { return lines().filter(part); }

    void clear()
    {
        QMutexLocker locker(&mutex_);
        lines_.clear();
    }

private:
    void displayMessage(const QString &message, const QZORLogLevel &level) override
    {
        QMutexLocker locker(&mutex_);
        lines_.append(QString::number(level.level()) + QLatin1Char('|') + message);
    }

    const bool registered_ = false;
    mutable QMutex mutex_;
    QStringList lines_;
};
