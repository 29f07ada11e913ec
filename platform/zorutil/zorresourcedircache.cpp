/*
 * Keeps one process-wide set of folder paths behind one mutex, which each call holds while it
 * normalises its path and touches the set.
 */
#include "zorresourcedircache.h"

#include <QDir>
#include <QMutex>
#include <QMutexLocker>
#include <QSet>

namespace {

QMutex &mutex()
{
    static QMutex m;
    return m;
}

QSet<QString> &folders()
{
    static QSet<QString> set;
    return set;
}

QString key(const QString &folder)
{
    // Relative folders resolve against the current directory at call time; "/a/b/../c/" becomes
    // "/a/c".
    return QDir::cleanPath(QDir(folder).absolutePath());
}

} // namespace

void ZOR_addToInvalidResourceDirectoryCache(const QString &folder)
{
    QMutexLocker lock(&mutex());
    folders().insert(key(folder));
}

void ZOR_removeFromInvalidResourceDirectoryCache(const QString &folder)
{
    QMutexLocker lock(&mutex());
    folders().remove(key(folder));
}

bool ZOR_isInInvalidResourceDirectoryCache(const QString &folder)
{
    QMutexLocker lock(&mutex());
    return folders().contains(key(folder));
}
