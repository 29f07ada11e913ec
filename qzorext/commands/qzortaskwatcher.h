/*
 * Keeps a set of command ids and takes one out each time markCompleted reports it, emitting
 * allTasksCompleted when the last leaves.
 */
#pragma once

#include "qzorext_export.h"

#include <QObject>
#include <QSet>
#include <QUuid>

// Signals once when every watched command id has been marked completed.
class QZOREXT_EXPORT QZORTaskWatcher : public QObject
{
    Q_OBJECT

public:
    explicit QZORTaskWatcher(QObject *parent = nullptr) : QObject(parent) {}

    void watch(const QSet<QUuid> &ids) { watched_ = ids; }

public Q_SLOTS:
    void markCompleted(const QUuid &id)
    {
        // With nothing left to watch, a report emits the signal at once, whatever its id.
        if (watched_.isEmpty()) {
            Q_EMIT allTasksCompleted();
            return;
        }
        if (watched_.remove(id) && watched_.isEmpty())
            Q_EMIT allTasksCompleted();
    }

Q_SIGNALS:
    void allTasksCompleted();

private:
    QSet<QUuid> watched_;
};
