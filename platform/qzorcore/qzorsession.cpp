/*
 * Creates the shared engine session on demand under a lock, so that concurrent first calls cannot
 * make two.
 */
#include "qzorcore/qzorsession.h"

#include "qzorcore/qzorcore.h"

#include <QMutex>
#include <QMutexLocker>
#include <zor/zor.h>

IZORSession *QZORGetSession()
{
    static QMutex mutex;
    QMutexLocker locker(&mutex);
    if (!QZORCore::gSession) {
        IZORSession *session = nullptr;
        if (ZOR_createSession(session) == ZOR_SUCCESS && session) {
            // Only an initialised session is published; after a failure gSession stays null and
            // the next call tries again.
            if (session->init(nullptr) == ZOR_SUCCESS)
                QZORCore::gSession = session;
            else
                ZOR_destroySession(session);
        }
    }
    return QZORCore::gSession;
}
