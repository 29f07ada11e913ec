/*
 * Runs client commands against a test server and compares the result codes they end with. The test
 * object owns the server, while the session lives in the Manager singleton; init() resets both
 * before each test function and data row, so a test that needs a session first logs in through the
 * login() helper. Commands go through Core::executeServerCommand(), which hands back the code, 0
 * for success, except in the abort test, which posts its command and waits for the signal. A
 * scripted answer replaces the server's reply to one method and path.
 */
#include "restserver.h"

#include <uiserver/commands.h>

#include <QTemporaryDir>
#include <QtTest>

using namespace ui::server;
using namespace ui::server::command;

// The client library against the local test server: log-in outcomes, listings, the sequence,
// and answers a server should never give.
class tst_UiServerCommands : public QObject
{
    Q_OBJECT

private:
    TestRestServer server_;
    QStringList logged_;

    // Stands outside the slots section, so QtTest does not run it as a test. It sends
    // `user:password` as UTF-8, gathers what the command logs in `logged_`, and returns the result
    // code; the error text is read before the command goes out of scope.
    int login(const QString &user, const QString &password, QString *message = nullptr)
    {
        ConnectRest login(nullptr);
        connect(&login, &Command::logged, this, [this](const QString &text) { logged_ << text; });
        login.setConnectionInfo(Info(server_.url(), (user + QLatin1Char(':') + password).toUtf8(), false));
        const int code = Core::executeServerCommand(&login);
        if (message)
            *message = login.errorMessage();
        return code;
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(server_.start()); }
    void init()
    {
        server_.reset();
        Manager::instance()->clearSession();
        // The timeout belongs to the singleton and outlives a test. badAnswers() lowers it to 500
        // ms, which would otherwise apply to the tests after it.
        Manager::instance()->setTransferTimeout(60000);
    }

    void login_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("state");
        QTest::newRow("valid") << "admin"
                               << "secret-pass" << 0 << 1;
        QTest::newRow("wrong password") << "admin"
                                        << "wrong-pass" << 2 << 0;
        QTest::newRow("no rights") << "viewer"
                                   << "viewer-pass" << 3 << 0;
        QTest::newRow("server's words") << "expired"
                                        << "old-pass" << 12 << 0;
    }
    void login()
    {
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(int, code);
        QFETCH(int, state);
        // init() does not empty this list, so lines from earlier log-ins would otherwise be
        // searched for this row's password.
        logged_.clear();
        QString message;
        QCOMPARE(login(user, password, &message), code);
        QCOMPARE(Manager::instance()->state(), state);
        if (code == 12)
            QVERIFY(message.contains(QLatin1String("expired")));
        if (code == 0) {
            QCOMPARE(Manager::instance()->restUsername(), user);
        }
        // Holds for failed log-ins too: whatever the outcome, the password must not appear in a
        // logged line.
        for (const QString &line : logged_)
            QVERIFY2(!line.contains(password), qPrintable(line));
    }

    void loginWithoutServerOrSession()
    {
        ConnectRest windows(nullptr);
        // Empty credentials with the last argument true end in code 8. The check of requestLines()
        // at the end shows that the server received no request for it.
        windows.setConnectionInfo(Info(server_.url(), QByteArray(), true));
        QCOMPARE(Core::executeServerCommand(&windows), 8);

        // A port on the loopback where nothing listens.
        ConnectRest nobody(nullptr);
        nobody.setConnectionInfo(Info(QStringLiteral("http://127.0.0.1:1"), "admin:secret-pass", false));
        QCOMPARE(Core::executeServerCommand(&nobody), 14);
        QVERIFY(server_.requestLines().isEmpty());
    }

    // Scheme and host count together: https may go to a named host, plain http needs a loopback
    // address, and ftp is refused even on loopback. Any 127.x.x.x address tested counts as
    // loopback, not just 127.0.0.1.
    void credentialsOnlyOverTlsOrLoopback_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("https") << "https://server.example/" << true;
        QTest::newRow("loopback") << "http://127.0.0.1:8080" << true;
        QTest::newRow("loopback range") << "http://127.3.4.5" << true;
        QTest::newRow("localhost") << "http://localhost" << true;
        QTest::newRow("ipv6 loopback") << "http://[::1]:80" << true;
        QTest::newRow("plain http") << "http://server.example" << false;
        QTest::newRow("ftp") << "ftp://127.0.0.1" << false;
    }
    void credentialsOnlyOverTlsOrLoopback()
    {
        QFETCH(QString, url);
        QFETCH(bool, allowed);
        QCOMPARE(Manager::mayCarryCredentials(QUrl(url)), allowed);
    }

    void mountPointsAndContents()
    {
        QCOMPARE(login("admin", "secret-pass"), 0);
        GetMountPoints mountPoints(nullptr);
        QCOMPARE(Core::executeServerCommand(&mountPoints), 0);
        QCOMPARE(mountPoints.names(), QStringList({"Data", "Logs"}));
        QCOMPARE(mountPoints.displayNames(), QStringList({"Data Files", "Log Files"}));

        ListMountPointContents contents(QStringLiteral("Data"), QStringLiteral("/a"), nullptr);
        QCOMPARE(Core::executeServerCommand(&contents), 0);
        QStringList names;
        for (const auto &entry : contents.entries())
            names << entry.name + QLatin1Char(':') + QString::number(entry.type) + QLatin1Char(':')
                         + QString::number(entry.size);
        // Each entry is written as name:type:size. The order goes by characters, not by number:
        // `file10.txt` precedes `file2.txt` because '1' sorts before '2'.
        QCOMPARE(names, QStringList({"b:1:0", "file10.txt:0:3", "file2.txt:0:3"}));

        ListMountPointContents missing(QStringLiteral("Data"), QStringLiteral("/nowhere"), nullptr);
        QCOMPARE(Core::executeServerCommand(&missing), 1);
    }

    void sequenceStopsAtFirstFailure()
    {
        QCOMPARE(login("admin", "secret-pass"), 0);
        Sequential sequence(nullptr);
        // The commands are children of the sequence on the stack and are deleted with it, so the
        // test must not delete them.
        auto *first = new CreateTopic(QStringLiteral("NEW_TOPIC"), QString(), &sequence);
        auto *second = new CreateTopic(QStringLiteral("JOB_SUCCESS"), QString(), &sequence);
        auto *third = new CreateTopic(QStringLiteral("NEVER"), QString(), &sequence);
        sequence.append(first);
        sequence.append(second);
        sequence.append(third);
        QCOMPARE(Core::executeServerCommand(&sequence), 17);
        QCOMPARE(sequence.lastExecuted(), second);
        // Two POSTs for three commands prove that the third was not sent after the second failed
        // with 17. The filter drops the requests made by the log-in.
        QCOMPARE(server_.requestLines().filter("/topics"), QStringList({"POST /topics", "POST /topics"}));
    }

    void badAnswers_data()
    {
        QTest::addColumn<QString>("behaviour");
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("code");
        QTest::newRow("garbage") << "garbage" << 200 << 1;
        QTest::newRow("redirect to another host") << "redirect" << 302 << 1;
        QTest::newRow("1 GB body") << "huge" << 200 << 1;
        QTest::newRow("server error") << "" << 500 << 1;
        QTest::newRow("not authorized") << "" << 403 << 7;
        // Nothing comes back, so the transfer timeout has to end this row; its code is the general
        // failure 1, as for garbage.
        QTest::newRow("silent") << "silent" << 200 << 1;
    }
    void badAnswers()
    {
        QFETCH(QString, behaviour);
        QFETCH(int, status);
        QFETCH(int, code);
        QCOMPARE(login("admin", "secret-pass"), 0);
        // Shortened after the log-in, so that the log-in still runs with the 60 seconds set by
        // init().
        Manager::instance()->setTransferTimeout(500);
        server_.script(
            QJsonObject{{"method", "GET"}, {"path", "/repositories"}, {"status", status}, {"behaviour", behaviour}});
        GetRepositories repositories(nullptr);
        QCOMPARE(Core::executeServerCommand(&repositories), code);
        QVERIFY(repositories.repositories().isEmpty());
    }

    void abortEndsWithMinusOne()
    {
        QCOMPARE(login("admin", "secret-pass"), 0);
        server_.script(QJsonObject{{"method", "GET"}, {"path", "/repositories"}, {"behaviour", "silent"}});
        GetRepositories repositories(nullptr);
        // The spy must exist before the command is posted, or an early signal would be missed.
        QSignalSpy executed(&repositories, &Command::executed);
        Manager::instance()->postCommand(&repositories);
        QTimer::singleShot(50, &repositories, [&]() { repositories.abort(); });
        // The wait of 5 seconds is far below the 60-second transfer timeout, so a pass means that
        // abort() ended the command, not the timeout.
        QVERIFY(executed.wait(5000));
        QCOMPARE(executed.first().first().toInt(), -1);
    }

    void downloadWritesTheFile()
    {
        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("repositories.json"));
        // One command object is executed twice, first without a session and then with one. A
        // refused run must therefore leave it usable, and must not create the target, not even as
        // an empty file.
        HttpDownload download(server_.url() + QStringLiteral("/api/repositories"), target, nullptr);
        // Without a session the server refuses; nothing is written.
        QCOMPARE(Core::executeServerCommand(&download), 1);
        QVERIFY(!QFile::exists(target));
        QCOMPARE(login("admin", "secret-pass"), 0);
        QCOMPARE(Core::executeServerCommand(&download), 0);
        QFile file(target);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.readAll().contains("Samples"));
    }

    void cleanUpHost_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("clean");
        QTest::newRow("bare host") << "server.example"
                                   << "http://server.example";
        QTest::newRow("with path and slash") << "https://server.example:8443/zorserver/"
                                             << "https://server.example:8443";
    }
    void cleanUpHost()
    {
        QFETCH(QString, address);
        QFETCH(QString, clean);
        QCOMPARE(ui::server::cleanUpHost(address), clean);
    }
};

QTEST_GUILESS_MAIN(tst_UiServerCommands)
#include "tst_uiservercommands.moc"
