#pragma once

#include "commands/qzorframereader.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSharedPointer>
#include <QString>
#include <QUuid>

class QLocalServer;
class QLocalSocket;
class QProcess;
class QThread;
class QZORCommand;
class QZORLogWatcher;

// Lives on its manager's thread: launches one worker program, accepts its one connection,
// sends it commands and aborts, and loads the states it sends back into the posted commands.
class QZORSingleProcessWorker : public QObject
{
    Q_OBJECT

public:
    enum MessageType
    {
        CommandMessage,
        AbortMessage
    };

    QZORSingleProcessWorker();
    ~QZORSingleProcessWorker() override;

    QUuid id() const { return id_; }
    bool event(QEvent *event) override;
    void sendMessage(QLocalSocket *socket, int messageType, const QSharedPointer<QZORCommand> &command);

    // The worker program: QZORZorHome() + "zorobjectsworker", unless QZOR_WORKER_PROGRAM names
    // another one (tests put a misbehaving peer there).
    static QString programPath();

signals:
    void processCreated();
    void processDisappeared();
    void processFailedToStart();

public slots:
    void start();
    void stop();
    void watchLogOnThread(QThread *thread);
    void setLogContext(const QString &context);
    void newConnection();
    void readyRead();
    void onCommandAborted(const QUuid &id);

private:
    void handleFrame(const QByteArray &payload);
    void dropConnection(const QString &reason);
    void finishPendingCommands(const QString &errorText);
    void forget(const QSharedPointer<QZORCommand> &command);
    void drainProgramOutput();
    bool peerIsOurChild(QLocalSocket *socket) const;
    qint64 programPid() const;

    QUuid id_;
    QLocalServer *localServer_ = nullptr;
    QLocalSocket *socket_ = nullptr;
    QHash<QUuid, QSharedPointer<QZORCommand>> pending_;
    QProcess *process_ = nullptr;
    QPointer<QZORLogWatcher> logWatcher_;
    QString logContext_;
    QZORFrameReader reader_;
    bool stopped_ = false;
};
