/*
 * Turns reports of user actions into text rows in a local SQLite file and hands them to an
 * uploader on request. The logging methods check the user's consent first, and those for single
 * events also call logZORStats(), so that the facts about build, platform and locale are recorded
 * once per tracker. Rows then pass through insertRow(), which checks consent again, opens the
 * database and makes the table as needed. Values arrive there either percent-encoded by
 * writeStatsToDB() or made comma-safe by listSafe(). The tables are reached through one named
 * connection, which the uploader is given by name.
 */
#include "services/usagestats/qzorsqlstatisticstracker.h"

#include "core/qzorbuildfacts.h"
#include "core/qzorbuildinfo.h"
#include "services/usagestats/qzorstatisticssubmitter.h"

#include <qzorcore/qzorfolders.h>
#include <qzorcore/qzorsettingsmgr.h>
#include <zorusagestats/qzorusagestatsconsent.h>
#include <zorutil/zorglob.h>
#include <zorutil/zorsysteminfo.h>

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>
#include <QUuid>

namespace {

const QString kConnection = QStringLiteral("StatisticsTrackerDatabase");
QZORSqlStatisticsTracker *theTracker = nullptr;

// Values that are stored as they are still must not add list items or escapes of their own to
// the comma-separated upload.
QString listSafe(QString text)
{
    // The percent sign has to go first, or the "%" of a fresh "%2C" would be escaped again. "a,b%"
    // becomes "a,b%25" and then "a%2Cb%25".
    return text.replace(QLatin1Char('%'), QLatin1String("%25")).replace(QLatin1Char(','), QLatin1String("%2C"));
}

// Makes the text match literally in a LIKE pattern that uses a backslash as its ESCAPE character.
// Backslashes are doubled before the others are handled, so that the ones added for "%" and "_"
// stay single: "a_b" becomes "a\_b".
QString likeEscaped(QString text)
{
    return text.replace(QLatin1Char('\\'), QLatin1String("\\\\"))
        .replace(QLatin1Char('%'), QLatin1String("\\%"))
        .replace(QLatin1Char('_'), QLatin1String("\\_"));
}

} // namespace

QZORSqlStatisticsTracker *QZORSqlStatisticsTracker::statisticsTracker()
{
    if (!theTracker) {
        theTracker = new QZORSqlStatisticsTracker();
        QZORStatisticsTracker::setStatisticsTracker(theTracker);
    }
    return theTracker;
}

void QZORSqlStatisticsTracker::destroyStatisticsTracker()
{
    delete theTracker;
    theTracker = nullptr;
}

QZORSqlStatisticsTracker::QZORSqlStatisticsTracker()
    : QZORStatisticsTracker(nullptr)
    , settings_(QZORSettingsMgr::getZORSettings())
    , appName_(QFileInfo(QCoreApplication::applicationFilePath()).fileName())
    , buildNumber_(QZORGetBuildNumber())
    , sessionId_(QUuid::createUuid().toString())
{
    // Keys read through settings_ are relative to this group, so "platform" means
    // "Statistics/platform". Code that makes its own settings object, such as endpoint(), has to
    // spell out the full key.
    settings_->beginGroup(QStringLiteral("Statistics"));
}

QZORSqlStatisticsTracker::~QZORSqlStatisticsTracker()
{
    // An upload still under way is worth a short wait only when the service answers at all.
    if (submitter_ && submitter_->hasPendingReplies() && submitter_->endpointReachable()) {
        QEventLoop loop;
        // Either signal ends the wait: the upload finishing, or the timer after 10,000 ms, which
        // bounds the delay at shutdown.
        QObject::connect(submitter_, &QZORStatisticsSubmitter::finished, &loop, &QEventLoop::quit);
        QTimer::singleShot(10000, &loop, &QEventLoop::quit);
        // Asked again because a finished signal sent before the connect could not quit the loop,
        // which would then run until the timer.
        if (submitter_->hasPendingReplies())
            loop.exec();
    }
    // Deleted here instead of being left to the parent's clean-up, because it works on the named
    // connection that is closed and removed next.
    delete submitter_;
    // Clears the global pointer also when the tracker is deleted by other means than
    // destroyStatisticsTracker(), so that the next statisticsTracker() makes a new one instead of
    // returning a dead object.
    if (theTracker == this)
        theTracker = nullptr;
    {
        // The handle lives in its own block because Qt wants no QSqlDatabase object of a
        // connection left when removeDatabase() is called.
        QSqlDatabase db = QSqlDatabase::database(kConnection, false);
        if (db.isValid())
            db.close();
    }
    if (QSqlDatabase::contains(kConnection))
        QSqlDatabase::removeDatabase(kConnection);
}

QZORStatisticsSubmitter *QZORSqlStatisticsTracker::submitter() const
{
    return submitter_;
}

QUrl QZORSqlStatisticsTracker::endpoint()
{
    QScopedPointer<QSettings> settings(QZORSettingsMgr::getZORSettings());
    QUrl url(settings->value(QStringLiteral("Statistics/server")).toString());
    QString path = url.path();
    // Trailing slashes are cut so that the fixed part joins with a single one: a path of "/zor//"
    // gives "/zor/tracking/statistician.php", and an empty path gives just the fixed part.
    while (path.endsWith(QLatin1Char('/')))
        path.chop(1);
    url.setPath(path + QStringLiteral("/tracking/statistician.php"));
    return url;
}

bool QZORSqlStatisticsTracker::isTrackingStatistics() const
{
    return QZORTrackUsageStats();
}

bool QZORSqlStatisticsTracker::openDatabase()
{
    // An existing connection is looked up, since addDatabase() with a name already in use would
    // replace it. The false keeps Qt from opening it at this point, before the file has been
    // prepared below.
    QSqlDatabase db = QSqlDatabase::contains(kConnection)
                          ? QSqlDatabase::database(kConnection, false)
                          : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kConnection);
    if (db.isOpen())
        return true;
    const QString folder =
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/ZOR/");
    if (!QDir().mkpath(folder))
        return false;
    // Made readable by the user alone before anything is written to it, like the other stores.
    const QString path = folder + QStringLiteral("stats.db");
    {
        QFile file(path);
        if (!file.exists() && !file.open(QIODevice::WriteOnly))
            return false;
    }
    // Applied at each opening and not just when the file is made, so an older file with wider
    // permissions is narrowed too. If that fails, the database stays closed and nothing is
    // recorded.
    if (!QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return false;
    db.setDatabaseName(path);
    return db.open();
}

bool QZORSqlStatisticsTracker::ensureTable(const QString &table)
{
    if (!openDatabase())
        return false;
    QSqlDatabase db = QSqlDatabase::database(kConnection, false);
    // SQLite ignores case in table names, so the comparison does as well; an exact one could miss
    // a table and lead to a CREATE TABLE that fails.
    for (const QString &existing : db.tables(QSql::Tables))
        if (existing.compare(table, Qt::CaseInsensitive) == 0)
            return true;
    QSqlQuery create(db);
    return create.exec(
        QStringLiteral("CREATE TABLE %1 (%2 VARCHAR, statKeyValue VARCHAR)").arg(table, QStringLiteral("session_id")));
}

void QZORSqlStatisticsTracker::insertRow(const QString &table, const QString &statKeyValue)
{
    // Consent is asked again at the last moment: a switch flipped off meanwhile writes nothing.
    if (!QZORTrackUsageStats() || !ensureTable(table))
        return;
    QSqlQuery insert(QSqlDatabase::database(kConnection, false));
    // A placeholder can stand for a value but not for a table name, so the name goes into the SQL
    // text itself. Callers must therefore pass fixed names, never user input; the session and the
    // row text are bound.
    insert.prepare(QStringLiteral("INSERT INTO %1 (session_id, statKeyValue) VALUES (:session, :value)").arg(table));
    insert.bindValue(QStringLiteral(":session"), sessionId_);
    insert.bindValue(QStringLiteral(":value"), statKeyValue);
    insert.exec();
}

void QZORSqlStatisticsTracker::writeStatsToDB(const QString &key, const QString &value, const QString &table)
{
    // Encodes everything in the value except letters, digits and "-._~", so "a b,c" is stored as
    // "a%20b%2Cc". The key is stored as given and must not contain commas itself.
    insertRow(table, key + QLatin1Char('=') + QString::fromLatin1(QUrl::toPercentEncoding(value)));
}

void QZORSqlStatisticsTracker::logZORStats()
{
    if (!QZORTrackUsageStats() || baseLogged_)
        return;
    writeStatsToDB(appName_ + QStringLiteral("_Build"), buildNumber_, QStringLiteral("zorStats"));
    // Set before the calls below because logLocalizationStats() calls back into this method; the
    // flag ends that inner call at once instead of repeating the base rows.
    baseLogged_ = true;
    logLocalizationStats();
    logInstallerStats();
}

void QZORSqlStatisticsTracker::logInstallerStats()
{
    // Has no once-only guard of its own: logZORStats() supplies that, while each direct call adds
    // these rows again.
    if (!QZORTrackUsageStats())
        return;
    const QString table = QStringLiteral("zorStats");
    if (settings_->contains(QStringLiteral("platform")))
        writeStatsToDB(QStringLiteral("ZORPlatform"), settings_->value(QStringLiteral("platform")).toString(), table);
    if (settings_->contains(QStringLiteral("product")))
        writeStatsToDB(QStringLiteral("ZORProduct"), settings_->value(QStringLiteral("product")).toString(), table);
    writeStatsToDB(QStringLiteral("BuildNumber"), buildNumber_, table);
    writeStatsToDB(QStringLiteral("VersionName"), QStringLiteral("ZOR(R) 2021.1.0.0"), table);
    QString os;
    ZOR_getOperatingSystem(os);
    writeStatsToDB(QStringLiteral("OS"), os, table);
}

void QZORSqlStatisticsTracker::logLocalizationStats()
{
    if (!QZORTrackUsageStats())
        return;
    QString list = QStringLiteral("none");
    QStringList paths;
    if (ZOR_getGlobFileList(QDir(QZORZorHome()).filePath(QStringLiteral("res/qtres_*.qm")), paths) == ZOR_SUCCESS) {
        QStringList names;
        for (const QString &path : paths)
            names << QFileInfo(path).fileName();
        list = names.join(QLatin1Char(','));
    }
    // Through the settings manager, which never rewrites a settings file it could not read.
    QZORSettingsMgr *manager = QZORSettingsMgr::instance();
    const QString key = QStringLiteral("Statistics/localization_files");
    // An unchanged list ends the method, so the locale and codepage rows are also written only
    // when the set of translation files differs from the one stored last, possibly by an earlier
    // session.
    if (manager->hasValue(key) && manager->value(0, key).toString() == list)
        return;
    // Kept before the base facts are written: they come back here, and must find it unchanged
    // so that the rows below are written once.
    manager->setValue(0, key, list);
    logZORStats();
    const QString table = QStringLiteral("zorStats");
    writeStatsToDB(appName_ + QStringLiteral("_Localizations"), list, table);
    const auto locale = QZORGetLocaleInfo();
    writeStatsToDB(appName_ + QStringLiteral("_Locale"), std::get<0>(locale), table);
    if (!std::get<1>(locale).isEmpty())
        writeStatsToDB(appName_ + QStringLiteral("_Codepage"), std::get<1>(locale), table);
}

void QZORSqlStatisticsTracker::logDialogShown(const QString &dialogName)
{
    if (!QZORTrackUsageStats())
        return;
    logZORStats();
    writeStatsToDB(QStringLiteral("DialogShown"), dialogName, QStringLiteral("zorStats"));
}

void QZORSqlStatisticsTracker::logLoadDuration(qint64 milliseconds)
{
    if (!QZORTrackUsageStats())
        return;
    logZORStats();
    writeStatsToDB(appName_ + QStringLiteral("_LoadDuration"), QString::number(milliseconds),
                   QStringLiteral("zorStats"));
}

void QZORSqlStatisticsTracker::logReaderWriterStats(const QString &reader, const QString &writer, const QString &dialog,
                                                    const QString &sourceCoordSys, const QString &destCoordSys)
{
    if (!QZORTrackUsageStats())
        return;
    logZORStats();
    const QString table = QStringLiteral("readerWriterStats");
    const QString p = appName_ + QLatin1Char('_');
    const QPair<const char *, QString> parts[] = {
        {"Reader", reader}, {"Writer", writer}, {"SrcCoordSys", sourceCoordSys}, {"DestCoordSys", destCoordSys}};
    for (const auto &part : parts)
        if (!part.second.isEmpty())
            writeStatsToDB(p + QLatin1String(part.first), part.second, table);
    // Written even when the dialog name is empty, unlike the four parts above, so each report
    // leaves at least this row.
    writeStatsToDB(p + QStringLiteral("Dialog"), dialog, table);
}

void QZORSqlStatisticsTracker::logCountedEvent(const QString &table, const QString &prefix, const QString &name,
                                               const QString &value)
{
    if (!QZORTrackUsageStats())
        return;
    logZORStats();
    // One counter serves the transformer, toolbar and template tables, so a number is used once
    // per tracker and shows the order across them: "xformerStats_0_..." may be followed by
    // "toolbarStats_1_...".
    const qint32 n = eventCounter_++;
    // Goes straight to insertRow() because the parts are already escaped; writeStatsToDB() would
    // encode their percent signs a second time.
    insertRow(table,
              prefix + QString::number(n) + QLatin1Char('_') + listSafe(name) + QLatin1Char('=') + listSafe(value));
}

void QZORSqlStatisticsTracker::logXformStats(const QString &name, const QString &value)
{
    logCountedEvent(QStringLiteral("transformerStats"), QStringLiteral("xformerStats_"), name, value);
}

void QZORSqlStatisticsTracker::logToolbarStats(const QString &name, const QString &value)
{
    logCountedEvent(QStringLiteral("toolbarStats"), QStringLiteral("toolbarStats_"), name, value);
}

void QZORSqlStatisticsTracker::logTemplateStats(const QString &name, const QString &value)
{
    logCountedEvent(QStringLiteral("templateStats"), QStringLiteral("templateStats_"), name, value);
}

void QZORSqlStatisticsTracker::logStartPageStats(const QString &link)
{
    if (!QZORTrackUsageStats())
        return;
    logZORStats();
    insertRow(QStringLiteral("startPageStats"), QStringLiteral("LinkClicked=") + listSafe(link));
}

void QZORSqlStatisticsTracker::logPublishStats(const QStringList &readers, const QStringList &writers,
                                               const QStringList &services)
{
    if (!QZORTrackUsageStats())
        return;
    logZORStats();
    // The rows of one publish share this number, which ties its readers, writers and services
    // together; it moves on only after the last of them.
    const QString m = QString::number(publishCounter_);
    const QString table = QStringLiteral("publishStats");
    for (const QString &r : readers)
        insertRow(table, QStringLiteral("publish_reader_") + m + QLatin1Char('=') + listSafe(r));
    for (const QString &w : writers)
        insertRow(table, QStringLiteral("publish_writer_") + m + QLatin1Char('=') + listSafe(w));
    for (const QString &s : services)
        insertRow(table, QStringLiteral("publish_service_") + m + QLatin1Char('=') + listSafe(s));
    ++publishCounter_;
}

void QZORSqlStatisticsTracker::logPythonVersionStats(const QString &text)
{
    if (!QZORTrackUsageStats())
        return;
    logZORStats();
    const QString table = QStringLiteral("pythonVersion");
    // The DELETE below needs both an open connection and an existing table, which insertRow()
    // would otherwise provide too late.
    if (!ensureTable(table))
        return;
    const int equals = text.lastIndexOf(QLatin1Char('='));
    // Keeps the "=" so that the key "py" does not also match rows of "python". Text without "="
    // gives an empty key, and the pattern is then a lone "%" that matches every row of the table.
    const QString keyPart = equals < 0 ? QString() : text.left(equals + 1);
    QSqlQuery remove(QSqlDatabase::database(kConnection, false));
    remove.prepare(QStringLiteral("DELETE FROM %1 WHERE statKeyValue LIKE :pattern ESCAPE '\\'").arg(table));
    // The key is first brought into its stored form, then escaped for LIKE, and only then gets the
    // real wildcard: "a,b=" is stored as "a%2Cb=" and searched as "a\%2Cb=%".
    remove.bindValue(QStringLiteral(":pattern"), likeEscaped(listSafe(keyPart)) + QLatin1Char('%'));
    remove.exec();
    insertRow(table, listSafe(text));
}

void QZORSqlStatisticsTracker::submitStats()
{
    if (!QZORTrackUsageStats() || !openDatabase())
        return;
    // submitter_ follows the newest pass, the one the destructor waits for. Being a QPointer, it
    // turns null by itself if the submitter is deleted elsewhere.
    submitter_ = new QZORStatisticsSubmitter(kConnection, endpoint(), this);
    submitter_->start();
}
