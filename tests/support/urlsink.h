#pragma once

#include <QDesktopServices>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QUrl>

// Takes the place of the desktop for the given schemes while it lives: every address the code
// under test hands to QDesktopServices::openUrl lands in `opened` instead of starting a program.
class UrlSink : public QObject
{
    Q_OBJECT
public:
    explicit UrlSink(const QStringList &schemes = {"http", "https", "mailto", "file", "javascript"}) : schemes_(schemes)
    {
        for (const QString &scheme : schemes_)
            QDesktopServices::setUrlHandler(scheme, this, "open");
    }
    ~UrlSink() override
    {
        for (const QString &scheme : schemes_)
            QDesktopServices::unsetUrlHandler(scheme);
    }

    QList<QUrl> opened;

public Q_SLOTS:
    void open(const QUrl &url) { opened.append(url); }

private:
    QStringList schemes_;
};
