#include "core/qzorlaunch.h"

#include <qzorcore/qzorfolders.h>
#include <qzorlog/qzorlogmanager.h>
#include <qzorres/qzorresourcemanager.h>

#include <QFileInfo>
#include <QObject>
#include <QProcess>

namespace {

bool isExecutableFile(const QString &program)
{
    const QFileInfo info(program);
    return info.isFile() && info.isExecutable();
}

bool spawn(const QString &name, const QStringList &arguments, bool wait)
{
    const QString program = QZORZorHome() + name;
    if (!isExecutableFile(program))
        return false;
    if (!wait)
        return QProcess::startDetached(program, arguments);
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForStarted())
        return false;
    process.waitForFinished(-1);
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

} // namespace

QString QZORExecutableName(ZORExecutable executable)
{
    switch (executable) {
    case ZORLoomsteadExecutable:
        return QStringLiteral("zorloomstead");
    case ZORVistrelExecutable:
        return QStringLiteral("zorvistrel");
    case ZORQuelvaneExecutable:
        return QStringLiteral("zorquelvane");
    case ZOROstrandExecutable:
        return QStringLiteral("zorostrand");
    case ZORCommandLineExecutable:
        return QStringLiteral("zor");
    case ZORWorkerExecutable:
        return QStringLiteral("zorworker");
    case ZORHelpAppExecutable:
        return QStringLiteral("zorhelpapp");
    }
    return QString();
}

bool RunZORCommand(ZORExecutable executable, const QStringList &arguments)
{
    const QString name = QZORExecutableName(executable);
    if (name.isEmpty())
        return false;
    QStringList withLook = arguments;
    if (executable != ZORCommandLineExecutable)
        withLook << (QZORResourceManager::darkMode() ? QStringLiteral("-forcedark") : QStringLiteral("-forcelight"));
    return RunCommandline(QZORZorHome() + name, withLook);
}

bool RunCommandline(const QString &program, const QStringList &arguments)
{
    if (!isExecutableFile(program)) {
        QZORLogManager::instance()->logWarning(
            QObject::tr("The program %1 is not installed.").arg(program));
        return false;
    }
    if (!QProcess::startDetached(program, arguments)) {
        QZORLogManager::instance()->logWarning(QObject::tr("The program %1 could not be started.").arg(program));
        return false;
    }
    return true;
}

bool QZORSpawnLoomstead(const QStringList &arguments, bool wait)
{
    return spawn(QStringLiteral("zorloomstead"), arguments, wait);
}

bool QZORSpawnQuelvane(const QStringList &arguments, bool wait)
{
    return spawn(QStringLiteral("zorquelvane"), arguments, wait);
}
