#pragma once

#include <zorusagestats/qzorstatisticstracker.h>

#include <QList>

// A usage-statistics tracker for tests: it keeps the opt-in as a flag (off until
// setTrackingStatistics(true)) and records the dialogs shown and load durations, so that the
// library's reports can be followed; the other events do nothing. Installed by the tests that
// look at it (instance()); GUI thread only.
class RecordingStatisticsTracker : public QZORStatisticsTracker
{
    Q_OBJECT

public:
    // One "DialogShown" event: the dialog's object name and when it was shown (milliseconds
    // since the epoch).
    struct DialogShown
    {
        QString dialogName;
        qint64 shownAtMs = 0;
    };

    // The process-wide tracker, first replaced by a new recorder (a child of the application
    // object) when it is not one.
    static RecordingStatisticsTracker &instance();

    explicit RecordingStatisticsTracker(QObject *parent = nullptr);

    bool isTrackingStatistics() const override { return tracking_; }
    void logDialogShown(const QString &dialogName) override;
    void logLoadDuration(qint64 milliseconds) override { loadDurations_.append(milliseconds); }

    void setTrackingStatistics(bool on) { tracking_ = on; }
    QList<DialogShown> dialogsShown() const { return dialogsShown_; }
    QList<qint64> loadDurations() const { return loadDurations_; }
    void clearEvents();

private:
    bool tracking_ = false;
    QList<DialogShown> dialogsShown_;
    QList<qint64> loadDurations_;
};
