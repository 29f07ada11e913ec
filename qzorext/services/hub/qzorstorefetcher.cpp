/*
 * Turns a hub document into a local path by downloading a file into the cache folder of its kind.
 * The member fetch() supplies the kind, the first static one chooses between the document itself
 * and the package around it, and the last one checks name and place, asks about an existing copy
 * and downloads. A package around a document is then handed to QZORPackageInstaller. An empty path
 * means that nothing was obtained, and the four singletons at the end tie a kind to a remote
 * manager.
 */
#include "services/hub/qzorstorefetcher.h"

#include "services/packages/qzorpackageinstaller.h"
#include "services/server/qzorserverutil.h"
#include "widgets/dialogs/qzormessagebox.h"

#include <qzorcore/qzorabstractlogger.h>
#include <uiserver/manager.h>
#include <zorpackages/qzorpackagemanager.h>
#include <zorutil/zorresourcedircache.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

using ui::hub::Cache;

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("QZORStoreFetcher", text);
}

bool isBaseName(const QString &name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..")
           && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) && !name.contains(QChar(0));
}

// Downloads go over TLS (Qt's certificate checks), or to this machine for tests.
bool fetchableUrl(const QUrl &url)
{
    return url.isValid() && !url.host().isEmpty() && ui::server::Manager::mayCarryCredentials(url);
}

// The target only when it lies inside the folder once links are resolved.
bool insideFolder(const QString &folder, const QString &target)
{
    // canonicalFilePath() is empty for a path that does not exist, so the folder has to be made
    // before this is called. Comparing the resolved parent with the resolved folder lets direct
    // children through, but not files in subfolders.
    const QString canonicalFolder = QFileInfo(folder).canonicalFilePath();
    const QFileInfo info(target);
    const QString parent = QFileInfo(info.absolutePath()).canonicalFilePath();
    if (canonicalFolder.isEmpty() || parent != canonicalFolder)
        return false;
    return !info.exists() || !info.isSymLink();
}

// Returns the empty path itself, so that a caller can report the failure and leave in one
// statement.
QString failed(const QString &title, QWidget *parent)
{
    QZORMessageBox::showInformation(
        parent, QCoreApplication::translate("QZORStoreFetcher", "Could not download '%1'.").arg(title),
        QCoreApplication::translate("QZORStoreFetcher",
                                    "A problem was encountered while trying to download from ZOR Hub."));
    return QString();
}

} // namespace

QString QZORStoreFetcher::fetch(const Cache::Document &document, QZORAbstractLogger *logger, QWidget *parent) const
{
    if (!Cache::instance() || document.downloadUrl.isEmpty())
        return QString();
    return fetch(kind_, document, logger, parent);
}

QString QZORStoreFetcher::fetch(Cache::DocumentType kind, const Cache::Document &document, QZORAbstractLogger *logger,
                                QWidget *parent)
{
    QString name = document.name;
    QString url = document.downloadUrl;
    QString fileName;
    const bool inPackage = !document.packageName.isEmpty();
    Cache::DocumentType k = kind;
    // For a document inside a package, the package's address and file name replace the document's
    // own, and the kind changes with them, which also changes the target folder and suffix.
    if (inPackage) {
        Cache::Document package;
        if (ui::hub::RemotePackageManager::instance()->package(document.packageName, QString(), package)) {
            fileName = package.fileName;
            url = package.downloadUrl;
        } else {
            // When the hub does not know the package, the address stays empty, so the download
            // below fails at fetchableUrl() at the latest and the user gets the usual message.
            name.clear();
            url.clear();
        }
        k = Cache::PackageDocument;
        name = document.packageName;
    }
    // A package document with an empty packageName has inPackage false: its own file name is used,
    // and the path of the downloaded file is returned without installing it.
    if (kind == Cache::PackageDocument)
        fileName = document.fileName;
    const QString path = fetch(k, name, document.title, url, document.lastModified, fileName, logger, parent);
    if (!inPackage || path.isEmpty())
        return path;
    QString installed;
    if (!QZORPackageInstaller::install(path, installed, false, parent))
        return QString();
    return QZORPackageManager::instance()->resourceDirPath(document.packageName, QZORPackageManager::PackageResource(0),
                                                           0);
}

QString QZORStoreFetcher::fetch(Cache::DocumentType kind, const QString &name, const QString &title,
                                const QString &downloadUrl, const QString &lastModified, const QString &fileName,
                                QZORAbstractLogger *logger, QWidget *parent)
{
    const Cache *cache = Cache::instance();
    if (!cache)
        return QString();
    const QString folder = cache->targetFolder(kind);
    // mkpath() also succeeds for an existing folder. It has to come before insideFolder(), which
    // cannot resolve a missing one.
    if (!QDir().mkpath(folder))
        return failed(title, parent);
    // The engine may have noted the folder as missing before; it exists now.
    ZOR_removeFromInvalidResourceDirectoryCache(QFileInfo(folder).absoluteFilePath());
    const QString file = fileName.isEmpty() ? name + Cache::definition(kind).suffix : fileName;
    const QString target = QDir(folder).filePath(file);
    if (!isBaseName(file) || !insideFolder(folder, target))
        return failed(title, parent);
    // Other kinds are downloaded over an existing file without asking.
    if (QFileInfo::exists(target) && (kind == Cache::TemplateDocument || kind == Cache::FormatDocument)) {
        if (logger)
            logger->log(tr("'%1' was previously downloaded.").arg(title), 0);
        const QDateTime hubModified = QDateTime::fromString(lastModified, Qt::ISODate);
        // A local file as new as the hub's, or newer, is returned without a question; one from
        // 10:00 against a hub time of 12:00 asks. Answering no still returns the old copy, not an
        // empty path, so the caller can go on with it.
        if (!(QFileInfo(target).lastModified() < hubModified)
            || !QZORMessageBox::showQuestion(parent, tr("A new version of '%1' is available for download.").arg(title),
                                             tr("Would you like to update your local copy with the new version?")))
            return target;
    }
    if (!fetchableUrl(QUrl(downloadUrl)) || !QZORServerUtil::downloadFile(downloadUrl, target, parent))
        return failed(title, parent);
    return target;
}

namespace {
template <class Fetcher>
Fetcher *existingCache(Fetcher *fetcher)
{
    // The static object behind the pointer is built even while there is no cache. Testing on each
    // call lets that same object be returned once a cache exists.
    return Cache::instance() ? fetcher : nullptr;
}
} // namespace

RemoteTemplateFetcher::RemoteTemplateFetcher() : QZORStoreFetcher(Cache::TemplateDocument) {}
RemoteTemplateFetcher *RemoteTemplateFetcher::instance()
{
    static RemoteTemplateFetcher fetcher;
    return existingCache(&fetcher);
}

RemoteTransformerFetcher::RemoteTransformerFetcher() : QZORStoreFetcher(Cache::TransformerDocument) {}
RemoteTransformerFetcher *RemoteTransformerFetcher::instance()
{
    static RemoteTransformerFetcher fetcher;
    return existingCache(&fetcher);
}

RemoteFormatFetcher::RemoteFormatFetcher() : QZORStoreFetcher(Cache::FormatDocument) {}
RemoteFormatFetcher *RemoteFormatFetcher::instance()
{
    static RemoteFormatFetcher fetcher;
    return existingCache(&fetcher);
}

RemotePackageFetcher::RemotePackageFetcher() : QZORStoreFetcher(Cache::PackageDocument) {}
RemotePackageFetcher *RemotePackageFetcher::instance()
{
    static RemotePackageFetcher fetcher;
    return existingCache(&fetcher);
}
