#pragma once

#include "qzorext_export.h"

#include <zorusagestats/qzorstatisticstracker.h>

#include <QPointer>
#include <QSettings>
#include <QStringList>

#include <memory>

class QZORStatisticsSubmitter;

// The usage-statistics tracker: records what the user does as small text rows in the SQLite
// file "stats.db" of the user's settings folder and uploads them to the statistics service on
// submitStats(). Nothing at all happens without the user's opt-in (QZORTrackUsageStats): no
// file is made, no row written, nothing sent. It takes the kit's tracker interface over while
// it lives, so the kit's reports (dialogs shown) land here. One per process, GUI thread.
//
// Rows are (session id, "key=value"). Values are percent-encoded, so that no value can add
// items to the comma-separated lists that are uploaded; a successful upload deletes only the
// rows it sent.
class QZOREXT_EXPORT QZORSqlStatisticsTracker : public QZORStatisticsTracker
{
    Q_OBJECT

public:
    // The process-wide tracker, made (and installed as the kit's tracker) on the first call.
    static QZORSqlStatisticsTracker *statisticsTracker();
    // Deletes it; the next statisticsTracker() makes a new one with a new session id. Waits up
    // to about 10 seconds for an unfinished upload when the service can be reached. The kit's
    // QZORStatisticsTracker::destroyStatisticsTracker() does the same while it is installed.
    static void destroyStatisticsTracker();

    bool isTrackingStatistics() const override;
    void logDialogShown(const QString &dialogName) override;
    void logLoadDuration(qint64 milliseconds) override;

    void logZORStats() override;
    void logInstallerStats() override;
    void logLocalizationStats() override;
    void logReaderWriterStats(const QString &reader, const QString &writer, const QString &dialog,
                              const QString &sourceCoordSys, const QString &destCoordSys) override;
    void logXformStats(const QString &name, const QString &value) override;
    void logToolbarStats(const QString &name, const QString &value) override;
    void logTemplateStats(const QString &name, const QString &value) override;
    void logStartPageStats(const QString &link) override;
    void logPublishStats(const QStringList &readers, const QStringList &writers, const QStringList &services) override;
    // "key=value": replaces the rows of the same key (the text up to its last "=").
    void logPythonVersionStats(const QString &text) override;
    // Starts an upload pass; earlier passes go on. Only to an https endpoint (or the loopback).
    void submitStats() override;

    const QString &sessionId() const { return sessionId_; }
    // The most recent upload pass (owned by the tracker); null before the first.
    QZORStatisticsSubmitter *submitter() const;
    // The service address: the setting "Statistics/server" of the product (an https address),
    // followed by "/tracking/statistician.php".
    static QUrl endpoint();

private:
    QZORSqlStatisticsTracker();
    ~QZORSqlStatisticsTracker() override;

    bool openDatabase();
    bool ensureTable(const QString &table);
    void insertRow(const QString &table, const QString &statKeyValue);
    void writeStatsToDB(const QString &key, const QString &value, const QString &table);
    void logCountedEvent(const QString &table, const QString &prefix, const QString &name, const QString &value);

    std::unique_ptr<QSettings> settings_;
    QString appName_;
    QString buildNumber_;
    bool baseLogged_ = false;
    qint32 eventCounter_ = 0;
    qint32 publishCounter_ = 0;
    QString sessionId_;
    QPointer<QZORStatisticsSubmitter> submitter_;
};
