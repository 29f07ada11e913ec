/*
 * Calls the server facade and checks what can be seen from outside: the requests recorded by a
 * local REST server, the message boxes, the log lines and the output arguments. The session, the
 * logger and the hub address are shared state. init() therefore clears the server's record and the
 * session before each test row, and a test that needs a session logs in for itself, which puts the
 * log-in at the start of the recorded requests. Tests that set a logger or a hub address take it
 * back before they end.
 */
#include "modaldriver.h"
#include "restserver.h"

#include "services/connections/qzornamedconnectionmgr.h"
#include "services/server/qzorserverutil.h"

#include <qzorcore/qzorabstractlogger.h>
#include <qzorcore/qzorsettingsmgr.h>
#include <zorutil/zorcipher.h>

#include <QMessageBox>
#include <QTemporaryDir>
#include <QtTest>

using namespace ui::server;
using namespace ui::server::command;

namespace {

// Keeps each log line as level, bar and text, for example "1|Action canceled by user.", so that a
// test can filter by level with a pattern such as ^0\|. The tests pass the address of a local
// object to the Manager, so it must be detached before it leaves scope.
class LineLogger : public QZORAbstractLogger
{
public:
    void log(const QString &text, int level) const override { lines << QString::number(level) + '|' + text; }
    // Mutable because log() is const and still has to append.
    mutable QStringList lines;
};

// Closes every message box shown while it lives and keeps its texts.
struct BoxRecorder
{
    QStringList texts;
    QList<QMessageBox::Icon> icons;
    // Built by steps(), whose lambdas keep the this pointer. A BoxRecorder must therefore stay
    // where it was made. The lists are declared first, so they exist before the driver does and
    // outlive it.
    ModalDriver driver{steps()};

    QList<ModalDriver::Step> steps()
    {
        QList<ModalDriver::Step> list;
        // The tests expect one box at most. The spare steps let unexpected boxes be recorded too,
        // so that the size comparison reports them.
        for (int i = 0; i < 20; ++i)
            list << [this](QDialog *dialog) {
                // Dialogs of other kinds, such as the progress dialog, are closed in the same way
                // but leave no text and are not counted.
                if (auto *box = qobject_cast<QMessageBox *>(dialog)) {
                    // Both texts go into one string, so a test can search for a message without
                    // knowing which of the two carries it.
                    texts << box->text() + QStringLiteral(" || ") + box->informativeText();
                    icons << box->icon();
                }
                dialog->done(0);
            };
        return list;
    }
};

} // namespace

// The facade against the local test server: log-in messages, batches as the server receives
// them, the failure messages of a publish, and the texts the facade makes.
class tst_QZORServerUtil : public QObject
{
    Q_OBJECT

private:
    TestRestServer server_;
    QWidget widget_;
    QTemporaryDir dir_;

    Info admin() const { return Info(server_.url(), "admin:secret-pass", false); }
    // Writes a file below the temporary folder, makes the folders it needs and returns the full
    // path. The folder lasts for the whole run, so a name used again, such as work/Test.zrw, is
    // overwritten. The content is flushed when f is destroyed on return, before the caller uses
    // the path.
    QString file(const QString &name, const QByteArray &content = "x")
    {
        QFile f(dir_.filePath(name));
        QDir().mkpath(QFileInfo(f).absolutePath());
        f.open(QIODevice::WriteOnly);
        f.write(content);
        return f.fileName();
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(server_.start()); }
    // Qt Test calls this before each data row as well as before each plain test, so no row
    // inherits a session or recorded requests.
    void init()
    {
        server_.reset();
        Manager::instance()->clearSession();
    }

    void loginMessages_data()
    {
        QTest::addColumn<QByteArray>("credential");
        QTest::addColumn<QString>("message");
        QTest::newRow("2") << QByteArray("admin:wrong") << "Login failed due to invalid user credentials.";
        QTest::newRow("3") << QByteArray("viewer:viewer-pass") << "Login failed due to insufficient user rights.";
        QTest::newRow("12") << QByteArray("expired:old-pass-77") << "Your password has expired";
    }
    void loginMessages()
    {
        QFETCH(QByteArray, credential);
        QFETCH(QString, message);
        BoxRecorder boxes;
        QVERIFY(!QZORServerUtil::connect(Info(server_.url(), credential, false), &widget_));
        QCOMPARE(boxes.texts.size(), 1);
        QVERIFY2(boxes.texts.first().contains(message), qPrintable(boxes.texts.first()));
        // The password is what follows the colon: "admin:wrong" has it at index 5, so mid(6) gives
        // "wrong", which must not be shown. The user name is not checked, since "expired" is also
        // a word of its own message.
        QVERIFY(!boxes.texts.first().contains(QLatin1String(credential.mid(credential.indexOf(':') + 1))));
    }

    void loginWithoutWidgetShowsNothing()
    {
        BoxRecorder boxes;
        // The null widget makes the failure silent; the return value alone reports it.
        QVERIFY(!QZORServerUtil::connect(Info(server_.url(), "admin:wrong", false), nullptr));
        QVERIFY(boxes.texts.isEmpty());
    }

    void cancelledLogIn()
    {
        LineLogger logger;
        Manager::instance()->setLogger(&logger);
        // The log-in is left without an answer, so connect keeps waiting until the progress dialog
        // is rejected.
        server_.script(QJsonObject{{"method", "POST"}, {"path", "/login"}, {"behaviour", "silent"}});
        QStringList shown;
        ModalDriver driver({[&](QDialog *dialog) {
            shown << dialog->windowTitle();
            dialog->reject();
        }});
        QVERIFY(!QZORServerUtil::connect(admin(), &widget_));
        // Detached before the comparisons, because one that fails returns at once and destroys the
        // logger.
        Manager::instance()->setLogger(nullptr);
        // Only the progress dialog appeared: no error box follows a cancel.
        QCOMPARE(shown, QStringList({"Contacting Remote Server"}));
        QCOMPARE(logger.lines.filter("Action canceled by user."), QStringList({"1|Action canceled by user."}));
        // The attempt leaves the same state as testConnection does when it has finished, so a
        // later call finds no half-open session.
        QCOMPARE(Manager::instance()->state(), 0);
    }

    void connectAsksForServicesOnlyWithAnItemType_data()
    {
        QTest::addColumn<int>("itemType");
        QTest::addColumn<QStringList>("requests");
        QTest::addColumn<bool>("hasServices");
        QTest::newRow("none") << 0 << QStringList({"POST /login", "GET /repositories"}) << false;
        // Item type 1 adds exactly one request, GET /services, to the two that type 0 already
        // costs.
        QTest::newRow("workspace") << 1 << QStringList({"POST /login", "GET /repositories", "GET /services"}) << true;
    }
    void connectAsksForServicesOnlyWithAnItemType()
    {
        QFETCH(int, itemType);
        QFETCH(QStringList, requests);
        QFETCH(bool, hasServices);
        // The outputs start with values that differ from the expected ones where they can: the
        // numbers at 0, the texts empty, a and c false. An output that was not filled in therefore
        // fails its comparison.
        int build = 0, kinds = 0;
        QString product;
        QStringList repositories;
        bool a = false, b = false, c = false, services = false;
        QVERIFY(QZORServerUtil::connect(admin(), build, product, repositories, kinds, a, b, c,
                                        ZORServerItemType(itemType), services, &widget_));
        QCOMPARE(build, 21607);
        QCOMPARE(product, QStringLiteral("ZOR Server"));
        QCOMPARE(repositories, QStringList({"Samples", "Training"}));
        QCOMPARE(kinds, 14);
        QVERIFY(a && !b && c);
        QCOMPARE(services, hasServices);
        // The lists are compared in order, so the log-in has to come before the requests that need
        // its session.
        QCOMPARE(server_.requestLines(), requests);
    }

    void gatesAndEmptyRepository()
    {
        QVERIFY(!QZORServerUtil::getRepositoryItems(QString(), &widget_));
        QVERIFY(!QZORServerUtil::listWebConnections(1, &widget_));
        QStringList services;
        QVERIFY(!QZORServerUtil::listWebServices(services, &widget_));
        // The three calls are turned down on the client: without a session nothing reaches the
        // server.
        QVERIFY(server_.requestLines().isEmpty());
        QVERIFY(QZORServerUtil::connect(admin(), &widget_));
        QCOMPARE(QZORServerUtil::getRepositoryItems(QStringLiteral("Samples"), &widget_).value(),
                 QStringList({"Report.zrw"}));
        // This asks whether an answer came, not what is in it. An empty list would pass too.
        QVERIFY(QZORServerUtil::listWebConnections(1, nullptr).has_value());
    }

    void testConnectionSays_data()
    {
        QTest::addColumn<QByteArray>("credential");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QMessageBox::Icon>("icon");
        QTest::newRow("works") << QByteArray("admin:secret-pass")
                               << "Successfully established connection to ZOR Server." << QMessageBox::Information;
        QTest::newRow("refused") << QByteArray("admin:nope") << "Login failed due to invalid user credentials."
                                 << QMessageBox::Critical;
    }
    void testConnectionSays()
    {
        QFETCH(QByteArray, credential);
        QFETCH(QString, message);
        QFETCH(QMessageBox::Icon, icon);
        BoxRecorder boxes;
        // The outcome is told by the box alone: its text and its icon are what the user has to go
        // by.
        QZORServerUtil::testConnection(Info(server_.url(), credential, false), &widget_);
        QCOMPARE(boxes.texts.size(), 1);
        QVERIFY2(boxes.texts.first().contains(message), qPrintable(boxes.texts.first()));
        // A failure is not shown as a piece of information.
        QCOMPARE(boxes.icons.first(), icon);
        // Holds for the successful row too. The trial log-in must not leave a session that later
        // calls could use by mistake.
        QCOMPARE(Manager::instance()->state(), 0);
    }

    void testConnectionToNobody()
    {
        BoxRecorder boxes;
        // Nothing is expected to listen on port 1 of this machine, so the connection fails. The
        // box appears although the widget is null, unlike with connect, because showing the result
        // is the purpose of this call.
        QZORServerUtil::testConnection(Info(QStringLiteral("http://127.0.0.1:1"), "admin:secret-pass", false), nullptr);
        QCOMPARE(boxes.texts.size(), 1);
        QVERIFY(boxes.texts.first().contains(QLatin1String("Could not establish a connection to ZOR Server.")));
        QCOMPARE(boxes.icons.first(), QMessageBox::Critical);
    }

    void publishBatchOrder()
    {
        QVERIFY(QZORServerUtil::connect(admin(), &widget_));
        // Drops the requests recorded so far, so that the lists below start with the second
        // log-in.
        server_.reset();
        // The reset forgot the session on the server; log in again without recording it.
        QVERIFY(QZORServerUtil::connect(admin(), &widget_));
        const QString item = file(QStringLiteral("work/Test.zrw"), "workspace");
        const QString resource = file(QStringLiteral("res/lookup.csv"), "a,b");
        // Lies two levels below the folder that is published, to show that the path inside the
        // folder is kept on the server.
        file(QStringLiteral("folder/inner/one.txt"));
        // The three differ in kindFlags. The value 3 ends as category DATABASE, 12 as kind OAUTH,
        // and 0 sends no kind at all.
        QList<QZORServerUtil::ConnectionDetails> connections{{}, {}, {}};
        connections[0].kindFlags = 3;
        connections[0].name = QStringLiteral("Db");
        connections[1].kindFlags = 12;
        connections[1].name = QStringLiteral("OAuth");
        connections[1].token = QStringLiteral("at-4711");
        connections[2].kindFlags = 0;
        connections[2].name = QStringLiteral("Plain");
        // The whole batch comes from this one call. As no subscription is given, the one with the
        // generated name, admin.Samples.Test, is deleted instead of created. The destination is a
        // folder of a mount point, so the file and the folder are uploaded with PUT requests of
        // their own.
        QVERIFY(QZORServerUtil::publishItem(
            QStringLiteral("Samples"), item, QString(), {resource}, {dir_.filePath(QStringLiteral("folder"))},
            {QStringLiteral("Data Download")}, false, std::nullopt, {QStringLiteral("NEW")},
            QZORServerMountPointItem(QStringLiteral("Data"), QStringLiteral("Data Files"), QStringLiteral("/a")),
            connections, {}, QStringLiteral("first"), {QStringLiteral("pkg.one")}, &widget_));
        QStringList lines = server_.requestLines();
        lines.removeFirst(); // the log-in
        // The order is part of the contract: the item first, then its topic and subscription, the
        // files, the connections and last the package.
        QCOMPARE(lines, QStringList({"POST /repositories/Samples/items/Test.zrw/publish", "POST /topics",
                                     "DELETE /subscriptions/admin.Samples.Test", "PUT /mountpoints/Data/files",
                                     "PUT /mountpoints/Data/files", "POST /connections", "POST /connections",
                                     "POST /connections", "POST /packages"}));
        // This list still begins with the log-in, so its indexes are one higher than those of
        // lines. The first upload is lines.at(3) but requests.at(4), and the connections are at 6,
        // 7 and 8.
        const QJsonArray requests = server_.requests();
        // Files bound for a mount point are not named in the publish request. Without a
        // destination they are, as the next test shows.
        QVERIFY(requests.at(1).toObject()["body"].toObject()["resources"].toArray().isEmpty());
        QCOMPARE(requests.at(4).toObject()["query"].toObject()["path"].toString(), QStringLiteral("/a/lookup.csv"));
        // The destination /a, the folder's own name and the path below it are joined: /a + /folder
        // + /inner/one.txt.
        QCOMPARE(requests.at(5).toObject()["query"].toObject()["path"].toString(),
                 QStringLiteral("/a/folder/inner/one.txt"));
        QCOMPARE(requests.at(6).toObject()["body"].toObject()["category"].toString(), QStringLiteral("DATABASE"));
        QCOMPARE(requests.at(7).toObject()["body"].toObject()["kind"].toString(), QStringLiteral("OAUTH"));
        QVERIFY(!requests.at(8).toObject()["body"].toObject().contains("kind"));
    }

    void publishWithoutDestinationSendsFilesWithTheItem()
    {
        const QString item = file(QStringLiteral("Other.zrw"));
        const QString resource = file(QStringLiteral("r.txt"), "rr");
        // Not logged in: no subscription command either.
        server_.script(QJsonObject{
            {"method", "POST"}, {"path", "/repositories/Samples/items/Other.zrw/publish"}, {"status", 200}});
        QVERIFY(QZORServerUtil::connect(admin(), nullptr));
        // Forgets the session on the client after the log-in has been recorded. The user name that
        // starts a subscription name is gone with it.
        Manager::instance()->clearSession();
        QZORServerUtil::publishItem(QStringLiteral("Samples"), item, QString(), {resource}, {}, {}, true, std::nullopt,
                                    {}, QZORServerMountPointItem(), {}, {}, std::nullopt, {}, nullptr);
        const QJsonArray requests = server_.requests();
        // The log-in and the publish are the whole traffic. The resource travels inside the
        // publish request, so there is no upload of its own.
        QCOMPARE(requests.size(), 2);
        const QJsonObject body = requests.at(1).toObject()["body"].toObject();
        // The mode is 1 here, while connectAndRepublishItem sends 2.
        QCOMPARE(body["mode"].toInt(), 1);
        QCOMPARE(body["resources"].toArray().size(), 1);
    }

    void publishFailureMessages_data()
    {
        QTest::addColumn<QString>("failingPath");
        QTest::addColumn<QString>("message");
        QTest::newRow("connection exists") << "/connections"
                                           << "A connection with the same name already exists.";
        QTest::newRow("subscription exists") << "/subscriptions"
                                             << "A subscription with the same name already exists.";
        QTest::newRow("publish") << "/repositories/Samples/items/Test.zrw/publish"
                                 << "A problem was encountered during the ZOR Server request.";
    }
    void publishFailureMessages()
    {
        QFETCH(QString, failingPath);
        QFETCH(QString, message);
        QVERIFY(QZORServerUtil::connect(admin(), &widget_));
        // Each row answers with the same status and error code, so the differing messages must
        // come from knowing which command of the batch failed.
        server_.script(QJsonObject{{"method", "POST"},
                                   {"path", failingPath},
                                   {"status", 409},
                                   {"body", QJsonObject{{"error", QJsonObject{{"code", 17}}}}}});
        const QString item = file(QStringLiteral("work/Test.zrw"));
        QList<QZORServerUtil::ConnectionDetails> connections{{}};
        connections[0].kindFlags = 2;
        // The angle brackets make escaping visible. The box shows rich text, so the name has to
        // arrive as &lt;Sales&gt; inside the bold tags, or it would be taken for a tag.
        connections[0].name = QStringLiteral("<Sales>");
        connections[0].password = QStringLiteral("secret-pass");
        BoxRecorder boxes;
        // A default SubscriptionDetails still counts as a subscription to create, unlike
        // std::nullopt. Without it no POST to /subscriptions would be sent and the second row
        // would have nothing to fail.
        QVERIFY(!QZORServerUtil::publishItem(QStringLiteral("Samples"), item, QString(), {}, {}, {}, false,
                                             QZORServerUtil::SubscriptionDetails(), {}, QZORServerMountPointItem(),
                                             connections, {}, std::nullopt, {}, &widget_));
        // One failure gives one box, even though the batch holds several commands.
        QCOMPARE(boxes.texts.size(), 1);
        QVERIFY2(boxes.texts.first().contains(message), qPrintable(boxes.texts.first()));
        if (failingPath == QLatin1String("/connections"))
            QVERIFY2(boxes.texts.first().contains(QLatin1String("<b>&lt;Sales&gt;</b>")),
                     qPrintable(boxes.texts.first()));
    }

    void republishWritesTheSummary()
    {
        LineLogger logger;
        Manager::instance()->setLogger(&logger);
        // Needs no connect before it: the call logs in, republishes and logs out again. The
        // upper-case extension is deliberate, as the summary shows the name as Report.zrw while
        // the link keeps Report.ZRW.
        QVERIFY(QZORServerUtil::connectAndRepublishItem(admin(), QStringLiteral("Samples"),
                                                        QStringLiteral("/x/Report.ZRW"), QString(), &widget_));
        Manager::instance()->setLogger(nullptr);
        const QStringList lines = logger.lines.filter(QRegularExpression("^0\\|"));
        const int title = lines.indexOf(QRegularExpression("^0\\| +Publish Summary$"));
        // Greater than 0 and not just found, because the line above the title is read as well.
        QVERIFY(title > 0);
        // The title is centred in 78 columns, the width of the rule above it (39 times two
        // characters). It has 15 characters, and (78 - 15) / 2 rounds down to 31 spaces.
        QCOMPARE(lines.at(title), QStringLiteral("0|") + QString(31, ' ') + QStringLiteral("Publish Summary"));
        QCOMPARE(lines.at(title - 1), QStringLiteral("0|") + QStringLiteral("=-").repeated(39));
        // The pattern allows any number of spaces before the colon, so the width of the label
        // column may change.
        QVERIFY(!lines.filter(QRegularExpression("^0\\|Name +: Report\\.zrw$")).isEmpty());
        QVERIFY(!lines.filter("zorserver/#/workspaces/run/Samples/Report.ZRW").isEmpty());
        QVERIFY(!lines.filter(QRegularExpression("^0\\|Uploaded Resources +: Unmodified$")).isEmpty());
        // Searches the unfiltered lines, since the password must not appear at other levels
        // either.
        for (const QString &line : logger.lines)
            QVERIFY2(!line.contains(QLatin1String("secret-pass")), qPrintable(line));
        const QJsonArray requests = server_.requests();
        QCOMPARE(requests.at(1).toObject()["body"].toObject()["mode"].toInt(), 2);
        // Being last, the log-out shows that the session lasts no longer than the call.
        QCOMPARE(server_.requestLines().last(), QStringLiteral("POST /logout"));
    }

    void webServiceKinds_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("supported");
        QTest::newRow("token") << "TOKEN" << true;
        QTest::newRow("oauth 1 not offered") << "OAUTHV1" << false;
        QTest::newRow("unknown") << "basic" << false;
    }
    void webServiceKinds()
    {
        QFETCH(QString, kind);
        QFETCH(bool, supported);
        BoxRecorder boxes;
        // Takes the log-in data itself, so no connect comes first. It succeeds only if the log-in
        // works and the kind is accepted.
        QCOMPARE(QZORServerUtil::connectForUploadingWebService(admin(), kind, &widget_), supported);
        // A kind that is refused is explained in one box; one that is accepted shows nothing.
        QCOMPARE(boxes.texts.size(), supported ? 0 : 1);
    }

    // A fully populated definition, kept in the store and read back, against its upload record
    // field by field.
    void webServiceDetailsCarryTheWholeDefinition_data()
    {
        QTest::addColumn<QString>("kind");
        for (const char *kind : {"BASIC", "TOKEN", "OAUTH", "OAUTHV1"})
            QTest::newRow(kind) << QString::fromLatin1(kind);
    }
    // Fills a service through its setters, saves it, loads it again and compares the upload record
    // made from the loaded copy. A field lost while saving, loading or converting shows up as a
    // failed comparison. A new field needs a setter call and a comparison here.
    void webServiceDetailsCarryTheWholeDefinition()
    {
        QFETCH(QString, kind);
        const auto u = [](const char *text) { return QZORNamedConnectionMgr::toUString(QString::fromUtf8(text)); };
        // Builds the string arrays that the OAuth setters take in groups, where entries with the
        // same index belong together.
        const auto arr = [&u](std::initializer_list<const char *> texts) {
            pkv::ex::UStringArray a;
            for (const char *t : texts)
                a.push_back(u(t));
            return a;
        };
        // The cipher key is set before anything is saved, so that writing and reading the secrets
        // work with the same key.
        QScopedPointer<QSettings> settings(QZORSettingsMgr::getZORSettings());
        settings->setValue(ZORCipherKeySetting(), QStringLiteral("key of the test"));
        settings->sync();
        QZORNamedConnectionMgr *mgr = QZORNamedConnectionMgr::instance();
        // The manager is a single shared object that keeps the file it is given. Pointing it into
        // the temporary folder keeps the test away from the user's own store.
        mgr->setNamedConnectionDatabase(ZOR_NCS_FILE, dir_.filePath(QStringLiteral("services.json")), {});
        auto service = mgr->createWebService(kind);
        service->setDescription(u("Sales API"));
        service->setUrl(u("https://api.example"));
        service->setHelpUrl(u("https://api.example/help"));
        service->setIconUrl(u("https://api.example/icon.png"));
        service->setVerifySsl(u("true"));
        // Mode 1 is what makes hasUserAgent true in the record below.
        service->setUserAgentMode(1);
        service->setUserAgentName(u("User-Agent"));
        service->setUserAgentValue(u("ZOR/1"));
        service->setShared(true);
        // The casts pick the setters that fit the service just made, so one body serves all four
        // kinds. Method 1 has to come out as the text DIGEST.
        if (auto *basic = dynamic_cast<IZORBasicService *>(service.get()))
            basic->setAuthenticationMethod(1);
        if (auto *token = dynamic_cast<IZORTokenService *>(service.get())) {
            token->setTokenUrl(u("https://api.example/token"));
            token->setRequestBody(u("user=a"));
            token->setTokenName(u("access_token"));
            token->setTokenLocation(u("HEADER"));
            token->setHeaderName(u("Authorization"));
            token->setQueryName(u("t"));
            token->setRefreshable(1);
            token->setUrlEncoded(1);
            token->setContentType(u("application/json"));
            // Stored as a number but uploaded as a word: 1 becomes TIMEDATE.
            token->setExpiryFormat(1);
            token->setParameter(u("REGION"), u("eu"));
        }
        if (auto *oauth = dynamic_cast<IZOROAuthV2WebService *>(service.get())) {
            oauth->setAuthorizationUrl(u("https://auth.example/authorize"));
            oauth->setTokenUrl(u("https://auth.example/token"));
            oauth->setRefreshUrl(u("https://auth.example/refresh"));
            oauth->setClientId(u("client-1"));
            oauth->setClientSecret(u("client-secret-2"));
            oauth->setRedirectUri(u("http://127.0.0.1/callback"));
            oauth->setScope(u("read write"));
            oauth->setResponseType(u("code"));
            oauth->setUsesState(1);
            oauth->setUsesPkce(1);
            oauth->setRefreshable(1);
            oauth->setTokenLocation(u("QUERY"));
            oauth->setAuthorizationParameters(arr({"prompt"}), arr({"consent"}));
            // Names and values are matched by index, so audience goes with api and resource with
            // sales.
            oauth->setTokenParameters(arr({"audience", "resource"}), arr({"api", "sales"}));
            // The third array holds a flag for each header. X-Team has "1" and is uploaded; X-Old
            // has "0" and is left out of the record.
            oauth->setHeaders(arr({"X-Team", "X-Old"}), arr({"blue", "gone"}), arr({"1", "0"}));
        }
        if (auto *v1 = dynamic_cast<IZOROAuthV1WebService *>(service.get())) {
            v1->setRequestTokenUrl(u("https://v1.example/request"));
            v1->setAuthorizeUrl(u("https://v1.example/authorize"));
            v1->setAccessTokenUrl(u("https://v1.example/access"));
            v1->setConsumerKey(u("consumer-1"));
            v1->setConsumerSecret(u("consumer-secret-2"));
        }
        // The rows share one store file. The kind in the name keeps their entries apart, for
        // example "Sales TOKEN" and "Sales OAUTH".
        mgr->saveWebService(*service, QStringLiteral("Sales ") + kind);
        QFile file(dir_.filePath(QStringLiteral("services.json")));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray disk = file.readAll();
        // Looks at the raw bytes of the file: the two OAuth secrets must not be readable there,
        // although they come back whole through the manager.
        QVERIFY(!disk.contains("client-secret-2") && !disk.contains("consumer-secret-2"));

        // Loaded afresh instead of using service again, so the values compared below have been
        // through the file.
        const auto kept = mgr->getWebService(QStringLiteral("Sales ") + kind);
        QVERIFY(kept);
        const QZORServerUtil::WebServiceDetails d = QZORServerUtil::toWebServiceDetails(kept.get());
        QCOMPARE(d.kind, kind);
        QCOMPARE(d.common.name, QStringLiteral("Sales ") + kind);
        QCOMPARE(d.common.description, QStringLiteral("Sales API"));
        QCOMPARE(d.common.url, QStringLiteral("https://api.example"));
        QCOMPARE(d.common.helpUrl, QStringLiteral("https://api.example/help"));
        QCOMPARE(d.common.iconUrl, QStringLiteral("https://api.example/icon.png"));
        QCOMPARE(d.common.verifySsl, QStringLiteral("true"));
        QVERIFY(d.common.hasUserAgent);
        QCOMPARE(d.common.userAgentName, QStringLiteral("User-Agent"));
        QCOMPARE(d.common.userAgentValue, QStringLiteral("ZOR/1"));
        QVERIFY(d.common.shared);
        using Pairs = QList<QPair<QString, QString>>;
        // The record has a part for each kind; the part that fits the row is compared.
        if (kind == "BASIC") {
            QCOMPARE(d.basic.method, QStringLiteral("DIGEST"));
        } else if (kind == "TOKEN") {
            QCOMPARE(d.token.tokenUrl, QStringLiteral("https://api.example/token"));
            QCOMPARE(d.token.requestBody, QStringLiteral("user=a"));
            QCOMPARE(d.token.tokenName, QStringLiteral("access_token"));
            QCOMPARE(d.token.tokenLocation, QStringLiteral("HEADER"));
            QCOMPARE(d.token.headerName, QStringLiteral("Authorization"));
            QCOMPARE(d.token.queryName, QStringLiteral("t"));
            QCOMPARE(d.token.expiryFormat, QStringLiteral("TIMEDATE"));
            QCOMPARE(d.token.parameters, (Pairs{{"REGION", "eu"}}));
            QVERIFY(d.token.refreshable);
            QVERIFY(d.token.urlEncoded);
            QCOMPARE(d.token.contentType, QStringLiteral("application/json"));
        } else if (kind == "OAUTH") {
            QCOMPARE(d.oauth.authUrl, QStringLiteral("https://auth.example/authorize"));
            QCOMPARE(d.oauth.tokenUrl, QStringLiteral("https://auth.example/token"));
            QCOMPARE(d.oauth.refreshUrl, QStringLiteral("https://auth.example/refresh"));
            QCOMPARE(d.oauth.clientId, QStringLiteral("client-1"));
            // Readable again at this point, since the server needs the real secret.
            QCOMPARE(d.oauth.clientSecret, QStringLiteral("client-secret-2"));
            QCOMPARE(d.oauth.redirectUri, QStringLiteral("http://127.0.0.1/callback"));
            QCOMPARE(d.oauth.scope, QStringLiteral("read write"));
            QCOMPARE(d.oauth.responseType, QStringLiteral("code"));
            QVERIFY(d.oauth.usesState);
            QVERIFY(d.oauth.usesPkce);
            QCOMPARE(d.oauth.authParameters, (Pairs{{"prompt", "consent"}}));
            QCOMPARE(d.oauth.tokenParameters, (Pairs{{"audience", "api"}, {"resource", "sales"}}));
            QVERIFY(d.oauth.refreshable);
            QCOMPARE(d.oauth.tokenLocation, QStringLiteral("QUERY"));
            QCOMPARE(d.oauth.headers, (Pairs{{"X-Team", "blue"}}));
        } else {
            QCOMPARE(d.oauthv1.requestTokenUrl, QStringLiteral("https://v1.example/request"));
            QCOMPARE(d.oauthv1.authorizeUrl, QStringLiteral("https://v1.example/authorize"));
            // This field has no setter call above and is expected to stay empty in the record.
            QVERIFY(d.oauthv1.empty.isEmpty());
            QCOMPARE(d.oauthv1.accessTokenUrl, QStringLiteral("https://v1.example/access"));
            QCOMPARE(d.oauthv1.consumerKey, QStringLiteral("consumer-1"));
            QCOMPARE(d.oauthv1.consumerSecret, QStringLiteral("consumer-secret-2"));
        }
    }

    void extractConnection()
    {
        QScopedPointer<QSettings> settings(QZORSettingsMgr::getZORSettings());
        settings->setValue(ZORCipherKeySetting(), QStringLiteral("key of the test"));
        settings->sync();
        QZORNamedConnectionMgr *mgr = QZORNamedConnectionMgr::instance();
        // Switches the shared manager to a file of this test's own, so services saved by other
        // tests play no part.
        mgr->setNamedConnectionDatabase(ZOR_NCS_FILE, dir_.filePath(QStringLiteral("nc.json")), {});
        // The two flags together mark a server connection. The cast is needed because combining
        // them with | gives an integer.
        auto server = mgr->createNamedConnection(ZOR_NamedConnectionType(ZOR_NC_WEB | ZOR_NC_SERVER),
                                                 QStringLiteral("My Server"));
        server->setParameter(QZORNamedConnectionMgr::toUString("ZOR_SERVER_SERVER"),
                             QZORNamedConnectionMgr::toUString(server_.url()));
        server->setParameter(QZORNamedConnectionMgr::toUString("ZOR_SERVER_USE_WINDOWS_CREDENTIALS"),
                             QZORNamedConnectionMgr::toUString("YES"));
        server->setCredential(QZORNamedConnectionMgr::toUString("admin:secret-pass"));
        // The lookup below goes by name, so the connection has to be in the store before
        // extractConnection is called.
        mgr->updateNamedConnection(*server);
        // Has the web flag but not the server flag, so it can be found by name and still has to be
        // turned down.
        auto other = mgr->createNamedConnection(ZOR_NC_WEB, QStringLiteral("Not a server"));
        mgr->updateNamedConnection(*other);

        const Info info = QZORServerUtil::extractConnection(QStringLiteral("My Server"), &widget_);
        QCOMPARE(info.serverUrl(), server_.url());
        QCOMPARE(info.userName(), QStringLiteral("admin"));
        // The stored parameter says YES, yet the result must report false and carry the stored
        // user name and password, which the next log-in uses.
        QVERIFY(!info.useWindowsSession());
        QVERIFY(QZORServerUtil::connect(info, &widget_));
        // A connection of the wrong type and a name that does not exist give the same result, an
        // empty Info, so callers have to ask isEmpty() before they use it.
        QVERIFY(QZORServerUtil::extractConnection(QStringLiteral("Not a server"), &widget_).isEmpty());
        QVERIFY(QZORServerUtil::extractConnection(QStringLiteral("Missing"), &widget_).isEmpty());
    }

    void itemParametersAndServices()
    {
        QVERIFY(QZORServerUtil::connect(admin(), &widget_));
        QList<ui::param::def::PublishedParameter> parameters;
        QList<GetItemParameters::RestParameter> rest;
        // Fills two lists that run in parallel: index 1 is the Format parameter in both, as a
        // definition for the user interface and as the server described it.
        QVERIFY(QZORServerUtil::getItemParameters("Samples", "Report.zrw", parameters, rest, &widget_));
        QCOMPARE(parameters.size(), 2);
        QCOMPARE(parameters.at(1).definition.name(), QStringLiteral("Format"));
        QCOMPARE(parameters.at(1).definition.type(), ui::param::def::Parameter::Choice);
        QCOMPARE(parameters.at(1).prompt, QStringLiteral("Output format"));
        QCOMPARE(rest.at(1).choices, QStringList({"CSV", "GEOJSON"}));
        QVERIFY(rest.at(1).optional);

        QList<ItemSpecificService> services;
        QList<PropertyCategory> properties;
        QStringList topics;
        // Remembers how many requests came before, so that mid(before) and at(before) begin with
        // the first request of getItemServices.
        const int before = server_.requestLines().size();
        QVERIFY(QZORServerUtil::getItemServices("Samples", "Report.zrw", ZOR_SERVER_ITEM_WORKSPACE, services,
                                                properties, topics, &widget_));
        // One call needs three requests to fill its three outputs, and the properties are asked
        // for before the services.
        QCOMPARE(server_.requestLines().mid(before),
                 QStringList({"GET /repositories/Samples/items/Report.zrw/serviceproperties",
                              "GET /repositories/Samples/items/Report.zrw/services", "GET /topics"}));
        QCOMPARE(server_.requests().at(before).toObject().value("query").toObject().value("type").toString(),
                 restItemType(ZOR_SERVER_ITEM_WORKSPACE));
        QCOMPARE(services.size(), 2);
        QCOMPARE(services.first().properties.first(), qMakePair(QStringLiteral("FORMAT"), QStringLiteral("zip")));
        QCOMPARE(properties.first().name, QStringLiteral("Data Download"));
        QCOMPARE(topics, QStringList({"JOB_SUCCESS", "JOB_FAILURE"}));

        // An unknown item: one box, the outputs stay as they were.
        BoxRecorder boxes;
        // Emptied first, so that anything written by the failing call would be seen.
        parameters.clear();
        QVERIFY(!QZORServerUtil::getItemParameters("Samples", "Missing.zrw", parameters, &widget_));
        QVERIFY(parameters.isEmpty());
        QCOMPARE(boxes.texts.size(), 1);
    }

    void downloadItem_data()
    {
        QTest::addColumn<QString>("version");
        QTest::addColumn<bool>("resources");
        QTest::addColumn<QStringList>("written");
        QTest::newRow("item only") << "" << false << QStringList{"Report.zrw"};
        QTest::newRow("with resources") << "3" << true << QStringList{"Report.zrw", "lookup.csv"};
        // The expected list is empty, which stands for a failed call. Not even the item may be
        // left in the folder when one of its resources points outside it.
        QTest::newRow("resource outside the folder") << "evil" << true << QStringList();
    }
    void downloadItem()
    {
        QFETCH(QString, version);
        QFETCH(bool, resources);
        QFETCH(QStringList, written);
        QVERIFY(QZORServerUtil::connect(admin(), &widget_));
        QTemporaryDir target;
        QList<PropertyCategory> properties;
        BoxRecorder boxes;
        // Success is derived from the row: a row that expects files expects true, one that expects
        // none expects false.
        QCOMPARE(QZORServerUtil::downloadItem("Samples", "Report.zrw", target.path(), version, resources, properties,
                                              &widget_),
                 !written.isEmpty());
        QStringList files = QDir(target.path()).entryList(QDir::Files);
        // Both lists are sorted with the same rule, because the order of QDir may differ.
        // QStringList::sort puts Report.zrw before lookup.csv, as capitals come first.
        files.sort();
        written.sort();
        QCOMPARE(files, written);
        // Looks in the parent of the target folder, where a resource named with ../ would land.
        QVERIFY(!QFile::exists(QFileInfo(target.path()).dir().filePath("escape.txt")));
        QCOMPARE(boxes.texts.size(), written.isEmpty() ? 1 : 0);
        if (written.isEmpty())
            return;
        QFile item(target.filePath("Report.zrw"));
        QVERIFY(item.open(QIODevice::ReadOnly));
        // The server puts the requested version into the content, so this shows that it was passed
        // on. With no version the text ends after "version ".
        QCOMPARE(item.readAll(), QByteArray("item Report.zrw of Samples version ") + version.toUtf8());
        QCOMPARE(properties.size(), 1);
    }

    void hubResource()
    {
        LineLogger logger;
        Manager::instance()->setLogger(&logger);
        // The test server also plays the hub, under /hub/. No log-in is needed for it.
        Core::setHubAddress(QUrl(server_.url() + "/hub/"));
        QByteArray content;
        QVERIFY(QZORServerUtil::getHubResource("listing.json", content, &widget_));
        QCOMPARE(content, QByteArray(R"({"categories": ["Filters", "Web"]})"));
        QVERIFY(logger.lines.isEmpty());

        // A null widget keeps the log quiet as well. The same request with a widget, just below,
        // writes one line at level 1.
        QVERIFY(!QZORServerUtil::getHubResource("missing.json", content, nullptr));
        QVERIFY(logger.lines.isEmpty());
        QVERIFY(!QZORServerUtil::getHubResource("missing.json", content, &widget_));
        QCOMPARE(logger.lines.size(), 1);
        QVERIFY(logger.lines.first().startsWith("1|Could not access content listing from ZOR Hub."));

        // Clears the record, so that the empty list at the end proves that the bad names and the
        // foreign address were refused before anything was sent.
        server_.reset();
        // A name that climbs out of the hub's path, an absolute path and an empty name.
        for (const char *bad : {"../api/repositories", "/etc/passwd", ""})
            QVERIFY(!QZORServerUtil::getHubResource(QLatin1String(bad), content, nullptr));
        Core::setHubAddress(QUrl("http://hub.example/")); // plain http to another machine
        QVERIFY(!QZORServerUtil::getHubResource("listing.json", content, nullptr));
        QVERIFY(server_.requestLines().isEmpty());
        // The address is shared by the whole program, so it is cleared for the tests that follow,
        // as is the logger.
        Core::setHubAddress(QUrl());
        Manager::instance()->setLogger(nullptr);
    }

    void buildItemUrl_data()
    {
        QTest::addColumn<int>("build");
        QTest::addColumn<QString>("url");
        // The thousands of the build choose the form of the address: 14100 / 1000 is 14. Builds of
        // 14, 15 and 16 have forms of their own.
        QTest::newRow("14") << 14100 << "http://srv/zorserver/repositories/Samples/A%20B.zrw";
        QTest::newRow("15") << 15500 << "http://srv/zorserver/repositories#/repo/Samples/A%20B.zrw";
        QTest::newRow("16") << 16999 << "http://srv/zorserver/#/run/Samples/A%20B.zrw";
        // 13 lies below the special cases and 17 above them; both get the general form.
        QTest::newRow("13") << 13000 << "http://srv/zorserver/#/workspaces/run/Samples/A%20B.zrw";
        QTest::newRow("17") << 17000 << "http://srv/zorserver/#/workspaces/run/Samples/A%20B.zrw";
    }
    void buildItemUrl()
    {
        QFETCH(int, build);
        QFETCH(QString, url);
        QCOMPARE(QZORServerUtil::buildItemUrl(build, QStringLiteral("srv/"), QStringLiteral("Samples"),
                                              QStringLiteral("A B.zrw")),
                 url);
    }

    void oldServer_data()
    {
        QTest::addColumn<int>("clientBuild");
        QTest::addColumn<QString>("clientVersion");
        QTest::addColumn<int>("serverBuild");
        QTest::addColumn<QString>("serverVersion");
        QTest::addColumn<bool>("old");
        QTest::newRow("older major.minor") << 21607 << "2021.1.0.0" << 20000 << "2020.2.0.0" << true;
        // The server's build is lower, but both versions begin with 2021.1, so it does not count
        // as old. The third part of the version plays no role.
        QTest::newRow("same major.minor") << 21607 << "2021.1.0.0" << 20000 << "2021.1.5.0" << false;
        // Versions of two parts are accepted as well as those of four.
        QTest::newRow("newer server") << 20000 << "2020.2" << 21607 << "2021.1" << false;
    }
    void oldServer()
    {
        QFETCH(int, clientBuild);
        QFETCH(QString, clientVersion);
        QFETCH(int, serverBuild);
        QFETCH(QString, serverVersion);
        QFETCH(bool, old);
        QCOMPARE(QZORServerUtil::isConnectingToOldServer(clientBuild, clientVersion, serverBuild, serverVersion), old);
    }

    void texts()
    {
        QCOMPARE(QZORServerUtil::clientBuildNumber(), 21607);
        QCOMPARE(QZORServerUtil::clientProductName(), QStringLiteral("2021.1.0.0"));
        // Subscription names begin with the name of the logged-in user, so the log-in has to come
        // first.
        QVERIFY(QZORServerUtil::connect(admin(), &widget_));
        // Folders and the extension are dropped from the path, which leaves Test.
        QCOMPARE(
            QZORServerUtil::generateSubscriptionName(QStringLiteral("Samples"), QStringLiteral("C:/work/My/Test.zrw")),
            QStringLiteral("admin.Samples.Test"));
        // A slash or backslash in the repository name becomes a hyphen, one for one.
        QCOMPARE(QZORServerUtil::generateSubscriptionName(QStringLiteral("a/b\\c"), QStringLiteral("T.zrw")),
                 QStringLiteral("admin.a-b-c.T"));
        // 255 - 6 - 5 leaves 244 characters for the repository, the longest that still fits.
        const QString exact = QString(255 - 6 - 5, 'r'); // "admin." + repository + ".Test" is 255 long
        QCOMPARE(QZORServerUtil::generateSubscriptionName(exact, QStringLiteral("Test.zrw")),
                 QStringLiteral("admin.") + exact + QStringLiteral(".Test"));
        // One character more makes 256, which is over the limit. The repository is then cut to 64
        // characters and not just by one, so the name shrinks to 6 + 64 + 5 = 75.
        QCOMPARE(QZORServerUtil::generateSubscriptionName(exact + "r", QStringLiteral("Test.zrw")),
                 QStringLiteral("admin.") + QString(64, 'r') + QStringLiteral(".Test"));

        const QString one = file(QStringLiteral("one.bin"), QByteArray(1024, 'x'));
        const QString two = file(QStringLiteral("two.bin"), QByteArray(1024, 'y'));
        // Just the beginning is compared, which leaves the wording of the size open.
        QVERIFY(QZORServerUtil::generateUploadLabelText({one, two}, {}).startsWith(QLatin1String("2 file(s), ")));
        QCOMPARE(QZORServerUtil::generateUploadLabelText({}, {"a", "b", "c"}), QStringLiteral("3 folder(s)"));
        // Folders alone give a text without files, but with nothing selected the file form is used
        // and counts 0.
        QVERIFY(QZORServerUtil::generateUploadLabelText({}, {}).startsWith(QLatin1String("0 file(s), ")));
        // An item without a mount point means that the files go into the repository together with
        // the item.
        QCOMPARE(QZORServerUtil::generateDestinationText(QZORServerMountPointItem()),
                 QStringLiteral("Selected files will be uploaded to:<br><b>Repository (Files Only)</b>"));
        // The display name is shown, not the mount point's own name, and the path follows it
        // directly.
        QCOMPARE(QZORServerUtil::generateDestinationText(QZORServerMountPointItem(
                     QStringLiteral("Data"), QStringLiteral("Data Files"), QStringLiteral("/a"))),
                 QStringLiteral("Selected files will be uploaded to:<br><b>Shared Resource Folder (Data Files/a)</b>"));
    }

    void mountPointItemText_data()
    {
        QTest::addColumn<QString>("mountPoint");
        QTest::addColumn<QString>("displayName");
        QTest::addColumn<QString>("path");
        QTest::newRow("plain") << "Data"
                               << "Data Files"
                               << "/a/b";
        // fromString refuses text with stray apostrophes, so names that contain them test whether
        // toString writes them in a form that can be read back.
        QTest::newRow("apostrophes") << "Bob's"
                                     << "it's 'here'"
                                     << "/o'neil";
        // The mount point alone makes an item valid; display name and path may be empty.
        QTest::newRow("empty path") << "Data"
                                    << ""
                                    << "";
    }
    void mountPointItemText()
    {
        QFETCH(QString, mountPoint);
        QFETCH(QString, displayName);
        QFETCH(QString, path);
        const QZORServerMountPointItem item(mountPoint, displayName, path);
        QCOMPARE(item.toDisplayString(), displayName + path);
        QVERIFY(item.isValid());
        // Writing and reading must be exact opposites, so that an item stored as text comes back
        // equal in all its parts.
        QCOMPARE(QZORServerMountPointItem::fromString(item.toString()), item);
    }

    void mountPointItemInvalid()
    {
        // Without a mount point the text is empty, even though the other two parts are set.
        QVERIFY(QZORServerMountPointItem(QString(), QStringLiteral("x"), QStringLiteral("/y")).toString().isEmpty());
        // One apostrophe is too few and three are too many; both give an invalid item instead of a
        // partly filled one.
        QVERIFY(!QZORServerMountPointItem::fromString(QStringLiteral("a'b")).isValid());
        QVERIFY(!QZORServerMountPointItem::fromString(QStringLiteral("a'b'c'd")).isValid());
    }
};

// The tests use widgets, so QTEST_MAIN has to supply an application object that supports them.
QTEST_MAIN(tst_QZORServerUtil)
#include "tst_qzorserverutil.moc"
