#pragma once

#include <QMainWindow>
#include <QUrl>

class HelpBrowser;
class QAction;
class QLocalServer;
class QLocalSocket;

// The help viewer's window: the page view with back, forward and home, fed by the help
// assistant's messages on the user's help socket. GUI thread only.
class HelpViewerWindow : public QMainWindow
{
    Q_OBJECT

public:
    // Longest message a sender may announce; a longer one drops the sender.
    static const quint32 kMaxMessageBytes;

    explicit HelpViewerWindow(QWidget *parent = nullptr);

    // Serves the help socket (this user only), taking the place of a socket left behind by a
    // viewer that ended; false when another viewer already answers on it.
    bool listen();
    // Carries out one message's command items.
    void handleItems(const QStringList &items);
    HelpBrowser *browser() const { return browser_; }
    // Appends the lines "pid <process id>" and "args <JSON array of the arguments>" now, and one
    // JSON array of the items per message.
    void setRecordFile(const QString &path);
    QUrl homeUrl() const { return home_; }

public Q_SLOTS:
    void showHome();

private Q_SLOTS:
    void acceptConnection();

private:
    void readMessage(QLocalSocket *socket);
    void showNoPage();

    HelpBrowser *browser_ = nullptr;
    QLocalServer *server_ = nullptr;
    QAction *homeAction_ = nullptr;
    QUrl home_;
    QString recordFile_;
};
