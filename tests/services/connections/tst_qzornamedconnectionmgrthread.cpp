/*
 * Races eight pool threads for the first use of a singleton and checks that they all get one
 * object with application-thread affinity. A message handler gathers Qt's warnings meanwhile, and
 * the list is searched once the calls are done.
 */
#include "services/connections/qzornamedconnectionmgr.h"

#include <QCoreApplication>
#include <QMutex>
#include <QThread>
#include <QThreadPool>
#include <QtConcurrent>
#include <QtTest>

namespace {
QMutex warningsMutex;
QStringList warnings;
QtMessageHandler previousHandler = nullptr;

void collect(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type == QtWarningMsg) {
        // Messages can come from several pool threads at once, so the list is touched only under
        // this lock.
        QMutexLocker lock(&warningsMutex);
        warnings << text;
    }
    previousHandler(type, context, text);
}
} // namespace

// The manager's first call coming from a pool thread (as a background lookup of the server
// client makes it): the one manager is still an object of the application's thread.
class tst_QZORNamedConnectionMgrThread : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void firstCallFromAPoolThread()
    {
        previousHandler = qInstallMessageHandler(collect);
        // Raises the limit to at least eight, for example from 2 to 8, so the calls can overlap
        // instead of queueing.
        QThreadPool::globalInstance()->setMaxThreadCount(qMax(8, QThreadPool::globalInstance()->maxThreadCount()));
        QList<QFuture<QZORNamedConnectionMgr *>> calls;
        for (int i = 0; i < 8; ++i)
            calls << QtConcurrent::run([] { return QZORNamedConnectionMgr::instance(); });
        QSet<QZORNamedConnectionMgr *> managers;
        for (QFuture<QZORNamedConnectionMgr *> &call : calls)
            managers << call.result();
        QCOMPARE(managers.size(), 1);
        QZORNamedConnectionMgr *manager = *managers.begin();
        QCOMPARE(manager, QZORNamedConnectionMgr::instance());
        QCOMPARE(manager->thread(), QCoreApplication::instance()->thread());
        QCOMPARE(manager->getNcThread().thread(), QCoreApplication::instance()->thread());
        // Retries while running the event loop, so a parent set later by a queued call still
        // counts.
        QTRY_COMPARE(manager->parent(), QCoreApplication::instance());
        qInstallMessageHandler(previousHandler);
        QMutexLocker lock(&warningsMutex);
        QVERIFY2(warnings.filter("different thread").isEmpty(), qPrintable(warnings.join('\n')));
    }
};

QTEST_MAIN(tst_QZORNamedConnectionMgrThread)
#include "tst_qzornamedconnectionmgrthread.moc"
