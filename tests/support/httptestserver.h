/*
 * Answers HTTP requests from a table of routes that a test fills with setRoute(). A new connection
 * goes through accept(), which hands incoming bytes to read(); once a header is complete, read()
 * records the request, looks up the path and picks the reply. Routes are looked up per request, so
 * a test can change them between two downloads. Half-received headers are kept on their own
 * socket, so connections do not mix.
 */
#pragma once

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QLocale>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>

// A small HTTP/1.1 file server on 127.0.0.1 for tests, in the test's own thread (its event loop
// must run while a client waits). Each path answers with its route: a body, an optional
// Last-Modified time, a status, or a misbehaviour. Every request is recorded as "METHOD path".
class HttpTestServer : public QObject
{
public:
    enum Behaviour {
        Answer, // status line, headers, body
        NeverAnswer, // reads the request and keeps silent
        CloseMidBody, // announces the whole body, sends half and hangs up
        Endless // announces 1 GB and sends until the client gives up
    };
    struct Route
    {
        QByteArray body;
        QDateTime lastModified; // invalid: no Last-Modified header
        // Sent only for Answer; CloseMidBody and Endless reply 200 whatever stands here.
        int status = 200;
        Behaviour behaviour = Answer;
    };

    HttpTestServer()
    {
        // Without a port argument the system picks a free one, which port() and url() then report.
        server_.listen(QHostAddress::LocalHost);
        connect(&server_, &QTcpServer::newConnection, this, [this] { accept(); });
    }

    quint16 port() const { return server_.serverPort(); }
    QString url(const QString &path) const { return QStringLiteral("http://127.0.0.1:%1%2").arg(port()).arg(path); }
    void setRoute(const QString &path, const Route &route) { routes_.insert(path, route); }
    void removeRoute(const QString &path) { routes_.remove(path); }

    QStringList requests;

private:
    void accept()
    {
        while (QTcpSocket *socket = server_.nextPendingConnection()) {
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { read(socket); });
        }
    }

    void read(QTcpSocket *socket)
    {
        // A header may arrive in several pieces, so its bytes are gathered on the socket until the
        // blank line that ends it.
        QByteArray buffer = socket->property("request").toByteArray() + socket->readAll();
        const int end = buffer.indexOf("\r\n\r\n");
        if (end < 0) {
            socket->setProperty("request", buffer);
            return;
        }
        socket->setProperty("request", buffer.mid(end + 4));
        // "GET /a?x=1 HTTP/1.1" gives the path "/a?x=1", so the query is part of the route key.
        // value() yields an empty string for a missing part.
        const QList<QByteArray> line = buffer.left(buffer.indexOf("\r\n")).split(' ');
        const QString method = QString::fromLatin1(line.value(0));
        const QString path = QString::fromLatin1(line.value(1));
        // Recorded before the lookup, so unknown paths and unanswered requests are listed too.
        requests << method + QLatin1Char(' ') + path;
        const auto found = routes_.constFind(path);
        if (found == routes_.constEnd()) {
            respond(socket, 404, "Not Found", QDateTime(), QByteArray(), method == QLatin1String("HEAD"));
            return;
        }
        const Route route = *found;
        switch (route.behaviour) {
        case NeverAnswer:
            return;
        case CloseMidBody:
            if (method == QLatin1String("HEAD")) {
                respond(socket, 200, "OK", route.lastModified, route.body, true);
                return;
            }
            // A 10-byte body is announced as 10 bytes and 5 follow. An empty body has no half to
            // withhold, so its reply is complete.
            socket->write(head(200, "OK", route.lastModified, route.body.size()));
            socket->write(route.body.left(route.body.size() / 2));
            socket->flush();
            socket->disconnectFromHost();
            return;
        case Endless:
            if (method == QLatin1String("HEAD")) {
                respond(socket, 200, "OK", route.lastModified, route.body, true);
                return;
            }
            socket->write(head(200, "OK", route.lastModified, qint64(1) << 30));
            sendEndless(socket);
            return;
        case Answer:
            respond(socket, route.status, route.status == 200 ? "OK" : "Error", route.lastModified, route.body,
                    method == QLatin1String("HEAD"));
            return;
        }
    }

    // Each bytesWritten signal queues another 64 KiB, but only while less than 1 MiB is waiting,
    // so a slow client does not make the buffer grow without limit. The first write starts the
    // chain, and it runs until the connection ends, even past the announced length.
    void sendEndless(QTcpSocket *socket)
    {
        const QByteArray chunk(1 << 16, 'x');
        QPointer<QTcpSocket> guard(socket);
        connect(socket, &QTcpSocket::bytesWritten, socket, [guard, chunk] {
            if (guard && guard->bytesToWrite() < (1 << 20))
                guard->write(chunk);
        });
        socket->write(chunk);
    }

    static QByteArray head(int status, const char *reason, const QDateTime &lastModified, qint64 length)
    {
        QByteArray bytes = "HTTP/1.1 " + QByteArray::number(status) + ' ' + reason + "\r\n";
        bytes += "Content-Type: application/octet-stream\r\nContent-Length: " + QByteArray::number(length) + "\r\n";
        // HTTP dates are in GMT with English names, hence the UTC conversion and the C locale
        // whatever the machine's settings.
        if (lastModified.isValid())
            bytes +=
                "Last-Modified: "
                + QLocale::c().toString(lastModified.toUTC(), QStringLiteral("ddd, dd MMM yyyy hh:mm:ss")).toLatin1()
                + " GMT\r\n";
        return bytes + "Connection: close\r\n\r\n";
    }

    static void respond(QTcpSocket *socket, int status, const char *reason, const QDateTime &lastModified,
                        const QByteArray &body, bool headOnly)
    {
        socket->write(head(status, reason, lastModified, body.size()));
        if (!headOnly)
            socket->write(body);
        socket->disconnectFromHost();
    }

    QTcpServer server_;
    QHash<QString, Route> routes_;
};
