#include "services/help/qzorhelpviewerassistant.h"

#include "core/qzorhelpconfig.h"
#include "services/help/qzorhelpengine.h"
#include "services/help/qzorhelpviewermessage.h"

#include "helptestsupport.h"

#include <qzorcore/qzorfolders.h>

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLocalServer>
#include <QLocalSocket>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>

namespace {

const QString kDocs = QStringLiteral("https://docs.example/help");

// Stands in for the viewer: collects the messages sent to the help socket.
class FakeViewer : public QObject
{
public:
    FakeViewer()
    {
        QLocalServer::removeServer(QZORHelpAppSocketName());
        server_.listen(QZORHelpAppSocketName());
        connect(&server_, &QLocalServer::newConnection, this, [this] {
            while (QLocalSocket *socket = server_.nextPendingConnection()) {
                ++connections;
                connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
                    QByteArray buffer = socket->property("buffer").toByteArray() + socket->readAll();
                    QStringList items;
                    bool tooLong = false;
                    if (QZORHelpViewerMessage::takeFrame(buffer, items, 1 << 20, tooLong))
                        messages << items;
                    socket->setProperty("buffer", buffer);
                });
            }
        });
    }
    ~FakeViewer() override { server_.close(); }

    bool listening() const { return server_.isListening(); }
    int connections = 0;
    QList<QStringList> messages;

private:
    QLocalServer server_;
};

QList<QStringList> recordedMessages(const QString &path, qint64 &pid, QStringList *arguments = nullptr)
{
    QList<QStringList> messages;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return messages;
    for (const QByteArray &line : file.readAll().split('\n')) {
        if (line.startsWith("pid ")) {
            pid = line.mid(4).toLongLong();
        } else if (line.startsWith("args ")) {
            if (arguments)
                *arguments = QJsonDocument::fromJson(line.mid(5)).toVariant().toStringList();
        } else if (!line.isEmpty()) {
            messages << QJsonDocument::fromJson(line).toVariant().toStringList();
        }
    }
    return messages;
}

} // namespace

class tst_QZORHelpViewerAssistant : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QZORHelpEngine *engine = startHelpEngineOffNetwork();
        QVERIFY(engine);
        HelpDatabaseSpec spec;
        spec.aliases = {{QStringLiteral("ls_index"), QStringLiteral("ls/index.htm"), QString()},
                        {QStringLiteral("spaced"), QStringLiteral("a b/\u00e9t\u00e9.htm"), QString()},
                        {QStringLiteral("help_index"), QStringLiteral("index.htm"), QString()}};
        QVERIFY(writeHelpDatabase(QZORHelpEngine::cachedDatabasePath(kDocs + QStringLiteral("/help_system.db")), spec));
        engine->setActiveUrls({kDocs});
        engine->addKeywordForHtml(QStringLiteral("demo_html"), QStringLiteral("<h1>Caf\u00e9</h1><p>Plain page</p>"));
        assistant_ = QZORHelpViewerAssistant::install();
        QCOMPARE(&QZORHelpAssistant::instance(), static_cast<QZORHelpAssistant *>(assistant_));
        QCOMPARE(QZORHelpViewerAssistant::install(), assistant_);
    }

    void frameLengthIsBigEndian()
    {
        const QByteArray frame = QZORHelpViewerMessage::frame({QString(300, QLatin1Char('x'))});
        QCOMPARE(frame.left(4), QByteArray("\x00\x00\x01\x2c", 4));
        QCOMPARE(frame.size(), 304);
        QByteArray buffer = frame + QByteArray("\x00\x00", 2);
        QStringList items;
        bool tooLong = true;
        QVERIFY(QZORHelpViewerMessage::takeFrame(buffer, items, 1000, tooLong));
        QVERIFY(!tooLong);
        QCOMPARE(items, QStringList{QString(300, QLatin1Char('x'))});
        QCOMPARE(buffer, QByteArray("\x00\x00", 2));
        QVERIFY(!QZORHelpViewerMessage::takeFrame(buffer, items, 1000, tooLong));
        buffer = QByteArray("\xff\xff\xff\xff", 4);
        QVERIFY(!QZORHelpViewerMessage::takeFrame(buffer, items, 1000, tooLong));
        QVERIFY(tooLong);
    }

    void keywordsReachTheRunningViewer_data()
    {
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<bool>("bringToFront");
        QTest::addColumn<bool>("result");
        QTest::addColumn<QStringList>("items");  // empty: nothing sent
        QTest::newRow("page") << "ls_index" << false << true
                              << QStringList({"ZOR_URL", kDocs + QStringLiteral("/ls/index.htm")});
        QTest::newRow("page to the front")
            << "ls_index" << true << true
            << QStringList({"ZOR_URL", kDocs + QStringLiteral("/ls/index.htm"), "BRING_TO_FRONT"});
        QTest::newRow("encoded address") << "spaced" << false << true
                                         << QStringList({"ZOR_URL", kDocs + QStringLiteral("/a%20b/%C3%A9t%C3%A9.htm")});
        QTest::newRow("registered HTML") << "demo_html" << false << true
                                         << QStringList({"text/html", "<h1>Caf\u00e9</h1><p>Plain page</p>"});
        QTest::newRow("no help, to the front") << "nothing" << true << true
                                               << QStringList({"ZOR_URL", "", "BRING_TO_FRONT"});
        QTest::newRow("no help") << "nothing" << false << false << QStringList();
    }
    void keywordsReachTheRunningViewer()
    {
        QFETCH(QString, keyword);
        QFETCH(bool, bringToFront);
        QFETCH(bool, result);
        QFETCH(QStringList, items);
        FakeViewer viewer;
        QVERIFY(viewer.listening());
        QCOMPARE(QZORHelpAssistant::instance().showHelp(keyword, bringToFront), result);
        if (items.isEmpty()) {
            QTest::qWait(50);
            QCOMPARE(viewer.connections, 0);
            return;
        }
        QTRY_COMPARE(viewer.messages.size(), 1);
        QCOMPARE(viewer.messages.first(), items);
    }

    void nothingIsStartedWithoutBringToFront()
    {
        QLocalServer::removeServer(QZORHelpAppSocketName());
        QVERIFY(assistant_->showHelp(QStringList{QStringLiteral("text/html"), QStringLiteral("<p>x</p>")}, false));
        QLocalSocket probe;
        probe.connectToServer(QZORHelpAppSocketName());
        QVERIFY(!probe.waitForConnected(500));
    }

    void theViewerProgramIsStartedAndReceives()
    {
        QVERIFY2(QFileInfo(QZORZorHome() + QStringLiteral("zorhelpapp")).isExecutable(), "zorhelpapp is not built");
        QTemporaryDir dir;
        const QString record = dir.filePath(QStringLiteral("received.txt"));
        qputenv("QZOR_HELPAPP_RECORD", record.toLocal8Bit());
        QLocalServer::removeServer(QZORHelpAppSocketName());

        QVERIFY(QZORHelpAssistant::instance().showHelp(QStringLiteral("demo_html"), true));
        qint64 &pid = viewerPid_;
        QTRY_VERIFY_WITH_TIMEOUT(recordedMessages(record, pid).size() == 1, 20000);
        QVERIFY(pid > 0);
        // Started with the host's look.
        QStringList arguments;
        recordedMessages(record, pid, &arguments);
        QCOMPARE(arguments, QStringList({"NO_HOME_LOAD", "-forcelight"}));
        QCOMPARE(recordedMessages(record, pid).first(),
                 QStringList({"text/html", "<h1>Caf\u00e9</h1><p>Plain page</p>", "BRING_TO_FRONT", "ZOR_HOMEURL",
                              kDocs + QStringLiteral("/index.htm")}));

        // A stranger's oversized or broken message is dropped; the viewer keeps serving.
        QLocalSocket stranger;
        stranger.connectToServer(QZORHelpAppSocketName());
        QVERIFY(stranger.waitForConnected(5000));
        stranger.write(QByteArray("\xff\xff\xff\xff garbage", 12));
        stranger.waitForBytesWritten(2000);
        QTRY_COMPARE_WITH_TIMEOUT(stranger.state(), QLocalSocket::UnconnectedState, 10000);

        // Already running: no start and no home page.
        QVERIFY(QZORHelpAssistant::instance().showHelp(QStringLiteral("ls_index"), true));
        QTRY_VERIFY_WITH_TIMEOUT(recordedMessages(record, pid).size() == 2, 20000);
        QCOMPARE(recordedMessages(record, pid).at(1),
                 QStringList({"ZOR_URL", kDocs + QStringLiteral("/ls/index.htm"), "BRING_TO_FRONT"}));
        qunsetenv("QZOR_HELPAPP_RECORD");
    }

    // The viewer outlives the call that started it: this test ends it.
    void cleanupTestCase()
    {
        if (viewerPid_ > 0)
            QCOMPARE(::kill(pid_t(viewerPid_), SIGTERM), 0);
    }

private:
    QZORHelpViewerAssistant *assistant_ = nullptr;
    qint64 viewerPid_ = 0;
};

QTEST_MAIN(tst_QZORHelpViewerAssistant)
#include "tst_qzorhelpviewerassistant.moc"
