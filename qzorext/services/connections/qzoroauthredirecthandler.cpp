/*
 * Runs a small HTTP endpoint on the loopback for one sign-in at a time. listen() makes a fresh
 * state and opens the port; only then can authorizationUrl() build a usable address, since the
 * redirect address is empty before. Each accepted socket collects bytes in pending_ until its
 * headers are complete, and onReadyRead() then checks method, path and state in that order. A
 * request that fails a check is answered and the port stays open; the one that passes closes the
 * port before its result is signalled.
 */
#include "services/connections/qzoroauthredirecthandler.h"

#include <QCryptographicHash>
#include <QHostAddress>
#include <QRandomGenerator>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrlQuery>

#include <utility>

namespace {

// A request line and headers longer than this are not a browser's redirect.
constexpr int kRequestLimit = 16 * 1024;
// A browser sends its redirect at once; a connection silent for longer is someone holding the
// port, and is closed, so that no other local user can starve the real redirect of descriptors.
constexpr int kIdleTimeoutMs = 5000;
// Connections held at once; beyond it the oldest is dropped for the newcomer, so that a flood
// cannot keep the browser's own connection out.
constexpr int kConnectionLimit = 32;

QString newState()
{
    // The 24 bytes are filled as six 32-bit words and become 32 Base64 characters. The URL-safe
    // alphabet needs no percent-encoding, so authorizationUrl() adds the state to the query as it
    // is.
    QByteArray random(24, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(random.data()), random.size() / 4);
    return QString::fromLatin1(random.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

// Compares without leaking through its timing how much of a guessed state was right.
bool sameState(const QString &a, const QString &b)
{
    const QByteArray ha = QCryptographicHash::hash(a.toUtf8(), QCryptographicHash::Sha256);
    const QByteArray hb = QCryptographicHash::hash(b.toUtf8(), QCryptographicHash::Sha256);
    char diff = 0;
    for (int i = 0; i < ha.size(); ++i)
        diff |= char(ha.at(i) ^ hb.at(i));
    // An empty expected state matches nothing; before the first listen() a redirect without a
    // state would otherwise compare equal.
    return diff == 0 && !b.isEmpty();
}

} // namespace

QZOROAuthRedirectHandler::QZOROAuthRedirectHandler(QObject *parent) : QObject(parent), server_(new QTcpServer(this))
{
    QObject::connect(server_, &QTcpServer::newConnection, this, &QZOROAuthRedirectHandler::onNewConnection);
}

QZOROAuthRedirectHandler::~QZOROAuthRedirectHandler() = default;

bool QZOROAuthRedirectHandler::listen(quint16 port)
{
    stop();
    // stop() leaves the old state in place, so it is replaced here; an authorization URL built
    // earlier no longer matches.
    state_ = newState();
    return server_->listen(QHostAddress::LocalHost, port);
}

bool QZOROAuthRedirectHandler::isListening() const
{
    return server_->isListening();
}

QString QZOROAuthRedirectHandler::redirectUri() const
{
    if (!server_->isListening())
        return QString();
    return QStringLiteral("http://127.0.0.1:%1/callback").arg(server_->serverPort());
}

QUrl QZOROAuthRedirectHandler::authorizationUrl(const QUrl &endpoint, const QString &clientId,
                                                const QString &scope) const
{
    QUrl url(endpoint);
    QUrlQuery query(url);
    query.addQueryItem(QStringLiteral("response_type"), QStringLiteral("code"));
    // QUrlQuery leaves a plus sign as it is, and servers commonly read that as a space, so values
    // are encoded first: "a b+c" goes out as "a%20b%2Bc".
    query.addQueryItem(QStringLiteral("client_id"), QString::fromLatin1(QUrl::toPercentEncoding(clientId)));
    query.addQueryItem(QStringLiteral("redirect_uri"), QString::fromLatin1(QUrl::toPercentEncoding(redirectUri())));
    query.addQueryItem(QStringLiteral("state"), state_);
    if (!scope.isEmpty())
        query.addQueryItem(QStringLiteral("scope"), QString::fromLatin1(QUrl::toPercentEncoding(scope)));
    url.setQuery(query);
    return url;
}

// Drains the queue, since several connections may be waiting when the signal arrives. The time
// limit runs from acceptance and is not restarted by arriving bytes, so a request sent in small
// pieces has five seconds in all.
void QZOROAuthRedirectHandler::onNewConnection()
{
    while (QTcpSocket *socket = server_->nextPendingConnection()) {
        while (order_.size() >= kConnectionLimit)
            order_.takeFirst()->abort(); // its disconnected handler forgets it
        pending_.insert(socket, QByteArray());
        order_.append(socket);
        QObject::connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
        QObject::connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            pending_.remove(socket);
            order_.removeOne(socket);
            socket->deleteLater();
        });
        // Also bounds an answered connection whose peer never reads the answer.
        QTimer::singleShot(kIdleTimeoutMs, socket, [socket] { socket->abort(); });
    }
}

void QZOROAuthRedirectHandler::onReadyRead(QTcpSocket *socket)
{
    // An answered socket is no longer in pending_, so whatever its peer still sends is ignored.
    auto it = pending_.find(socket);
    if (it == pending_.end())
        return;
    it.value() += socket->readAll();
    // Refers into pending_, so it must not be read after answer() or stop(), which remove or
    // replace the entry.
    const QByteArray &data = it.value();
    const int end = data.indexOf("\r\n\r\n");
    if (end < 0) {
        if (data.size() > kRequestLimit) {
            Q_EMIT redirectRefused(tr("The request is too long."));
            answer(socket, 431, tr("The request is too long."));
        }
        return;
    }
    const QList<QByteArray> requestLine = data.left(data.indexOf("\r\n")).split(' ');
    if (requestLine.size() != 3 || requestLine.at(0) != "GET") {
        Q_EMIT redirectRefused(tr("Not a redirect."));
        answer(socket, 405, tr("Not a redirect."));
        return;
    }
    const QUrl target(QString::fromLatin1(requestLine.at(1)), QUrl::StrictMode);
    if (!target.isValid() || target.path() != QLatin1String("/callback")) {
        Q_EMIT redirectRefused(tr("Unknown address."));
        answer(socket, 404, tr("Unknown address."));
        return;
    }
    const QUrlQuery query(target);
    const QString state = query.queryItemValue(QStringLiteral("state"), QUrl::FullyDecoded);
    // The state outlives stop(), so a match is not enough: the port must still be open.
    if (!server_->isListening() || !sameState(state, state_)) {
        Q_EMIT redirectRefused(tr("The sign-in answer does not belong to this sign-in (state mismatch)."));
        answer(socket, 400, tr("This sign-in answer was refused. Please start the sign-in again."));
        return;
    }
    const QString code = query.queryItemValue(QStringLiteral("code"), QUrl::FullyDecoded);
    const QString error = query.queryItemValue(QStringLiteral("error"), QUrl::FullyDecoded);
    // Closing the port first makes the state good for one redirect only. The other connections are
    // dropped, while this socket is kept so that it can still be answered.
    stop(socket);
    if (!error.isEmpty() || code.isEmpty()) {
        const QString description = query.queryItemValue(QStringLiteral("error_description"), QUrl::FullyDecoded);
        const QString text = error.isEmpty()
                                 ? tr("The sign-in answer holds no code.")
                                 : (description.isEmpty() ? error : error + QStringLiteral(": ") + description);
        // Answered before the signal: the socket is then off the lists, so a receiver that calls
        // listen() again, and through it stop(), does not abort it.
        answer(socket, 400, tr("The sign-in failed. You may close this window."));
        Q_EMIT authorizationFailed(text);
        return;
    }
    answer(socket, 200, tr("Sign-in complete. You may close this window."));
    Q_EMIT codeReceived(code);
}

void QZOROAuthRedirectHandler::answer(QTcpSocket *socket, int status, const QString &text)
{
    // Content-Length counts bytes, not characters, so the text is converted first: "ü" is one
    // character but two bytes.
    const QByteArray body = text.toUtf8();
    const QByteArray head =
        "HTTP/1.1 " + QByteArray::number(status) + (status == 200 ? " OK" : " Refused")
        + "\r\nContent-Type: text/plain; charset=utf-8\r\nCache-Control: no-store\r\nConnection: close\r\n"
          "Content-Length: "
        + QByteArray::number(body.size()) + "\r\n\r\n";
    // Off the lists, the socket no longer counts towards the connection limit and stop() passes it
    // by. disconnectFromHost() closes it once the written bytes are out.
    pending_.remove(socket);
    order_.removeOne(socket);
    socket->write(head + body);
    socket->disconnectFromHost();
}

// With A, B and C held and B as `keep`, A and C are aborted and B is listed again with an empty
// buffer.
void QZOROAuthRedirectHandler::stop(QTcpSocket *keep)
{
    server_->close();
    // Aborting runs each one's disconnected handler, which edits the lists: work on a copy.
    const QList<QTcpSocket *> held = std::exchange(order_, {});
    pending_.clear();
    for (QTcpSocket *socket : held) {
        if (socket == keep) {
            order_.append(socket);
            pending_.insert(socket, QByteArray());
        } else {
            socket->abort();
        }
    }
}
