/*
 * Starts other programs and reports whether that worked. RunZORCommand turns an enum value into a
 * file name, adds the look flag and hands over to RunCommandline, which lets the engine session
 * prepare before a detached start and logs failures. The spawn helper behind the two Spawn
 * functions skips the look flag, the session step and the logging, but can wait for the exit code.
 * Both routes join home folder and name without a separator, so QZORZorHome() must end with one.
 * The sound settings are found through the search path instead.
 */
#include "core/qzorlaunch.h"

#include <qzorcore/qzorfolders.h>
#include <qzorcore/qzorsession.h>
#include <qzorlog/qzorlogmanager.h>
#include <qzorres/qzorresourcemanager.h>
#include <zor/izorsession.h>
#include <zor/izorsessionservice.h>

#include <QFileInfo>
#include <QObject>
#include <QProcess>
#include <QStandardPaths>

namespace {

bool isExecutableFile(const QString &program)
{
    // A folder can carry the execute bit too, so that test alone would not be enough.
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
    // Passing -1 lifts the default limit of 30 seconds, so the calling thread blocks until the
    // program ends, however long it runs.
    process.waitForFinished(-1);
    // After a crash the exit code means nothing, so the exit status is tested first.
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
    // Reached by a number outside the enum, such as 3, which its values skip. RunZORCommand takes
    // the empty name as failure and returns before it builds a path.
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
        QZORLogManager::instance()->logWarning(QObject::tr("The program %1 is not installed.").arg(program));
        return false;
    }
    // The engine writes out what it holds in memory (its log) so that the program sees it.
    if (IZORSession *session = QZORGetSession()) {
        // Without a session or a service the program is still started, just without this step.
        if (IZORSessionService *service = session->getSessionService())
            service->prepareForProgramStart();
    }
    if (!QProcess::startDetached(program, arguments)) {
        QZORLogManager::instance()->logWarning(QObject::tr("The program %1 could not be started.").arg(program));
        return false;
    }
    return true;
}

void QZORShowMultimediaSoundsProperties()
{
    // The desktops' own sound settings, the desktop in use first; a plain mixer as the last
    // resort.
    struct Candidate
    {
        const char *desktop;
        const char *program;
        QStringList arguments;
    };
    const QList<Candidate> candidates = {
        {"GNOME", "gnome-control-center", {QStringLiteral("sound")}},
        {"KDE", "systemsettings", {QStringLiteral("kcm_pulseaudio")}},
        {"KDE", "kcmshell5", {QStringLiteral("kcm_pulseaudio")}},
        {"XFCE", "xfce4-pulseaudio-plugin", {}},
        {"", "pavucontrol", {}},
    };
    // The variable can hold several names, as in "ubuntu:GNOME", hence the upper-casing here and
    // the substring test below.
    const QString desktop = qEnvironmentVariable("XDG_CURRENT_DESKTOP").toUpper();
    QList<Candidate> ordered;
    for (const Candidate &candidate : candidates) {
        // The empty name is ruled out first: every string contains it, so the mixer would move to
        // the front. Prepending reverses the matching entries: for KDE the order becomes
        // kcmshell5, systemsettings, gnome-control-center, xfce4-pulseaudio-plugin, pavucontrol.
        if (*candidate.desktop && desktop.contains(QLatin1String(candidate.desktop)))
            ordered.prepend(candidate);
        else
            ordered.append(candidate);
    }
    QStringList tried;
    for (const Candidate &candidate : qAsConst(ordered)) {
        const QString name = QString::fromLatin1(candidate.program);
        tried << name;
        const QString program = QStandardPaths::findExecutable(name);
        // A program that is found but does not start is passed over, and the next one is tried.
        if (!program.isEmpty() && QProcess::startDetached(program, candidate.arguments))
            return;
    }
    QZORLogManager::instance()->logWarning(QObject::tr("The sound settings cannot be opened: none of %1 is installed.")
                                               .arg(tried.join(QStringLiteral(", "))));
}

bool QZORSpawnLoomstead(const QStringList &arguments, bool wait)
{
    return spawn(QStringLiteral("zorloomstead"), arguments, wait);
}

bool QZORSpawnQuelvane(const QStringList &arguments, bool wait)
{
    return spawn(QStringLiteral("zorquelvane"), arguments, wait);
}
