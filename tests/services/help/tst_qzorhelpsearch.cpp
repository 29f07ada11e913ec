/*
 * Checks help search by writing two small help databases into the engine's cache before they are
 * needed, so no network is touched. A test picks the active addresses on the shared engine, then
 * asks the shared search object for words and compares the names returned and signalled. Both
 * objects are singletons, so the active addresses carry over from one test to the next; a test
 * that depends on them sets them itself. The rest covers subscriptions, address matching and
 * default keywords.
 */
#include "services/help/qzorhelpsearch.h"

#include "services/help/qzorhelpengine.h"

#include "helptestsupport.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

const QString kFirst = QStringLiteral("https://first.example/help");
const QString kSecond = QStringLiteral("https://second.example/help");

// Counts notifications; connected by slot signature as hosts do.
class Listener : public QObject
{
    Q_OBJECT
public:
    int available = 0;
    // One entry per notification, so a test can check both how often results arrived and what they
    // held.
    QList<QStringList> results;
public Q_SLOTS:
    void onAvailable() { ++available; }
    void onResults(const QStringList &names) { results << names; }
};

} // namespace

class tst_QZORHelpSearch : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(startHelpEngineOffNetwork());

        HelpDatabaseSpec first;
        first.aliases = {{QStringLiteral("yrx_Clipper"), QStringLiteral("Clipper.htm"), QString()}};
        // The texts use yrx_ names, while the expected results drop that prefix and turn the
        // remaining underscores into dots: yrx_pub_pkg_Name is found as pub.pkg.Name.
        first.texts = {{QStringLiteral("yrx_Clipper"), QStringLiteral("Cuts features by the areas of clippers.")},
                       {QStringLiteral("yrx_pub_pkg_Name"),
                        QStringLiteral("A package transformer for areas and \"quoted\" text.")},
                       {QStringLiteral("yrx_AreaBuilder"), QStringLiteral("Builds areas from lines.")}};
        HelpDatabaseSpec second;
        // yrx_AreaBuilder is in both databases on purpose: a search across them must list it once,
        // at the place of its first finding.
        second.texts = {{QStringLiteral("yrx_LineBuilder"), QStringLiteral("Builds lines from points, not areas.")},
                        {QStringLiteral("yrx_AreaBuilder"), QStringLiteral("Builds areas from lines.")}};
        // The cache path is derived from the address of help_system.db below the root, so the file
        // has to be written under exactly that address for the engine to find it.
        QVERIFY(
            writeHelpDatabase(QZORHelpEngine::cachedDatabasePath(kFirst + QStringLiteral("/help_system.db")), first));
        QVERIFY(
            writeHelpDatabase(QZORHelpEngine::cachedDatabasePath(kSecond + QStringLiteral("/help_system.db")), second));
    }

    void searchWithoutDatabases()
    {
        // No database was written for this address. A search must still answer with one signal and
        // an empty list, so a host that waits for results is not left waiting.
        QZORHelpEngine::instance()->setActiveUrls({QStringLiteral("https://nothing.example/help")});
        QZORHelpSearch *search = QZORHelpSearch::instance();
        QVERIFY(!search->isSearchAvailable());
        QSignalSpy results(search, &QZORHelpSearch::searchResultsAvailable);
        search->search(QStringLiteral("areas"));
        QCOMPARE(results.count(), 1);
        QCOMPARE(results.first().first().toStringList(), QStringList());
    }

    void fullTextSearch_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("names");
        // The order follows the active addresses: three names from the first database, then
        // LineBuilder from the second, whose AreaBuilder is already listed.
        const QStringList areas{"Clipper", "pub.pkg.Name", "AreaBuilder", "LineBuilder"};
        QTest::newRow("one word, first finding kept") << "areas" << areas;
        QTest::newRow("double quotes around") << "\"areas\"" << areas;
        QTest::newRow("single quotes around") << "'areas'" << areas;
        QTest::newRow("every word must match") << "builds lines" << QStringList({"AreaBuilder", "LineBuilder"});
        QTest::newRow("only quotes") << "\"''\"" << QStringList();
        // Taken as an operator, OR would find all four names, since each text contains "areas". As
        // a plain word it must occur in the text, and none has it.
        QTest::newRow("OR is a word") << "areas OR lines" << QStringList();
        // As an operator this would give Clipper and pub.pkg.Name, the texts without "lines". As
        // words, only "Builds lines from points, not areas." holds all three.
        QTest::newRow("NOT is a word") << "areas NOT lines" << QStringList({"LineBuilder"});
        // The minus must not exclude, nor the star upset the query: "cuts" and "areas" both occur
        // in the Clipper text.
        QTest::newRow("prefix star and minus") << "-cuts* areas" << QStringList({"Clipper"});
        // The stray quote must not vanish and leave "quoted", which would find pub.pkg.Name.
        QTest::newRow("unbalanced quote inside") << "quo\"ted areas" << QStringList();
        QTest::newRow("inner quotes") << "\"quoted\" text" << QStringList({"pub.pkg.Name"});
        QTest::newRow("brackets and column syntax") << "doc_text: ( NEAR(areas" << QStringList();
        QTest::newRow("punctuation words are skipped") << "( areas )" << areas;
        QTest::newRow("no match") << "raster" << QStringList();
    }
    void fullTextSearch()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, names);
        QZORHelpEngine::instance()->setActiveUrls({kFirst, kSecond});
        QZORHelpSearch *search = QZORHelpSearch::instance();
        QVERIFY(search->isSearchAvailable());
        QSignalSpy results(search, &QZORHelpSearch::searchResultsAvailable);
        search->search(text);
        // Results are compared straight after the call, with no event loop in between, so search
        // has to finish and signal before it returns.
        QCOMPARE(search->searchResults(), names);
        QCOMPARE(results.count(), 1);
        QCOMPARE(results.first().first().toStringList(), names);
    }

    void notificationsAreNotDuplicated()
    {
        QZORHelpSearch *search = QZORHelpSearch::instance();
        Listener listener;
        search->notifyWhenSearchAvailable(&listener, SLOT(onAvailable()));
        // The same listener and slot registered twice must still count once per change; the null
        // listener below must be ignored.
        search->notifyWhenSearchAvailable(&listener, SLOT(onAvailable()));
        search->notifyWhenSearchResultsAvailable(&listener, SLOT(onResults(QStringList)));
        search->notifyWhenSearchAvailable(nullptr, SLOT(onAvailable()));
        QZORHelpEngine::instance()->setActiveUrls({kFirst});
        QCOMPARE(listener.available, 1);
        // Losing the database is not an availability event, so the count stays at 1 until an
        // address with a database comes back.
        QZORHelpEngine::instance()->setActiveUrls({QStringLiteral("https://nothing.example/help")});
        QCOMPARE(listener.available, 1);
        QZORHelpEngine::instance()->setActiveUrls({kFirst});
        QCOMPARE(listener.available, 2);
        search->search(QStringLiteral("clippers"));
        QCOMPARE(listener.results, QList<QStringList>({QStringList{"Clipper"}}));
        // One call without a slot name ends both subscriptions, so the counts stay at 2 and 1.
        search->stopNotifications(&listener);
        QZORHelpEngine::instance()->setActiveUrls({kFirst});
        search->search(QStringLiteral("clippers"));
        QCOMPARE(listener.available, 2);
        QCOMPARE(listener.results.size(), 1);
    }

    void isHelpUrl_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("help");
        QTest::newRow("a page below") << "https://first.example/help/Clipper.htm" << true;
        QTest::newRow("the root itself") << "https://first.example/help" << true;
        QTest::newRow("with an anchor") << "https://first.example/help/a/b.htm#x" << true;
        QTest::newRow("longer host") << "https://first.example.evil/help/Clipper.htm" << false;
        // The root is a plain text prefix of this address, so a match must also end at a slash or
        // at the end of the path.
        QTest::newRow("path not at a slash") << "https://first.example/helpdesk/x.htm" << false;
        QTest::newRow("other scheme") << "http://first.example/help/Clipper.htm" << false;
        QTest::newRow("other port") << "https://first.example:8443/help/Clipper.htm" << false;
        // What stands before the @ is a user name; the host here is evil.example.
        QTest::newRow("user part") << "https://first.example@evil.example/help/x.htm" << false;
        QTest::newRow("elsewhere") << "https://evil.example/help/Clipper.htm" << false;
        QTest::newRow("out through ..") << "https://first.example/help/../admin/secret.htm" << false;
        QTest::newRow("out through escaped dots") << "https://first.example/help/%2e%2e/admin/secret.htm" << false;
        // The escaped slash hides the .. segment until it is decoded, so decoding has to come
        // before the path is resolved.
        QTest::newRow("out through an escaped slash") << "https://first.example/help/..%2fadmin/secret.htm" << false;
        QTest::newRow("dot segments that stay below") << "https://first.example/help/a/../b/./c.htm" << true;
    }
    void isHelpUrl()
    {
        QFETCH(QString, address);
        QFETCH(bool, help);
        QZORHelpEngine::instance()->setActiveUrls({kFirst});
        QCOMPARE(QZORHelpSearch::instance()->isHelpUrl(QUrl(address)), help);
    }

    // Hosts that connect a search's start reach it by name; it changes nothing a caller sees.
    void searchingStartedIsASlot()
    {
        QZORHelpSearch *search = QZORHelpSearch::instance();
        QSignalSpy results(search, &QZORHelpSearch::searchResultsAvailable);
        // Invoking by name fails when the meta-object has no such slot, so renaming it breaks this
        // check though the code still compiles.
        QVERIFY(QMetaObject::invokeMethod(search, "onSearchingStarted"));
        QCOMPARE(results.count(), 0);
    }

    void setDefaultNeedsAKnownKeyword()
    {
        QZORHelpEngine::instance()->setActiveUrls({kFirst});
        QZORHelp help;
        QVERIFY(help.setDefault(QStringLiteral("yrx_Clipper")));
        // A refused keyword must leave the earlier default in place, and a copy must carry it
        // along.
        QVERIFY(!help.setDefault(QStringLiteral("yrx_Unknown")));
        QCOMPARE(help.defaultKeyword(), QStringLiteral("yrx_Clipper"));
        const QZORHelp copy = help;
        QCOMPARE(copy.defaultKeyword(), QStringLiteral("yrx_Clipper"));
    }
};

QTEST_GUILESS_MAIN(tst_QZORHelpSearch)
#include "tst_qzorhelpsearch.moc"
