/*
 * Checks the text, keyword, shortcut and enabled state of help actions, and that triggering one
 * asks the help assistant for its topic. A recording assistant takes the viewer's place: it holds
 * the set of known keywords, which decides whether an action is enabled, and logs the requests it
 * gets. That assistant is a shared instance, so the keywords registered at the start serve all
 * tests until the last one clears them.
 */
#include "services/help/qzorhelpaction.h"

#include <qzorhelp/qzorhelpassistant.h>

#include "recordinghelpassistant.h"

#include <QtTest>

class tst_QZORHelpAction : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // The platform's recording assistant stands in for the viewer: it knows what it is told.
        for (const QString &keyword : {QStringLiteral("vt_index"), QStringLiteral("rw_index")})
            RecordingHelpAssistant::instance().addKeyword(keyword);
    }

    void commonTopics_data()
    {
        // "enabled" follows from the keywords registered in initTestCase(): just the rows with
        // vt_index and rw_index expect true.
        QTest::addColumn<int>("topic");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("statusTip");
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("0") << 0 << "ZOR &Transformers"
                           << ""
                           << "yrx_index" << false;
        QTest::newRow("3") << 3 << "ZOR &Loomstead"
                           << "Display ZOR Loomstead help"
                           << "ls_index" << false;
        QTest::newRow("4") << 4 << "ZOR &Vistrel"
                           << ""
                           << "vt_index" << true;
        QTest::newRow("5") << 5 << "ZOR &Quelvane"
                           << "Display ZOR Quelvane help"
                           << "quelv_index" << false;
        QTest::newRow("6") << 6 << "&Loomstead"
                           << "Display Loomstead help"
                           << "ls_interop_index" << false;
        QTest::newRow("8") << 8 << "&Readers and Writers"
                           << ""
                           << "rw_index" << true;
        QTest::newRow("9") << 9 << "C&oordinate Systems"
                           << ""
                           << "ls_cs_index" << false;
        // A number outside the known topics gives an empty, disabled action, both above the range
        // and below zero.
        QTest::newRow("out of range") << 10 << ""
                                      << ""
                                      << "" << false;
        QTest::newRow("negative") << -1 << ""
                                  << ""
                                  << "" << false;
    }
    void commonTopics()
    {
        QFETCH(int, topic);
        QFETCH(QString, text);
        QFETCH(QString, statusTip);
        QFETCH(QString, keyword);
        QFETCH(bool, enabled);
        QZORHelpAction action(QZORHelpAction::CommonTopic(topic), nullptr);
        QCOMPARE(action.text(), text);
        QCOMPARE(action.statusTip(), statusTip);
        QCOMPARE(action.helpContext(), keyword);
        QCOMPARE(action.isEnabled(), enabled);
        // Common topics leave F1 free; the constructor taking a keyword is the one that claims it.
        QVERIFY(action.shortcut().isEmpty());
    }

    void keywordActionShowsItsTopic()
    {
        QZORHelpAction action(QStringLiteral("&Vistrel Help"), QStringLiteral("Show the viewer's help"),
                              QStringLiteral("vt_index"), nullptr);
        QCOMPARE(action.shortcut(), QKeySequence(Qt::Key_F1));
        QVERIFY(action.isEnabled());
        // Drops earlier requests so that the single one counted below comes from this trigger.
        RecordingHelpAssistant::instance().clearRequests();
        action.trigger();
        const QList<RecordingHelpAssistant::Request> requests = RecordingHelpAssistant::instance().requests();
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests.first().keyword, QStringLiteral("vt_index"));
        QVERIFY(requests.first().bringToFront);

        // An existing action is brought up to date by updateState(), which asks again whether its
        // keyword is known. The keywords are gone for good afterwards, so this test has to stay
        // behind commonTopics(); Qt Test runs the slots in the order of their declaration.
        RecordingHelpAssistant::instance().clearKeywords();
        action.updateState();
        QVERIFY(!action.isEnabled());
    }
};

QTEST_MAIN(tst_QZORHelpAction)
#include "tst_qzorhelpaction.moc"
