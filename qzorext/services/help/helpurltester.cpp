/*
 * Tests help URLs in a worker thread and refreshes the cached database of those with a newer copy.
 * run() gives each candidate URL a HelpFileDownloader and waits in a local event loop until all
 * have reported or the time is up. A downloader compares times, transfers into a part file next to
 * the cached copy, has it checked by isHelpDatabase() and renames it over the cached one. Unless
 * it is destroyed first, it ends a test in finish(), which emits the result.
 */
#include "services/help/helpurltester_p.h"

#include "core/qzorbuildinfo.h"
#include "core/qzorhelpconfig.h"
#include "services/help/helpdatabase_p.h"
#include "services/help/qzorhelpengine.h"

#include <qzorlog/qzorlogmanager.h>
#include <qzornet/qzornetworkproxy.h>

#include <QAtomicInt>
#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSqlQuery>
#include <QTemporaryFile>
#include <QTimer>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

const QString kDatabaseName = QStringLiteral("help_system.db");
// Checking a whole database may take longer than one statement of the engine.
const int kCheckLimitMs = 20000;
// A thread that has not stopped by then is left to end on its own.
const int kStopWaitMs = 5000;

// The tester's thread never shares the engine's connections: each use gets a connection of its
// own, removed at once.
// Every use runs under a time limit (HelpStatementLimit).
template <typename Use>
void withConnection(const QString &path, bool readOnly, Use use, int limitMs = HelpStatementLimit::kLimitMs)
{
    static QAtomicInt counter;
    // Connection names are shared by the whole process, and adding one that exists replaces its
    // connection, so a counter keeps each name unique.
    const QString name = QStringLiteral("qzorhelpdownload-%1").arg(counter.fetchAndAddRelaxed(1));
    {
        // The inner block destroys this object before removeDatabase(), which needs the connection
        // to be out of use. If the database does not open, `use` is not called and the caller
        // keeps its initial value, such as false in isHelpDatabase().
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        if (readOnly)
            db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (db.open()) {
            HelpStatementLimit limit(db, limitMs);
            use(db);
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

bool httpStatusOk(const QNetworkReply *reply)
{
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // A reply from a scheme other than HTTP has no status code and passes here; callers check its
    // error() as well.
    return !status.isValid() || (status.toInt() >= 200 && status.toInt() < 300);
}

void logProblem(const QString &text)
{
    QZORLogManager::instance()->logWarning(text);
}

} // namespace

const qint64 HelpFileDownloader::kMaxDatabaseBytes = 256 * 1024 * 1024;

HelpFileDownloader::HelpFileDownloader(QObject *parent) : QObject(parent) {}

HelpFileDownloader::~HelpFileDownloader()
{
    // Cut off without an answer: the replies die with the manager.
    if (head_)
        head_->disconnect(this);
    if (download_)
        download_->disconnect(this);
    delete file_;
}

bool HelpFileDownloader::isHelpDatabase(const QString &path)
{
    QFile file(path);
    if (file.size() <= 0 || file.size() > kMaxDatabaseBytes || !file.open(QIODevice::ReadOnly))
        return false;
    // The signature is 15 characters and the literal's closing zero byte, 16 in all.
    if (file.read(16) != QByteArray("SQLite format 3", 16))
        return false;
    file.close();
    bool ok = false;
    withConnection(
        path, true,
        [&ok](QSqlDatabase &db) {
            QSqlQuery check(db);
            // quick_check answers "ok" in its first row for a sound file and describes the damage
            // otherwise. It reads through the database, hence the longer limit; isHelpSchema()
            // sets its own.
            if (!check.exec(QStringLiteral("PRAGMA quick_check")) || !check.next()
                || check.value(0).toString() != QLatin1String("ok"))
                return;
            ok = isHelpSchema(db);
        },
        kCheckLimitMs);
    return ok;
}

// A local file is dealt with before this returns, so finished() must be connected before the call.
// Without the HEAD request serverTime_ stays invalid, and acceptDownload() then writes no time
// into the database.
void HelpFileDownloader::download(const QUrl &url, const QString &localPath, bool skipHeadRequest)
{
    url_ = url;
    localPath_ = localPath;
    skipHeadRequest_ = skipHeadRequest;
    tooLarge_ = false;
    serverTime_ = QDateTime();
    if (url_.isLocalFile()) {
        checkLocalFile();
        return;
    }
    QZORSetNetworkProxy(&manager_, url_.toString());
    if (skipHeadRequest_) {
        startDownload();
        return;
    }
    head_ = manager_.head(QNetworkRequest(url_));
    connect(head_, &QNetworkReply::finished, this, &HelpFileDownloader::headRequestFinished);
}

// The result is invalid when the file, its setting or a readable date is lacking; callers then
// take any valid source time as newer.
QDateTime HelpFileDownloader::cachedTime() const
{
    QDateTime time;
    if (!QFileInfo(localPath_).isFile())
        return time;
    withConnection(localPath_, true, [&time](QSqlDatabase &db) {
        QSqlQuery query(db);
        if (query.exec(QStringLiteral("SELECT value FROM help_settings WHERE key='LastModifiedTime'")) && query.next())
            time = QDateTime::fromString(query.value(0).toString(), Qt::ISODate);
    });
    return time;
}

void HelpFileDownloader::headRequestFinished()
{
    QNetworkReply *reply = head_;
    head_ = nullptr;
    reply->deleteLater();
    if (reply->error() != QNetworkReply::NoError || !httpStatusOk(reply)) {
        logProblem(tr("The help database %1 cannot be reached: %2").arg(url_.toString(), reply->errorString()));
        finish(false);
        return;
    }
    serverTime_ = reply->header(QNetworkRequest::LastModifiedHeader).toDateTime();
    const QDateTime cached = cachedTime();
    // A server that sends no Last-Modified passes the test but starts no download. Neither do
    // equal times: 10:00:00 cached against 10:00:00 published ends in finish(true).
    if (serverTime_.isValid() && (!cached.isValid() || cached < serverTime_))
        startDownload();
    else
        finish(true);
}

void HelpFileDownloader::startDownload()
{
    delete file_;
    // The part lies in the cached copy's own folder, so that the final rename stays within one
    // file system.
    file_ = new QTemporaryFile(QFileInfo(localPath_).absolutePath() + QStringLiteral("/download-XXXXXX.part"));
    if (!file_->open()) {
        logProblem(tr("The help database %1 cannot be written to the help folder.").arg(url_.toString()));
        finish(isHelpDatabase(localPath_));
        return;
    }
    manager_.clearConnectionCache();
    download_ = manager_.get(QNetworkRequest(url_));
    connect(download_, &QNetworkReply::metaDataChanged, this, [this] {
        // A missing length reads as 0 and passes here; downloadReadyRead() counts the bytes that
        // really arrive.
        if (download_->header(QNetworkRequest::ContentLengthHeader).toLongLong() > kMaxDatabaseBytes) {
            // Set before abort(), which makes the reply finish: downloadFinished() reads the flag
            // to skip the remaining bytes and choose its message.
            tooLarge_ = true;
            download_->abort();
        }
    });
    connect(download_, &QNetworkReply::readyRead, this, &HelpFileDownloader::downloadReadyRead);
    connect(download_, &QNetworkReply::finished, this, &HelpFileDownloader::downloadFinished);
}

void HelpFileDownloader::downloadReadyRead()
{
    if (tooLarge_)
        return;
    const QByteArray bytes = download_->readAll();
    if (file_->size() + bytes.size() > kMaxDatabaseBytes) {
        tooLarge_ = true;
        download_->abort();
        return;
    }
    file_->write(bytes);
}

void HelpFileDownloader::downloadFinished()
{
    QNetworkReply *reply = download_;
    download_ = nullptr;
    reply->deleteLater();
    // Bytes that came with the end of the transfer may still be in the reply. acceptDownload() has
    // the file's size checked again, so they are not counted here.
    if (!tooLarge_)
        file_->write(reply->readAll());
    file_->close();
    if (tooLarge_)
        logTooLarge();
    else if (reply->error() != QNetworkReply::NoError || !httpStatusOk(reply))
        logProblem(tr("The help database %1 could not be downloaded: %2").arg(url_.toString(), reply->errorString()));
    const bool accepted = !tooLarge_ && reply->error() == QNetworkReply::NoError && httpStatusOk(reply)
                          && acceptDownload(file_->fileName());
    // The URL answered; a transfer that failed or was refused leaves a usable cached copy.
    finish(accepted || isHelpDatabase(localPath_));
}

void HelpFileDownloader::logTooLarge() const
{
    logProblem(tr("The help database %1 is larger than %2 bytes and was not kept.")
                   .arg(url_.toString())
                   .arg(kMaxDatabaseBytes));
}

void HelpFileDownloader::checkLocalFile()
{
    const QFileInfo source(url_.toLocalFile());
    if (!source.isFile()) {
        finish(false);
        return;
    }
    // The stored time has whole seconds only, so the fraction is cut off here too. A file changed
    // at 12:00:00.700 is stored as 12:00:00 and would otherwise look newer at every test.
    serverTime_ = QDateTime::fromSecsSinceEpoch(source.lastModified().toSecsSinceEpoch(), Qt::UTC);
    const QDateTime cached = cachedTime();
    if (cached.isValid() && cached >= serverTime_) {
        finish(true);
        return;
    }
    if (source.size() > kMaxDatabaseBytes) {
        logTooLarge();
        finish(isHelpDatabase(localPath_));
        return;
    }
    delete file_;
    file_ = new QTemporaryFile(QFileInfo(localPath_).absolutePath() + QStringLiteral("/download-XXXXXX.part"));
    QFile in(source.absoluteFilePath());
    bool copied = file_->open() && in.open(QIODevice::ReadOnly);
    while (copied && !in.atEnd() && !QThread::currentThread()->isInterruptionRequested()) {
        const QByteArray chunk = in.read(1 << 20);
        copied = !chunk.isEmpty() && file_->write(chunk) == chunk.size();
    }
    // A copy stopped by an interruption has not reached the end, so the partial file is not
    // offered to acceptDownload().
    copied = copied && in.atEnd();
    file_->close();
    finish((copied && acceptDownload(file_->fileName())) || isHelpDatabase(localPath_));
}

bool HelpFileDownloader::acceptDownload(const QString &path)
{
    if (!isHelpDatabase(path)) {
        logProblem(tr("%1 is not a help database; the cached copy is kept.").arg(url_.toString()));
        return false;
    }
    if (serverTime_.isValid()) {
        // Written into the new file before the rename, so that the copy and its time appear
        // together; cachedTime() reads it at the next test. UPDATE adds no row, so a database
        // without that key gets no time.
        const QString time = serverTime_.toUTC().toString(Qt::ISODate);
        withConnection(path, false, [&time](QSqlDatabase &db) {
            QSqlQuery update(db);
            update.prepare(QStringLiteral("UPDATE help_settings SET value = ? WHERE key = 'LastModifiedTime'"));
            update.addBindValue(time);
            update.exec();
        });
    }
    // One rename, so that the engine sees the old copy or the new one, never a part.
    if (std::rename(QFile::encodeName(path).constData(), QFile::encodeName(localPath_).constData()) != 0) {
        logProblem(tr("The help database %1 could not replace its cached copy.").arg(url_.toString()));
        return false;
    }
    return true;
}

void HelpFileDownloader::finish(bool ok)
{
    // The URL is copied and the members are cleared before the signals, so a receiver finds the
    // downloader idle. Deleting file_ also removes a part that was not renamed away.
    const QString url = url_.toString();
    url_ = QUrl();
    localPath_.clear();
    skipHeadRequest_ = true;
    delete file_;
    file_ = nullptr;
    Q_EMIT finished();
    Q_EMIT finished(url, ok);
}

HelpUrlTester::HelpUrlTester(QObject *parent) : QThread(parent) {}

HelpUrlTester::~HelpUrlTester()
{
    if (stop(kStopWaitMs))
        return;
    // Every statement is bounded and every transfer ends with its loop, so this is a last resort
    // against a thread that would otherwise hold the process's exit for ever.
    logProblem(tr("The help URL test did not stop within %1 ms and is ended.").arg(kStopWaitMs));
    terminate();
    wait(kStopWaitMs);
}

bool HelpUrlTester::stop(int milliseconds)
{
    // The two requests reach different places: the interruption is seen by running database
    // statements and by the copy loop for local files, while quit() ends the event loop that waits
    // for transfers.
    requestInterruption();
    quit();
    return wait(unsigned(qMax(0, milliseconds)));
}

// With a time-out of 30000 ms a part must be older than 60 s to be removed, with 45000 ms older
// than 90 s, and with 10000 ms still 60 s.
void HelpUrlTester::removeStaleParts(const QString &folder, int timeoutMs)
{
    // A process that ended during a transfer leaves its part behind; a part written to within
    // twice the time-out (at least a minute) may belong to a test of another process.
    const QDateTime before = QDateTime::currentDateTimeUtc().addMSecs(-qMax(qint64(60000), 2 * qint64(timeoutMs)));
    const QFileInfoList parts =
        QDir(folder).entryInfoList({QStringLiteral("download-*.part")}, QDir::Files | QDir::Hidden);
    for (const QFileInfo &part : parts) {
        if (part.lastModified().toUTC() < before)
            QFile::remove(part.absoluteFilePath());
    }
}

QString HelpUrlTester::localeCandidate(const QString &url, const QString &locale)
{
    return url.endsWith(QLatin1Char('/')) ? url + locale : url + QLatin1Char('/') + locale;
}

void HelpUrlTester::run()
{
    // The engine ends with the application: a test that starts then has no one to answer.
    if (isInterruptionRequested() || !QCoreApplication::instance())
        return;
    if (urls_.isEmpty()) {
        Q_EMIT doneUpdating(QStringList());
        return;
    }
    const QString locale = std::get<0>(QZORGetLocaleInfo());
    // All locale variants come before all plain URLs: A and B with locale de give A/de, B/de, A,
    // B. The results use the same indexes, so they keep this order however the answers arrive.
    QStringList candidates;
    for (const QString &url : urls_)
        candidates << localeCandidate(url, locale);
    candidates += urls_;
    const QString cache = QFileInfo(QZORUserHelpConfigFile()).absolutePath();
    QDir().mkpath(cache);
    removeStaleParts(cache, timeout_);

    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    timer.setInterval(timeout_);
    connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    QStringList results;
    // Counts all candidates up front, because a local file reports inside download(): counting
    // them as they start could reach 0 after the first.
    int pending = candidates.size();
    std::vector<std::unique_ptr<HelpFileDownloader>> downloaders;
    for (int i = 0; i < candidates.size(); ++i) {
        results << QString();
        const QUrl database(candidates.at(i) + QLatin1Char('/') + kDatabaseName, QUrl::TolerantMode);
        downloaders.emplace_back(new HelpFileDownloader);
        HelpFileDownloader *downloader = downloaders.back().get();
        connect(downloader, QOverload<const QString &, bool>::of(&HelpFileDownloader::finished), &loop,
                [&, i](const QString &, bool ok) {
                    if (ok)
                        results[i] = candidates.at(i);
                    if (--pending == 0)
                        loop.quit();
                });
        downloader->download(database, QZORHelpEngine::cachedDatabaseOf(candidates.at(i)), false);
    }
    // If all have reported already, their quit() came before the loop ran and would not end it, so
    // the loop is not entered.
    if (pending > 0 && !isInterruptionRequested()) {
        timer.start();
        loop.exec();
    }
    // Unfinished downloaders are cut off without a signal while the locals their lambdas refer to
    // still exist. Their results stay empty and are dropped next.
    downloaders.clear();
    results.removeAll(QString());
    Q_EMIT doneUpdating(results);
}
