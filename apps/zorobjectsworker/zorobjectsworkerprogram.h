#pragma once

#include "commands/qzorframereader.h"

#include <QHash>
#include <QLocalSocket>
#include <QMutex>
#include <QObject>
#include <QSharedPointer>
#include <QThread>
#include <QTimer>
#include <QUuid>

class QZORCommand;

// The worker program's side of the socket: rebuilds each command sent to it from its class
// name, runs it on the program's engine thread and sends every state it publishes back.
// The socket lives on an I/O thread of its own, so that an abort is read while a command runs;
// the engine thread is the one `engine` lives on (the program's main thread), where the log
// views are too, so that a command's log lines are written before its state.
class ZorObjectsWorkerProgram : public QObject
{
    Q_OBJECT

public:
    ZorObjectsWorkerProgram(const QString &serverName, qint64 parentPid, QObject *engine);
    ~ZorObjectsWorkerProgram() override;

    // Connects to the parent's server; false (with a line on standard error) when it cannot.
    bool start();

    // Parses "-s <server name> -p <parent pid>"; false when either is missing or malformed.
    static bool parseArguments(const QStringList &arguments, QString *serverName, qint64 *parentPid);

signals:
    void done();

private slots:
    void readFrames();
    void checkParent();

private:
    bool connectToParent();
    void handlePayload(const QByteArray &payload);
    void runCommand(const QString &className, QDataStream &in, const QByteArray &payload);
    void refuseCommand(const QUuid &id, const QString &reason);
    void shutDown();
    void sendPayload(const QByteArray &payload);

    QString serverName_;
    qint64 parentPid_;
    QObject *engine_;
    QThread ioThread_;
    QLocalSocket *socket_;
    QTimer *parentWatch_;
    QZORFrameReader reader_;
    QHash<QUuid, QSharedPointer<QZORCommand>> commands_;
    bool shutDown_ = false;
    QMutex writeMutex_;
    int writeFd_ = -1;
};
