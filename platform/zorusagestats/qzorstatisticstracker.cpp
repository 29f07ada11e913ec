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
