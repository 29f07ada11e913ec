/*
 * Runs server requests as objects that report one result code per run through the executed signal.
 * run() resets the state and calls start(); a request goes out through the Manager, watch()
 * follows its reply, and finish() closes the run. Whatever arrives after finish() is ignored,
 * which lets abort, size limits and late replies meet without a second report. Sequential is
 * itself a command: it posts its steps to the Manager one at a time and ends with the first code
 * that is not NoError.
 */
#include "command.h"

#include "manager.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QNetworkReply>
#include <QTimer>

#include <memory>

namespace ui {
namespace server {
namespace command {

namespace {

// An API answer is a small JSON object; anything larger is refused rather than read.
constexpr qint64 kJsonLimit = 16 * 1024 * 1024;

// The same status means different things at login and later: 401 gives LoginRefused during a login
// and NotAuthorized otherwise.
int codeForStatus(int status, bool loginCodes)
{
    switch (status) {
    case 401:
        return loginCodes ? LoginRefused : NotAuthorized;
    case 403:
        return loginCodes ? LoginForbidden : NotAuthorized;
    case 409:
        return AlreadyExists;
    default:
        return Failed;
    }
}

} // namespace

Command::Command(QObject *parent) : QObject(parent) {}

Command::~Command()
{
    if (reply_)
        reply_->abort();
}

// After finish() only the local guarded pointer is used, because a slot on executed may already
// have deleted the reply.
void Command::abort()
{
    if (!running_)
        return;
    // Ends first, so that the reply's own end (which abort() delivers at once) finds it done.
    QPointer<QNetworkReply> reply = reply_;
    finish(Aborted);
    if (reply)
        reply->abort();
}

void Command::run()
{
    errorCode_ = NoError;
    errorMessage_.clear();
    // Set before start(), since finish() does nothing unless the command is running and start()
    // may end it at once.
    running_ = true;
    startedMs_ = QDateTime::currentMSecsSinceEpoch();
    start();
}

void Command::finish(int code, const QString &message, bool log)
{
    if (!running_)
        return;
    running_ = false;
    errorCode_ = code;
    errorMessage_ = message;
    if (log && code > NoError && !message.isEmpty())
        Q_EMIT logged(message, 2);
    // Emitted last, when code, message and running state are already final, so a listener can read
    // them or run the command again.
    Q_EMIT executed(code);
}

void Command::requestJson(const QByteArray &verb, const QString &apiPath, const QJsonObject &body,
                          std::function<void(const QJsonObject &)> onSuccess, bool loginCodes)
{
    Manager *manager = Manager::instance();
    // A GET or DELETE without fields sends no bytes and no content type; other verbs send an empty
    // object as "{}".
    const QByteArray data = body.isEmpty() && (verb == "GET" || verb == "DELETE")
                                ? QByteArray()
                                : QJsonDocument(body).toJson(QJsonDocument::Compact);
    watch(manager->send(verb, manager->apiUrl(apiPath), data, data.isEmpty() ? QByteArray() : "application/json",
                        !loginCodes),
          verb, onSuccess, loginCodes, kJsonLimit);
}

void Command::requestRaw(const QByteArray &verb, const QString &apiPath, const QByteArray &body,
                         std::function<void(const QJsonObject &)> onSuccess)
{
    Manager *manager = Manager::instance();
    QNetworkReply *reply = manager->send(verb, manager->apiUrl(apiPath), body, "application/octet-stream", true);
    // Progress here counts the bytes sent, with the time since run() beside them.
    connect(reply, &QNetworkReply::uploadProgress, this,
            [this](qint64 done, qint64 total) { Q_EMIT transferProgressUpdated(done, total, elapsedMs()); });
    watch(reply, verb, onSuccess, false, kJsonLimit);
}

qint64 Command::elapsedMs() const
{
    return QDateTime::currentMSecsSinceEpoch() - startedMs_;
}

void Command::watch(QNetworkReply *reply, const QByteArray &verb, std::function<void(const QJsonObject &)> onSuccess,
                    bool loginCodes, qint64 limit)
{
    reply_ = reply;
    const QString what = QString::fromLatin1(verb) + QLatin1Char(' ') + reply->url().path();
    // Shared by the three handlers below, which outlive this call. It is set before abort()
    // because abort() delivers finished at once.
    auto tooLarge = std::make_shared<bool>(false);
    // Refuses by the announced length before the body is loaded. A reply without that header reads
    // as 0 and passes, which is why downloadProgress counts the received bytes as well.
    connect(reply, &QNetworkReply::metaDataChanged, this, [reply, limit, tooLarge]() {
        if (reply->header(QNetworkRequest::ContentLengthHeader).toLongLong() > limit) {
            *tooLarge = true;
            reply->abort();
        }
    });
    connect(reply, &QNetworkReply::downloadProgress, this, [reply, limit, tooLarge](qint64 received, qint64) {
        if (received > limit) {
            *tooLarge = true;
            reply->abort();
        }
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply, onSuccess, loginCodes, limit, what, tooLarge]() {
        reply->deleteLater();
        // Cleared only if it still points at this reply; a later request may have taken its place.
        if (reply_ == reply)
            reply_.clear();
        if (!running_)
            return;
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        // An aborted reply is closed and must not be read.
        const QByteArray body = reply->isOpen() && reply->bytesAvailable() <= limit ? reply->readAll() : QByteArray();
        Q_EMIT logged(QStringLiteral("%1: HTTP %2").arg(what).arg(status), 0);
        // Comes before the cancel test, because the abort for size also reports
        // OperationCanceledError. A cancel that gets past this point came neither from the limit
        // nor from Command::abort(), so it is reported as a timeout.
        if (*tooLarge) {
            finish(Failed, QStringLiteral("%1: the answer was too large.").arg(what));
            return;
        }
        if (reply->error() == QNetworkReply::OperationCanceledError) {
            finish(Failed, QStringLiteral("%1: the answer came too late.").arg(what));
            return;
        }
        if (reply->error() == QNetworkReply::InsecureRedirectError
            || reply->error() == QNetworkReply::TooManyRedirectsError) {
            finish(Failed, QStringLiteral("%1: a redirect to another address was refused.").arg(what));
            return;
        }
        // No status means that no HTTP answer arrived at all.
        if (status == 0) {
            finish(ServerUnreachable, QStringLiteral("%1: %2").arg(what, reply->errorString()));
            return;
        }
        // The status was good but the transfer failed afterwards, so the body may be cut short and
        // is not parsed.
        if (reply->error() != QNetworkReply::NoError && status >= 200 && status < 300) {
            finish(Failed, QStringLiteral("%1: %2").arg(what, reply->errorString()));
            return;
        }
        QJsonParseError parseError;
        const QJsonDocument doc = QJsonDocument::fromJson(body, &parseError);
        const QJsonObject object = doc.object();
        if (status < 200 || status >= 300) {
            const QJsonObject error = object.value(QLatin1String("error")).toObject();
            const int named = error.value(QLatin1String("code")).toInt(0);
            // A code from 1 to 99 in the error object wins over the status. HTTP 409 with code 12
            // ends as 12; with code 409, or none, it ends as AlreadyExists.
            const int code = named > 0 && named < 100 ? named : codeForStatus(status, loginCodes);
            finish(code, error.value(QLatin1String("message")).toString());
            return;
        }
        // An empty body is a valid answer and reaches onSuccess as an empty object; a JSON array
        // is refused.
        if (!body.isEmpty() && (parseError.error != QJsonParseError::NoError || !doc.isObject())) {
            finish(Failed, QStringLiteral("%1: the server's answer could not be read.").arg(what));
            return;
        }
        // Nothing here ends the command on success: onSuccess has to call finish() or send the
        // next request, or the command stays running.
        onSuccess(object);
    });
}

Sequential::Sequential(QObject *parent) : Command(parent) {}

// Takes ownership only of a command without a parent; others stay with their owner and must live
// as long as the sequence uses them.
void Sequential::append(Command *command)
{
    if (!command->parent())
        command->setParent(this);
    commands_.append(command);
}

void Sequential::abort()
{
    if (last_ && last_->isRunning())
        last_->abort();
    // Covers the gap between two steps, when none is running; the pending next() then sees the
    // ended sequence and returns.
    Command::abort();
}

void Sequential::start()
{
    index_ = 0;
    last_ = nullptr;
    next();
}

void Sequential::next()
{
    if (!isRunning())
        return;
    if (index_ >= commands_.size()) {
        finish(NoError);
        return;
    }
    Command *command = commands_.at(index_++);
    last_ = command;
    // Unique, because running the sequence again connects the same commands again and would
    // otherwise forward each signal twice.
    connect(command, &Command::transferProgressUpdated, this, &Command::transferProgressUpdated, Qt::UniqueConnection);
    connect(command, &Command::logged, this, &Command::logged, Qt::UniqueConnection);
    // A lambda cannot be connected uniquely, so the handler removes itself after one call. Its
    // handle exists only once connect() returns, hence the heap object that both sides share.
    QMetaObject::Connection *done = new QMetaObject::Connection;
    *done = connect(command, &Command::executed, this, [this, command, done](int code) {
        disconnect(*done);
        delete done;
        // Logging is off for a failed step because its own message has already been forwarded.
        // After a success the next step starts from the event loop, not from inside the finished
        // step's signal.
        if (code != NoError)
            finish(code, command->errorMessage(), false);
        else
            QTimer::singleShot(0, this, &Sequential::next);
    });
    Manager::instance()->postCommand(command);
}

} // namespace command
} // namespace server
} // namespace ui
