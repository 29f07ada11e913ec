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
    // Carries out one message's command items. A theme item restyles the whole program (the
    // viewer has no other windows) and shows the page again in the new look.
    void handleItems(const QStringList &items);
    HelpBrowser *browser() const { return browser_; }
    // Appends the lines "pid <process id>" and "args <JSON array of the arguments>" now, one
    // JSON array of the items per message, and "window <colour name>" (the palette's window
    // colour) after each change of look.
    void setRecordFile(const QString &path);
    QUrl homeUrl() const { return home_; }

public Q_SLOTS:
    void showHome();

private Q_SLOTS:
    void acceptConnection();

private:
    void readMessage(QLocalSocket *socket);
    void showNoPage();
    void showHtml(const QString &html);
    void applyTheme(const QString &theme);
    void setNavigationIcons();
    void record(const QByteArray &line);

    HelpBrowser *browser_ = nullptr;
    QLocalServer *server_ = nullptr;
    QAction *backAction_ = nullptr;
    QAction *forwardAction_ = nullptr;
    QAction *homeAction_ = nullptr;
    // The HTML text shown when the page came as text rather than from an address: it is set
    // again when the look changes.
    QString html_;
    QUrl home_;
    QString recordFile_;
};
