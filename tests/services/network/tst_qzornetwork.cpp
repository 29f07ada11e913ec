/*
 * Checks the connection probe and the image fetcher by what the local server receives and what
 * their signals report. The probe starts its first request on construction, and its finished
 * signal is expected only for failures. For images, a signal already counted when requestPixmap
 * returns means an answer without the network, while one that needs wait() came through the event
 * loop. The server is reset before each test or data row, so request counts start at zero.
 */
#include "httptestserver.h"
#include "hugeimage.h"
#include "logcollector.h"
#include "restserver.h"

#include "services/network/qzornetworkresourcemanager.h"
#include "services/network/qzortestnetworkconnection.h"

#include <QSignalSpy>
#include <QTcpServer>
#include <QtTest>

// The reachability probe and the image fetcher against the local server: what reaches the
// network, what is answered from the cache, and how failures read.
class tst_QZORNetwork : public QObject
{
    Q_OBJECT

private:
    TestRestServer server_;

    // Counts only paths below /hub/, where the test images live, so other requests to the server
    // do not disturb the number.
    int imageRequests()
    {
        int n = 0;
        for (const QJsonValue &v : server_.requests())
            n += v.toObject().value("path").toString().startsWith("/hub/") ? 1 : 0;
        return n;
    }
    // An address on the loopback where nothing listens.
    static QString deadAddress()
    {
        // listen() without a port takes a free one from the system. The server is destroyed on
        // return, so the port is closed again and a connection to it is refused.
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost);
        return QStringLiteral("http://127.0.0.1:%1/").arg(probe.serverPort());
    }

    // Exposes the protected probe so that a second request can be made.
    class Probe : public QZORTestNetworkConnection
    {
    public:
        using QZORTestNetworkConnection::QZORTestNetworkConnection;
        void again() { testConnection(); }
    };

private Q_SLOTS:
    void initTestCase() { QVERIFY(server_.start()); }
    void init() { server_.reset(); }

    void probeThatSucceeds()
    {
        // The first answer is scripted to succeed; the next one is refused (no session).
        server_.script(QJsonObject{{"method", "GET"}, {"path", "/jobqueues"}, {"status", 200}});
        Probe probe(server_.url() + "/api/jobqueues", nullptr);
        // The spy can be attached after construction because the reply is delivered through the
        // event loop, which has not run yet.
        QSignalSpy failed(&probe, &QZORTestNetworkConnection::finished);
        QTRY_VERIFY_WITH_TIMEOUT(probe.isConnected(), 20000);
        QCOMPARE(failed.count(), 0);
        // Once connected, a failing probe changes nothing and says nothing.
        probe.again();
        QTRY_COMPARE_WITH_TIMEOUT(server_.requestLines().size(), 2, 20000);
        // The second request has reached the server by now, but its reply may not have reached the
        // probe; the pause gives it time to change the state wrongly.
        QTest::qWait(100);
        QVERIFY(probe.isConnected());
        QCOMPARE(failed.count(), 0);
    }

    void probeThatFails_data()
    {
        QTest::addColumn<bool>("listening");
        QTest::newRow("refused") << false;
        QTest::newRow("error status") << true;
    }
    // An unreachable port and a server that answers with an error status must read the same: not
    // connected, with the last error message in the signal. Unlike after a success, a repeated
    // failure is reported again.
    void probeThatFails()
    {
        QFETCH(bool, listening);
        Probe probe(listening ? server_.url() + "/hub/missing" : deadAddress(), nullptr);
        QSignalSpy failed(&probe, &QZORTestNetworkConnection::finished);
        QVERIFY(failed.wait(20000));
        QVERIFY(!probe.isConnected());
        QCOMPARE(failed.first().at(0).toString(), "Internet Connection Status: " + probe.lastErrorMessage());
        QCOMPARE(failed.first().at(1).toInt(), 6);
        QVERIFY(!probe.lastErrorMessage().isEmpty());
        probe.again();
        QVERIFY(failed.wait(20000));
        QCOMPARE(failed.count(), 2);
    }

    void cachedImagesAreFetchedOnce()
    {
        QZORNetworkResourceManager manager;
        QSignalSpy got(&manager, &QZORNetworkResourceManager::pixmapRetrieved);
        const QUrl url(server_.url() + "/hub/image-16.png");
        manager.requestPixmap(url);
        QVERIFY(got.wait(20000));
        QCOMPARE(got.first().at(1).value<QPixmap>().size(), QSize(16, 16));
        // No event loop runs between these two calls and the count, so 1 + 2 = 3 proves that both
        // signals were sent from within requestPixmap.
        manager.requestPixmap(url);
        manager.requestPixmap(url);
        QCOMPARE(got.count(), 3); // both answered at once
        QCOMPARE(imageRequests(), 1);
        // Switching the cache off has to empty it; otherwise the next request would be answered
        // from the old entry and the server would still show one request.
        manager.setCacheEnabled(false);
        manager.setCacheEnabled(true);
        manager.requestPixmap(url);
        QVERIFY(got.wait(20000));
        QCOMPARE(imageRequests(), 2);
    }

    void failuresAreNotCached_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("missing") << "/hub/missing.png";
        QTest::newRow("not an image") << "/hub/listing.json";
    }
    void failuresAreNotCached()
    {
        QFETCH(QString, path);
        QZORNetworkResourceManager manager;
        QSignalSpy got(&manager, &QZORNetworkResourceManager::pixmapRetrieved);
        manager.requestPixmap(QUrl(server_.url() + path));
        QVERIFY(got.wait(20000));
        QVERIFY(got.first().at(1).value<QPixmap>().isNull());
        manager.requestPixmap(QUrl(server_.url() + path));
        // The count is still 1 straight after the call, so no null pixmap was kept as an answer;
        // the second signal arrives only with the second reply.
        QCOMPARE(got.count(), 1); // asked again, not answered from the cache
        QVERIFY(got.wait(20000));
        QCOMPARE(imageRequests(), 2);
    }

    void cacheIsBounded()
    {
        QZORNetworkResourceManager manager;
        // At 4 bytes a pixel the images take about 625, 628 and 631 KiB. Any two exceed 1024, so
        // each new image pushes out the one before and only image-402 is left after the loop.
        manager.setCacheLimit(1024); // KiB; one 400 x 400 image takes about 625
        QSignalSpy got(&manager, &QZORNetworkResourceManager::pixmapRetrieved);
        for (int size : {400, 401, 402}) {
            manager.requestPixmap(QUrl(server_.url() + QStringLiteral("/hub/image-%1.png").arg(size)));
            QVERIFY(got.wait(20000));
            QVERIFY(manager.cacheCost() <= manager.cacheLimit());
        }
        // Clears the request list, so that the final count of 1 covers image-400 alone and shows
        // that image-402 caused no request.
        server_.reset();
        manager.requestPixmap(QUrl(server_.url() + "/hub/image-402.png"));
        QCOMPARE(got.count(), 4); // the newest is still cached
        manager.requestPixmap(QUrl(server_.url() + "/hub/image-400.png"));
        QVERIFY(got.wait(20000)); // the oldest had to go
        QCOMPARE(imageRequests(), 1);
    }

    // A few kB on the wire that would decode to gigabytes are refused from their header.
    void hugeImagesAreRefused_data()
    {
        QTest::addColumn<int>("side");
        QTest::addColumn<bool>("shown");
        QTest::newRow("16000 x 16000") << 16000 << false;
        QTest::newRow("6000 x 6000") << 6000 << false;
        QTest::newRow("2000 x 2000") << 2000 << true;
    }
    void hugeImagesAreRefused()
    {
        QFETCH(int, side);
        QFETCH(bool, shown);
        HttpTestServer images;
        HttpTestServer::Route route;
        route.body = hugeMonochromePng(quint32(side), quint32(side));
        // Makes sure the body stays below 1 MiB, so that a refusal must come from the dimensions.
        // At 4 bytes a pixel, 16000 x 16000 would need about 1 GB, 6000 x 6000 144 MB and 2000 x
        // 2000 16 MB.
        QVERIFY(route.body.size() < 1 << 20);
        images.setRoute("/huge.png", route);
        LogCollector log{QString()};
        QZORNetworkResourceManager manager;
        QSignalSpy got(&manager, &QZORNetworkResourceManager::pixmapRetrieved);
        manager.requestPixmap(QUrl(images.url("/huge.png")));
        QVERIFY(got.wait(20000));
        const QPixmap pixmap = got.first().at(1).value<QPixmap>();
        QCOMPARE(pixmap.isNull(), !shown);
        if (shown) {
            QCOMPARE(pixmap.size(), QSize(side, side));
        } else {
            // A refused image must leave nothing in the cache, and the log must name its size, for
            // example "6000 x 6000".
            QCOMPARE(manager.cacheCost(), 0);
            QVERIFY2(!log.lines().filter(QString::number(side) + " x " + QString::number(side)).isEmpty(),
                     qPrintable(log.lines().join('\n')));
        }
    }

    void otherSchemesAndDestruction()
    {
        auto *manager = new QZORNetworkResourceManager;
        QSignalSpy got(manager, &QZORNetworkResourceManager::pixmapRetrieved);
        manager->requestPixmap(QUrl("file:///etc/hostname"));
        // No event loop has run, so the file address was answered with a null pixmap inside the
        // call itself.
        QCOMPARE(got.count(), 1);
        QVERIFY(got.first().at(1).value<QPixmap>().isNull());
        manager->requestPixmap(QUrl(server_.url() + "/hub/image-8.png"));
        // Deletes the manager while its request is still open. The count shows that no signal was
        // sent during destruction, and the wait lets a late reply arrive, which must not touch the
        // deleted object.
        delete manager;
        QTest::qWait(300);
        QCOMPARE(got.count(), 1);
    }
};

QTEST_MAIN(tst_QZORNetwork)
#include "tst_qzornetwork.moc"
