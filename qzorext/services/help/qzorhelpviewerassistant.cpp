/*
 * Help requests become command items sent over a local socket to a separate viewer program. The
 * keyword form of showHelp() asks the help engine for the text or address, builds the items and
 * passes them to the list form. That one connects, starts the viewer if it is to come to the front
 * and does not answer, and writes one frame. updateViewerTheme() takes the same path without
 * starting anything. A static initialiser registers the factory while the library loads.
 */
#include "services/help/qzorhelpviewerassistant.h"

#include "core/qzorhelpconfig.h"
#include "core/qzorlaunch.h"
#include "services/help/qzorhelpengine.h"
#include "services/help/qzorhelpsocket_p.h"
#include "services/help/qzorhelpviewermessage.h"

#include <qzorcore/qzorfolders.h>
#include <qzorlog/qzorlogmanager.h>
#include <qzorres/qzorresourcemanager.h>

#include <QCoreApplication>
#include <QLocalSocket>
#include <QPointer>
#include <QThread>
#include <QUrl>

#include <sys/socket.h>
#include <unistd.h>

namespace {

const int kConnectWaitMs = 2000;
const int kStartWaitMs = 20000;
const int kPollMs = 100;

// Linking the help service makes its assistant the default one.
QZORHelpAssistant *makeViewerAssistant(QObject *)
{
    return QZORHelpViewerAssistant::install();
}

[[maybe_unused]] const bool kRegistered = (QZORHelpAssistant::setDefaultFactory(&makeViewerAssistant), true);

} // namespace

QZORHelpViewerAssistant::QZORHelpViewerAssistant(QObject *parent) : QZORHelpAssistant(parent) {}

QZORHelpViewerAssistant *QZORHelpViewerAssistant::install()
{
    // The application object owns the assistant and deletes it at its own end. The QPointer then
    // turns null, so a later call makes a new one instead of returning a dangling pointer.
    static QPointer<QZORHelpViewerAssistant> assistant;
    if (!assistant) {
        assistant = new QZORHelpViewerAssistant(QCoreApplication::instance());
        setInstance(assistant);
    }
    return assistant;
}

bool QZORHelpViewerAssistant::keywordExists(const QString &keyword) const
{
    return QZORHelpEngine::instance()->keywordExists(keyword);
}

bool QZORHelpViewerAssistant::showHelp(const QString &keyword, bool bringToFront)
{
    QZORHelpEngine *engine = QZORHelpEngine::instance();
    const QString data = engine->keywordData(keyword, false, true);
    // A keyword without data still goes on when the viewer is to be raised, so that its window
    // comes up; otherwise false tells the caller that nothing was sent.
    if (data.isEmpty() && !bringToFront)
        return false;
    QStringList items;
    if (engine->isKeywordForHtml(keyword))
        items << QZORHelpViewerMessage::kHtml << data;
    else
        items << QZORHelpViewerMessage::kUrl << QUrl(data, QUrl::TolerantMode).toString(QUrl::FullyEncoded);
    return showHelp(items, bringToFront);
}

// Every path returns true, even when no viewer took the message, so a caller cannot read delivery
// from the result.
bool QZORHelpViewerAssistant::showHelp(const QStringList &commands, bool bringToFront)
{
    QStringList items = commands;
    if (bringToFront)
        items << QZORHelpViewerMessage::kBringToFront;
    const QString name = QZORHelpAppSocketName();
    // No private socket folder: nothing is sent where another user could listen.
    if (name.isEmpty())
        return true;
    QLocalSocket socket;
    socket.connectToServer(name, QIODevice::ReadWrite);
    int wait = 0;
    // Without bringToFront this test is skipped, so a viewer that is not running is neither
    // started nor waited for.
    if (bringToFront && !socket.waitForConnected(kConnectWaitMs)) {
        if (!RunZORCommand(ZORHelpAppExecutable, {QStringLiteral("NO_HOME_LOAD")})) {
            // Nothing will ever listen: waiting for it would only hold the host.
            QZORLogManager::instance()->logError(
                tr("Help cannot be shown: the help viewer %1 is not installed or does not start.")
                    .arg(QZORZorHome() + QZORExecutableName(ZORHelpAppExecutable)));
            return true;
        }
        wait = kStartWaitMs;
        items << QZORHelpViewerMessage::kHomeUrl
              << QZORHelpEngine::instance()->keywordData(QStringLiteral("help_index"), false, true);
    }
    if (socket.state() != QLocalSocket::ConnectedState) {
        if (wait == 0) {
            socket.connectToServer(name, QIODevice::ReadWrite);
        } else {
            // At most 20000 / 100 = 200 tries. abort() drops the failed attempt so that
            // connectToServer() begins with an unconnected socket, and processEvents() lets the
            // host repaint while the viewer starts.
            for (int elapsed = 0; socket.state() != QLocalSocket::ConnectedState && elapsed < wait;
                 elapsed += kPollMs) {
                QThread::msleep(kPollMs);
                socket.abort();
                socket.connectToServer(name, QIODevice::ReadWrite);
                QCoreApplication::processEvents();
            }
        }
    }
    if (socket.waitForConnected(wait)) {
        if (helpSocketPeerIsThisUser(socket)) {
            socket.write(QZORHelpViewerMessage::frame(items));
            socket.waitForBytesWritten(kConnectWaitMs);
        } else {
            QZORLogManager::instance()->logError(
                tr("The help socket %1 is served by another user; no help message is sent to it.").arg(name));
            socket.abort();
        }
    }
    QCoreApplication::processEvents();
    return true;
}

void QZORHelpViewerAssistant::updateViewerTheme()
{
    showHelp(QStringList{QZORHelpViewerMessage::kTheme, QZORResourceManager::darkMode()
                                                            ? QZORHelpViewerMessage::kDarkTheme
                                                            : QZORHelpViewerMessage::kLightTheme},
             false);
}

bool helpSocketPeerIsThisUser(const QLocalSocket &socket)
{
    struct ucred credentials = {};
    socklen_t length = sizeof(credentials);
    // The kernel supplies these credentials, so the other side cannot state its own. A socket
    // without a descriptor or a failed query counts as a foreign peer.
    if (socket.socketDescriptor() < 0
        || ::getsockopt(int(socket.socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0)
        return false;
    return credentials.uid == ::getuid();
}
