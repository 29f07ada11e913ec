#pragma once

#include "qzorext_export.h"

#include <QString>

class QWidget;

// Installs and removes packages for a person at a window: asks before replacing an installed
// version that is the same or newer, refuses a package whose signature does not verify against
// a trusted key (saying so), warns before every install asked for from a command line (the
// warning cannot be skipped), runs the package manager behind a busy progress dialog, shows
// its messages when it fails, writes an install summary to the log, puts the package's Python
// folder on the interpreter's path and tells the command dispatcher that components changed.
// GUI thread; each call returns when the work is done.
class QZOREXT_EXPORT QZORPackageInstaller
{
public:
    // True when installed. name receives the installed package's name.
    static bool install(const QString &packageFile, QString &name, bool fromCommandLine, QWidget *parent);
    // True when removed.
    static bool uninstall(const QString &name, QWidget *parent);

    // The summary the log gets after an install (a line break first, one more after the last
    // line).
    static QString installSummary(const QString &name, const QString &version, const QString &author,
                                  const QStringList &transformers, const QStringList &formats,
                                  const QStringList &webServices, const QStringList &webFileSystems,
                                  const QStringList &pythonPackages);
};
