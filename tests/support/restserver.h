#pragma once

#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QString>

// The in-memory server of the uiserver protocol (zorrestserver.py beside this header), started
// on 127.0.0.1 for one test program and stopped with it. Its hooks tell what it was asked and
// script its next answers. Needs QZOR_SOURCE_DIR (qzor_add_test defines it).
class TestRestServer
{
public:
    TestRestServer() = default;
    ~TestRestServer()
    {
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            process_.waitForFinished(5000);
        }
    }

    bool start()
    {
        process_.setProgram(QStringLiteral("python3"));
        process_.setArguments({QStringLiteral(QZOR_SOURCE_DIR "/tests/support/zorrestserver.py"),
                               QStringLiteral("--lifetime"), QStringLiteral("600")});
        process_.start();
        if (!process_.waitForStarted(10000) || !process_.waitForReadyRead(10000))
            return false;
        const QByteArray line = process_.readLine().trimmed();
        if (!line.startsWith("PORT "))
            return false;
        port_ = line.mid(5).toInt();
        return port_ > 0;
    }

    QString url() const { return QStringLiteral("http://127.0.0.1:%1").arg(port_); }

    // Every request since the last reset, as the server recorded it.
    QJsonArray requests()
    {
        return call("GET", QStringLiteral("/_test/requests")).value(QLatin1String("requests")).toArray();
    }
    // The API paths of the requests, as "METHOD /path".
    QStringList requestLines()
    {
        QStringList lines;
        for (const QJsonValue &v : requests()) {
            const QJsonObject o = v.toObject();
            lines << o.value(QLatin1String("method")).toString() + QLatin1Char(' ')
                         + o.value(QLatin1String("path")).toString();
        }
        return lines;
    }
    void reset() { call("POST", QStringLiteral("/_test/reset")); }
    void script(const QJsonObject &answer) { call("POST", QStringLiteral("/_test/script"), answer); }
    // Serves the bytes at <url>/hub/<name> until the next reset.
    void putHub(const QString &name, const QByteArray &content)
    {
        call("POST", QStringLiteral("/_test/hub"),
             QJsonObject{{QStringLiteral("name"), name},
                         {QStringLiteral("content"), QString::fromLatin1(content.toBase64())}});
    }

private:
    QJsonObject call(const QByteArray &verb, const QString &path, const QJsonObject &body = QJsonObject())
    {
        QNetworkRequest request(QUrl(url() + path));
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
        QNetworkReply *reply = network_.sendCustomRequest(request, verb, QJsonDocument(body).toJson());
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        loop.exec();
        const QJsonObject result = QJsonDocument::fromJson(reply->readAll()).object();
        reply->deleteLater();
        return result;
    }

    QProcess process_;
    QNetworkAccessManager network_;
    int port_ = 0;
};
