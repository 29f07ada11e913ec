/*
 * Wraps Qt's static file dialogs so that the chosen folder carries over from one call to the next,
 * and opens paths in the desktop's file manager. Each chooser asks qzor::getStartPath() for a
 * start folder, runs the dialog, and hands the folder of the result to qzor::setMostRecentPath()
 * under the same DefaultSaveDir kind. QZOROpenFolder() sorts its argument into web address or
 * path, climbs to something that exists, and tries the session bus before the desktop services.
 */
#include "widgets/dialogs/qzorfilechoosers.h"

#include <qzorcore/qzorfolders.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace {

// Searches the whole filter string, so a filter listing "*.zrw" beside other types counts as a
// workspace filter whichever entry the user picks. The match is case-sensitive.
qzor::DefaultSaveDir kindForFilter(const QString &filter)
{
    return filter.contains(QLatin1String(".zrw")) ? qzor::WorkspaceSaveDir : qzor::DataSaveDir;
}

// The folder of a chosen file, so that the next chooser can start there.
void rememberFileFolder(const QString &file, qzor::DefaultSaveDir kind)
{
    // The stored folder ends in a separator: "/data/maps/a.txt" is remembered as "/data/maps/".
    if (!file.isEmpty())
        qzor::setMostRecentPath(QDir::toNativeSeparators(QFileInfo(file).absolutePath()) + QDir::separator(), kind);
}

// The file manager's bus call goes out without waiting for it (a blocking call held the GUI
// for as long as the file manager took, up to its timeout); when none takes it (nothing on
// the session bus by that name, an error, or no answer in time) the containing folder opens
// through the desktop services instead. False only when there is no session bus to call.
bool showItemInFileManager(const QString &path, const QString &folder)
{
    static const QString service = QStringLiteral("org.freedesktop.FileManager1");
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return false;
    QDBusMessage call = QDBusMessage::createMethodCall(service, QStringLiteral("/org/freedesktop/FileManager1"),
                                                       service, QStringLiteral("ShowItems"));
    call << QStringList{QUrl::fromLocalFile(path).toString()} << QString();
    // The reply comes after this function has returned, so the watcher lives on the heap with the
    // application as parent, and the lambda holds its own copy of folder. No answer within 5000 ms
    // counts as an error.
    auto *watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, 5000), QCoreApplication::instance());
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, [folder](QDBusPendingCallWatcher *finished) {
        if (finished->isError())
            QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
        // Deferred, because the watcher is still emitting finished() here.
        finished->deleteLater();
    });
    // Tells the caller that the fallback is now the watcher's job; opening the folder there as
    // well could bring up two windows.
    return true;
}

} // namespace

QString QZORSelectDirectory(QWidget *parent, const QString &caption, const QString &startPath)
{
    const QString title =
        caption.isEmpty() ? QCoreApplication::translate("QZORFileChoosers", "Select a Folder") : caption;
    const QString start = qzor::getStartPath(startPath, true, qzor::DataSaveDir);
    const QString folder =
        QDir::toNativeSeparators(QFileDialog::getExistingDirectory(parent, title, start, QFileDialog::ShowDirsOnly));
    if (!folder.isEmpty())
        qzor::setMostRecentPath(folder + QDir::separator(), qzor::DataSaveDir);
    return folder;
}

QString QZORSelectFileToOpen(QWidget *parent, const QString &caption, const QString &startPath, const QString &filter,
                             QString *selectedFilter, QFileDialog::Options options)
{
    const qzor::DefaultSaveDir kind = kindForFilter(filter);
    const QString title =
        caption.isEmpty() ? QCoreApplication::translate("QZORFileChoosers", "Select a File") : caption;
    const QString file = QDir::toNativeSeparators(QFileDialog::getOpenFileName(
        parent, title, qzor::getStartPath(startPath, true, kind), filter, selectedFilter, options));
    rememberFileFolder(file, kind);
    return file;
}

QStringList QZORSelectFilesToOpen(QWidget *parent, const QString &caption, const QString &startPath,
                                  const QString &filter, QString *selectedFilter, QFileDialog::Options options)
{
    const QString title =
        caption.isEmpty() ? QCoreApplication::translate("QZORFileChoosers", "Select One or More Files") : caption;
    QStringList files = QFileDialog::getOpenFileNames(
        parent, title, qzor::getStartPath(startPath, true, qzor::DataSaveDir), filter, selectedFilter, options);
    // The first file alone decides the remembered folder; rememberFileFolder() converts the
    // separators itself, so it can run before the loop.
    if (!files.isEmpty())
        rememberFileFolder(files.first(), qzor::DataSaveDir);
    for (QString &file : files)
        file = QDir::toNativeSeparators(file);
    return files;
}

QString QZORSelectFileToSave(QWidget *parent, const QString &caption, const QString &startPath, const QString &filter,
                             QString *selectedFilter, QFileDialog::Options options)
{
    const qzor::DefaultSaveDir kind = kindForFilter(filter);
    const QString title = caption.isEmpty() ? QCoreApplication::translate("QZORFileChoosers", "Save File As") : caption;
    const QString file = QDir::toNativeSeparators(QFileDialog::getSaveFileName(
        parent, title, qzor::getStartPath(startPath, false, kind), filter, selectedFilter, options));
    rememberFileFolder(file, kind);
    return file;
}

bool QZOROpenFolder(const QString &path)
{
    const bool web =
        path.contains(QLatin1String("://")) && !path.startsWith(QLatin1String("file://"), Qt::CaseInsensitive);
    // Nothing in this branch falls through: an ftp address, say, gives false and is not tried as a
    // path.
    if (web) {
        // Only ordinary web addresses leave for a browser.
        const QUrl url(path);
        const QString scheme = url.scheme().toLower();
        return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
               && QDesktopServices::openUrl(url);
    }
    QFileInfo info(path);
    // canonicalFilePath() resolves symbolic links but is empty for a path that does not exist; the
    // absolute path then gives the loop below something to climb from.
    QString target = info.canonicalFilePath();
    if (target.isEmpty())
        target = info.absoluteFilePath();
    if (!path.isEmpty()) {
        // With only "/data" present, "/data/old/a.txt" becomes "/data/old", then "/data". A root
        // is its own parent, so the length test ends the climb when even the root, such as an
        // absent drive, does not exist.
        while (!QFileInfo::exists(target)) {
            const QString parent = QFileInfo(target).absolutePath();
            if (parent.size() >= target.size())
                break;
            target = parent;
        }
    }
    const QFileInfo resolved(target);
    // A plain folder skips the bus call and is opened itself below. So does a vanished file, since
    // target is by now its nearest existing parent, unless that is a ".gdb" folder.
    if (!path.isEmpty() && resolved.exists()
        && (resolved.isFile() || target.endsWith(QLatin1String(".gdb"), Qt::CaseInsensitive))
        && showItemInFileManager(target, resolved.absolutePath()))
        return true;
    QString folder = target;
    if (path.isEmpty())
        folder = qzor::getStartPath(QString(), false, qzor::DataSaveDir);
    else if (resolved.exists() && !resolved.isDir())
        folder = resolved.absolutePath();
    return QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
}
