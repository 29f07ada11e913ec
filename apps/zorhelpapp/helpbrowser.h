#pragma once

#include <QTextBrowser>

class QNetworkAccessManager;

// The page view of the help viewer. Pages and their images come from file, http and https
// addresses only; a link to any other scheme is not followed (mailto goes to the desktop).
// Network pages are fetched with a time limit and a size cap. GUI thread only.
class HelpBrowser : public QTextBrowser
{
    Q_OBJECT

public:
    explicit HelpBrowser(QWidget *parent = nullptr);

    static bool isViewable(const QUrl &url);
    // Shows the address when it is viewable; false (nothing changes) otherwise.
    bool showUrl(const QUrl &url);

    QVariant loadResource(int type, const QUrl &name) override;

private slots:
    void followLink(const QUrl &url);

private:
    QNetworkAccessManager *network_ = nullptr;
};
