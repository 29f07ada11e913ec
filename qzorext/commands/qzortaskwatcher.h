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
    explicit QZORTaskWatcher(QObject *parent = nullptr)
        : QObject(parent)
    {
    }

    void watch(const QSet<QUuid> &ids) { watched_ = ids; }

public slots:
    void markCompleted(const QUuid &id)
    {
        if (watched_.isEmpty()) {
            emit allTasksCompleted();
            return;
        }
        if (watched_.remove(id) && watched_.isEmpty())
            emit allTasksCompleted();
    }

signals:
    void allTasksCompleted();

private:
    QSet<QUuid> watched_;
};
