/*
 * Drives the help viewer through the item lists, addresses and link clicks a host or user would
 * send it, and checks the page, style, palette and network traffic that result. Pages come from a
 * temporary folder filled once in initTestCase, or from a local HTTP server that records its
 * requests and can stall or send without end. The tests build their own window or browser, so what
 * they share is that folder, the application-wide style and, while a ProxyThrough lives, the
 * product settings. The static rules isViewable, mayLoad and mayFollow are checked as tables of
 * addresses, and other tests repeat the main cases with real pages.
 */
#include "helpbrowser.h"
#include "helpviewerwindow.h"

#include "services/help/qzorhelpviewermessage.h"
#include "widgets/styles/qzordarkmodestyle.h"

#include "httptestserver.h"
#include "urlsink.h"

#include <qzorcore/qzorsettingsmgr.h>

#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QSettings>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QtTest>

#include <sys/inotify.h>
#include <unistd.h>

// Sends the product's network traffic through the test server as an HTTP proxy while it lives.
class ProxyThrough
{
public:
    // The settings object is deleted when the constructor returns, and QSettings writes its
    // pending changes when it is destroyed, so the values are stored before a browser created
    // afterwards asks for them.
    explicit ProxyThrough(quint16 port)
    {
        QScopedPointer<QSettings> settings(QZORSettingsMgr::getZORSettings());
        settings->setValue(QStringLiteral("Proxy/Type"), QStringLiteral("http"));
        settings->setValue(QStringLiteral("Proxy/Host"), QStringLiteral("127.0.0.1"));
        settings->setValue(QStringLiteral("Proxy/Port"), port);
    }
    ~ProxyThrough()
    {
        QScopedPointer<QSettings> settings(QZORSettingsMgr::getZORSettings());
        // Removing a group name takes its subkeys with it, so Type, Host and Port go in one call
        // and later tests fetch directly again.
        settings->remove(QStringLiteral("Proxy"));
    }
};

namespace {

// The colour the page's first link is drawn in; invalid when it has no link.
QColor firstLinkColour(const QTextDocument *document)
{
    // Walks the document block by block and, within a block, over the runs of equal character
    // format, so the first hit is the first link in reading order.
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            // A named anchor without an address is an anchor too, but it is no link and is not
            // drawn in the link colour, hence the check for an address.
            if (format.isAnchor() && !format.anchorHref().isEmpty())
                return format.foreground().color();
        }
    }
    // An invalid colour equals no palette colour, so a page that lost its link fails the
    // comparison instead of passing it.
    return QColor();
}

} // namespace

class tst_HelpViewerWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // QVERIFY returns from this function when it fails, and a failure in initTestCase makes
        // QtTest skip the tests, so none runs without its pages.
        QVERIFY(pages_.isValid());
        QFile page(pages_.filePath(QStringLiteral("clipper.htm")));
        QVERIFY(page.open(QIODevice::WriteOnly));
        // The file is closed and its text written out when page goes out of scope. The areas.htm
        // it links to is never created: the tests look at the address a link leads to, not at its
        // content.
        page.write(
            "<html><body><h1>Clipper</h1><a href=\"areas.htm\">areas</a>"
            "<a href=\"javascript:alert(1)\">script</a><a href=\"mailto:docs@example.org\">mail</a></body></html>");
        // Lies beside clipper.htm and one level above the help folder made by helpRoot, which
        // makes it a local file that neither a help topic nor a web page may load.
        QFile secret(pages_.filePath(QStringLiteral("secret.txt")));
        QVERIFY(secret.open(QIODevice::WriteOnly));
        secret.write("private words");
    }

    void itemsShowPagesAndHtml()
    {
        HelpViewerWindow window;
        const QString page = QUrl::fromLocalFile(pages_.filePath(QStringLiteral("clipper.htm"))).toString();
        // The items form one flat list: kUrl is followed by its value, while kBringToFront stands
        // alone.
        window.handleItems({QZORHelpViewerMessage::kUrl, page, QZORHelpViewerMessage::kBringToFront});
        QCOMPARE(window.browser()->source().toString(), page);
        // The test never calls show() itself, so handling the items must have made the window
        // visible.
        QVERIFY(window.isVisible());
        QVERIFY(window.browser()->toPlainText().contains(QStringLiteral("Clipper")));

        window.handleItems({QZORHelpViewerMessage::kHtml, QStringLiteral("<p>Registered text</p>")});
        // Compares the whole text, so nothing of the page shown before may remain.
        QCOMPARE(window.browser()->toPlainText(), QStringLiteral("Registered text"));

        // An address without a page tells so instead of showing nothing.
        window.handleItems({QZORHelpViewerMessage::kUrl, QString(), QZORHelpViewerMessage::kBringToFront});
        QVERIFY(window.browser()->toPlainText().contains(QStringLiteral("No help page")));
    }

    // The host switched its look while the viewer runs: the program takes the new style and
    // palette, and the page shown, from text or from an address, is read again so that its
    // links take the new link colour; history and text stay.
    void aThemeMessageRestylesTheViewerAndItsPage_data()
    {
        QTest::addColumn<bool>("fromText");
        QTest::newRow("page from an address") << false;
        QTest::newRow("page from text") << true;
    }
    void aThemeMessageRestylesTheViewerAndItsPage()
    {
        QFETCH(bool, fromText);
        HelpViewerWindow window;
        // Style and palette belong to the application and outlive the window. Setting the light
        // look first keeps a row from depending on what an earlier test or a row that failed
        // halfway left behind.
        window.handleItems({QZORHelpViewerMessage::kTheme, QZORHelpViewerMessage::kLightTheme});
        QVERIFY(qobject_cast<QZORCommonProxyStyle *>(QApplication::style()));
        QVERIFY(!qobject_cast<QZORDarkModeStyle *>(QApplication::style()));
        // Taken after the light look is in place; the checks below compare the page with this
        // colour before the switch and again after switching back.
        const QColor lightLink = QApplication::palette().color(QPalette::Link);
        const QString page = QUrl::fromLocalFile(pages_.filePath(QStringLiteral("clipper.htm"))).toString();
        if (fromText)
            window.handleItems(
                {QZORHelpViewerMessage::kHtml, QStringLiteral("<h1>Clipper</h1><a href=\"a.htm\">a</a>")});
        else
            window.handleItems({QZORHelpViewerMessage::kUrl, page});
        window.show();
        // Qt writes the link colour into the character formats while it parses the HTML. A later
        // palette change does not touch them, which is why the page has to be read again to be
        // recoloured.
        QCOMPARE(firstLinkColour(window.browser()->document()), lightLink);

        window.handleItems({QZORHelpViewerMessage::kTheme, QZORHelpViewerMessage::kDarkTheme});
        QVERIFY(qobject_cast<QZORDarkModeStyle *>(QApplication::style()));
        // Lightness runs from 0 to 255, so 128 splits the range in half: a dark window background
        // lies below it and a light one at or above it.
        QVERIFY(QApplication::palette().color(QPalette::Window).lightness() < 128);
        // The window must follow the application palette, not keep a copy of the light one.
        QCOMPARE(window.palette().color(QPalette::Base), QApplication::palette().color(QPalette::Base));
        const QColor darkLink = QApplication::palette().color(QPalette::Link);
        // If both looks had the same link colour, the next check could not tell a page that was
        // read again from one left as it was.
        QVERIFY(darkLink != lightLink);
        QCOMPARE(firstLinkColour(window.browser()->document()), darkLink);
        QVERIFY(window.browser()->toPlainText().contains(QStringLiteral("Clipper")));
        // This window has shown a single page, so a way back could only come from reading that
        // page again as if it were a new visit.
        QCOMPARE(window.browser()->isBackwardAvailable(), false);
        // Only the row that loaded an address has one that must survive the restyling.
        if (!fromText)
            QCOMPARE(window.browser()->source().toString(), page);

        // A look this viewer does not know leaves the one it has.
        window.handleItems({QZORHelpViewerMessage::kTheme, QStringLiteral("purple")});
        QVERIFY(qobject_cast<QZORDarkModeStyle *>(QApplication::style()));

        window.handleItems({QZORHelpViewerMessage::kTheme, QZORHelpViewerMessage::kLightTheme});
        QVERIFY(!qobject_cast<QZORDarkModeStyle *>(QApplication::style()));
        QVERIFY(QApplication::palette().color(QPalette::Window).lightness() >= 128);
        QCOMPARE(firstLinkColour(window.browser()->document()), lightLink);
    }

    void homePageIsShownWhenNothingElseIs()
    {
        HelpViewerWindow window;
        const QString home = QUrl::fromLocalFile(pages_.filePath(QStringLiteral("clipper.htm"))).toString();
        // No page is named here, only a home address, so that address must be both remembered and
        // shown.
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
        // A relative address has an empty scheme and is refused as it stands; a link such as this
        // has to be resolved against its page first.
        QTest::newRow("no scheme") << "a.htm" << false;
    }
    void onlyAllowedSchemesAreShown()
    {
        QFETCH(QString, address);
        QFETCH(bool, shown);
        // The rule is asked directly and no page is loaded, so the addresses in the table need not
        // exist.
        QCOMPARE(HelpBrowser::isViewable(QUrl(address)), shown);
    }

    void linksFollowTheAllowList()
    {
        HelpViewerWindow window;
        // The sink is given javascript as well as mailto, so a script link handed on to the
        // desktop would turn up in opened and break the exact comparison below.
        UrlSink desktop({QStringLiteral("mailto"), QStringLiteral("javascript")});
        const QUrl page = QUrl::fromLocalFile(pages_.filePath(QStringLiteral("clipper.htm")));
        window.browser()->showUrl(page);
        // Emitting the signal stands in for a mouse click and spares the test from finding where
        // the link is drawn.
        Q_EMIT window.browser()->anchorClicked(QUrl(QStringLiteral("javascript:alert(1)")));
        QCOMPARE(window.browser()->source(), page);
        Q_EMIT window.browser()->anchorClicked(QUrl(QStringLiteral("mailto:docs@example.org")));
        // Two links have been clicked by now and one address is expected: the script link left no
        // trace, while the mail link went out and the page stayed.
        QCOMPARE(desktop.opened, QList<QUrl>({QUrl(QStringLiteral("mailto:docs@example.org"))}));
        QCOMPARE(window.browser()->source(), page);
        Q_EMIT window.browser()->anchorClicked(QUrl(QStringLiteral("areas.htm")));
        // The relative link replaces the last part of the page's address: clipper.htm in the
        // temporary folder becomes areas.htm in the same folder.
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
        // QTRY_VERIFY keeps the event loop running while it repeats the check, which a network
        // answer needs in order to arrive. It gives up after five seconds by default.
        QTRY_VERIFY(window.browser()->toPlainText().contains(QStringLiteral("Served help page")));
        QVERIFY(server.requests.contains(QStringLiteral("GET /help/page.htm")));
    }

    // Given a proxy chosen by the user: web pages are fetched through it.
    void theUsersProxyIsUsed()
    {
        HttpTestServer proxy;
        HttpTestServer::Route route;
        route.body = "<html><body><p>Page through the proxy</p></body></html>";
        // A client that talks to an HTTP proxy puts the whole address in its request line, so the
        // route and the recorded request use the full URL where webPagesAreFetched uses just the
        // path.
        const QString url = QStringLiteral("http://help.example/page.htm");
        proxy.setRoute(url, route);
        // Declared after the proxy, whose port it needs, and before the browser, so that the
        // setting stands for the whole life of the browser. Destruction runs the other way round.
        ProxyThrough through(proxy.port());
        HelpBrowser browser;
        QVERIFY(browser.showUrl(QUrl(url)));
        QTRY_VERIFY(browser.toPlainText().contains(QStringLiteral("Page through the proxy")));
        QVERIFY(proxy.requests.contains(QStringLiteral("GET ") + url));
    }

    // Given a help folder with its database, a page in a subfolder of it and files beside and
    // outside it, and a web page: what each may load.
    void resourcesComeFromThePagesOrigin_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("resource");
        QTest::addColumn<bool>("allowed");
        // The address has no trailing slash, so the rows append paths that begin with one: help
        // plus /topics/a.htm.
        const QString help = QUrl::fromLocalFile(helpRoot()).toString();
        // The image lies in a sibling of the page's own folder, so the limit has to be the help
        // folder above both, not the folder of the page.
        QTest::newRow("local image in the help folder") << help + "/topics/a.htm" << help + "/images/a.png" << true;
        QTest::newRow("local page reaches outside its help folder")
            << help + "/topics/a.htm" << QUrl::fromLocalFile(pages_.filePath("secret.txt")).toString() << false;
        // Names the same file as the row before, but its text begins with the address of the help
        // folder. Comparing prefixes without resolving the two dots would let it through.
        QTest::newRow("local page reaches out through ..")
            << help + "/topics/a.htm" << help + "/../secret.txt" << false;
        QTest::newRow("local page reads /etc/passwd") << help + "/topics/a.htm"
                                                      << "file:///etc/passwd" << false;
        QTest::newRow("local page loads from the web") << help + "/topics/a.htm"
                                                       << "http://127.0.0.1/a.png" << false;
        QTest::newRow("web page reads a local file")
            << "http://127.0.0.1:8080/help/a.htm" << help + "/images/a.png" << false;
        QTest::newRow("web page reads a device") << "http://127.0.0.1:8080/help/a.htm"
                                                 << "file:///dev/zero" << false;
        // Same scheme, host and port with a different path: the origin counts, not the folder. The
        // next three rows change one of these parts at a time and are refused.
        QTest::newRow("web page, same origin") << "http://127.0.0.1:8080/help/a.htm"
                                               << "http://127.0.0.1:8080/img/a.png" << true;
        QTest::newRow("web page, other port") << "http://127.0.0.1:8080/help/a.htm"
                                              << "http://127.0.0.1:8081/img/a.png" << false;
        QTest::newRow("web page, other host") << "https://docs.example/a.htm"
                                              << "https://other.example/a.png" << false;
        QTest::newRow("web page, other scheme") << "https://docs.example/a.htm"
                                                << "http://docs.example/a.png" << false;
        // QUrl reports no port for the first address and 443 for the second. They are one origin
        // only if the default port of the scheme is filled in before comparing.
        QTest::newRow("web page, default port spelt out") << "https://docs.example/a.htm"
                                                          << "https://docs.example:443/a.png" << true;
    }
    void resourcesComeFromThePagesOrigin()
    {
        QFETCH(QString, page);
        QFETCH(QString, resource);
        QFETCH(bool, allowed);
        QCOMPARE(HelpBrowser::mayLoad(QUrl(page), QUrl(resource)), allowed);
    }

    void linksToLocalFilesOpenOnlyFromLocalPages_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("link");
        QTest::addColumn<bool>("followed");
        // Following a link is allowed more than loading a resource: the same file is refused to a
        // local page in the mayLoad table, but a reader may open it by clicking.
        QTest::newRow("local to local") << "file:///opt/help/a.htm"
                                        << "file:///etc/passwd" << true;
        QTest::newRow("web to local") << "http://127.0.0.1/a.htm"
                                      << "file:///etc/passwd" << false;
        QTest::newRow("web to web") << "http://127.0.0.1/a.htm"
                                    << "https://docs.example/b.htm" << true;
        QTest::newRow("local to web") << "file:///opt/help/a.htm"
                                      << "https://docs.example/b.htm" << true;
        QTest::newRow("host text to local") << ""
                                            << "file:///etc/passwd" << false;
    }
    void linksToLocalFilesOpenOnlyFromLocalPages()
    {
        QFETCH(QString, page);
        QFETCH(QString, link);
        QFETCH(bool, followed);
        QCOMPARE(HelpBrowser::mayFollow(QUrl(page), QUrl(link)), followed);
    }

    // Given a web page that names local files, a device and a resource that never ends: nothing
    // local is read, the endless one is cut off at the cap, the page's own image arrives.
    void aWebPageReadsNothingLocalAndStaysBounded()
    {
        const QString secret = pages_.filePath(QStringLiteral("secret.txt"));
        HttpTestServer server;
        HttpTestServer::Route page;
        // Names the secret file in three ways, as stylesheet, image and link, and the device as
        // stylesheet and image, so that the different paths to a local read are tried. The body is
        // put together at run time because the secret file lies in a temporary folder.
        page.body = "<html><head><link rel=\"stylesheet\" type=\"text/css\" href=\""
                    + QUrl::fromLocalFile(secret).toEncoded()
                    + "\">"
                      "<link rel=\"stylesheet\" type=\"text/css\" href=\"file:///dev/zero\"><link rel=\"stylesheet\" "
                      "type=\"text/css\" href=\"/help/style.css\">"
                      "</head><body><p>Served help page</p>"
                      "<img src=\"file:///dev/zero\"><img src=\""
                    + QUrl::fromLocalFile(secret).toEncoded()
                    + "\">"
                      "<img src=\"/img/endless.png\"><img src=\"/img/small.png\">"
                      "<a href=\""
                    + QUrl::fromLocalFile(secret).toEncoded() + "\">secret</a></body></html>";
        server.setRoute(QStringLiteral("/help/page.htm"), page);
        HttpTestServer::Route endless;
        endless.behaviour = HttpTestServer::Endless;
        server.setRoute(QStringLiteral("/img/endless.png"), endless);
        HttpTestServer::Route small;
        small.body = smallPng();
        server.setRoute(QStringLiteral("/img/small.png"), small);
        HttpTestServer::Route style;
        style.body = "p { color: #123456; }";
        server.setRoute(QStringLiteral("/help/style.css"), style);

        // Any opening of the local files is seen.
        const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        // Non-blocking, because the read at the end must return at once when there is nothing to
        // report.
        QVERIFY(watch >= 0);
        // The watch begins after initTestCase has written the file and before the page is loaded,
        // so the test's own writing is not counted.
        QVERIFY(::inotify_add_watch(watch, QFile::encodeName(secret).constData(), IN_OPEN | IN_ACCESS) >= 0);
        QVERIFY(::inotify_add_watch(watch, "/dev/zero", IN_OPEN | IN_ACCESS) >= 0);

        HelpViewerWindow window;
        HelpBrowser *browser = window.browser();
        // Has to exist before showUrl, since a spy records only what is emitted after its
        // creation.
        QSignalSpy fetched(browser, &HelpBrowser::fetchFinished);
        const QUrl pageUrl(server.url(QStringLiteral("/help/page.htm")));
        QVERIFY(browser->showUrl(pageUrl));
        QTRY_VERIFY(browser->toPlainText().contains(QStringLiteral("Served help page")));
        window.show();
        // The count can fall to zero only if the endless image is given up, so reaching it within
        // 20 seconds is itself part of the test.
        QTRY_COMPARE_WITH_TIMEOUT(browser->pendingFetches(), 0, 20000);

        // Keeps just the path and the success flag of a fetch, because the address of the test
        // server contains its port.
        QList<QPair<QString, bool>> outcomes;
        for (const QList<QVariant> &args : qAsConst(fetched))
            outcomes << qMakePair(args.at(0).toUrl().path(), args.at(1).toBool());
        // Looks for single outcomes instead of comparing the list, as the order in which parallel
        // fetches finish is not fixed.
        QVERIFY2(outcomes.contains(qMakePair(QStringLiteral("/img/small.png"), true)),
                 qPrintable(server.requests.join(',')));
        QVERIFY(outcomes.contains(qMakePair(QStringLiteral("/img/endless.png"), false)));
        QVERIFY(outcomes.contains(qMakePair(QStringLiteral("/help/style.css"), true)));
        // Once fetched, the image is handed out as its raw bytes, even when it is asked for by the
        // relative address the page uses.
        QCOMPARE(browser->loadResource(QTextDocument::ImageResource, QUrl(QStringLiteral("/img/small.png"))).userType(),
                 int(QMetaType::QByteArray));
        // A missing or undecodable image would convert to a null QImage of size 0 by 0, so 2 by 2
        // shows that the picture from smallPng arrived whole.
        QCOMPARE(browser->document()
                     ->resource(QTextDocument::ImageResource, QUrl(server.url(QStringLiteral("/img/small.png"))))
                     .value<QImage>()
                     .size(),
                 QSize(2, 2));

        // The third way to the secret file: a click from a web page to a local file must leave the
        // page where it is.
        Q_EMIT browser->anchorClicked(QUrl::fromLocalFile(secret));
        QCOMPARE(browser->source(), pageUrl);
        QVERIFY(!browser->toPlainText().contains(QStringLiteral("private words")));
        // Painting may ask for resources too, so the page is rendered once before the watch is
        // read.
        browser->grab();
        char events[4096];
        // With no event waiting, the non-blocking read fails and returns -1; an opened file would
        // give a positive byte count. The descriptor is closed before the check because QVERIFY2
        // returns when it fails.
        const ssize_t seen = ::read(watch, events, sizeof(events));
        ::close(watch);
        QVERIFY2(seen < 0, "a local file named by the web page was opened");
    }

    // A resource that never answers does not hold the window: the page shows and takes input
    // while it waits (a fetch gives up after 15 s of silence).
    void aSilentResourceDoesNotHoldTheWindow()
    {
        HttpTestServer server;
        HttpTestServer::Route page;
        page.body = "<html><body><p>Served help page</p><img src=\"/img/silent.png\"></body></html>";
        server.setRoute(QStringLiteral("/help/page.htm"), page);
        HttpTestServer::Route silent;
        silent.behaviour = HttpTestServer::NeverAnswer;
        server.setRoute(QStringLiteral("/img/silent.png"), silent);
        HelpViewerWindow window;
        window.show();
        QElapsedTimer clock;
        // Started before showUrl, so the limit below covers loading the page as well as the wait
        // for the image request.
        clock.start();
        QVERIFY(window.browser()->showUrl(QUrl(server.url(QStringLiteral("/help/page.htm")))));
        QTRY_VERIFY(window.browser()->toPlainText().contains(QStringLiteral("Served help page")));
        // Makes sure the image has really been asked for; without this the next check could run
        // before the fetch began.
        QTRY_VERIFY(server.requests.contains(QStringLiteral("GET /img/silent.png")));
        // The page itself has arrived, so the one fetch still open is the silent image.
        QCOMPARE(window.browser()->pendingFetches(), 1);
        // Ten seconds is less than the 15 after which a silent fetch is given up, so a page that
        // waited for its image could not pass.
        QVERIFY2(clock.elapsed() < 10000, "the page waited for its silent image");
    }

    void aLocalPageShowsItsOwnImagesOnly()
    {
        HelpBrowser browser;
        const QString help = helpRoot();
        QVERIFY(browser.showUrl(QUrl::fromLocalFile(help + QStringLiteral("/topics/a.htm"))));
        // Checked without waiting, unlike the web pages: a local page has to be there when showUrl
        // returns.
        QVERIFY(browser.toPlainText().contains(QStringLiteral("Topic A")));
        // Resolved against topics/a.htm this becomes images/a.png in the help folder. The page
        // must be shown first, as the relative address has no meaning without it.
        QCOMPARE(browser.loadResource(QTextDocument::ImageResource, QUrl(QStringLiteral("../images/a.png"))).userType(),
                 int(QMetaType::QByteArray));
        // The type of the result tells the cases apart: a loaded image comes as bytes, a refused
        // one as a QImage, and an address left to the document as an invalid QVariant.
        QCOMPARE(browser.loadResource(QTextDocument::ImageResource, QUrl::fromLocalFile(pages_.filePath("secret.txt")))
                     .userType(),
                 int(QMetaType::QImage));
        // An image inside its address is left to the text document to decode.
        const QUrl inline_(QStringLiteral("data:image/png;base64,") + QString::fromLatin1(smallPng().toBase64()));
        QCOMPARE(browser.loadResource(QTextDocument::ImageResource, inline_), QVariant());
        QCOMPARE(browser.document()->resource(QTextDocument::ImageResource, inline_).value<QImage>().size(),
                 QSize(2, 2));
    }

private:
    static QByteArray smallPng()
    {
        QImage image(2, 2, QImage::Format_RGB32);
        // A new QImage has undefined pixels, so it is filled before it is saved.
        image.fill(Qt::red);
        QByteArray bytes;
        // The buffer writes straight into bytes and must be open before save can use it. Declared
        // after bytes, it is destroyed first and never points at a dead array.
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return bytes;
    }

    // A help folder as a help database publishes it: the database, a topic and an image.
    QString helpRoot()
    {
        const QString root = pages_.filePath(QStringLiteral("help"));
        // Several tests ask for this folder. The first call builds it, and later calls find the
        // database file and just return the path.
        if (!QFileInfo(root + QStringLiteral("/help_system.db")).isFile()) {
            QDir().mkpath(root + QStringLiteral("/topics"));
            QDir().mkpath(root + QStringLiteral("/images"));
            // Opened for writing but left empty: these tests need the file to exist, not its
            // content.
            QFile db(root + QStringLiteral("/help_system.db"));
            db.open(QIODevice::WriteOnly);
            QFile topic(root + QStringLiteral("/topics/a.htm"));
            topic.open(QIODevice::WriteOnly);
            topic.write("<html><body><p>Topic A</p><img src=\"../images/a.png\"></body></html>");
            QFile image(root + QStringLiteral("/images/a.png"));
            image.open(QIODevice::WriteOnly);
            image.write(smallPng());
        }
        return root;
    }

    // Deleted with its content when the test object is destroyed, so the files last through all
    // the tests.
    QTemporaryDir pages_;
};

QTEST_MAIN(tst_HelpViewerWindow)
#include "tst_helpviewerwindow.moc"
