/*
 * Holds the process-wide tracker in one guarded pointer and implements the default tracker, whose
 * event methods discard their arguments. The accessor fills the pointer on demand, and the setter
 * and the destroy call change it, so a pointer kept by a caller can go stale after either.
 */
#include "qzorstatisticstracker.h"

#include <QCoreApplication>
#include <QPointer>

namespace {
// QPointer becomes null by itself when the tracker is deleted elsewhere, for instance by its
// parent, so statisticsTracker() then makes a new one rather than return a dangling pointer.
QPointer<QZORStatisticsTracker> &current()
{
    static QPointer<QZORStatisticsTracker> tracker;
    return tracker;
}
} // namespace

QZORStatisticsTracker::QZORStatisticsTracker(QObject *parent) : QObject(parent) {}

QZORStatisticsTracker::~QZORStatisticsTracker() = default;

QZORStatisticsTracker *QZORStatisticsTracker::statisticsTracker()
{
    if (!current())
        current() = new QZORStatisticsTracker(QCoreApplication::instance());
    return current();
}

void QZORStatisticsTracker::setStatisticsTracker(QZORStatisticsTracker *tracker)
{
    // The previous tracker is not deleted; a default one lives on as a child of the application
    // object.
    current() = tracker;
}

void QZORStatisticsTracker::destroyStatisticsTracker()
{
    // Taken out first: a tracker's destructor may ask for the process-wide one.
    QZORStatisticsTracker *tracker = current();
    current() = nullptr;
    // This also deletes a tracker that was passed to setStatisticsTracker(), so its owner must not
    // delete it again.
    delete tracker;
}

// Storing and sending usage events belongs to the statistics service; without it nothing is
// kept, so nothing can leave the machine either.
bool QZORStatisticsTracker::isTrackingStatistics() const
{
    return false;
}
void QZORStatisticsTracker::logDialogShown(const QString &) {}
void QZORStatisticsTracker::logLoadDuration(qint64) {}
void QZORStatisticsTracker::logZORStats() {}
void QZORStatisticsTracker::logInstallerStats() {}
void QZORStatisticsTracker::logLocalizationStats() {}
void QZORStatisticsTracker::logReaderWriterStats(const QString &, const QString &, const QString &, const QString &,
                                                 const QString &)
{}
void QZORStatisticsTracker::logXformStats(const QString &, const QString &) {}
void QZORStatisticsTracker::logToolbarStats(const QString &, const QString &) {}
void QZORStatisticsTracker::logTemplateStats(const QString &, const QString &) {}
void QZORStatisticsTracker::logStartPageStats(const QString &) {}
void QZORStatisticsTracker::logPublishStats(const QStringList &, const QStringList &, const QStringList &) {}
void QZORStatisticsTracker::logPythonVersionStats(const QString &) {}
void QZORStatisticsTracker::submitStats() {}
