/*
 * Drives the process-wide connection manager through file stores in a temporary directory and
 * checks what reaches the disk, what is thrown and which signals are sent. The cipher key lives in
 * the shared settings and is set again before each test, and tests that save or read connections
 * first point the manager at a store file of their own. Saved secrets are read back after the
 * store is opened again, so that the file and not memory answers. Token exchanges, most of them on
 * worker threads, talk to a local server that all tests share. At the end the collected log lines
 * are searched for the secrets used.
 */
#include "logcollector.h"
#include "restserver.h"

#include "services/connections/qzornamedconnectionmgr.h"

#include <plugvane/zorlocalizedmessagedatabase.h>
#include <qzorcore/qzorsettingsmgr.h>
#include <qzorlog/qzorlogmanager.h>
#include <webservices/webserviceexception.h>
#include <zorpackages/qzorpackagemanager.h>
#include <zorutil/zorcipher.h>

#include <QApplication>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

// The named-connection manager over the store: secrets never on disk or in the log in the
// clear, damaged stores left alone, exceptions logged once, and the worker threads against the
// local token endpoints.
class tst_QZORNamedConnectionMgr : public QObject
{
    Q_OBJECT

private:
    TestRestServer server_;
    // Removed with all its stores when the test object is destroyed. Tests use different file
    // names in it, so one test's connections do not turn up in another's lists.
    QTemporaryDir dir_;
    LogCollector log_{QString()};
    // The final log search knows only the values listed here, so a new secret used in a test has
    // to be added to be covered.
    const QStringList secrets_{"db-pass-9931", "tok-1&2",           "sec-3",          "at-4711",
                               "rt-0815",      "admin:secret-pass", "secret-pass",    "at-4712",
                               "rt-0816",      "export-pass-5",     "a fresh key 77", "kind-value-6"};

    static void setKey(const QString &key)
    {
        // The caller owns the returned settings object, hence the scoped pointer.
        QScopedPointer<QSettings> settings(QZORSettingsMgr::getZORSettings());
        settings->setValue(ZORCipherKeySetting(), key);
        // Writes the key out at once, so that settings objects opened later by the manager or the
        // tests see it.
        settings->sync();
    }
    QString storePath(const char *name) const { return dir_.filePath(QLatin1String(name)); }
    // Also called with the file already in use, to have the store loaded anew after a key change
    // or a save.
    void useStore(const char *name)
    {
        QZORNamedConnectionMgr::instance()->setNamedConnectionDatabase(ZOR_NCS_FILE, storePath(name), {});
    }
    QZORNamedConnectionMgr *mgr() { return QZORNamedConnectionMgr::instance(); }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(server_.start());
        QVERIFY(dir_.isValid());
    }
    // Qt Test runs this before every test function and every data row, which undoes the key
    // changes some tests make.
    void init() { setKey(QStringLiteral("a key the tests set")); }

    // Runs after the last test, when the log lines of the worker threads are in as well.
    void cleanupTestCase()
    {
        for (const QString &line : log_.lines())
            for (const QString &secret : secrets_)
                QVERIFY2(!line.contains(secret), qPrintable(line));
    }

    void secretsAreEncipheredOnDisk()
    {
        useStore("enciphered.json");
        auto connection = mgr()->createNamedConnection(ZOR_NC_DATABASE, QStringLiteral("Sales DB"));
        connection->setParameter(QZORNamedConnectionMgr::toUString("HOST"),
                                 QZORNamedConnectionMgr::toUString("db.local"));
        connection->setParameter(QZORNamedConnectionMgr::toUString("PASSWORD"),
                                 QZORNamedConnectionMgr::toUString("db-pass-9931"));
        // A spy counts only signals sent after its creation, so it has to stand before the update.
        QSignalSpy changed(mgr(), &QZORNamedConnectionMgr::connectionChanged);
        mgr()->updateNamedConnection(*connection);
        QCOMPARE(changed.count(), 1);

        QFile file(storePath("enciphered.json"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray disk = file.readAll();
        // The host name in plain text shows that the connection really was written; without it an
        // empty file would pass the next check.
        QVERIFY(disk.contains("db.local"));
        QVERIFY(!disk.contains("db-pass-9931"));
        // The mask keeps only the read bits of group and others, and none of them may be set.
        QCOMPARE(file.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions());

        auto back = mgr()->getNamedConnection(QStringLiteral("Sales DB"), nullptr);
        QVERIFY(back);
        pkv::ex::UStringArray names, values;
        back->getParameters(names, values);
        // Parameters come back in the order they were set, host before password, with the secret
        // deciphered.
        QCOMPARE(QZORNamedConnectionMgr::toQStringList(values), QStringList({"db.local", "db-pass-9931"}));

        // Another key cannot read the secret back, and says so.
        setKey(QStringLiteral("another key"));
        // Opening the store again makes the manager decipher with the new key and not answer from
        // what it already holds.
        useStore("enciphered.json");
        QVERIFY_EXCEPTION_THROWN(mgr()->getNamedConnection(QStringLiteral("Sales DB"), nullptr), WebServiceException);
    }

    // The store and the presets share one rule of what is a secret.
    void everySecretKindIsEnciphered_data()
    {
        QTest::addColumn<QString>("name");
        // A value counts as a secret by its parameter's name alone, so each row changes just the
        // name.
        for (const char *name : {"PWD", "API_KEY", "PASSPHRASE", "API_SECRET", "AUTH_TOKEN", "OAUTH_CLIENT_SECRET"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void everySecretKindIsEnciphered()
    {
        QFETCH(QString, name);
        useStore("kinds.json");
        // The rows share one store file that persists between them, so the kind is added to keep
        // the connection names distinct.
        auto connection = mgr()->createNamedConnection(ZOR_NC_DATABASE, QStringLiteral("Kinds ") + name);
        connection->setParameter(QZORNamedConnectionMgr::toUString(name),
                                 QZORNamedConnectionMgr::toUString("kind-value-6"));
        mgr()->updateNamedConnection(*connection);
        QFile file(storePath("kinds.json"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(!file.readAll().contains("kind-value-6"));
        // Reopened so that the value compared below has been through the file and the cipher.
        useStore("kinds.json");
        pkv::ex::UStringArray names, values;
        mgr()->getNamedConnection(QStringLiteral("Kinds ") + name, nullptr)->getParameters(names, values);
        QCOMPARE(QZORNamedConnectionMgr::toQStringList(values), QStringList{"kind-value-6"});
    }

    void withoutKeyNothingIsStoredInTheClear()
    {
        setKey(QString());
        useStore("nokey.json");
        auto connection = mgr()->createNamedConnection(ZOR_NC_WEB, QStringLiteral("Web"));
        connection->setParameter(QZORNamedConnectionMgr::toUString("ACCESS_TOKEN"),
                                 QZORNamedConnectionMgr::toUString("at-4711"));
        QSignalSpy changed(mgr(), &QZORNamedConnectionMgr::connectionChanged);
        // The save must fail as a whole: no signal is sent and no file appears, not even one
        // without the secret.
        QVERIFY_EXCEPTION_THROWN(mgr()->updateNamedConnection(*connection), WebServiceException);
        QCOMPARE(changed.count(), 0);
        QVERIFY(!QFile::exists(storePath("nokey.json")));

        QString text = QStringLiteral("rt-0815");
        QVERIFY(!mgr()->aesEncryptData(text));
        // The text is enciphered in place, and a failure empties it, so a caller that overlooks
        // the result has no plain text left to store.
        QVERIFY(text.isEmpty());

        setKey(QStringLiteral("a key"));
        // Filled again because the failed call emptied it.
        text = QStringLiteral("rt-0815");
        QVERIFY(mgr()->aesEncryptData(text));
        QVERIFY(!text.isEmpty() && !text.contains(QLatin1String("rt-0815")));
    }

    void damagedStoreIsLeftAlone_data()
    {
        QTest::addColumn<QByteArray>("content");
        // The rows fail at different depths: broken JSON, valid JSON of the wrong shape, a
        // connection lacking its name, and sound JSON whose secret cannot be deciphered.
        QTest::newRow("truncated") << QByteArray("{\"connections\": [{\"name\": \"A\", \"ty");
        QTest::newRow("not an object") << QByteArray("[1, 2]");
        QTest::newRow("nameless connection") << QByteArray("{\"connections\": [{\"type\": 1}]}");
        QTest::newRow("secret edited") << QByteArray("{\"connections\": [{\"name\": \"A\", \"type\": 2, \"order\": "
                                                     "[\"PASSWORD\"], \"secrets\": {\"PASSWORD\": \"AAAA\"}}]}");
    }
    void damagedStoreIsLeftAlone()
    {
        QFETCH(QByteArray, content);
        const QString path = storePath("damaged.json");
        QFile file(path);
        // Truncated because all rows write to the same file.
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
        // Closing flushes the content before the manager reads the file.
        file.close();
        useStore("damaged.json");
        QVERIFY_EXCEPTION_THROWN(mgr()->getNamedConnections(), WebServiceException);
        // Creating a connection works even over a damaged store, as it does not save anything;
        // only the update has to touch the file.
        auto connection = mgr()->createNamedConnection(ZOR_NC_DATABASE, QStringLiteral("New"));
        QVERIFY_EXCEPTION_THROWN(mgr()->updateNamedConnection(*connection), WebServiceException);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Compared byte for byte, so even rewriting the same data in another layout would fail.
        QCOMPARE(file.readAll(), content);

        // The listing thread reports the failure and leaves an empty list.
        QZORGetNamedConnectionsThread &thread = mgr()->getNcThread();
        thread.start();
        // The results are read only after the thread has ended, so no locking is needed.
        QVERIFY(thread.wait(10000));
        // The exception that a direct call throws cannot leave the thread, so it arrives as error
        // code 1.
        QCOMPARE(thread.getErrorCode(), 1u);
        QVERIFY(thread.ncs().isEmpty());
    }

    void listingThreadAndDeletion()
    {
        useStore("listing.json");
        // Saved with B first, so the expected list shows that the order of saving is kept and not
        // sorted.
        for (const char *name : {"B", "A"}) {
            auto c = mgr()->createNamedConnection(ZOR_NC_DATABASE, QLatin1String(name));
            mgr()->updateNamedConnection(*c);
        }
        QZORGetNamedConnectionsThread &thread = mgr()->getNcThread();
        thread.start();
        QVERIFY(thread.wait(10000));
        QCOMPARE(thread.getErrorCode(), 0u);
        QCOMPARE(thread.ncs(), QStringList({"B", "A"}));

        QSignalSpy deleted(mgr(), &QZORNamedConnectionMgr::connectionDeleted);
        mgr()->deleteNamedConnection(QStringLiteral("B"), QString());
        QCOMPARE(deleted.count(), 1);
        // Deleting a name that is gone throws and sends no signal, which is why the count below
        // stays at 1.
        QVERIFY_EXCEPTION_THROWN(mgr()->deleteNamedConnection(QStringLiteral("B"), QString()), WebServiceException);
        QCOMPARE(deleted.count(), 1);
        QCOMPARE(mgr()->getNamedConnections(), QStringList({"A"}));
    }

    void exceptionIsLoggedOnceAndMasked()
    {
        log_.clear();
        // The log level is shared by the whole process, so the old one is kept and put back below.
        const QZORLogLevel before = QZORLogManager::instance()->logLevel();
        QZORLogManager::instance()->setLogLevel(QZORLogLevel::DEBUG);
        WebServiceException e(42, "The request failed.");
        e.addNameValue("SERVICE", "Sales");
        // Masked because of its name; the pair before it has a harmless name and must appear as it
        // is.
        e.addNameValue("ACCESS_TOKEN", "at-4711");
        e.addFrame({"store.cpp", 12, "save"});
        QZORNamedConnectionMgr::logWebServiceException(e, 1);
        const QStringList first = log_.lines();
        // Places, pairs and, after its message, the exception's name are details; the message
        // comes at the level asked (a warning).
        const QString detail = QString::number(QZORLogLevel::DEBUG) + '|';
        QVERIFY2(first.contains(detail + "SERVICE=Sales"), qPrintable(first.join('\n')));
        QVERIFY(first.contains(detail + "ACCESS_TOKEN=********"));
        QVERIFY(first.contains(detail + "(store.cpp:12) save"));
        QVERIFY(first.contains(QString::number(QZORLogLevel::WARN) + "|The request failed."));
        QVERIFY(first.contains(detail + "Exception Name: WebServiceException"));
        QZORLogManager::instance()->setLogLevel(before);
        QZORNamedConnectionMgr::logWebServiceException(e, 1);
        // The second call adds nothing, so the lines equal those of the first.
        QCOMPARE(log_.lines(), first);
        std::string mark;
        // The mark that stops a second logging is a name and value on the exception itself, so it
        // travels along when the exception is passed or rethrown by reference.
        QVERIFY(e.getValue("ALREADY_LOGGED", mark));
        QCOMPARE(QString::fromStdString(mark), QStringLiteral("YES"));
    }

    void errorMessageIsLocalized()
    {
        // A catalogue line is the message number, a tab and the text, where %0 takes the first
        // argument of the message.
        ZORLocalizedMessageDatabase::instance()->addCatalogue("920001\tDie Verbindung %0 ist nicht da.\n");
        WebServiceException withPack(7, "raw text");
        withPack.addMessagePack({920001, {QZORNamedConnectionMgr::toUString("Sales")}});
        // The numbered message wins over the exception's own text when the catalogue knows the
        // number.
        QCOMPARE(QZORNamedConnectionMgr::getWebServiceErrorMsg(withPack),
                 QStringLiteral("Die Verbindung Sales ist nicht da."));
        // Without a numbered message, its own text.
        WebServiceException plain(920002, "raw text");
        QCOMPARE(QZORNamedConnectionMgr::getWebServiceErrorMsg(plain), QStringLiteral("raw text"));
    }

    void defaultHandlesAreEmpty()
    {
        // None of these tests supplies a handle, so each getter must return one that tests as
        // false.
        QVERIFY(!mgr()->getNamedConnectionDllPtr());
        QVERIFY(!mgr()->getImportDataDllPtr());
        QVERIFY(!mgr()->getDatabaseConnectionDllPtr());
        QVERIFY(!mgr()->getWebServiceDllPtr());
    }

    void displayNamesOfPackagedServices()
    {
        QTemporaryDir packages;
        // The base directory is set for the whole process and therefore reset at the end of this
        // test.
        QZORPackageManager::instance()->setPackageBaseDir(packages.path());
        const QString folder =
            QZORPackageManager::instance()->packageBaseDir().resourceDir(zorutil::ex::PackageDirectory::WebServices);
        // Only acme.tools gets a folder. That makes its prefix count as a package name, while
        // other.pkg has none and its service keeps the full name.
        QVERIFY(QDir().mkpath(folder + "/acme.tools"));
        useStore("packaged.json");
        for (const char *name : {"acme.tools.Zeta Service", "Beta", "other.pkg.Gamma"}) {
            auto service = mgr()->createWebService(QStringLiteral("BASIC"));
            mgr()->saveWebService(*service, QLatin1String(name));
        }
        const QList<QPair<QString, QString>> shown = mgr()->getDisplayWebServices();
        // Each pair is the stored name and the name to show. The order follows the shown name
        // without regard to case: by stored name acme.tools would lead, and by character code
        // "Zeta" would come before "other".
        QCOMPARE(shown, (QList<QPair<QString, QString>>{{"Beta", "Beta"},
                                                        {"other.pkg.Gamma", "other.pkg.Gamma"},
                                                        {"acme.tools.Zeta Service", "Zeta Service (acme.tools)"}}));
        QZORPackageManager::instance()->setPackageBaseDir(QString());
    }

    void oauth2CodeExchange_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("path");
        QTest::addColumn<quint32>("error");
        QTest::newRow("good code") << "good-code"
                                   << "/oauth2/token" << 0u;
        QTest::newRow("wrong code") << "forged-code"
                                    << "/oauth2/token" << 1u;
        // The code is good here, so the failure can come only from the path.
        QTest::newRow("no endpoint") << "good-code"
                                     << "/nowhere" << 1u;
    }
    void oauth2CodeExchange()
    {
        QFETCH(QString, code);
        QFETCH(QString, path);
        QFETCH(quint32, error);
        auto service = mgr()->createWebService(QStringLiteral("OAUTH"));
        auto *oauth = dynamic_cast<IZOROAuthV2WebService *>(service.get());
        // The cast gives null when the service is of another kind; the check stops the test before
        // the pointer is used.
        QVERIFY(oauth);
        oauth->setTokenUrl(QZORNamedConnectionMgr::toUString(server_.url() + path));
        auto connection = mgr()->createNamedConnection(*service);
        auto *v2 = dynamic_cast<IZOROAuthV2Connection *>(connection.get());
        QVERIFY(v2);
        // The thread works on the connection it is given, so v2 has to outlive it; it is declared
        // first and thus destroyed last.
        QZORRetrieveAccessTokenFromCodeThread thread(*v2, code);
        // The error code starts at 1, so a thread that has not run yet counts as failed and not as
        // a success without tokens.
        QCOMPARE(thread.getErrorCode(), 1u);
        thread.start();
        QVERIFY(thread.wait(20000));
        QCOMPARE(thread.getErrorCode(), error);
        // Success puts both tokens into the connection itself; a failure leaves both empty and not
        // one of them set.
        QCOMPARE(QZORNamedConnectionMgr::toQString(v2->accessToken()), error ? QString() : QStringLiteral("at-4711"));
        QCOMPARE(QZORNamedConnectionMgr::toQString(v2->refreshToken()), error ? QString() : QStringLiteral("rt-0815"));
    }

    void oauth1AccessToken_data()
    {
        QTest::addColumn<bool>("post");
        QTest::addColumn<QString>("verifier");
        QTest::addColumn<quint32>("error");
        QTest::newRow("in the body") << true << "good-verifier" << 0u;
        QTest::newRow("in the query") << false << "good-verifier" << 0u;
        QTest::newRow("wrong verifier") << true << "bad" << 1u;
    }
    void oauth1AccessToken()
    {
        QFETCH(bool, post);
        QFETCH(QString, verifier);
        QFETCH(quint32, error);
        auto service = mgr()->createWebService(QStringLiteral("OAUTHV1"));
        auto *v1 = dynamic_cast<IZOROAuthV1WebService *>(service.get());
        QVERIFY(v1);
        v1->setAccessTokenUrl(
            QZORNamedConnectionMgr::toUString(server_.url() + QStringLiteral("/oauth1/access_token")));
        // Chooses whether the token request carries its parameters in a POST body or in the query;
        // the server must accept both.
        v1->setPostsTokenRequest(post);
        // Unlike the OAuth 2 thread, this one keeps its results itself, so they are fetched from
        // the thread and not from a connection.
        QZORRetrieveOAuth1AccessTokenThread thread(*v1, QStringLiteral("req"), QStringLiteral("req-secret"), verifier);
        QCOMPARE(thread.getErrorCode(), 1u);
        thread.start();
        QVERIFY(thread.wait(20000));
        QCOMPARE(thread.getErrorCode(), error);
        // The expected token contains an ampersand, which parts the fields of OAuth 1's
        // form-encoded replies. It arrives whole only if the reply is split before it is decoded.
        QCOMPARE(thread.getAccessToken(), error ? QString() : QStringLiteral("tok-1&2"));
        QCOMPARE(thread.getTokenSecret(), error ? QString() : QStringLiteral("sec-3"));
    }

    void tokenEndpointsNeedTlsOrLoopback()
    {
        auto service = mgr()->createWebService(QStringLiteral("OAUTHV1"));
        auto *v1 = dynamic_cast<IZOROAuthV1WebService *>(service.get());
        // Refused before any request is made.
        v1->setAccessTokenUrl(QZORNamedConnectionMgr::toUString("http://tokens.example/access"));
        // The verifier is the one that succeeds elsewhere, so the refusal is due to the URL: no
        // TLS and a host that is not the local machine.
        QZORRetrieveOAuth1AccessTokenThread thread(*v1, "a", "b", "good-verifier");
        thread.start();
        QVERIFY(thread.wait(20000));
        QCOMPARE(thread.getErrorCode(), 1u);
    }

    void displayWebServicesInNaturalOrder()
    {
        useStore("services.json");
        for (const char *name : {"Service 10", "Service 2", "Alpha"}) {
            auto service = mgr()->createWebService(QStringLiteral("BASIC"));
            mgr()->saveWebService(*service, QLatin1String(name));
        }
        QStringList shown;
        for (const auto &pair : mgr()->getDisplayWebServices())
            shown << pair.second;
        // Runs of digits compare as numbers, so 2 comes before 10; plain text order would put
        // "Service 10" first.
        QCOMPARE(shown, QStringList({"Alpha", "Service 2", "Service 10"}));
    }

    void exportAndImport_data()
    {
        QTest::addColumn<bool>("withSecrets");
        QTest::newRow("with secrets") << true;
        QTest::newRow("without secrets") << false;
    }
    void exportAndImport()
    {
        QFETCH(bool, withSecrets);
        // Both rows save the same names into this one source store, so the second run saves over
        // existing entries.
        useStore("export-source.json");
        auto service = mgr()->createWebService(QStringLiteral("BASIC"));
        mgr()->saveWebService(*service, QStringLiteral("Intranet"));
        auto connection = mgr()->createNamedConnection(ZOR_NC_DATABASE, QStringLiteral("Exported DB"));
        connection->setParameter(QZORNamedConnectionMgr::toUString("PASSWORD"),
                                 QZORNamedConnectionMgr::toUString("db-pass-9931"));
        mgr()->updateNamedConnection(*connection);

        const QString file = mgr()->exportNamedConnections({"Exported DB"}, {"Intranet"}, storePath("export.json"),
                                                           withSecrets, QStringLiteral("export-pass-5"));
        QCOMPARE(file, storePath("export.json"));
        QFile exported(file);
        QVERIFY(exported.open(QIODevice::ReadOnly));
        // Holds for both rows: the secret is either enciphered with the pass phrase or left out.
        QVERIFY(!exported.readAll().contains("db-pass-9931"));
        QCOMPARE(exported.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther),
                 QFileDevice::Permissions());
        // Tried only where the export carries secrets, as only then does it hold something the
        // pass phrase must open.
        if (withSecrets)
            QVERIFY_EXCEPTION_THROWN(mgr()->readExportFile(file, QStringLiteral("wrong pass")), WebServiceException);
        // An unknown name fails the whole export, and the check after it shows that no file is
        // left behind.
        QVERIFY_EXCEPTION_THROWN(mgr()->exportNamedConnections({"No Such"}, {}, storePath("none.json"), false, {}),
                                 WebServiceException);
        QVERIFY(!QFile::exists(storePath("none.json")));

        auto data = mgr()->readExportFile(file, QStringLiteral("export-pass-5"));
        QCOMPARE(QZORNamedConnectionMgr::toQStringList(data->namedConnections()), QStringList{"Exported DB"});
        QCOMPARE(QZORNamedConnectionMgr::toQStringList(data->webServices()), QStringList{"Intranet"});
        // Imports go into the manager's current store, so the switch must come before importInto.
        // Each row gets its own target, because names left from the other row would be skipped.
        useStore(withSecrets ? "import-target-1.json" : "import-target-2.json");
        const pkv::ex::UStringArray all = data->namedConnections();
        // The result lists what was taken over, services before connections.
        QCOMPARE(QZORNamedConnectionMgr::toQStringList(data->importInto(all, data->webServices(), false)),
                 QStringList({"Intranet", "Exported DB"}));
        QVERIFY(data->importInto(all, data->webServices(), false).empty()); // taken names are skipped
        auto back = mgr()->getNamedConnection(QStringLiteral("Exported DB"), nullptr);
        QVERIFY(back);
        pkv::ex::UStringArray names, values;
        back->getParameters(names, values);
        // Without secrets the parameter itself still arrives, with an empty value: the list has
        // one empty entry and is not empty.
        QCOMPARE(QZORNamedConnectionMgr::toQStringList(values),
                 QStringList{withSecrets ? QStringLiteral("db-pass-9931") : QString()});
    }

    void regenerateEncryptionKey()
    {
        useStore("rekey.json");
        auto connection = mgr()->createNamedConnection(ZOR_NC_DATABASE, QStringLiteral("Rekeyed"));
        connection->setParameter(QZORNamedConnectionMgr::toUString("PASSWORD"),
                                 QZORNamedConnectionMgr::toUString("db-pass-9931"));
        mgr()->updateNamedConnection(*connection);
        QFile file(storePath("rekey.json"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray before = file.readAll();
        file.close();

        // Opens the settings anew on each call, so it returns the key as stored now and not one
        // read earlier.
        const auto currentKey = [] {
            QScopedPointer<QSettings> settings(QZORSettingsMgr::getZORSettings());
            return settings->value(ZORCipherKeySetting()).toString();
        };
        // With true the secrets are carried over from the old key to the new one, which requires
        // that the old key can still read them.
        mgr()->regenerateEncryptionKey(true, QStringLiteral("a fresh key 77"));
        QCOMPARE(currentKey(), QStringLiteral("a fresh key 77"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray after = file.readAll();
        file.close();
        // The same secret under another key must give other bytes, so an unchanged file would mean
        // that nothing was enciphered again.
        QVERIFY(after != before);
        QVERIFY(!after.contains("db-pass-9931"));
        useStore("rekey.json"); // read again from disk, under the new key
        pkv::ex::UStringArray names, values;
        mgr()->getNamedConnection(QStringLiteral("Rekeyed"), nullptr)->getParameters(names, values);
        QCOMPARE(QZORNamedConnectionMgr::toQStringList(values), QStringList{"db-pass-9931"});

        // A lost key: the store cannot be read until its secrets are given up.
        setKey(QStringLiteral("a key that never was"));
        useStore("rekey.json");
        // Even listing the names fails, since the store is refused as a whole when a secret in it
        // cannot be read.
        QVERIFY_EXCEPTION_THROWN(mgr()->getNamedConnections(), WebServiceException);
        // Carrying secrets over is impossible here because the present key does not open them.
        QVERIFY_EXCEPTION_THROWN(mgr()->regenerateEncryptionKey(true, QString()), WebServiceException);
        // False gives the secrets up, so no old key is needed. With no key supplied the manager
        // makes one: the lost key had 20 characters, and the check below asks for at least 40.
        mgr()->regenerateEncryptionKey(false, QString());
        QVERIFY(currentKey().size() >= 40);
        QCOMPARE(mgr()->getNamedConnections(), QStringList{"Rekeyed"});
        mgr()->getNamedConnection(QStringLiteral("Rekeyed"), nullptr)->getParameters(names, values);
        // The connection and its parameter survive and only the value is lost. The single entry
        // also shows that getParameters replaces what the arrays held before.
        QCOMPARE(QZORNamedConnectionMgr::toQStringList(values), QStringList{QString()});
    }

    // A settings file that cannot be read cleanly is never rewritten: the new key cannot be kept,
    // so the store stays as it was, and says so.
    void regenerateKeyWithDamagedSettings()
    {
        useStore("rekey-damaged.json");
        auto connection = mgr()->createNamedConnection(ZOR_NC_DATABASE, QStringLiteral("Kept"));
        connection->setParameter(QZORNamedConnectionMgr::toUString("PASSWORD"),
                                 QZORNamedConnectionMgr::toUString("db-pass-9931"));
        mgr()->updateNamedConnection(*connection);
        QFile store(storePath("rekey-damaged.json"));
        QVERIFY(store.open(QIODevice::ReadOnly));
        // Kept to prove later that the store was not enciphered again under a key that could not
        // be saved.
        const QByteArray storeBefore = store.readAll();
        store.close();

        QScopedPointer<QSettings> settings(QZORSettingsMgr::getZORSettings());
        const QString ini = settings->fileName();
        // Opened just to learn the file's name. It is released before the file is damaged, because
        // a QSettings object still alive could write its own state over it.
        settings.reset();
        // The first section holds the key from init(), so the store can still be read; the section
        // header without its closing bracket is the damage.
        const QByteArray damaged("[Cipher]\nKey=a key the tests set\n[Unterminated\nLost=1\n");
        {
            // The inner block ends the life of this file object, which flushes and closes it
            // before the manager reads the settings.
            QFile file(ini);
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(damaged);
        }
        // Drops the values read earlier, so that the damaged file is what the manager works with.
        QZORSettingsMgr::instance()->clearCache();
        try {
            mgr()->regenerateEncryptionKey(true, QStringLiteral("a fresh key 77"));
            QFAIL("the new key was reported kept");
        } catch (const WebServiceException &e) {
            // The number is compared so that some other WebServiceException does not pass for this
            // failure.
            QCOMPARE(int(e.messageNumber()), 16);
        }
        QFile file(ini);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), damaged);
        file.close();
        QVERIFY(store.open(QIODevice::ReadOnly));
        // Both files must be untouched: a store under the new key with the old key in the settings
        // could no longer be read.
        QCOMPARE(store.readAll(), storeBefore);
        store.close();
        useStore("rekey-damaged.json");
        pkv::ex::UStringArray names, values;
        mgr()->getNamedConnection(QStringLiteral("Kept"), nullptr)->getParameters(names, values);
        // Opened again from disk, the store still yields its secret under the old key.
        QCOMPARE(QZORNamedConnectionMgr::toQStringList(values), QStringList{"db-pass-9931"});

        // Takes the damaged file away and forgets what was cached from it, so that the tests after
        // this one start with fresh settings.
        QFile::remove(ini);
        QZORSettingsMgr::instance()->clearCache();
    }

    void refreshAccessToken()
    {
        auto service = mgr()->createWebService(QStringLiteral("OAUTH"));
        auto *oauth = dynamic_cast<IZOROAuthV2WebService *>(service.get());
        oauth->setTokenUrl(QZORNamedConnectionMgr::toUString(server_.url() + QStringLiteral("/oauth2/token")));
        auto connection = mgr()->createNamedConnection(*service);
        auto *v2 = dynamic_cast<IZOROAuthV2Connection *>(connection.get());
        QVERIFY_EXCEPTION_THROWN(mgr()->getNewAccessToken(oauth, v2), WebServiceException); // no refresh token
        v2->setParameter(QZORNamedConnectionMgr::toUString("REFRESH_TOKEN"),
                         QZORNamedConnectionMgr::toUString("rt-0815"));
        server_.reset();
        // Runs on the calling thread and reports failure by throwing, unlike the thread classes
        // with their error codes. The refresh token is replaced along with the access token, so
        // the old one is no longer held.
        mgr()->getNewAccessToken(oauth, v2);
        QCOMPARE(QZORNamedConnectionMgr::toQString(v2->accessToken()), QStringLiteral("at-4712"));
        QCOMPARE(QZORNamedConnectionMgr::toQString(v2->refreshToken()), QStringLiteral("rt-0816"));
        // The server keeps its requests in order with the body as an object, so the last one is
        // the refresh just made.
        const QJsonObject sent = server_.requests().last().toObject().value("body").toObject();
        QCOMPARE(sent.value("grant_type").toString(), QStringLiteral("refresh_token"));
        // A refresh token the endpoint no longer takes leaves both tokens as they were.
        QVERIFY_EXCEPTION_THROWN(mgr()->getNewAccessToken(oauth, v2), WebServiceException);
        QCOMPARE(QZORNamedConnectionMgr::toQString(v2->accessToken()), QStringLiteral("at-4712"));
    }

    void derivedWebServicesAndKindInfo()
    {
        useStore("derived.json");
        for (const char *name : {"Base", "Other"}) {
            auto service = mgr()->createWebService(QStringLiteral("BASIC"));
            mgr()->saveWebService(*service, QLatin1String(name));
        }
        auto derived = mgr()->createWebService(QStringLiteral("BASIC"));
        // The base is referred to by name, so it is found again through the store and not through
        // an object.
        derived->setBaseServiceName(QZORNamedConnectionMgr::toUString("Base"));
        mgr()->saveWebService(*derived, QStringLiteral("Derived"));
        QCOMPARE(mgr()->getDerivedWebServices({"Base"}), QStringList{"Derived"});
        // A service counts as derived only from the base it names: nothing names "Other", and
        // "Derived" is not its own base.
        QVERIFY(mgr()->getDerivedWebServices({"Other", "Derived"}).isEmpty());

        QVERIFY(!mgr()->initJava());
        // The old entry must be gone afterwards, which shows that the lists are replaced and not
        // added to.
        QStringList names{"stale"}, labels, secrecy;
        // The kinds are bits that can be combined; the cast is needed because the OR of two
        // enumerators is an int.
        mgr()->getNamedConnectionInfoByClass(ZOR_NamedConnectionType(ZOR_NC_WEB | ZOR_NC_SERVER), names, labels,
                                             secrecy);
        QCOMPARE(names,
                 QStringList({"USER_NAME", "PASSWORD", "ZOR_SERVER_SERVER", "ZOR_SERVER_USE_WINDOWS_CREDENTIALS"}));
        QCOMPARE(labels.size(), names.size());
        // The three lists run in parallel by index: the entry at index 1, PASSWORD, is the only
        // one marked secret.
        QCOMPARE(secrecy, QStringList({"PLAIN", "SECRET", "PLAIN", "PLAIN"}));
    }

    void visibilityOptions_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<bool>("shown");
        const QString home = QDir::homePath();
        // The path is compared without regard to case or to the kind of slash, so this spelling
        // still lies within the home directory.
        QTest::newRow("in home, back-slashes, other case")
            << QString(home.toUpper() + "/Stores/nc.json").replace('/', '\\') << false;
        QTest::newRow("home itself") << home << false;
        QTest::newRow("shared folder") << "/srv/shared/nc.json" << true;
    }
    void visibilityOptions()
    {
        QFETCH(QString, location);
        QFETCH(bool, shown);
        // No file is made at the location here, so the answer has to come from the path.
        mgr()->setNamedConnectionDatabase(ZOR_NCS_FILE, location, {});
        QCOMPARE(mgr()->showVisibilityOptions(), shown);
    }
};

// Creates a full QApplication, so unlike a guiless test this one needs a usable Qt platform plugin
// to start.
QTEST_MAIN(tst_QZORNamedConnectionMgr)
#include "tst_qzornamedconnectionmgr.moc"
