#pragma once

#include "qzorext_export.h"

#include <QDateTime>
#include <QFile>
#include <QNetworkAccessManager>
#include <QStringList>
#include <QThread>
#include <QUrl>

class QNetworkReply;
class QTemporaryFile;

// Fetches the help database of one URL into the help cache when the published copy is newer
// than the cached one. A download is kept only when it is a help database (an SQLite file with
// help_settings and doc_aliases and no trigger or view, under kMaxDatabaseBytes): it then replaces the cached copy in
// one rename; anything else leaves the cached copy as it was. Lives in the tester's thread.
class QZOREXT_EXPORT HelpFileDownloader : public QObject
{
    Q_OBJECT

public:
    static const qint64 kMaxDatabaseBytes;

    explicit HelpFileDownloader(QObject *parent = nullptr);
    ~HelpFileDownloader() override;

    // Whether the file is a help database this system will read.
    static bool isHelpDatabase(const QString &path);

Q_SIGNALS:
    void finished();
    // ok: the URL answered (whether or not anything was downloaded).
    void finished(const QString &url, bool ok);

public Q_SLOTS:
    void download(const QUrl &url, const QString &localPath, bool skipHeadRequest);
    void startDownload();
    void downloadReadyRead();
    void downloadFinished();
    void headRequestFinished();

private:
    void checkLocalFile();
    void logTooLarge() const;
    bool acceptDownload(const QString &path);
    void finish(bool ok);
    QDateTime cachedTime() const;

    QNetworkAccessManager manager_;
    QNetworkReply *download_ = nullptr;
    QNetworkReply *head_ = nullptr;
    QUrl url_;
    QString localPath_;
    QTemporaryFile *file_ = nullptr;
    bool skipHeadRequest_ = true;
    QDateTime serverTime_;
    bool tooLarge_ = false;
};

// Tests a list of help URLs in a thread of its own: for each URL its variant with the user's
// locale first, then the URL itself, asks for its help database and has it downloaded when
// newer. doneUpdating carries the URLs that answered, in that order, when all answered or
// when the time-out passed; an empty list is answered at once. Set the URLs and the time-out
// before start(). Every database statement of a run is bounded in time and stops when the
// thread is asked to, so stop() and the destructor wait for a few seconds at most.
class QZOREXT_EXPORT HelpUrlTester : public QThread
{
    Q_OBJECT

public:
    explicit HelpUrlTester(QObject *parent = nullptr);
    ~HelpUrlTester() override;

    void setUrls(const QStringList &urls) { urls_ = urls; }
    void setTimeout(int milliseconds) { timeout_ = milliseconds; }
    int timeout() const { return timeout_; }
    // Asks the thread to end its run and waits for it at most that long; whether it ended.
    bool stop(int milliseconds);

    // Removes the transfers' part files in the folder that were left by a process that ended
    // during a transfer (not written to for twice the time-out, at least a minute).
    static void removeStaleParts(const QString &folder, int timeoutMs);

    // The locale variant of a URL: the URL, "/" unless it ends with one, and the locale name.
    static QString localeCandidate(const QString &url, const QString &locale);

Q_SIGNALS:
    void doneUpdating(const QStringList &urls);

protected:
    void run() override;

private:
    QStringList urls_;
    int timeout_ = 30000;
};
