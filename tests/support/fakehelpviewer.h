#pragma once

#include "core/qzorhelpconfig.h"
#include "services/help/qzorhelpviewermessage.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QStringList>

// Stands in for the help viewer: listens on this user's help socket (taking the place of one
// left behind) and collects the command items of every message sent to it. GUI thread only.
class FakeHelpViewer : public QObject
{
public:
    FakeHelpViewer()
    {
        QLocalServer::removeServer(QZORHelpAppSocketName());
        server_.listen(QZORHelpAppSocketName());
        connect(&server_, &QLocalServer::newConnection, this, [this] {
            while (QLocalSocket *socket = server_.nextPendingConnection()) {
                ++connections;
                connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
                    QByteArray buffer = socket->property("buffer").toByteArray() + socket->readAll();
                    QStringList items;
                    bool tooLong = false;
                    if (QZORHelpViewerMessage::takeFrame(buffer, items, 1 << 20, tooLong))
                        messages << items;
                    socket->setProperty("buffer", buffer);
                });
            }
        });
    }
    ~FakeHelpViewer() override { server_.close(); }

    bool listening() const { return server_.isListening(); }
    int connections = 0;
    QList<QStringList> messages;

private:
    QLocalServer server_;
};
