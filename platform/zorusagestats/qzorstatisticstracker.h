#pragma once

#include <zorusagestats/zorusagestats_export.h>

#include <QList>
#include <QObject>
#include <QString>

// The process-wide usage-statistics tracker: whether the user opted in, and the usage events
// the library reports.
//
// This one keeps the opt-in as a flag (off until setTrackingStatistics(true)) and records the
// events instead of storing and sending them, so that the library's reports can be followed.
// The statistics service replaces it with setStatisticsTracker(); callers keep calling
// statisticsTracker() and notice nothing. GUI thread only.
class ZORUSAGESTATS_EXPORT QZORStatisticsTracker : public QObject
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

    // The process-wide tracker, made on first use as a child of the application object.
    static QZORStatisticsTracker *statisticsTracker();
    // Makes `tracker` the process-wide one; not owned here (null goes back to a default one).
    static void setStatisticsTracker(QZORStatisticsTracker *tracker);

    // True when the user's usage-statistics opt-in is on.
    virtual bool isTrackingStatistics() const;
    // Records a "DialogShown" event for a dialog's object name.
    virtual void logDialogShown(const QString &dialogName);
    // Records how long the application took to show its main window.
    virtual void logLoadDuration(qint64 milliseconds);

    void setTrackingStatistics(bool on);
    QList<DialogShown> dialogsShown() const { return dialogsShown_; }
    QList<qint64> loadDurations() const { return loadDurations_; }
    void clearEvents();

    ~QZORStatisticsTracker() override;

protected:
    explicit QZORStatisticsTracker(QObject *parent = nullptr);

private:
    bool tracking_ = false;
    QList<DialogShown> dialogsShown_;
    QList<qint64> loadDurations_;
};
