#pragma once

#include <uiserver/uiserver_export.h>

#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class QNetworkReply;

namespace ui {
namespace server {
namespace command {

// The codes a command ends with (errorCode(), executed()). The numbers are fixed: the server
// names them in its error answers and callers compare against them, so a value never changes.
enum ErrorCode : int {
    Aborted = -1,
    NoError = 0,
    // A failure without a code of its own.
    Failed = 1,
    // Log-in refused: the credentials, the rights.
    LoginRefused = 2,
    LoginForbidden = 3,
    NoSuchRepository = 6,
    NotAuthorized = 7,
    DesktopLoginUnavailable = 8,
    // A local file that cannot be written, read.
    FileNotWritable = 10,
    FileNotReadable = 11,
    // Credentials refused, with the server's own words in errorMessage().
    CredentialsRefused = 12,
    ServerUnreachable = 14,
    AlreadyExists = 17,
};

// The base of every server command: set inputs, post it to the Manager, read the results
// after executed(), whose code is an ErrorCode (or a code 1 to 99 the server named). A command
// lives on the GUI thread; its parent owns it.
class UISERVER_EXPORT Command : public QObject
{
    Q_OBJECT

public:
    explicit Command(QObject *parent);
    ~Command() override;

    int errorCode() const { return errorCode_; }
    QString errorMessage() const { return errorMessage_; }
    // Stops the command; it ends with Aborted unless it had ended already.
    virtual void abort();

    // Called by the Manager.
    void run();
    bool isRunning() const { return running_; }

Q_SIGNALS:
    void executed(int errorCode);
    void transferProgressUpdated(qint64 done, qint64 total, qint64 elapsedMs);
    void logged(const QString &text, int level);

protected:
    virtual void start() = 0;
    // log: whether a failure's message goes to logged() (a sequence passes on what its
    // command logged already).
    void finish(int code, const QString &message = QString(), bool log = true);

    // One JSON request to the server's API; onSuccess gets the answer's object. HTTP failures
    // become error codes (the answer's "error" object may name the code and message).
    // loginCodes maps 401 and 403 to LoginRefused and LoginForbidden instead of NotAuthorized.
    void requestJson(const QByteArray &verb, const QString &apiPath, const QJsonObject &body,
                     std::function<void(const QJsonObject &)> onSuccess, bool loginCodes = false);
    // The same with raw bytes as the body (uploads) and transfer progress.
    void requestRaw(const QByteArray &verb, const QString &apiPath, const QByteArray &body,
                    std::function<void(const QJsonObject &)> onSuccess);
    void watch(QNetworkReply *reply, const QByteArray &verb, std::function<void(const QJsonObject &)> onSuccess,
               bool loginCodes, qint64 limit);
    qint64 elapsedMs() const;

    QPointer<QNetworkReply> reply_;

private:
    int errorCode_ = NoError;
    QString errorMessage_;
    bool running_ = false;
    qint64 startedMs_ = 0;
};

// Runs appended commands one after the other, stops at the first that fails and ends with its
// code. Appended commands become its children unless they have a parent.
class UISERVER_EXPORT Sequential : public Command
{
    Q_OBJECT

public:
    explicit Sequential(QObject *parent);
    void append(Command *command);
    // The command that ran last (the failing one after a failure); null before any ran.
    Command *lastExecuted() const { return last_; }
    void abort() override;

protected:
    void start() override;

private:
    void next();
    QList<Command *> commands_;
    int index_ = 0;
    Command *last_ = nullptr;
};

} // namespace command
} // namespace server
} // namespace ui
