/*
 * Checks how a help button follows the contexts given to its controller: hidden when none is
 * usable, a plain click for one, a menu for several. Keyword requests are read back from
 * RecordingHelpAssistant and opened URLs from a UrlSink, so the tests can compare what a click or
 * a menu action led to. The recording assistant is one shared instance: its known keywords are
 * added once, and its requests are cleared before each test function so that counts start from
 * zero.
 */
#include "widgets/dialogs/qzorhelpbuttoncontroller.h"

#include <qzorhelp/qzorhelpassistant.h>

#include <QMenu>
#include <QPushButton>
#include <QtTest>

#include "recordinghelpassistant.h"
#include "urlsink.h"

namespace {

// Gives the keywords in the order they were requested and keeps repeats, so showing the same topic
// twice is visible as two entries.
QStringList keywordsShown()
{
    QStringList keywords;
    for (const auto &request : RecordingHelpAssistant::instance().requests())
        keywords.append(request.keyword);
    return keywords;
}

// Both halves must hold this text for the pair to stand for a menu separator in these tests;
// countHelpContexts leaves it out of its count.
const QPair<QString, QString> kSeparator{QStringLiteral("separator"), QStringLiteral("separator")};
} // namespace

class tst_QZORHelpButtonController : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        RecordingHelpAssistant::instance().addKeyword(QStringLiteral("topic_a"));
        RecordingHelpAssistant::instance().addKeyword(QStringLiteral("topic_b"));
    }
    void init() { RecordingHelpAssistant::instance().clearRequests(); }

    void anUnknownKeywordHidesTheButton()
    {
        QPushButton button;
        // The controller becomes a child of the button, which deletes it when the test function
        // ends.
        auto *controller = new QZORHelpButtonController(&button);
        QCOMPARE(controller->parent(), &button);
        controller->setHelpContext(QStringLiteral("no_such_topic"));
        QVERIFY(button.isHidden());
        QVERIFY(!button.isEnabled());
        QVERIFY(!controller->onHelpRequested());
        // The unknown keyword is not kept as the context, so a help request has nothing to show
        // and returns false.
        QVERIFY(controller->helpContext().isEmpty());
        QVERIFY(keywordsShown().isEmpty());
    }

    void oneKeywordIsShownOnClick()
    {
        QPushButton button;
        auto *controller = new QZORHelpButtonController(&button);
        controller->setHelpContext(QStringLiteral("topic_a"));
        QVERIFY(!button.isHidden());
        // With a menu attached, a click would open the menu instead of showing the topic.
        QVERIFY(!button.menu());
        QCOMPARE(controller->helpContext(), QStringLiteral("topic_a"));
        button.click();
        QCOMPARE(keywordsShown(), QStringList{"topic_a"});
        QVERIFY(RecordingHelpAssistant::instance().requests().first().bringToFront);
    }

    void severalContextsMakeAMenu()
    {
        UrlSink sink;
        QPushButton button;
        auto *controller = new QZORHelpButtonController(&button);
        controller->setHelpContexts({{"topic_a", "Topic A"},
                                     kSeparator,
                                     {"https://example.org/help", "Online"},
                                     {"", "dropped though labelled"},
                                     {"no_such_topic", "dropped"},
                                     {"javascript:alert(1)", "Script"}});
        QMenu *menu = button.menu();
        QVERIFY(menu);
        QVERIFY(!button.isHidden());
        const QList<QAction *> actions = menu->actions();
        // Six entries go in and four remain: Topic A, the separator, Online and Script. The empty
        // keyword is dropped despite its label, and so is the unknown topic.
        QCOMPARE(actions.size(), 4);
        QVERIFY(actions.at(1)->isSeparator());
        QCOMPARE(actions.at(0)->text(), QStringLiteral("Topic A"));
        // The action carries the index of its context, and the separator counts: it takes 1, so
        // Online has 2.
        QCOMPARE(actions.at(2)->data().toInt(), 2);

        actions.at(0)->trigger();
        QCOMPARE(keywordsShown(), QStringList{"topic_a"});
        actions.at(2)->trigger();
        QCOMPARE(sink.opened, QList<QUrl>{QUrl(QStringLiteral("https://example.org/help"))});
        // A context with a scheme is kept, but only allowed schemes are opened.
        QVERIFY(!controller->onMenuHelpRequested(actions.at(3)));
        // Still the one URL from the Online action, so the script entry opened nothing.
        QCOMPARE(sink.opened.size(), 1);

        // F1 shows the first context.
        QVERIFY(controller->onHelpRequested());
        // The second topic_a comes from the help request; the first came from the menu action
        // above.
        QCOMPARE(keywordsShown(), QStringList({"topic_a", "topic_a"}));
    }

    void fromSeveralBackToOneDropsTheMenu()
    {
        QPushButton button;
        auto *controller = new QZORHelpButtonController(&button);
        controller->setHelpContexts({{"topic_a", "A"}, {"topic_b", "B"}});
        QVERIFY(button.menu());
        // Moving from two contexts to one must also remove the old menu, or the click below would
        // open it instead of showing topic_b.
        controller->setHelpContexts({{"topic_b", "B"}});
        QVERIFY(!button.menu());
        button.click();
        QCOMPARE(keywordsShown(), QStringList{"topic_b"});
        controller->setHelpContexts({});
        QVERIFY(button.isHidden());
        button.click();
        // Still only the earlier request, so clicking after the contexts were emptied adds none.
        QCOMPARE(keywordsShown(), QStringList{"topic_b"});
    }

    void aSingleUrlShowsAButtonThatDoesNothing()
    {
        UrlSink sink;
        QPushButton button;
        auto *controller = new QZORHelpButtonController(&button);
        controller->setHelpContexts({{"https://example.org", "Online"}});
        QVERIFY(!button.isHidden());
        button.click();
        // In a menu such a URL is opened through its action. As the only context it keeps the
        // button visible, but neither a click nor a help request opens it.
        QVERIFY(sink.opened.isEmpty());
        QVERIFY(!controller->onHelpRequested());
    }

    void countHelpContextsSkipsSeparators()
    {
        QPushButton button;
        // Declared after the button, so it is destroyed first and leaves the button's children
        // before the button would delete them.
        QZORHelpButtonController controller(&button);
        QCOMPARE(controller.countHelpContexts({{"a", "A"}, kSeparator, {"b", "B"}}), 2);
    }
};

QTEST_MAIN(tst_QZORHelpButtonController)
#include "tst_qzorhelpbuttoncontroller.moc"
