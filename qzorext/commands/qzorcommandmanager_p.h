#pragma once

#include <QElapsedTimer>
#include <QHash>
#include <QMutex>
#include <QObject>
#include <QSharedPointer>
#include <QString>
#include <QUuid>

#include "qzorext_export.h"

class QZORCommand;

// What every executor of commands shares: a name and, when detailed diagnostics are on,
// one stopwatch per command in flight for its "completed in" line.
class QZOREXT_EXPORT QZORCommandManager : public QObject
{
    Q_OBJECT

public:
    QZORCommandManager(const QString &name, QObject *parent);
    ~QZORCommandManager() override;

    virtual void postCommand(QSharedPointer<QZORCommand> command) = 0;
    virtual QString name() const;

    void onCommandStarted(QSharedPointer<QZORCommand> command);
    void onCommandFinished(const QUuid &id, const QString &prefix);
    void forgetCommand(const QUuid &id);

private:
    struct Stopwatch
    {
        QElapsedTimer timer;
        QString className;
    };

    QString name_;
    QHash<QUuid, Stopwatch> timers_;
    // Commands are posted from any thread while their ends arrive on the manager's.
    QMutex timersMutex_;
};
