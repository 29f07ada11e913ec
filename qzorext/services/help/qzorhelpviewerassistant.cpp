#include "services/help/qzorhelpviewerassistant.h"

#include "core/qzorhelpconfig.h"
#include "core/qzorlaunch.h"
#include "services/help/qzorhelpengine.h"
#include "services/help/qzorhelpviewermessage.h"

#include <QCoreApplication>
#include <QLocalSocket>
#include <QPointer>
#include <QThread>
#include <QUrl>

namespace {

const int kConnectWaitMs = 2000;
const int kStartWaitMs = 20000;
const int kPollMs = 100;

} // namespace

QZORHelpViewerAssistant::QZORHelpViewerAssistant(QObject *parent) : QZORHelpAssistant(parent) {}

QZORHelpViewerAssistant *QZORHelpViewerAssistant::install()
{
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
    if (data.isEmpty() && !bringToFront)
        return false;
    QStringList items;
    if (engine->isKeywordForHtml(keyword))
        items << QZORHelpViewerMessage::kHtml << data;
    else
        items << QZORHelpViewerMessage::kUrl << QUrl(data, QUrl::TolerantMode).toString(QUrl::FullyEncoded);
    return showHelp(items, bringToFront);
}

bool QZORHelpViewerAssistant::showHelp(const QStringList &commands, bool bringToFront)
{
    QStringList items = commands;
    if (bringToFront)
        items << QZORHelpViewerMessage::kBringToFront;
    QLocalSocket socket;
    socket.connectToServer(QZORHelpAppSocketName(), QIODevice::ReadWrite);
    int wait = 0;
    if (bringToFront && !socket.waitForConnected(kConnectWaitMs)) {
        RunZORCommand(ZORHelpAppExecutable, {QStringLiteral("NO_HOME_LOAD")});
        wait = kStartWaitMs;
        items << QZORHelpViewerMessage::kHomeUrl
              << QZORHelpEngine::instance()->keywordData(QStringLiteral("help_index"), false, true);
    }
    if (socket.state() != QLocalSocket::ConnectedState) {
        if (wait == 0) {
            socket.connectToServer(QZORHelpAppSocketName(), QIODevice::ReadWrite);
        } else {
            for (int elapsed = 0; socket.state() != QLocalSocket::ConnectedState && elapsed < wait;
                 elapsed += kPollMs) {
                QThread::msleep(kPollMs);
                socket.abort();
                socket.connectToServer(QZORHelpAppSocketName(), QIODevice::ReadWrite);
                QCoreApplication::processEvents();
            }
        }
    }
    if (socket.waitForConnected(wait)) {
        socket.write(QZORHelpViewerMessage::frame(items));
        socket.waitForBytesWritten(kConnectWaitMs);
    }
    QCoreApplication::processEvents();
    return true;
}
