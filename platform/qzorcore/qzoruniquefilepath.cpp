/*
 * Claims a name by creating its file: tries the plain name, then _1 up to _99999, moving on only
 * while the name exists; any other error ends the search with an empty path.
 */
#include "qzoruniquefilepath.h"

#include <QDir>
#include <QFile>

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

QString QZORCreateUniqueFilePath(const QString &folder, const QString &base, const QString &extension)
{
    const QDir dir(folder);
    for (int i = 0; i < 100000; ++i) {
        const QString path = dir.filePath(base + (i ? QStringLiteral("_%1").arg(i) : QString()) + extension);
        // O_EXCL makes the claim atomic: only one caller creates a given name.
        const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0) {
            ::close(fd);
            return path;
        }
        if (errno != EEXIST)
            return QString();
    }
    return QString();
}
