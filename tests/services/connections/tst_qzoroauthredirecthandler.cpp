/*
 * Drives a loopback redirect listener with real HTTP requests and checks both the status the
 * browser would see and the signals sent. Each test makes its own handler, while the network
 * manager, token server and log collector are shared by the whole run. Handler and client live in
 * one thread, so a request is answered only while an event loop runs. The last test carries a
 * received code on to a token exchange, and the cleanup then searches the log gathered over all
 * tests.
 */
#include "logcollector.h"
#include "restserver.h"

#include "services/connections/qzornamedconnectionmgr.h"
#include "services/connections/qzornamedconnectionthreads.h"
#include "services/connections/qzoroauthredirecthandler.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QUrlQuery>
#include <QtTest>

#include <algorithm>
#include <memory>
#include <vector>

// The end of an OAuth 2 sign-in: the redirect with the right state gives its code (which then
// buys tokens at the local token endpoint), anything else is refused and changes nothing.
class tst_QZOROAuthRedirectHandler : public QObject
{
    Q_OBJECT

private:
    TestRestServer server_;
    LogCollector log_{QString()};
    QNetworkAccessManager network_;

    // Plays the browser: follows the redirect the sign-in page would send it to.
    int visit(const QString &url)
    {
        QNetworkReply *reply = network_.get(QNetworkRequest(QUrl(url)));
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        // This nested loop serves both ends: it moves the reply forward and lets the handler in
        // the same thread accept and answer.
        loop.exec();
        // Without an HTTP answer, as when the connection is refused, the attribute is invalid and
        // the result is 0.
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        reply->deleteLater();
        return status;
    }

private Q_SLOTS:
    // A failure here makes Qt Test skip the test functions.
    void initTestCase() { QVERIFY(server_.start()); }

    void cleanupTestCase()
    {
        // Runs after the last test, so the lines cover the whole run, including the codes sent in
        // URLs and the token bought at the end.
        for (const QString &line : log_.lines())
            for (const char *secret : {"good-code", "at-4711", "rt-0815"})
                QVERIFY2(!line.contains(QLatin1String(secret)), qPrintable(line));
    }

    void authorizationRequest()
    {
        QZOROAuthRedirectHandler handler;
        QVERIFY(handler.redirectUri().isEmpty());
        QVERIFY(handler.listen());
        QVERIFY(handler.redirectUri().startsWith(QLatin1String("http://127.0.0.1:")));
        const QUrlQuery query(handler.authorizationUrl(QUrl("https://auth.example/authorize?x=1"), "my app", "read"));
        // The address already had a query, so its own parameter must survive beside the added
        // ones.
        QCOMPARE(query.queryItemValue("x"), QStringLiteral("1"));
        QCOMPARE(query.queryItemValue("response_type"), QStringLiteral("code"));
        QCOMPARE(query.queryItemValue("client_id", QUrl::FullyDecoded), QStringLiteral("my app"));
        QCOMPARE(query.queryItemValue("redirect_uri", QUrl::FullyDecoded), handler.redirectUri());
        QCOMPARE(query.queryItemValue("state"), handler.state());
        QVERIFY(handler.state().size() >= 32);
        // Both handlers listen at the same time, which shows that the state belongs to one sign-in
        // and is not shared.
        QZOROAuthRedirectHandler other;
        QVERIFY(other.listen());
        QVERIFY(other.state() != handler.state());
    }

    void refusedRedirects_data()
    {
        QTest::addColumn<QString>("pathAndQuery"); // STATE: the right state, PREFIX: its first characters
        QTest::addColumn<int>("status");
        QTest::newRow("wrong state") << "/callback?code=forged-code&state=guessed" << 400;
        QTest::newRow("no state") << "/callback?code=forged-code" << 400;
        // A comparison that stopped at the shorter length would accept these ten characters.
        QTest::newRow("state of another sign-in, prefix of ours") << "/callback?code=forged-code&state=PREFIX" << 400;
        // The state is right here, so the path alone must cause the refusal.
        QTest::newRow("other path") << "/elsewhere?code=forged-code&state=STATE" << 404;
    }
    void refusedRedirects()
    {
        QFETCH(QString, pathAndQuery);
        QFETCH(int, status);
        QZOROAuthRedirectHandler handler;
        QVERIFY(handler.listen());
        QSignalSpy codes(&handler, &QZOROAuthRedirectHandler::codeReceived);
        QSignalSpy refused(&handler, &QZOROAuthRedirectHandler::redirectRefused);
        const QString target =
            handler.redirectUri().section('/', 0, 2)
            + QString(pathAndQuery).replace("STATE", handler.state()).replace("PREFIX", handler.state().left(10));
        QCOMPARE(visit(target), status);
        QCOMPARE(refused.count(), 1);
        QCOMPARE(codes.count(), 0);
        // A refusal must not end the sign-in, or any stray request could stop the user's real one.
        QVERIFY(handler.isListening());
        // The real redirect still gets through afterwards.
        QCOMPARE(visit(handler.redirectUri() + "?code=good-code&state=" + handler.state()), 200);
        QCOMPARE(codes.count(), 1);
        QVERIFY(!handler.isListening());
    }

    // Another local user holding the port: idle connections, more than are held at once.
    void idleConnectionsDoNotBlockTheRedirect()
    {
        QZOROAuthRedirectHandler handler;
        QVERIFY(handler.listen());
        const quint16 port = QUrl(handler.redirectUri()).port();
        QSignalSpy codes(&handler, &QZOROAuthRedirectHandler::codeReceived);
        std::vector<std::unique_ptr<QTcpSocket>> idle;
        // One at a time, each taken by the handler before the next comes, so that none waits in
        // the listening queue.
        for (int i = 0; i < 200; ++i) {
            idle.push_back(std::make_unique<QTcpSocket>());
            idle.back()->connectToHost(QHostAddress::LocalHost, port);
            QVERIFY(idle.back()->waitForConnected(5000));
            // The system completes a connection before the handler accepts it, so waitForConnected
            // alone is not enough; the handler needs this turn of the event loop.
            QCoreApplication::processEvents();
        }
        // Counts from the client's side, where a close by the handler shows only after events have
        // run, hence the retrying checks.
        const auto openOnes = [&idle] {
            return std::count_if(idle.begin(), idle.end(), [](const std::unique_ptr<QTcpSocket> &socket) {
                return socket->state() == QAbstractSocket::ConnectedState;
            });
        };
        // With 200 opened and at most 64 left, at least 136 must have been closed.
        QTRY_VERIFY(openOnes() <= 64); // a bounded number is held
        // A partial request is no request either.
        const auto held = std::find_if(idle.rbegin(), idle.rend(), [](const std::unique_ptr<QTcpSocket> &socket) {
            return socket->state() == QAbstractSocket::ConnectedState;
        });
        // Searched from the newest backwards; one must still be open to carry the partial request.
        QVERIFY(held != idle.rend());
        (*held)->write("GET /callback?state=");
        QCOMPARE(visit(handler.redirectUri() + "?code=good-code&state=" + handler.state()), 200);
        QCOMPARE(codes.count(), 1);
        // The sign-in ended: no connection is left open.
        QTRY_COMPARE(openOnes(), 0);
    }

    void idleConnectionTimesOut()
    {
        QZOROAuthRedirectHandler handler;
        QVERIFY(handler.listen());
        QTcpSocket idle;
        idle.connectToHost(QHostAddress::LocalHost, QUrl(handler.redirectUri()).port());
        QVERIFY(idle.waitForConnected(5000));
        idle.write("GET /callback");
        // The unfinished request line must not keep the connection alive: the handler has to close
        // it within 15 seconds, while itself still listening.
        QTRY_COMPARE_WITH_TIMEOUT(idle.state(), QAbstractSocket::UnconnectedState, 15000);
        QVERIFY(handler.isListening());
    }

    void errorRedirect()
    {
        QZOROAuthRedirectHandler handler;
        QVERIFY(handler.listen());
        QSignalSpy failed(&handler, &QZOROAuthRedirectHandler::authorizationFailed);
        // The state is right, so this counts as the provider's answer: it is reported through
        // authorizationFailed, with code and decoded description joined by a colon.
        QCOMPARE(visit(handler.redirectUri()
                       + "?error=access_denied&error_description=No%20thanks&state=" + handler.state()),
                 400);
        QCOMPARE(failed.count(), 1);
        QCOMPARE(failed.first().first().toString(), QStringLiteral("access_denied: No thanks"));
    }

    void codeBuysTokens()
    {
        QZOROAuthRedirectHandler handler;
        QVERIFY(handler.listen());
        QSignalSpy codes(&handler, &QZOROAuthRedirectHandler::codeReceived);
        QCOMPARE(visit(handler.redirectUri() + "?code=good-code&state=" + handler.state()), 200);
        QCOMPARE(codes.count(), 1);
        // A second answer, even with the right state, comes after the sign-in ended.
        QVERIFY(visit(handler.redirectUri() + "?code=forged-code&state=" + handler.state()) != 200);
        QCOMPARE(codes.count(), 1);

        QZORNamedConnectionMgr *mgr = QZORNamedConnectionMgr::instance();
        auto service = mgr->createWebService(QStringLiteral("OAUTH"));
        dynamic_cast<IZOROAuthV2WebService *>(service.get())
            ->setTokenUrl(QZORNamedConnectionMgr::toUString(server_.url() + QStringLiteral("/oauth2/token")));
        // The service and connection pointers stay in scope until the end, so the object behind v2
        // outlives the thread using it.
        auto connection = mgr->createNamedConnection(*service);
        auto *v2 = dynamic_cast<IZOROAuthV2Connection *>(connection.get());
        QZORRetrieveAccessTokenFromCodeThread thread(*v2, codes.first().first().toString());
        thread.start();
        // Blocks without running this thread's event loop, so the exchange must not depend on
        // events delivered here. The error code and token are read only after the thread has
        // ended.
        QVERIFY(thread.wait(20000));
        QCOMPARE(thread.getErrorCode(), 0u);
        QCOMPARE(QZORNamedConnectionMgr::toQString(v2->accessToken()), QStringLiteral("at-4711"));
    }
};

QTEST_MAIN(tst_QZOROAuthRedirectHandler)
#include "tst_qzoroauthredirecthandler.moc"
