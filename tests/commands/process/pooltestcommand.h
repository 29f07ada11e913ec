#pragma once

#include "commands/qzorcommand.h"

// A command the pool tests send to worker programs: it computes from its input, may sleep
// (waking to notice an abort, or the gate file appearing), may log a line and may publish a
// partial state with the pid of the process that runs it.
class PoolTestCommand : public QZORCommand
{
    Q_OBJECT

public:
    PoolTestCommand();

    qint32 value = 0;
    qint32 sleepMs = 0;
    QString logText;
    qint32 logLevel = 4;
    bool publishPid = false;
    // When set, the sleep ends as soon as this file exists.
    QString gateFile;
    QByteArray ballast;

    qint32 result = 0;
    QString text;
    qint64 pid = 0;
    bool sawAbort = false;
    // What arrived of the ballast, and the how-manieth command of its program this one was.
    qint32 ballastSize = 0;
    quint16 ballastSum = 0;
    qint32 ranAs = 0;

    QString name() const override;
    void saveConfiguration(QDataStream &stream) const override;
    void loadConfiguration(QDataStream &stream) override;
    void notify() override;

Q_SIGNALS:
    void running(qint64 pid);
    void resultReady(qint32 result, QString text);

protected:
    ZOR_Status executeImp() override;
    void saveStateImp(QDataStream &stream) const override;
    void loadStateImp(QDataStream &stream) override;
};
