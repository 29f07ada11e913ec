#pragma once

// What the user opened last, most recent first and without duplicates: dataset records with
// their formats under numbered keys, item lists kept as one string-list value, and the ten-key
// lists of recent source and destination formats.

#include "qzorext_export.h"

#include <uihub/templateinfo.h>

#include <QList>
#include <QObject>
#include <QSharedPointer>
#include <QString>
#include <QStringList>

class QSettings;

// The recent-datasets list of an application, each record a dataset and optionally its format,
// newest first, kept in the application's settings under numbered record keys. Every change is
// written at once; the list holds at most the stored maximum. GUI thread only.
class QZOREXT_EXPORT QZORRecentFileManager : public QObject
{
    Q_OBJECT
public:
    enum RecentFileStyle { DatasetAndFormat = 0, DatasetOnly = 1 };

    // Returned by addRecentFile when the format is "NULL" and nothing is recorded.
    static constexpr quint32 kNotRecorded = 0xFFFFFFFFu;

    explicit QZORRecentFileManager(RecentFileStyle style = DatasetAndFormat, const QString &appName = QString(),
                                   const QString &recordsPrefix = QStringLiteral("RecentFiles/Records/"),
                                   const QString &maxKey = QStringLiteral("RecentFiles/MaxRecentFiles"),
                                   QObject *parent = nullptr);
    ~QZORRecentFileManager() override;

    // The former position (from 1) of a record already listed, else 0.
    quint32 addRecentFile(const QString &format, const QString &dataset);
    quint32 addRecentFile(const QString &dataset);
    void removeRecentFile(const QString &format, const QString &dataset);
    void removeRecentFile(const QString &dataset);

    // Positions count from 1; outside the list both texts are empty.
    void getRecentFile(quint32 position, QString &format, QString &dataset) const;
    QString getRecentFile(quint32 position) const;
    quint32 count() const;

    void updateTime(quint32 position);
    void setMaxRecentFiles(quint32 count);
    quint32 maxRecentFiles() const;
    void refreshMaxRecentFilesFromSettings();
    void clear();

private:
    struct Record
    {
        QString format;
        QString dataset;
        bool operator==(const Record &other) const { return format == other.format && dataset == other.dataset; }
    };

    QString recordKey(quint32 n) const;
    bool storeHoldsRecord(quint32 n) const;
    void load();
    void sync();
    void removeRecordKeysBeyondCount();

    quint32 maximum_ = 10;
    QSettings *store_ = nullptr;
    RecentFileStyle style_;
    QString recordsPrefix_;
    QString maxKey_;
    QList<Record> records_;
};

// A recent list of plain texts (newest first) stored as one value in an application's settings,
// with its visible maximum under a second key. Changes stay in memory until save.
class QZOREXT_EXPORT QZORRecentItemList : public QStringList
{
public:
    QZORRecentItemList(const QString &appName, const QString &group, const QString &key, const QString &maxKey);
    QZORRecentItemList(const QZORRecentItemList &other);
    QZORRecentItemList &operator=(const QZORRecentItemList &other);
    virtual ~QZORRecentItemList();

    // Neither writes; the caller calls save.
    virtual void add(const QString &item);
    virtual void remove(const QString &item);
    virtual QStringList recentItems() const;
    virtual void save();
    virtual void refreshMaxEntries();

    int maxEntries() const;

protected:
    // Older items are kept beyond the visible ones, so that raising the maximum brings them back.
    static constexpr int kMaxStoredItems = 15;

private:
    static void putFirst(QStringList &list, const QString &item, int limit);
    int readMaximum() const;

    int maximum_ = 10;
    QString valueKey_;
    QString maxKey_;
    QSharedPointer<QSettings> store_;
    QStringList stored_;
};

// The recent workspace templates: a recent item list whose texts are template paths, handed out
// as template descriptions.
class QZOREXT_EXPORT QZORRecentTemplateManager : public QZORRecentItemList
{
public:
    QZORRecentTemplateManager(const QString &appName, const QString &group, const QString &key, const QString &maxKey);

    int count() const;
    // Position 1 is the most recent; positions below 1 count as 1.
    ui::hub::TemplateInfo recentTemplate(int position) const;
};

// which: 0 the recent source formats, 1 the destination formats, 2 both, sources first.
QZOREXT_EXPORT QStringList getZORRecent(int which);
QZOREXT_EXPORT void setZORRecent(QString group, QString text);
