/*
 * Construction registers the object with the log manager and destruction unregisters it. Both log
 * and displayMessage end in one append under the mutex, and readers get a copy made under that
 * mutex, so a message may arrive from another thread while a test reads.
 */
#pragma once

// Collects what the log manager writes under one context, as "level|text" lines.

#include <QMutex>
#include <QMutexLocker>
#include <QStringList>
#include <qzorlog/qzorlogmanager.h>
#include <qzorlog/qzorlogwidget.h>

class LogCollector : public QZORLogWidget
{
    Q_OBJECT

public:
    explicit LogCollector(const QString &context)
        : context_(context)
    {
        QZORLogManager::instance()->registerLogWidget(this, context_);
    }
    ~LogCollector() override { QZORLogManager::instance()->unregisterLogWidget(this); }

    void log(const QString &message, const QZORLogLevel &level) override { displayMessage(message, level); }

    QStringList lines() const
    {
        QMutexLocker locker(&mutex_);
        return lines_;
    }

    QStringList linesContaining(const QString &part) const
    {
        // Filters the copy, so the mutex is free again while the text is matched.
        return lines().filter(part);
    }

private:
    void displayMessage(const QString &message, const QZORLogLevel &level) override
    {
        QMutexLocker locker(&mutex_);
        lines_.append(QString::number(level.level()) + QLatin1Char('|') + message);
    }

    QString context_;
    mutable QMutex mutex_;
    QStringList lines_;
};
