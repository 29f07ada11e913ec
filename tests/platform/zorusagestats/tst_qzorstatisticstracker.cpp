/*
 * Checks which tracker statisticsTracker() hands out: the default one, the recording one or a
 * service set by the host. The current tracker is shared by the whole process, so a test starts
 * with whatever the one before it left in place.
 */
#include <zorusagestats/qzorstatisticstracker.h>

#include "recordingstatisticstracker.h"

#include <QDateTime>
#include <QtTest>

namespace {
// The least a service needs: tracking is on, and the names it receives are kept for the test to
// read.
class ServiceTracker : public QZORStatisticsTracker
{
public:
    QStringList logged;
    bool isTrackingStatistics() const override { return true; }
    void logDialogShown(const QString &name) override { logged.append(name); }
};
} // namespace

class tst_QZORStatisticsTracker : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Given a host without the statistics service: the tracker it gets reports no opt-in.
    void theDefaultTrackerIsOptedOut()
    {
        QZORStatisticsTracker *tracker = QZORStatisticsTracker::statisticsTracker();
        QCOMPARE(tracker, QZORStatisticsTracker::statisticsTracker());
        // As a child of the application object, the tracker is deleted with it at the latest.
        QCOMPARE(tracker->parent(), QCoreApplication::instance());
        QVERIFY2(!tracker->isTrackingStatistics(), "usage statistics are opt-in");
        QZORStatisticsTracker::destroyStatisticsTracker();
        // After the tracker has been destroyed, the next request must give a usable one again and
        // not null.
        QVERIFY(QZORStatisticsTracker::statisticsTracker() != nullptr);
    }

    void recordsDialogsShownWithTheirTime()
    {
        RecordingStatisticsTracker *tracker = &RecordingStatisticsTracker::instance();
        // instance() comes first because it also makes the recorder the current tracker. The cast
        // gives both sides of QCOMPARE the same type.
        QCOMPARE(QZORStatisticsTracker::statisticsTracker(), static_cast<QZORStatisticsTracker *>(tracker));
        QCOMPARE(tracker, &RecordingStatisticsTracker::instance());
        QVERIFY2(!tracker->isTrackingStatistics(), "usage statistics are opt-in");
        tracker->setTrackingStatistics(true);
        QVERIFY(tracker->isTrackingStatistics());

        // The exact time of the event cannot be known, so it is bracketed by clock readings before
        // and after the call.
        const qint64 before = QDateTime::currentMSecsSinceEpoch();
        tracker->logDialogShown(QStringLiteral("ZOR Options Dialog"));
        const qint64 after = QDateTime::currentMSecsSinceEpoch();
        QCOMPARE(tracker->dialogsShown().size(), 1);
        QCOMPARE(tracker->dialogsShown().first().dialogName, QStringLiteral("ZOR Options Dialog"));
        QVERIFY(tracker->dialogsShown().first().shownAtMs >= before);
        QVERIFY(tracker->dialogsShown().first().shownAtMs <= after);
        tracker->clearEvents();
        QVERIFY(tracker->dialogsShown().isEmpty());
    }

    void aServiceTakesOver()
    {
        ServiceTracker service;
        QZORStatisticsTracker::setStatisticsTracker(&service);
        QZORStatisticsTracker::statisticsTracker()->logDialogShown(QStringLiteral("d"));
        QCOMPARE(service.logged, QStringList{"d"});
        // The service lives on this function's stack, so it must be withdrawn before the function
        // returns, or the process would keep a dangling pointer.
        QZORStatisticsTracker::setStatisticsTracker(nullptr);
        QVERIFY(QZORStatisticsTracker::statisticsTracker() != &service);
    }
};

QTEST_GUILESS_MAIN(tst_QZORStatisticsTracker)
#include "tst_qzorstatisticstracker.moc"
