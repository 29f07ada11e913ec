#pragma once

#include <zorusagestats/zorusagestats_export.h>

#include <QObject>
#include <QString>
#include <QStringList>

// The process-wide usage-statistics tracker: whether the user opted in, the usage events the
// library and its hosts report, and the upload of what was recorded.
//
// This one is what runs without the statistics service: it reports no opt-in and drops every
// event, and submitStats() does nothing. The statistics service (the SQL tracker) replaces it
// with setStatisticsTracker(); callers keep calling statisticsTracker() and its operations and
// notice nothing. GUI thread only.
class ZORUSAGESTATS_EXPORT QZORStatisticsTracker : public QObject
{
    Q_OBJECT

public:
    // The process-wide tracker, made on first use as a child of the application object.
    static QZORStatisticsTracker *statisticsTracker();
    // Makes `tracker` the process-wide one; not owned here (null goes back to a default one).
    static void setStatisticsTracker(QZORStatisticsTracker *tracker);
    // Deletes the process-wide tracker, if any, and forgets it; the next statisticsTracker()
    // makes a default one (the statistics service makes its own again through its own call).
    static void destroyStatisticsTracker();

    // True when the user's usage-statistics opt-in is on (false here).
    virtual bool isTrackingStatistics() const;
    // Records a "DialogShown" event for a dialog's object name.
    virtual void logDialogShown(const QString &dialogName);
    // Records how long the application took to show its main window.
    virtual void logLoadDuration(qint64 milliseconds);

    // The events of the hosts, each recorded only while the user opted in: the base facts of
    // the build, installation and localization; the readers, writers and coordinate systems of
    // a dialog's run; transformers, tool bar actions and templates used (name and value); a
    // start page link followed; a publication's readers, writers and services; the embedded
    // Python's "key=value" facts (one kept per key).
    virtual void logZORStats();
    virtual void logInstallerStats();
    virtual void logLocalizationStats();
    virtual void logReaderWriterStats(const QString &reader, const QString &writer, const QString &dialog,
                                      const QString &sourceCoordSys, const QString &destCoordSys);
    virtual void logXformStats(const QString &name, const QString &value);
    virtual void logToolbarStats(const QString &name, const QString &value);
    virtual void logTemplateStats(const QString &name, const QString &value);
    virtual void logStartPageStats(const QString &link);
    virtual void logPublishStats(const QStringList &readers, const QStringList &writers, const QStringList &services);
    virtual void logPythonVersionStats(const QString &text);
    // Starts an upload of what was recorded.
    virtual void submitStats();

    ~QZORStatisticsTracker() override;

protected:
    explicit QZORStatisticsTracker(QObject *parent = nullptr);
};
