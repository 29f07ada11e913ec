#pragma once

#include "qzorext_export.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>

class QTcpServer;
class QTcpSocket;

// Receives the browser's redirect at the end of an OAuth 2 sign-in: listens on the loopback
// only, hands out the redirect address and a random state to put into the authorization
// request, and takes the authorization code from the one redirect that carries that state. A
// redirect with another state (or none) is refused with an error page and changes nothing, so
// a page that forges the redirect cannot slip its own code in. The code is a secret: it is
// passed on by the signal and never logged. A connection that sends no complete request within
// a few seconds is closed, at most a few dozen are held at once (the oldest goes first), and
// all are closed when listening stops, so that no other local user can hold the port. GUI thread (or any one thread with an event loop).
class QZOREXT_EXPORT QZOROAuthRedirectHandler : public QObject
{
    Q_OBJECT

public:
    explicit QZOROAuthRedirectHandler(QObject *parent = nullptr);
    ~QZOROAuthRedirectHandler() override;

    // Starts listening on 127.0.0.1 (port 0: any free one) with a new state. False when the
    // port cannot be had.
    bool listen(quint16 port = 0);
    bool isListening() const;
    // "http://127.0.0.1:<port>/callback"; empty while not listening.
    QString redirectUri() const;
    const QString &state() const { return state_; }
    // The authorization endpoint with the code flow's query: response_type, client_id,
    // redirect_uri, state and (when not empty) scope.
    QUrl authorizationUrl(const QUrl &endpoint, const QString &clientId, const QString &scope) const;

Q_SIGNALS:
    // The redirect with the right state brought a code; listening has stopped.
    void codeReceived(const QString &code);
    // The redirect with the right state reported an error (its "error" and
    // "error_description"); listening has stopped.
    void authorizationFailed(const QString &error);
    // A request was refused (wrong or missing state, another path, a malformed request);
    // listening goes on.
    void redirectRefused(const QString &reason);

private:
    void onNewConnection();
    void onReadyRead(QTcpSocket *socket);
    void answer(QTcpSocket *socket, int status, const QString &text);
    // Stops listening and closes every connection held but `keep` (the one being answered).
    void stop(QTcpSocket *keep = nullptr);

    QTcpServer *server_;
    QString state_;
    // The request bytes read so far of each connection not yet answered, and those
    // connections oldest first.
    QHash<QTcpSocket *, QByteArray> pending_;
    QList<QTcpSocket *> order_;
};
