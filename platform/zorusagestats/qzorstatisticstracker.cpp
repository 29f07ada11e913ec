#include "qzorstatisticstracker.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QPointer>

namespace {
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
    current() = tracker;
}

void QZORStatisticsTracker::destroyStatisticsTracker()
{
    // Taken out first: a tracker's destructor may ask for the process-wide one.
    QZORStatisticsTracker *tracker = current();
    current() = nullptr;
    delete tracker;
}

bool QZORStatisticsTracker::isTrackingStatistics() const
{
    return tracking_;
}

void QZORStatisticsTracker::logDialogShown(const QString &dialogName)
{
    dialogsShown_.append({dialogName, QDateTime::currentMSecsSinceEpoch()});
}

void QZORStatisticsTracker::logLoadDuration(qint64 milliseconds)
{
    loadDurations_.append(milliseconds);
}

void QZORStatisticsTracker::setTrackingStatistics(bool on)
{
    tracking_ = on;
}

void QZORStatisticsTracker::clearEvents()
{
    dialogsShown_.clear();
    loadDurations_.clear();
}

// The default tracker records only what the library itself reports; the hosts' events and the
// upload belong to the statistics service.
void QZORStatisticsTracker::logZORStats() {}
void QZORStatisticsTracker::logInstallerStats() {}
void QZORStatisticsTracker::logLocalizationStats() {}
void QZORStatisticsTracker::logReaderWriterStats(const QString &, const QString &, const QString &, const QString &,
                                                 const QString &)
{
}
void QZORStatisticsTracker::logXformStats(const QString &, const QString &) {}
void QZORStatisticsTracker::logToolbarStats(const QString &, const QString &) {}
void QZORStatisticsTracker::logTemplateStats(const QString &, const QString &) {}
void QZORStatisticsTracker::logStartPageStats(const QString &) {}
void QZORStatisticsTracker::logPublishStats(const QStringList &, const QStringList &, const QStringList &) {}
void QZORStatisticsTracker::logPythonVersionStats(const QString &) {}
void QZORStatisticsTracker::submitStats() {}
