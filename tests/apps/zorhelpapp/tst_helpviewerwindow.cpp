#include "helpbrowser.h"
#include "helpviewerwindow.h"

#include "services/help/qzorhelpviewermessage.h"

#include "httptestserver.h"
#include "urlsink.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class tst_HelpViewerWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(pages_.isValid());
        QFile page(pages_.filePath(QStringLiteral("clipper.htm")));
        QVERIFY(page.open(QIODevice::WriteOnly));
        page.write("<html><body><h1>Clipper</h1><a href=\"areas.htm\">areas</a>"
                   "<a href=\"javascript:alert(1)\">script</a><a href=\"mailto:docs@example.org\">mail</a></body></html>");
    }

    void itemsShowPagesAndHtml()
    {
        HelpViewerWindow window;
        const QString page = QUrl::fromLocalFile(pages_.filePath(QStringLiteral("clipper.htm"))).toString();
        window.handleItems({QZORHelpViewerMessage::kUrl, page, QZORHelpViewerMessage::kBringToFront});
        QCOMPARE(window.browser()->source().toString(), page);
        QVERIFY(window.isVisible());
        QVERIFY(window.browser()->toPlainText().contains(QStringLiteral("Clipper")));

        window.handleItems({QZORHelpViewerMessage::kHtml, QStringLiteral("<p>Registered text</p>")});
        QCOMPARE(window.browser()->toPlainText(), QStringLiteral("Registered text"));

        // An address without a page tells so instead of showing nothing.
        window.handleItems({QZORHelpViewerMessage::kUrl, QString(), QZORHelpViewerMessage::kBringToFront});
        QVERIFY(window.browser()->toPlainText().contains(QStringLiteral("No help page")));
    }

    void homePageIsShownWhenNothingElseIs()
    {
        HelpViewerWindow window;
        const QString home = QUrl::fromLocalFile(pages_.filePath(QStringLiteral("clipper.htm"))).toString();
        window.handleItems({QZORHelpViewerMessage::kBringToFront, QZORHelpViewerMessage::kHomeUrl, home});
        QCOMPARE(window.homeUrl(), QUrl(home));
        QCOMPARE(window.browser()->source(), QUrl(home));
    }

    void onlyAllowedSchemesAreShown_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("shown");
        QTest::newRow("https") << "https://docs.example/help/a.htm" << true;
        QTest::newRow("file") << "file:///opt/zor/help/a.htm" << true;
        QTest::newRow("javascript") << "javascript:alert(1)" << false;
        QTest::newRow("data") << "data:text/html,<b>x</b>" << false;
        QTest::newRow("custom scheme") << "zorcmd://run?x" << false;
        QTest::newRow("no scheme") << "a.htm" << false;
    }
    void onlyAllowedSchemesAreShown()
    {
        QFETCH(QString, address);
        QFETCH(bool, shown);
        QCOMPARE(HelpBrowser::isViewable(QUrl(address)), shown);
    }

    void linksFollowTheAllowList()
    {
        HelpViewerWindow window;
        UrlSink desktop({QStringLiteral("mailto"), QStringLiteral("javascript")});
        const QUrl page = QUrl::fromLocalFile(pages_.filePath(QStringLiteral("clipper.htm")));
        window.browser()->showUrl(page);
        emit window.browser()->anchorClicked(QUrl(QStringLiteral("javascript:alert(1)")));
        QCOMPARE(window.browser()->source(), page);
        emit window.browser()->anchorClicked(QUrl(QStringLiteral("mailto:docs@example.org")));
        QCOMPARE(desktop.opened, QList<QUrl>({QUrl(QStringLiteral("mailto:docs@example.org"))}));
        QCOMPARE(window.browser()->source(), page);
        emit window.browser()->anchorClicked(QUrl(QStringLiteral("areas.htm")));
        QCOMPARE(window.browser()->source(), page.resolved(QUrl(QStringLiteral("areas.htm"))));
    }

    void webPagesAreFetched()
    {
        HttpTestServer server;
        HttpTestServer::Route route;
        route.body = "<html><body><p>Served help page</p></body></html>";
        server.setRoute(QStringLiteral("/help/page.htm"), route);
        HelpViewerWindow window;
        QVERIFY(window.browser()->showUrl(QUrl(server.url(QStringLiteral("/help/page.htm")))));
        QVERIFY(window.browser()->toPlainText().contains(QStringLiteral("Served help page")));
        QVERIFY(server.requests.contains(QStringLiteral("GET /help/page.htm")));
    }

private:
    QTemporaryDir pages_;
};

QTEST_MAIN(tst_HelpViewerWindow)
#include "tst_helpviewerwindow.moc"
