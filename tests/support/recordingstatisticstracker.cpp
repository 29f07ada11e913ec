/*
 * Puts a recording tracker in place of the process-wide one on first use and keeps the reported
 * events in memory until they are cleared.
 */
#include "recordingstatisticstracker.h"

#include <QCoreApplication>
#include <QDateTime>

RecordingStatisticsTracker::RecordingStatisticsTracker(QObject *parent) : QZORStatisticsTracker(parent) {}

RecordingStatisticsTracker &RecordingStatisticsTracker::instance()
{
    auto *recorder = qobject_cast<RecordingStatisticsTracker *>(statisticsTracker());
    // The cast also gives null when no tracker is set, so both cases install a recorder.
    if (!recorder) {
        recorder = new RecordingStatisticsTracker(QCoreApplication::instance());
        setStatisticsTracker(recorder);
    }
    return *recorder;
}

void RecordingStatisticsTracker::logDialogShown(const QString &dialogName)
{
    dialogsShown_.append({dialogName, QDateTime::currentMSecsSinceEpoch()});
}

void RecordingStatisticsTracker::clearEvents()
{
    // Only the events go; the opt-in flag keeps its value.
    dialogsShown_.clear();
    loadDurations_.clear();
}
