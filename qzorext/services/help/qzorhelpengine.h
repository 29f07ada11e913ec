#pragma once

#include "qzorext_export.h"

#include <QHash>
#include <QMap>
#include <QObject>
#include <QSet>
#include <QSqlDatabase>
#include <QStringList>

class HelpUrlTester;
class QSettings;
class QTimer;

// What the engine knows of the cached help database of one active help URL.
struct QZOREXT_EXPORT HelpDatabaseInfo
{
    QString databasePath;
    QString indexPage; // "IndexPage" of help_settings; empty when absent
    QString embeddedHelpSkin; // "EmbeddedHelpSkin" of help_settings; empty when absent
    QString pathColumn; // "doc_helppane_path" when doc_aliases has it, else "doc_direct_path"
};

// The process-wide registry of help sources: HTML registered per keyword, and the help
// databases ("help_system.db") published at the configured help URLs. The URLs are tested in
// the background (HelpUrlTester), which leaves a checked copy of each reachable URL's database
// in the user's help folder; keywords are then answered from those copies, in the order of the
// reachable URLs. Made on first use as a child of the application object. GUI thread only.
class QZOREXT_EXPORT QZORHelpEngine : public QObject
{
    Q_OBJECT

public:
    static QZORHelpEngine *instance();

    // The connection named by the path, opened when it is not. Failures are not reported:
    // queries on such a handle fail.
    static QSqlDatabase getDatabase(const QString &path);

    // The configured URLs: the installation's, then those the user's file reorders (the user's
    // file may only reorder URLs the installation knows).
    static QStringList rootUrls();
    // The URLs of one ini file; with an empty name, of every installation ini file (with the
    // default online URL placed before the installation's own local help).
    static QStringList helpUrlsFromFile(const QString &file);
    // Rewrites the user's help configuration file with the list, keeping its offline switch.
    static void saveRootUrls(const QStringList &urls);
    // Replaces everything in a help configuration file with the URL list and the offline switch.
    static void writeHelpConfiguration(QSettings &settings, const QStringList &urls, bool offline);
    // The cache file for a database URL: the user's help folder and the URL's text
    // percent-encoded as it stands (no other normalisation, so "%20" stays "%20" and is encoded).
    static QString cachedDatabasePath(const QString &databaseUrl);
    // The cache file of the database published at a help URL (the URL's text, "/" and
    // "help_system.db"): the one name the engine reads and the URL tester writes.
    static QString cachedDatabaseOf(const QString &helpUrl);
    // The installation's search index, consulted when there are no active URLs at all.
    static QString searchIndexDatabase();

    ~QZORHelpEngine() override;

    // The help for a keyword: its registered HTML, or the address of its page at the first
    // active URL whose database lists it; "" when none.
    QString keywordData(const QString &keyword, bool useHelpPanePath, bool fallBackToIndex);
    // Until the first test of the URLs ends, every non-empty keyword counts as known.
    bool keywordExists(const QString &keyword) const;

    void addKeywordForHtml(const QString &keyword, const QString &html);
    bool isKeywordForHtml(const QString &keyword) const;
    QString htmlData(const QString &keyword) const;

    bool isReady() const { return !urlToDb_.isEmpty(); }
    bool isInitializing() const { return initializing_; }
    QStringList activeHelpUrls() const { return activeUrls_; }
    HelpDatabaseInfo databaseInfo(const QString &url) const { return urlToDb_.value(url); }

    // Replaces the configured URLs and tests them anew.
    void setRootUrls(const QStringList &urls);
    void setUseOfflineHelp(bool offline);

    // Full-text search of the help texts of every cached database (or of the installation's
    // index when there are no active URLs); the results are ready when it returns.
    void search(const QString &text);
    QStringList searchResults() const { return searchResults_; }
    bool searchAvailable() const;

public Q_SLOTS:
    void updateActiveUrlList();
    void setActiveUrls(const QStringList &urls);

Q_SIGNALS:
    void helpInitialized(bool available);
    void searchingFinished();

protected:
    // The page of a keyword at one URL, relative to it; "" when the database has none or when
    // its path would leave the URL.
    QString docPath(const QString &keyword, const QString &url, bool useHelpPanePath, bool fallBackToIndex) const;
    static bool isLocalFile(const QString &url);
    void updateUrlToDbDict();
    void populateSearchResults(QSqlDatabase database, const QString &text, QSet<QString> &found);

private:
    QZORHelpEngine();
    bool takesPart(const QString &url) const;

    QStringList rootUrls_;
    QStringList activeUrls_;
    QTimer *updateTimer_ = nullptr;
    bool offline_ = false;
    QHash<QString, HelpDatabaseInfo> urlToDb_;
    HelpUrlTester *tester_ = nullptr;
    QStringList searchResults_;
    bool initializing_ = true;
    bool retest_ = false;
    QMap<QString, QString> htmlKeywords_;
};
