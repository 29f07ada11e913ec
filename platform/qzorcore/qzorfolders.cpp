/*
 * Works out the folders the platform uses from the running program, Qt's standard locations and
 * the remembered paths. Remembered folders live in the product settings, one key per kind;
 * getStartPath falls back on them and finally on the home folder.
 */
#include "qzorfolders.h"

#include "qzorsettingsmgr.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

namespace {

QString withSeparator(QString path)
{
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    return path;
}

QString recentPathKey(qzor::DefaultSaveDir kind)
{
    return QStringLiteral("Recent Paths/%1").arg(kind == qzor::WorkspaceSaveDir ? "Workspace" : "Data");
}

} // namespace

QString QZORZorHome()
{
    if (QCoreApplication::instance())
        return withSeparator(QCoreApplication::applicationDirPath());
    // Before the application exists its folder is still known to the kernel.
    const QFileInfo exe(QStringLiteral("/proc/self/exe"));
    // The link target is the program's full path and absolutePath drops the file name, so
    // /opt/x/bin/tool gives /opt/x/bin/.
    return withSeparator(QFileInfo(exe.symLinkTarget()).absolutePath());
}

QString QZORTempDir()
{
    return QDir::tempPath();
}

QString QZORUserResourceDirectory(const QString &kind)
{
    QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (base.isEmpty())
        base = QDir::homePath() + QStringLiteral("/.local/share");
    QString dir = base + QLatin1Char('/') + QZORSettingsMgr::kOrganization;
    if (!kind.isEmpty())
        dir += QLatin1Char('/') + kind;
    return dir;
}

namespace qzor {

QString getMostRecentPath(DefaultSaveDir kind)
{
    return QZORSettingsMgr::GetSettingString(2, recentPathKey(kind), QString());
}

void setMostRecentPath(const QString &path, DefaultSaveDir kind)
{
    // An empty path, such as a cancelled chooser returns, must not wipe the remembered folder.
    if (path.isEmpty())
        return;
    QZORSettingsMgr::instance()->setValue(2, recentPathKey(kind), path);
}

QString getStartPath(const QString &path, bool opening, DefaultSaveDir kind)
{
    // An existing /a/b.txt comes back whole for opening and as /a for saving. If it is missing but
    // /a exists, saving keeps the full path, while opening goes on to the remembered folder.
    if (!path.isEmpty()) {
        const QFileInfo info(path);
        if (info.isDir())
            return path;
        if (info.exists())
            return opening ? path : info.absolutePath();
        // A file to be saved into an existing folder keeps its name.
        if (!opening && info.absoluteDir().exists())
            return path;
    }
    // The remembered folder may have been removed since it was stored, so it is checked again
    // before use.
    const QString recent = getMostRecentPath(kind);
    if (!recent.isEmpty() && QFileInfo(recent).isDir())
        return recent;
    return QDir::homePath();
}

QTemporaryFile *TemporaryFile(const QString &templateName, QObject *parent)
{
    // Without a parent the caller has to delete the object.
    return parent ? new QTemporaryFile(templateName, parent) : new QTemporaryFile(templateName);
}

} // namespace qzor
