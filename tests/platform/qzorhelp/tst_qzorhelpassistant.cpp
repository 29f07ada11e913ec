/*
 * Checks the one help assistant a process shares: which object instance() hands out, how keyword
 * questions and help requests reach it, and what it answers. Callers use the static hasKeyword()
 * or a reference from instance(), so the recorder, a service or the plain default can stand behind
 * them unnoticed. This state outlives a single test, so init() empties the recorder before each
 * one, and setInstance(nullptr) gives up an assistant so that the next instance() makes another.
 * The final test ends with no default factory, so tests that need the recorder to be made belong
 * before it.
 */
#include <qzorhelp/qzorhelpassistant.h>

#include "recordinghelpassistant.h"

#include <QtTest>

namespace {
// What the help service will do: take over the process-wide assistant.
class ServiceAssistant : public QZORHelpAssistant
{
public:
    QStringList shown;
    // The answer is only the flag passed in. No keyword lookup happens here, so a keyword without
    // help would be recorded too. This override also hides the overload taking a command list
    // unless the call goes through the base class.
    bool showHelp(const QString &keyword, bool bringToFront) override
    {
        shown.append(keyword);
        return bringToFront;
    }

protected:
    bool keywordExists(const QString &keyword) const override { return keyword.startsWith(QLatin1String("svc_")); }
};
} // namespace

class tst_QZORHelpAssistant : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        RecordingHelpAssistant::instance().clearKeywords();
        RecordingHelpAssistant::instance().clearRequests();
    }

    void testProgramsRecordByDefault()
    {
        QZORHelpAssistant::setInstance(nullptr);
        QVERIFY(qobject_cast<RecordingHelpAssistant *>(&QZORHelpAssistant::instance()));
    }

    void recordsWhatItIsAsked()
    {
        RecordingHelpAssistant &help = RecordingHelpAssistant::instance();
        QCOMPARE(&QZORHelpAssistant::instance(), static_cast<QZORHelpAssistant *>(&help));
        // The application is the parent, so it deletes the assistant when it is destroyed itself.
        QCOMPARE(help.parent(), QCoreApplication::instance());
        help.addKeyword(QStringLiteral("known"));

        QVERIFY(QZORHelpAssistant::hasKeyword(QStringLiteral("known")));
        QVERIFY(!QZORHelpAssistant::hasKeyword(QStringLiteral("unknown")));
        QVERIFY(!QZORHelpAssistant::hasKeyword(QString()));
        // Three questions leave two entries: the empty keyword is answered without being recorded.
        QCOMPARE(help.keywordsAsked(), QStringList({"known", "unknown"}));

        // A keyword without help is dropped unless the viewer is to come to the front.
        QVERIFY(!help.showHelp(QStringLiteral("unknown"), false));
        QVERIFY(help.showHelp(QStringLiteral("unknown"), true));
        QVERIFY(help.showHelp(QStringLiteral("known"), false));
        QVERIFY(help.showHelp(QStringList({"text/html", "<p>x</p>"}), true));

        const QList<RecordingHelpAssistant::Request> requests = help.requests();
        // Four calls leave three requests, because the dropped one is not recorded. The second
        // call is therefore at index 0.
        QCOMPARE(requests.size(), 3);
        QCOMPARE(requests.at(0).keyword, QStringLiteral("unknown"));
        QVERIFY(requests.at(0).bringToFront);
        QCOMPARE(requests.at(1).keyword, QStringLiteral("known"));
        QVERIFY(!requests.at(1).bringToFront);
        QCOMPARE(requests.at(2).commands, QStringList({"text/html", "<p>x</p>"}));
    }

    // Given a host that asks for help all day long: the recorder keeps the latest requests only.
    void theRecordIsBounded()
    {
        RecordingHelpAssistant &help = RecordingHelpAssistant::instance();
        const int asked = RecordingHelpAssistant::kMaxRecorded * 10;
        for (int i = 0; i < asked; ++i) {
            help.showHelp(QStringList{QString::number(i)}, false);
            QZORHelpAssistant::hasKeyword(QString::number(i));
        }
        QCOMPARE(help.requests().size(), RecordingHelpAssistant::kMaxRecorded);
        // The size alone would also fit a recorder that refuses requests once full. The last entry
        // shows that the old ones give way.
        QCOMPARE(help.requests().last().commands, QStringList{QString::number(asked - 1)});
        QCOMPARE(help.keywordsAsked().size(), RecordingHelpAssistant::kMaxRecorded);
    }

    void aServiceTakesOverWithoutChangingCallers()
    {
        ServiceAssistant service;
        // The service lives on the stack, so the assistant's holder must not delete it, neither
        // here nor when null replaces it.
        QZORHelpAssistant::setInstance(&service);
        QVERIFY(QZORHelpAssistant::hasKeyword(QStringLiteral("svc_topic")));
        QVERIFY(!QZORHelpAssistant::hasKeyword(QStringLiteral("topic")));
        QZORHelpAssistant::instance().showHelp(QStringLiteral("svc_topic"), true);
        QCOMPARE(service.shown, QStringList{"svc_topic"});
        QZORHelpAssistant::setInstance(nullptr);
        QVERIFY(&QZORHelpAssistant::instance() != &service);
    }

    void aDestroyedAssistantIsMadeAgain()
    {
        // instance() has to notice that its object is gone and make a new one instead of handing
        // out the old address.
        delete &QZORHelpAssistant::instance();
        RecordingHelpAssistant &again = RecordingHelpAssistant::instance();
        QVERIFY(again.requests().isEmpty());
    }

    // Given a host that links no help service: the assistant it gets knows no help, shows
    // nothing, and answers the callers as a viewer without topics would.
    void withoutAServiceThereIsNoHelp()
    {
        // init() has just used the recorder, yet the next instance() must not be one. This call
        // therefore gives up the current assistant as well as the factory.
        RecordingHelpAssistant::restoreDefaultFactory();
        QVERIFY(!QZORHelpAssistant::defaultFactory());
        QZORHelpAssistant &help = QZORHelpAssistant::instance();
        QVERIFY(!qobject_cast<RecordingHelpAssistant *>(&help));
        QCOMPARE(help.parent(), QCoreApplication::instance());
        QVERIFY(!QZORHelpAssistant::hasKeyword(QStringLiteral("known")));
        QVERIFY(!QZORHelpAssistant::hasKeyword(QString()));
        QVERIFY(!help.showHelp(QStringLiteral("known"), false));
        QVERIFY(help.showHelp(QStringLiteral("known"), true));
        QVERIFY(help.showHelp(QStringList({"text/html", "<p>x</p>"}), false));

        // The recorder taken back is what instance() makes again; the library's callers reach it.
        RecordingHelpAssistant::installAsDefault();
        // Installing twice must not store the recorder's own factory as the one to restore. A
        // single restore below still leads back to no factory.
        RecordingHelpAssistant::installAsDefault();
        QZORHelpAssistant::setInstance(nullptr);
        QVERIFY(qobject_cast<RecordingHelpAssistant *>(&QZORHelpAssistant::instance()));
        RecordingHelpAssistant::restoreDefaultFactory();
        QVERIFY(!QZORHelpAssistant::defaultFactory());
    }
};

QTEST_GUILESS_MAIN(tst_QZORHelpAssistant)
#include "tst_qzorhelpassistant.moc"
