/*
 * Runs the help viewer's window as a single server on a local socket: other processes of the same
 * user send it messages, and it shows the page they name. Bytes gather per connection in
 * readMessage() until a frame is whole, and handleItems() then carries out its items in order. A
 * page comes either from an address, which the browser loads, or as text, which is kept in html_;
 * a non-null html_ marks the text as the shown page, so that applyTheme() knows what to read
 * again. listen() must succeed before any message can arrive.
 */
#include "helpviewerwindow.h"

#include "helpbrowser.h"

#include "core/qzorhelpconfig.h"
#include "services/help/qzorhelpsocket_p.h"
#include "services/help/qzorhelpviewermessage.h"
#include "widgets/styles/qzorcommonproxystyle.h"
#include "widgets/styles/qzordarkmodestyle.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>

namespace {

// A sender that has not finished its message by then is dropped.
const int kMessageTimeoutMs = 10000;

} // namespace

const quint32 HelpViewerWindow::kMaxMessageBytes = 16 * 1024 * 1024;

HelpViewerWindow::HelpViewerWindow(QWidget *parent) : QMainWindow(parent), browser_(new HelpBrowser(this))
{
    setObjectName(QStringLiteral("HelpViewerWindow"));
    setWindowTitle(tr("ZOR Desktop Help"));
    setCentralWidget(browser_);
    auto *bar = addToolBar(tr("Navigation"));
    bar->setObjectName(QStringLiteral("NavigationBar"));
    bar->setMovable(false);
    backAction_ = bar->addAction(tr("Back"), browser_, &QTextBrowser::backward);
    forwardAction_ = bar->addAction(tr("Forward"), browser_, &QTextBrowser::forward);
    homeAction_ = bar->addAction(tr("Home"), this, &HelpViewerWindow::showHome);
    setNavigationIcons();
    backAction_->setShortcut(QKeySequence::Back);
    forwardAction_->setShortcut(QKeySequence::Forward);
    // Nothing has been visited and no home address is known yet. The browser's signals switch the
    // first two on, and handleItems() the third.
    backAction_->setEnabled(false);
    forwardAction_->setEnabled(false);
    homeAction_->setEnabled(false);
    connect(browser_, &QTextBrowser::backwardAvailable, backAction_, &QAction::setEnabled);
    connect(browser_, &QTextBrowser::forwardAvailable, forwardAction_, &QAction::setEnabled);
    // A link, Back or Forward leaves the page that came as text.
    connect(browser_, &QTextBrowser::sourceChanged, this, [this] { html_.clear(); });
    resize(900, 700);
}

// False when there is no socket name, when another viewer already answers on it, or when the
// server cannot listen.
bool HelpViewerWindow::listen()
{
    const QString name = QZORHelpAppSocketName();
    if (name.isEmpty())
        return false;
    QLocalSocket probe;
    // Asks for a living server before the name is cleared. On Unix a viewer that crashed leaves
    // its socket file behind, which would make listen() fail, but removing the file of a running
    // viewer would cut it off from its senders.
    probe.connectToServer(name);
    if (probe.waitForConnected(1000))
        return false;
    QLocalServer::removeServer(name);
    server_ = new QLocalServer(this);
    // Has to be set before listen(), which creates the socket with this access.
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    connect(server_, &QLocalServer::newConnection, this, &HelpViewerWindow::acceptConnection);
    return server_->listen(name);
}

void HelpViewerWindow::acceptConnection()
{
    // One signal may stand for several waiting connections, so all are taken.
    while (QLocalSocket *socket = server_->nextPendingConnection()) {
        // The socket's folder and mode keep others out; a peer of another user that got in
        // anyway is not listened to.
        if (!helpSocketPeerIsThisUser(*socket)) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readMessage(socket); });
        // The socket may be deleted long before the timer fires. The time runs from the connection
        // and is not renewed by new bytes, so a sender that trickles is dropped too.
        QPointer<QLocalSocket> guard(socket);
        QTimer::singleShot(kMessageTimeoutMs, this, [guard] {
            if (guard)
                guard->abort();
        });
    }
}

void HelpViewerWindow::readMessage(QLocalSocket *socket)
{
    // A message may arrive in pieces. What came before waits in a property of the socket, so
    // connections do not mix and the bytes go away with their socket.
    QByteArray buffer = socket->property("buffer").toByteArray() + socket->readAll();
    QStringList items;
    bool tooLong = false;
    if (QZORHelpViewerMessage::takeFrame(buffer, items, kMaxMessageBytes, tooLong)) {
        // One message per connection.
        socket->disconnectFromServer();
        handleItems(items);
        return;
    }
    if (tooLong) {
        socket->abort();
        return;
    }
    // Neither whole nor too long: the bytes wait for the next readyRead.
    socket->setProperty("buffer", buffer);
}

void HelpViewerWindow::setRecordFile(const QString &path)
{
    recordFile_ = path;
    record("pid " + QByteArray::number(QCoreApplication::applicationPid()));
    record("args "
           + QJsonDocument(QJsonArray::fromStringList(QCoreApplication::arguments().mid(1)))
                 .toJson(QJsonDocument::Compact));
}

// Does nothing until setRecordFile() has given a path. The file is opened for each line, so
// another process can read a line once it is written; a file that cannot be opened is passed over.
void HelpViewerWindow::record(const QByteArray &line)
{
    if (recordFile_.isEmpty())
        return;
    QFile file(recordFile_);
    if (file.open(QIODevice::Append))
        file.write(line + '\n');
}

// The items are a flat list in which a key may be followed by its value. With a url key, its
// address and the bring-to-front key, i goes 0, takes the value at 1, and goes on at 2. A key that
// lacks its value at the end is ignored, as is an unknown one.
void HelpViewerWindow::handleItems(const QStringList &items)
{
    record(QJsonDocument(QJsonArray::fromStringList(items)).toJson(QJsonDocument::Compact));
    bool shown = false;
    for (int i = 0; i < items.size(); ++i) {
        const QString &item = items.at(i);
        const bool hasValue = i + 1 < items.size();
        if (item == QZORHelpViewerMessage::kUrl && hasValue) {
            const QUrl url(items.at(++i), QUrl::StrictMode);
            if (url.isEmpty()) {
                showNoPage();
            } else if (browser_->showUrl(url)) {
                html_.clear();
            }
            // Set even when the address was refused, so the home page does not take the place of
            // what was asked for.
            shown = true;
        } else if (item == QZORHelpViewerMessage::kHtml && hasValue) {
            showHtml(items.at(++i));
            shown = true;
        } else if (item == QZORHelpViewerMessage::kTheme && hasValue) {
            applyTheme(items.at(++i));
        } else if (item == QZORHelpViewerMessage::kHomeUrl && hasValue) {
            home_ = QUrl(items.at(++i), QUrl::StrictMode);
            // A home address the browser would refuse leaves the button disabled.
            homeAction_->setEnabled(HelpBrowser::isViewable(home_));
        } else if (item == QZORHelpViewerMessage::kBringToFront) {
            if (isMinimized())
                showNormal();
            show();
            raise();
            activateWindow();
        }
    }
    // Decided after the loop, so the home address may stand anywhere in the message. It is used
    // only in a window that has shown nothing yet; a message that just changes the theme leaves
    // the current page alone.
    if (!shown && browser_->source().isEmpty() && browser_->document()->isEmpty() && HelpBrowser::isViewable(home_))
        showHome();
}

void HelpViewerWindow::showHome()
{
    if (HelpBrowser::isViewable(home_) && browser_->showUrl(home_))
        html_.clear();
}

void HelpViewerWindow::showHtml(const QString &html)
{
    // The browser has no address to reload for such text, so a change of theme needs this copy.
    html_ = html;
    browser_->setHtml(html);
}

void HelpViewerWindow::setNavigationIcons()
{
    backAction_->setIcon(style()->standardIcon(QStyle::SP_ArrowBack));
    forwardAction_->setIcon(style()->standardIcon(QStyle::SP_ArrowForward));
    homeAction_->setIcon(style()->standardIcon(QStyle::SP_DirHomeIcon));
}

// An unknown theme name changes nothing. Otherwise the style is set only if it differs.
void HelpViewerWindow::applyTheme(const QString &theme)
{
    const bool dark = theme == QZORHelpViewerMessage::kDarkTheme;
    if (!dark && theme != QZORHelpViewerMessage::kLightTheme)
        return;
    // Light is more than "not dark": under a plain Qt style the first request for light still has
    // to set the library's style. The second finds styled true and both dark flags false, and
    // returns.
    const bool styled = qobject_cast<QZORCommonProxyStyle *>(QApplication::style()) != nullptr;
    const bool isDark = qobject_cast<QZORDarkModeStyle *>(QApplication::style()) != nullptr;
    if (styled && isDark == dark)
        return;
    // The style choice switches the theme library and the resource library to match; setting it
    // unpolishes every widget with the old style and polishes it with this one.
    QZORCommonProxyStyle *style =
        QZORCommonProxyStyle::getStyle(dark ? QZORCommonProxyStyle::DarkStyle : QZORCommonProxyStyle::LightStyle);
    QApplication::setStyle(style);
    QApplication::setPalette(style->standardPalette());
    // The icons were drawn by the old style, so they are fetched again from the new one.
    setNavigationIcons();
    // Links took the palette's link colour when the page was read: the page is read again, where
    // the reader was.
    const int scrolled = browser_->verticalScrollBar()->value();
    // Null, not empty, is the test, as clear() leaves a null string when a page from an address
    // takes over.
    if (!html_.isNull())
        browser_->setHtml(html_);
    else if (!browser_->source().isEmpty())
        browser_->reload();
    browser_->verticalScrollBar()->setValue(scrolled);
    record("window " + QApplication::palette().color(QPalette::Window).name().toLatin1());
}

// Goes through showHtml(), so this notice too is set again when the theme changes.
void HelpViewerWindow::showNoPage()
{
    showHtml(QStringLiteral("<h2>%1</h2><p>%2</p>")
                 .arg(tr("No help page").toHtmlEscaped(),
                      tr("There is no help for this topic in the help that can be reached now.").toHtmlEscaped()));
}
