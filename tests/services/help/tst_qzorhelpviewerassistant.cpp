/*
 * Follows a help request from the host's assistant through a local socket to a separate viewer
 * program. The early tests check the message frame and, with a fake viewer in this process, which
 * items a keyword turns into. Later ones start the real viewer and read back the file it records
 * to, check who is at the other end of a socket, and run a copy of this program where no viewer is
 * installed. They share the assistant installed in initTestCase, and the started viewer runs on
 * until cleanupTestCase ends it.
 */
#include "services/help/qzorhelpviewerassistant.h"

#include "core/qzorhelpconfig.h"
#include "services/help/qzorhelpengine.h"
#include "services/help/qzorhelpsocket_p.h"
#include "services/help/qzorhelpviewermessage.h"

#include "helptestsupport.h"

#include <qzorcore/qzorfolders.h>
#include <qzorres/qzorresourcemanager.h>

#include <QColor>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLocalServer>
#include <QLocalSocket>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include "fakehelpviewer.h"
#include "logcollector.h"
#include "recordinghelpassistant.h"

#include <qzorcore/qzorcore.h>

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>

#include <csignal>
#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const QString kDocs = QStringLiteral("https://docs.example/help");

// Reads the viewer's record, where a line is a pid, the start arguments, a window colour or
// otherwise a message as a JSON array. A missing file gives an empty list and leaves pid as it
// was, so callers can poll before the viewer has written anything.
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
        } else if (!line.isEmpty() && !line.startsWith("window ")) {
            messages << QJsonDocument::fromJson(line).toVariant().toStringList();
        }
    }
    return messages;
}

// The window colours of the viewer's palette after each change of its look.
QList<QColor> recordedWindowColours(const QString &path)
{
    QList<QColor> colours;
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) {
        for (const QByteArray &line : file.readAll().split('\n')) {
            // The colour name follows the 7 characters of "window ", so "window #202020" gives
            // #202020.
            if (line.startsWith("window "))
                colours << QColor(QString::fromLatin1(line.mid(7)));
        }
    }
    return colours;
}

} // namespace

class tst_QZORHelpViewerAssistant : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // A test program records help, even with the help service linked; given the service's
        // default back, the default assistant is the viewer's.
        QVERIFY(qobject_cast<RecordingHelpAssistant *>(&QZORHelpAssistant::instance()));
        // The factory has to be restored before the next instance() call, which must then give the
        // viewer's assistant in place of the recording one.
        RecordingHelpAssistant::restoreDefaultFactory();
        QVERIFY(qobject_cast<QZORHelpViewerAssistant *>(&QZORHelpAssistant::instance()));
        QZORHelpEngine *engine = startHelpEngineOffNetwork();
        QVERIFY(engine);
        HelpDatabaseSpec spec;
        // "spaced" maps to a path with a blank and accented letters, to test percent encoding.
        // index.htm is the page a freshly started viewer is later told as its home.
        spec.aliases = {{QStringLiteral("ls_index"), QStringLiteral("ls/index.htm"), QString()},
                        {QStringLiteral("spaced"), QStringLiteral("a b/\u00e9t\u00e9.htm"), QString()},
                        {QStringLiteral("help_index"), QStringLiteral("index.htm"), QString()}};
        QVERIFY(writeHelpDatabase(QZORHelpEngine::cachedDatabasePath(kDocs + QStringLiteral("/help_system.db")), spec));
        engine->setActiveUrls({kDocs});
        // This keyword carries its page as text and has no address, so it takes the HTML route to
        // the viewer.
        engine->addKeywordForHtml(QStringLiteral("demo_html"), QStringLiteral("<h1>Caf\u00e9</h1><p>Plain page</p>"));
        assistant_ = QZORHelpViewerAssistant::install();
        QCOMPARE(&QZORHelpAssistant::instance(), static_cast<QZORHelpAssistant *>(assistant_));
        // A second install must return the same object; otherwise assistant_ would no longer be
        // the one in charge.
        QCOMPARE(QZORHelpViewerAssistant::install(), assistant_);
    }

    void frameLengthIsBigEndian()
    {
        const QByteArray frame = QZORHelpViewerMessage::frame({QString(300, QLatin1Char('x'))});
        // 300 is 0x012c, so the prefix is 00 00 01 2c. The frame is 304 bytes long: the length
        // counts the 300 bytes of content and not its own 4.
        QCOMPARE(frame.left(4), QByteArray("\x00\x00\x01\x2c", 4));
        QCOMPARE(frame.size(), 304);
        // Two bytes of a following frame are added. Taking the first frame must remove exactly 304
        // bytes and keep these for the next read.
        QByteArray buffer = frame + QByteArray("\x00\x00", 2);
        QStringList items;
        // Starts as true to prove that takeFrame resets it.
        bool tooLong = true;
        QVERIFY(QZORHelpViewerMessage::takeFrame(buffer, items, 1000, tooLong));
        QVERIFY(!tooLong);
        QCOMPARE(items, QStringList{QString(300, QLatin1Char('x'))});
        QCOMPARE(buffer, QByteArray("\x00\x00", 2));
        // Two bytes are less than a length prefix, so there is no frame to take yet.
        QVERIFY(!QZORHelpViewerMessage::takeFrame(buffer, items, 1000, tooLong));
        // The length must be read as unsigned: as a signed number it would be -1 and slip under
        // the limit of 1000. It is refused from the prefix alone, without waiting for the content.
        buffer = QByteArray("\xff\xff\xff\xff", 4);
        QVERIFY(!QZORHelpViewerMessage::takeFrame(buffer, items, 1000, tooLong));
        QVERIFY(tooLong);
    }

    void keywordsReachTheRunningViewer_data()
    {
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<bool>("bringToFront");
        QTest::addColumn<bool>("result");
        QTest::addColumn<QStringList>("items"); // empty: nothing sent
        QTest::newRow("page") << "ls_index" << false << true
                              << QStringList({"ZOR_URL", kDocs + QStringLiteral("/ls/index.htm")});
        QTest::newRow("page to the front")
            << "ls_index" << true << true
            << QStringList({"ZOR_URL", kDocs + QStringLiteral("/ls/index.htm"), "BRING_TO_FRONT"});
        QTest::newRow("encoded address") << "spaced" << false << true
                                         << QStringList(
                                                {"ZOR_URL", kDocs + QStringLiteral("/a%20b/%C3%A9t%C3%A9.htm")});
        QTest::newRow("registered HTML") << "demo_html" << false << true
                                         << QStringList({"text/html", "<h1>Caf\u00e9</h1><p>Plain page</p>"});
        // An unknown keyword still brings the viewer forward, with an empty address, and counts as
        // success. Without that wish nothing is sent and the result is false.
        QTest::newRow("no help, to the front")
            << "nothing" << true << true << QStringList({"ZOR_URL", "", "BRING_TO_FRONT"});
        QTest::newRow("no help") << "nothing" << false << false << QStringList();
    }
    void keywordsReachTheRunningViewer()
    {
        QFETCH(QString, keyword);
        QFETCH(bool, bringToFront);
        QFETCH(bool, result);
        QFETCH(QStringList, items);
        // The fake viewer must listen before showHelp is called, since without bringToFront no
        // viewer is started to receive the message.
        FakeHelpViewer viewer;
        QVERIFY(viewer.listening());
        QCOMPARE(QZORHelpAssistant::instance().showHelp(keyword, bringToFront), result);
        if (items.isEmpty()) {
            // Nothing can be awaited here, so the event loop runs for a moment to let a wrong
            // connection show itself.
            QTest::qWait(50);
            QCOMPARE(viewer.connections, 0);
            return;
        }
        // The fake viewer lives in this thread and receives only while the event loop runs, which
        // the retrying compare takes care of.
        QTRY_COMPARE(viewer.messages.size(), 1);
        QCOMPARE(viewer.messages.first(), items);
    }

    void nothingIsStartedWithoutBringToFront()
    {
        // Clears a leftover socket, so that no viewer appears to be running. showHelp still
        // returns true although nobody receives the message.
        QLocalServer::removeServer(QZORHelpAppSocketName());
        QVERIFY(assistant_->showHelp(QStringList{QStringLiteral("text/html"), QStringLiteral("<p>x</p>")}, false));
        QLocalSocket probe;
        probe.connectToServer(QZORHelpAppSocketName());
        // If a viewer had been started, the probe would find it listening.
        QVERIFY(!probe.waitForConnected(500));
    }

    void theViewerProgramIsStartedAndReceives()
    {
        QVERIFY2(QFileInfo(QZORZorHome() + QStringLiteral("zorhelpapp")).isExecutable(), "zorhelpapp is not built");
        QTemporaryDir dir;
        const QString record = dir.filePath(QStringLiteral("received.txt"));
        // The viewer inherits this variable from the host, so it has to be set before showHelp
        // starts the program.
        qputenv("QZOR_HELPAPP_RECORD", record.toLocal8Bit());
        QLocalServer::removeServer(QZORHelpAppSocketName());

        QVERIFY(QZORHelpAssistant::instance().showHelp(QStringLiteral("demo_html"), true));
        // A reference to the member, so the pid is kept even if a later check ends this test
        // early, and cleanupTestCase can still stop the viewer.
        qint64 &pid = viewerPid_;
        QTRY_VERIFY_WITH_TIMEOUT(recordedMessages(record, pid).size() == 1, 20000);
        QVERIFY(pid > 0);
        // Started with the host's look.
        QStringList arguments;
        recordedMessages(record, pid, &arguments);
        QCOMPARE(arguments, QStringList({"NO_HOME_LOAD", "-forcelight"}));
        // The home address goes along because this call started the viewer; the next message, to a
        // running one, lacks it.
        QCOMPARE(recordedMessages(record, pid).first(),
                 QStringList({"text/html", "<h1>Caf\u00e9</h1><p>Plain page</p>", "BRING_TO_FRONT", "ZOR_HOMEURL",
                              kDocs + QStringLiteral("/index.htm")}));

        // A stranger's oversized or broken message is dropped; the viewer keeps serving.
        QLocalSocket stranger;
        stranger.connectToServer(QZORHelpAppSocketName());
        QVERIFY(stranger.waitForConnected(5000));
        // Four length bytes far above any sensible size, then 8 bytes of content. The viewer is
        // expected to close the connection.
        stranger.write(QByteArray("\xff\xff\xff\xff garbage", 12));
        stranger.waitForBytesWritten(2000);
        QTRY_COMPARE_WITH_TIMEOUT(stranger.state(), QLocalSocket::UnconnectedState, 10000);

        // Already running: no start and no home page.
        QVERIFY(QZORHelpAssistant::instance().showHelp(QStringLiteral("ls_index"), true));
        // A count of 2 shows that the viewer still serves and that the stranger's bytes were not
        // recorded as a message.
        QTRY_VERIFY_WITH_TIMEOUT(recordedMessages(record, pid).size() == 2, 20000);
        QCOMPARE(recordedMessages(record, pid).at(1),
                 QStringList({"ZOR_URL", kDocs + QStringLiteral("/ls/index.htm"), "BRING_TO_FRONT"}));

        // The host switches its look at run time: the running viewer follows, and back.
        QZORResourceManager::setDarkMode(true);
        // Dark mode is switched off again right after the call, so the theme has to be read during
        // the call and not when the message is delivered.
        assistant_->updateViewerTheme();
        QZORResourceManager::setDarkMode(false);
        QTRY_COMPARE_WITH_TIMEOUT(recordedWindowColours(record).size(), 1, 20000);
        QCOMPARE(recordedMessages(record, pid).at(2), QStringList({"ZOR_THEME", "dark"}));
        // Lightness runs from 0 to 255, so 128 parts dark from light.
        QVERIFY(recordedWindowColours(record).last().lightness() < 128);
        assistant_->updateViewerTheme();
        QTRY_COMPARE_WITH_TIMEOUT(recordedWindowColours(record).size(), 2, 20000);
        QCOMPARE(recordedMessages(record, pid).at(3), QStringList({"ZOR_THEME", "light"}));
        QVERIFY(recordedWindowColours(record).last().lightness() >= 128);
        // The record lies in a temporary folder that goes with this test, so viewers started later
        // must not be told to write there.
        qunsetenv("QZOR_HELPAPP_RECORD");
    }

    // Given another user listening on a socket: the peer check tells it from this user's own.
    void onlyThisUsersPeerCounts()
    {
        if (::getuid() != 0)
            QSKIP("only root can listen as another user");
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("stranger"));
        // Through the pipe the child reports that it is listening, so the parent does not connect
        // too early.
        int ready[2];
        QVERIFY(::pipe(ready) == 0);
        const pid_t child = ::fork();
        QVERIFY(child >= 0);
        const QByteArray name = QFile::encodeName(path);
        if (child == 0) {
            // Only plain system calls between fork and _exit. The socket is made where this
            // test can reach it; the listening peer is then the other user.
            const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
            sockaddr_un address = {};
            address.sun_family = AF_UNIX;
            ::memcpy(address.sun_path, name.constData(), size_t(name.size()));
            // Bound while still root, because the temporary folder is closed to other users.
            if (::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof(address)) != 0)
                ::_exit(1);
            // The group goes first, as after setuid the process may no longer change it. listen
            // comes last because the kernel notes the peer's user at that moment.
            if (::setgid(65534) != 0 || ::setuid(65534) != 0 || ::listen(fd, 4) != 0)
                ::_exit(2);
            const char one = 1;
            if (::write(ready[1], &one, 1) != 1)
                ::_exit(3);
            ::sleep(30);
            ::_exit(0);
        }
        ::close(ready[1]);
        char byte = 0;
        // Blocks until the child reports. If the child exits early, the pipe ends and read returns
        // 0; that works because the parent closed its own writing end first.
        const bool listening = ::read(ready[0], &byte, 1) == 1;
        ::close(ready[0]);
        QLocalSocket stranger;
        if (listening) {
            stranger.connectToServer(path);
            stranger.waitForConnected(2000);
        }
        // Outcomes are stored and checked after the child has been killed, since a failing QVERIFY
        // returns at once and would leave it running.
        const bool connected = stranger.state() == QLocalSocket::ConnectedState;
        const bool peerIsUs = connected && helpSocketPeerIsThisUser(stranger);
        stranger.abort();
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        QVERIFY(listening);
        QVERIFY(connected);
        QVERIFY(!peerIsUs);

        // The counterpart: a listener in this very process belongs to the same user and must be
        // accepted.
        FakeHelpViewer own;
        QLocalSocket socket;
        socket.connectToServer(QZORHelpAppSocketName());
        QVERIFY(socket.waitForConnected(2000));
        QVERIFY(helpSocketPeerIsThisUser(socket));
    }

    // Given no runtime folder and a stranger listening under the shared name that once served
    // in its place: help goes to this user's private folder, never to the stranger.
    void withoutRuntimeFolderNothingReachesAStranger()
    {
        QTemporaryDir temporary;
        QVERIFY(temporary.isValid());
        // Both variables steer where the socket is placed and hold for the whole process, so their
        // values are kept to be put back below.
        const QByteArray oldTemporary = qgetenv("TMPDIR");
        const QByteArray oldRuntime = qgetenv("XDG_RUNTIME_DIR");
        qputenv("TMPDIR", QFile::encodeName(temporary.path()));
        qunsetenv("XDG_RUNTIME_DIR");
        QLocalServer stranger;
        stranger.setSocketOptions(QLocalServer::WorldAccessOption);
        QVERIFY(
            stranger.listen(temporary.path() + QLatin1Char('/') + QZORCore::kZORHelpAppId + QStringLiteral("socket")));
        int strangerConnections = 0;
        connect(&stranger, &QLocalServer::newConnection, this, [&] { ++strangerConnections; });
        {
            // The block ends the fake viewer before its folder is removed and replaced by a link.
            FakeHelpViewer viewer;
            QVERIFY(viewer.listening());
            QVERIFY(QZORHelpAssistant::instance().showHelp(QStringLiteral("ls_index"), false));
            QTRY_COMPARE(viewer.messages.size(), 1);
        }
        // A private folder someone else made first: no socket, nothing sent, and said so.
        QVERIFY(QDir(temporary.path()).rmdir(QStringLiteral("zor-") + QString::number(::getuid()))
                || QDir(temporary.path() + QStringLiteral("/zor-") + QString::number(::getuid())).removeRecursively());
        // The private folder is named after the user id, for example zor-1000. A link of that name
        // leading back to the shared folder must not be accepted as private.
        QVERIFY(
            QFile::link(temporary.path(), temporary.path() + QStringLiteral("/zor-") + QString::number(::getuid())));
        // An empty name means there is no socket to use. showHelp then still returns true but must
        // not fall back to the shared one.
        QVERIFY(QZORHelpAppSocketName().isEmpty());
        QVERIFY(QZORHelpAssistant::instance().showHelp(QStringLiteral("ls_index"), false));
        // Gives a wrong connection time to arrive and be counted.
        QTest::qWait(100);
        qputenv("TMPDIR", oldTemporary);
        qputenv("XDG_RUNTIME_DIR", oldRuntime);
        QCOMPARE(strangerConnections, 0);
    }

    // F1 in a host installed without the viewer program: the call returns at once and says why.
    // The host runs from a folder of its own, which holds no viewer.
    void withoutTheViewerProgramHelpReturnsAtOnce()
    {
        // This test runs twice: the parent starts a copy of the program with this variable set,
        // and the copy takes this branch to make the real call.
        if (qEnvironmentVariableIsSet("QZOR_HELP_TEST_CHILD")) {
            LogCollector log{QString()};
            QElapsedTimer clock;
            clock.start();
            // The result is true even without a viewer; the failure shows in the log, which is
            // searched below.
            QVERIFY(QZORHelpAssistant::instance().showHelp(QStringLiteral("ls_index"), true));
            QVERIFY2(clock.elapsed() < 5000, qPrintable(QString::number(clock.elapsed())));
            QVERIFY2(!log.linesContaining(QStringLiteral("help viewer")).isEmpty(), qPrintable(log.lines().join('\n')));
            return;
        }
        QTemporaryDir host;
        QVERIFY(host.isValid());
        const QString copy = host.filePath(QStringLiteral("host"));
        QVERIFY(QFile::copy(QCoreApplication::applicationFilePath(), copy));
        QVERIFY(!QFileInfo::exists(host.filePath(QStringLiteral("zorhelpapp"))));
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QZOR_HELP_TEST_CHILD"), QStringLiteral("1"));
        // Away from the viewer this test may have started.
        QVERIFY(QDir(host.path()).mkdir(QStringLiteral("runtime")));
        // Open to the owner alone, as a runtime folder has to be.
        QVERIFY(QFile::setPermissions(host.filePath(QStringLiteral("runtime")),
                                      QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), host.filePath(QStringLiteral("runtime")));
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::MergedChannels);
        QElapsedTimer clock;
        clock.start();
        // Naming the function makes Qt Test run just this one, along with initTestCase and
        // cleanupTestCase.
        child.start(copy, {QStringLiteral("withoutTheViewerProgramHelpReturnsAtOnce")});
        QVERIFY(child.waitForFinished(30000));
        const QByteArray output = child.readAll();
        // The exit code is the number of failed checks in the child, so 0 means it passed. On
        // failure its merged output becomes the message here.
        QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0, output.constData());
        QVERIFY2(clock.elapsed() < 15000, output.constData());
    }

    // The viewer outlives the call that started it: this test ends it.
    void cleanupTestCase()
    {
        // The guard matters: kill with pid 0 would signal this test's whole process group. In the
        // child copy no viewer was started, so the pid stays 0. A result of 0 also shows that the
        // viewer was still there.
        if (viewerPid_ > 0)
            QCOMPARE(::kill(pid_t(viewerPid_), SIGTERM), 0);
    }

private:
    QZORHelpViewerAssistant *assistant_ = nullptr;
    qint64 viewerPid_ = 0;
};

QTEST_MAIN(tst_QZORHelpViewerAssistant)
#include "tst_qzorhelpviewerassistant.moc"
