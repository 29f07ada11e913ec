#include "qzorsession.h"

#include "qzorcore.h"

#include <zor/zor.h>

#include <QMutex>

IZORSession *QZORGetSession()
{
    static QMutex mutex;
    QMutexLocker lock(&mutex);
    if (!QZORCore::gSession) {
        IZORSession *session = nullptr;
        if (ZOR_createSession(session) == ZOR_SUCCESS && session) {
            if (session->init(nullptr) == ZOR_SUCCESS)
                QZORCore::gSession = session;
            else
                ZOR_destroySession(session);
        }
    }
    return QZORCore::gSession;
}
