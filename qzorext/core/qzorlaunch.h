#pragma once

// Starting the platform's other programs from the installation folder (QZORZorHome()), with the
// host's light or dark look passed on. Stateless; any thread.

#include "qzorext_export.h"

#include <QString>
#include <QStringList>

enum ZORExecutable {
    ZORLoomsteadExecutable = 0, // "zorloomstead", the workflow-authoring application
    ZORVistrelExecutable = 1, // "zorvistrel", the data viewer
    ZORQuelvaneExecutable = 2, // "zorquelvane", the quick conversion application
    ZOROstrandExecutable = 4, // "zorostrand", the console application
    ZORCommandLineExecutable = 5, // "zor", the engine's command line
    ZORWorkerExecutable = 6, // "zorworker", the engine worker
    ZORHelpAppExecutable = 7 // "zorhelpapp", the help viewer
};

// The program's file name; empty for a value not listed above.
QZOREXT_EXPORT QString QZORExecutableName(ZORExecutable executable);

// Starts the program detached from QZORZorHome(), with "-forcedark" or "-forcelight" (as the
// resource library's dark mode says) appended, except for the engine's command line. False,
// with a warning in the log, when the program is not installed there or does not start.
QZOREXT_EXPORT bool RunZORCommand(ZORExecutable executable, const QStringList &arguments);
// Starts the program at `program` detached with the arguments as they are; false, with a
// warning in the log, when it is not an executable file or does not start. Before the start the
// engine session's service prepares for it (the session's log is written out).
QZOREXT_EXPORT bool RunCommandline(const QString &program, const QStringList &arguments);

// Opens the desktop's sound settings (that of the desktop in use first: GNOME's
// "gnome-control-center sound", KDE's sound module, else a mixer such as "pavucontrol"),
// started detached; logs a warning when none is installed.
QZOREXT_EXPORT void QZORShowMultimediaSoundsProperties();

// Without wait: whether the program started (detached). With wait: runs it to its end and
// answers whether it exited with code 0.
QZOREXT_EXPORT bool QZORSpawnLoomstead(const QStringList &arguments, bool wait);
QZOREXT_EXPORT bool QZORSpawnQuelvane(const QStringList &arguments, bool wait);
