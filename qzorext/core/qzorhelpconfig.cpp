#include "core/qzorhelpconfig.h"

#include "core/qzorbuildconstants.h"
#include "core/qzorbuildfacts.h"

#include <qzorcore/qzorcore.h>
#include <qzorcore/qzorfolders.h>
#include <qzorcore/qzorsettingsmgr.h>

#include <qzorlog/qzorlogmanager.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QObject>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const char *const kHelpGroup = "help";
const char *const kUseOnlyLocalHelpKey = "UseOnlyLocalHelp";

} // namespace

QString QZORUserHelpFolder()
{
    // The base folder is the data location of no organisation, minus the application's name.
    const QString application = QCoreApplication::applicationName();
    const QString organisation = QCoreApplication::organizationName();
    QCoreApplication::setOrganizationName(QString());
    QString base = QStandardPaths::writableLocation(QStandardPaths::DataLocation);
    QCoreApplication::setOrganizationName(organisation);
    base.chop(application.size());
    return QDir(base + QStringLiteral("ZOR Desktop Help")).absolutePath() + QStringLiteral("/b") + QZORGetBuildNumber()
           + QLatin1Char('-') + QStringLiteral(QZOR_PLATFORM_WORD).toLower();
}

QString QZORUserHelpConfigFile()
{
    return QZORUserHelpFolder() + QStringLiteral("/helpconfig.ini");
}

bool QZORUseOfflineHelp()
{
    QSettings config(QZORUserHelpConfigFile(), QSettings::IniFormat);
    config.beginGroup(QLatin1String(kHelpGroup));
    // The settings manager reads only its own stores, so this file is asked directly.
    return config.value(QLatin1String(kUseOnlyLocalHelpKey), false).toBool();
}

void QZORSetUseOfflineHelp(bool useOnlyLocalHelp)
{
    QSettings config(QZORUserHelpConfigFile(), QSettings::IniFormat);
    config.beginGroup(QLatin1String(kHelpGroup));
    config.setValue(QLatin1String(kUseOnlyLocalHelpKey), useOnlyLocalHelp);
    config.endGroup();
}

namespace {

// A folder for this user's local sockets that no other user can enter: the runtime folder, or
// without one "zor-<uid>" in the temporary folder, made with mode 0700 and checked to be this
// user's own private folder. Empty (and logged) when no such folder can be had.
QString privateSocketFolder()
{
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        // Qt checks that the runtime folder is the user's and private.
        const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
        if (!runtime.isEmpty())
            return runtime;
    }
    const QString folder = QDir::cleanPath(QDir::tempPath()) + QStringLiteral("/zor-") + QString::number(::getuid());
    const QByteArray path = QFile::encodeName(folder);
    if (::mkdir(path.constData(), 0700) != 0 && errno != EEXIST) {
        QZORLogManager::instance()->logError(QObject::tr("The private folder %1 for local sockets cannot be made: %2")
                                                 .arg(folder, qt_error_string(errno)));
        return QString();
    }
    // Whoever made the name first owns it: only a real folder of this user, closed to others, will do.
    struct stat info;
    if (::lstat(path.constData(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::getuid()
        || (info.st_mode & 077) != 0) {
        QZORLogManager::instance()->logError(
            QObject::tr(
                "The folder %1 for local sockets is not a private folder of this user; no socket is used there.")
                .arg(folder));
        return QString();
    }
    return folder;
}

} // namespace

QString QZORHelpAppSocketName()
{
    // In a folder of this user only (mode 0700), so that no other user can take the name first
    // or reach the viewer.
    const QString folder = privateSocketFolder();
    if (folder.isEmpty())
        return QString();
    return folder + QLatin1Char('/') + QZORCore::kZORHelpAppId + QStringLiteral("socket");
}

QString QZORDefaultHelpUrl()
{
    static const QRegularExpression shortVersion(QStringLiteral("(\\d{4}\\.\\d{1})"));
    const QStringList words = QStringLiteral(QZOR_HELP_PRODUCT_STRING).split(QLatin1Char(' '));
    QString version;
    if (words.size() >= 2) {
        version = words.at(1);
        const QRegularExpressionMatch m = shortVersion.match(version);
        if (m.hasMatch())
            version = m.captured(1);
    }
    const QString host = QZORSettingsMgr::GetSettingString(1, QStringLiteral("Online Documentation Host"),
                                                           QStringLiteral("docs.zor.example"));
    return QStringLiteral("https://%1/zor/%2/html/ZOR_Desktop_Documentation").arg(host, version.toLower());
}

QString QZORHelpStatusMessage(bool helpAvailable)
{
    if (helpAvailable)
        return QObject::tr("Help is available");
    return QObject::tr("ZOR Desktop cannot access help files. For troubleshooting tips, please see %1")
        .arg(QDir::toNativeSeparators(QZORZorHome() + QStringLiteral("help/ZORDesktopAdminGuide.pdf")));
}
