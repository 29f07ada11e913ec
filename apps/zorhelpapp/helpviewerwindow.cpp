#include "helpviewerwindow.h"

#include "helpbrowser.h"

#include "core/qzorhelpconfig.h"
#include "services/help/qzorhelpviewermessage.h"

#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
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
    QAction *back =
        bar->addAction(style()->standardIcon(QStyle::SP_ArrowBack), tr("Back"), browser_, &QTextBrowser::backward);
    QAction *forward =
        bar->addAction(style()->standardIcon(QStyle::SP_ArrowForward), tr("Forward"), browser_, &QTextBrowser::forward);
    homeAction_ =
        bar->addAction(style()->standardIcon(QStyle::SP_DirHomeIcon), tr("Home"), this, &HelpViewerWindow::showHome);
    back->setShortcut(QKeySequence::Back);
    forward->setShortcut(QKeySequence::Forward);
    back->setEnabled(false);
    forward->setEnabled(false);
    homeAction_->setEnabled(false);
    connect(browser_, &QTextBrowser::backwardAvailable, back, &QAction::setEnabled);
    connect(browser_, &QTextBrowser::forwardAvailable, forward, &QAction::setEnabled);
    resize(900, 700);
}

bool HelpViewerWindow::listen()
{
    const QString name = QZORHelpAppSocketName();
    if (name.isEmpty())
        return false;
    QLocalSocket probe;
    probe.connectToServer(name);
    if (probe.waitForConnected(1000))
        return false;
    QLocalServer::removeServer(name);
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    connect(server_, &QLocalServer::newConnection, this, &HelpViewerWindow::acceptConnection);
    return server_->listen(name);
}

void HelpViewerWindow::acceptConnection()
{
    while (QLocalSocket *socket = server_->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readMessage(socket); });
        QPointer<QLocalSocket> guard(socket);
        QTimer::singleShot(kMessageTimeoutMs, this, [guard] {
            if (guard)
                guard->abort();
        });
    }
}

void HelpViewerWindow::readMessage(QLocalSocket *socket)
{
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
    socket->setProperty("buffer", buffer);
}

void HelpViewerWindow::setRecordFile(const QString &path)
{
    recordFile_ = path;
    QFile file(recordFile_);
    if (file.open(QIODevice::Append))
        file.write("pid " + QByteArray::number(QCoreApplication::applicationPid()) + "\nargs "
                   + QJsonDocument(QJsonArray::fromStringList(QCoreApplication::arguments().mid(1)))
                         .toJson(QJsonDocument::Compact)
                   + '\n');
}

void HelpViewerWindow::handleItems(const QStringList &items)
{
    if (!recordFile_.isEmpty()) {
        QFile file(recordFile_);
        if (file.open(QIODevice::Append))
            file.write(QJsonDocument(QJsonArray::fromStringList(items)).toJson(QJsonDocument::Compact) + '\n');
    }
    bool shown = false;
    for (int i = 0; i < items.size(); ++i) {
        const QString &item = items.at(i);
        const bool hasValue = i + 1 < items.size();
        if (item == QZORHelpViewerMessage::kUrl && hasValue) {
            const QUrl url(items.at(++i), QUrl::StrictMode);
            if (url.isEmpty())
                showNoPage();
            else
                browser_->showUrl(url);
            shown = true;
        } else if (item == QZORHelpViewerMessage::kHtml && hasValue) {
            browser_->setHtml(items.at(++i));
            shown = true;
        } else if (item == QZORHelpViewerMessage::kHomeUrl && hasValue) {
            home_ = QUrl(items.at(++i), QUrl::StrictMode);
            homeAction_->setEnabled(HelpBrowser::isViewable(home_));
        } else if (item == QZORHelpViewerMessage::kBringToFront) {
            if (isMinimized())
                showNormal();
            show();
            raise();
            activateWindow();
        }
    }
    if (!shown && browser_->source().isEmpty() && browser_->document()->isEmpty() && HelpBrowser::isViewable(home_))
        showHome();
}

void HelpViewerWindow::showHome()
{
    if (HelpBrowser::isViewable(home_))
        browser_->showUrl(home_);
}

void HelpViewerWindow::showNoPage()
{
    browser_->setHtml(
        QStringLiteral("<h2>%1</h2><p>%2</p>")
            .arg(tr("No help page").toHtmlEscaped(),
                 tr("There is no help for this topic in the help that can be reached now.").toHtmlEscaped()));
}
