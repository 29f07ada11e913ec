#pragma once

#include <qzorcore/qzorcore_export.h>

#include <QString>

class QObject;
class QTemporaryFile;

// The folder of the running binaries (the platform's programs sit there), ending in '/'.
QZORCORE_EXPORT QString QZORZorHome();
// The folder for temporary files, without a trailing separator.
QZORCORE_EXPORT QString QZORTempDir();
// The user's own folder for resources of a kind ("format", "icons", ...); not created here.
QZORCORE_EXPORT QString QZORUserResourceDirectory(const QString &kind);

namespace qzor {

// Which remembered folder a file chooser starts in.
enum DefaultSaveDir {
    WorkspaceSaveDir = 0, // workspace documents
    DataSaveDir = 1 // everything else
};

// The folder a chooser opens at: the given path when it names an existing file or folder
// (a file's folder when opening is false), else the folder remembered for the kind, else home.
QZORCORE_EXPORT QString getStartPath(const QString &path, bool opening, DefaultSaveDir kind);
QZORCORE_EXPORT QString getMostRecentPath(DefaultSaveDir kind);
QZORCORE_EXPORT void setMostRecentPath(const QString &path, DefaultSaveDir kind);

// A temporary file made from a template whose "XXXXXX" becomes a unique part; owned by parent.
QZORCORE_EXPORT QTemporaryFile *TemporaryFile(const QString &templateName, QObject *parent = nullptr);

} // namespace qzor
