/*
 * Turns a help keyword into registered HTML or a page address, and searches the help texts,
 * working from local SQLite copies of the databases published at the help URLs. The constructor
 * merges the URL lists of the ini files, writes the result back and calls updateActiveUrlList,
 * which a timer calls again at intervals. The tested list arrives in setActiveUrls, which rebuilds
 * urlToDb_, the map that lookups read, before it emits helpInitialized. The order of activeUrls_
 * is the order of precedence: the first URL with a page for the keyword wins.
 */
#include "services/help/qzorhelpengine.h"

#include "core/qzorhelpconfig.h"
#include "core/qzorsettings.h"
#include "services/help/helpdatabase_p.h"
#include "services/help/helpurltester_p.h"

#include <qzorcore/qzorfolders.h>
#include <zorpackages/qzorpackagemanager.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QRegularExpression>
#include <QSettings>
#include <QSqlQuery>
#include <QTimer>
#include <QUrl>

namespace {

// The URL list is a QSettings array inside the help group: url/size holds the count, and
// url/1/url, url/2/url and so on hold the entries. The file numbers them from 1, while
// setArrayIndex counts from 0.
const QString kHelpGroup = QStringLiteral("help");
const QString kUrlArray = QStringLiteral("url");
const QString kUrlKey = QStringLiteral("url");
const QString kOfflineKey = QStringLiteral("UseOnlyLocalHelp");
const QString kDirectPath = QStringLiteral("doc_direct_path");
const QString kHelpPanePath = QStringLiteral("doc_helppane_path");
const QString kIndexKeyword = QStringLiteral("yrx_index");
const int kTesterStopWaitMs = 5000;

// The application object owns the engine and may delete it; the QPointer then turns null, so
// instance() makes a new engine instead of returning a dangling pointer.
QPointer<QZORHelpEngine> &current()
{
    static QPointer<QZORHelpEngine> engine;
    return engine;
}

// Written when an engine ends, so that the next engine of the process need not test again.
QStringList &savedActiveUrls()
{
    static QStringList urls;
    return urls;
}

// The connections getDatabase made; the engine removes these, and only these, when it ends.
QSet<QString> &engineConnections()
{
    static QSet<QString> names;
    return names;
}

bool hasFileScheme(const QString &url)
{
    return QUrl(url, QUrl::TolerantMode).scheme() == QLatin1String("file");
}

// A page path from a help database stays below its help URL: relative, without a scheme, a
// ".." step or a backslash.
bool isContainedPath(const QString &path)
{
    if (path.isEmpty() || path.startsWith(QLatin1Char('/')) || path.contains(QLatin1Char('\\')))
        return false;
    const QUrl url(path, QUrl::TolerantMode);
    if (!url.isValid() || !url.scheme().isEmpty() || !url.host().isEmpty())
        return false;
    // Steps are compared whole and after decoding: "a/../b.htm" is refused, while "a/b..c.htm"
    // passes because no step of it is exactly "..".
    const QStringList steps = url.path(QUrl::FullyDecoded).split(QLatin1Char('/'));
    return !steps.contains(QStringLiteral(".."));
}

// Lists the ini files by name, ignoring case, but moves zor_desktop.ini to the end. Since earlier
// URLs win in lookups, the URLs of the other files come before those of that one.
QStringList installationIniFiles()
{
    const QDir dir(QZORZorHome() + QStringLiteral("help"));
    QStringList files;
    QString last;
    for (const QFileInfo &info :
         dir.entryInfoList({QStringLiteral("*.ini")}, QDir::Files, QDir::Name | QDir::IgnoreCase)) {
        if (info.fileName() == QLatin1String("zor_desktop.ini"))
            last = info.absoluteFilePath();
        else
            files << info.absoluteFilePath();
    }
    if (!last.isEmpty())
        files << last;
    return files;
}

} // namespace

QZORHelpEngine *QZORHelpEngine::instance()
{
    if (!current())
        current() = new QZORHelpEngine;
    return current();
}

QSqlDatabase QZORHelpEngine::getDatabase(const QString &path)
{
    // Calling addDatabase with a name already in use would replace the connection under its
    // current users, so an existing one is looked up and reused. The false argument leaves opening
    // it to the lines below.
    if (QSqlDatabase::contains(path)) {
        QSqlDatabase db = QSqlDatabase::database(path, false);
        if (!db.isOpen())
            db.open();
        return db;
    }
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), path);
    engineConnections().insert(path);
    db.setDatabaseName(path);
    db.open();
    return db;
}

QStringList QZORHelpEngine::helpUrlsFromFile(const QString &file)
{
    const QStringList files = file.isEmpty() ? installationIniFiles() : QStringList{file};
    QStringList urls;
    for (const QString &path : files) {
        QSettings ini(path, QSettings::IniFormat);
        ini.beginGroup(kHelpGroup);
        const int count = ini.beginReadArray(kUrlArray);
        for (int i = 0; i < count; ++i) {
            ini.setArrayIndex(i);
            const QString text = ini.value(kUrlKey).toString();
            const QUrl url(text, QUrl::TolerantMode);
            if (!url.isValid() || text.isEmpty())
                continue;
            // File URLs are kept exactly as written, since the text of a URL also names its cache
            // file and is compared as a plain string in rootUrls.
            if (url.scheme() == QLatin1String("file")) {
                urls << text;
            } else if (url.isRelative()) {
                // A relative entry counts from the folder of its ini file, not from the working
                // directory: "../doc" in /opt/x/help/a.ini becomes the file URL of /opt/x/doc.
                const QString absolute = QDir::cleanPath(QDir(QFileInfo(path).absolutePath()).absoluteFilePath(text));
                if (!absolute.isEmpty())
                    urls << QUrl::fromLocalFile(absolute).toString();
            } else {
                const QString fromUser = QUrl::fromUserInput(text).toString();
                if (!fromUser.isEmpty())
                    urls << fromUser;
            }
        }
        ini.endArray();
        ini.endGroup();
    }
    if (file.isEmpty()) {
        static const QRegularExpression localDesktop(
            QRegularExpression::anchoredPattern(QStringLiteral("file://.*zor_desktop.*")),
            QRegularExpression::CaseInsensitiveOption);
        // Without a match the position stays at the end of the list, so the default URL is
        // appended. With [X, local desktop help] the match is at 1 and the result is [X, default,
        // local desktop help].
        int at = urls.size();
        for (int i = 0; i < urls.size(); ++i) {
            if (localDesktop.match(urls.at(i)).hasMatch()) {
                at = i;
                break;
            }
        }
        urls.insert(at, QZORDefaultHelpUrl());
    }
    return urls;
}

QStringList QZORHelpEngine::rootUrls()
{
    const QString userFile = QZORUserHelpConfigFile();
    // The file test matters beyond saving work: an empty name passed to helpUrlsFromFile would
    // mean the installation's files rather than the user's.
    const QStringList user = QFileInfo(userFile).isFile() ? helpUrlsFromFile(userFile) : QStringList();
    QStringList defaults = helpUrlsFromFile(QString());
    const QSet<QString> known(defaults.cbegin(), defaults.cend());
    const QString defaultUrl = QZORDefaultHelpUrl();
    QStringList ordered;
    for (const QString &url : user) {
        // A user URL that the installation does not know is dropped; a known one moves from the
        // defaults to the ordered part. With defaults A, B, C and a user file listing C, A, the
        // result is B, C, A, so a newly installed URL comes before the ones the user has sorted.
        if (known.contains(url) || url == defaultUrl) {
            ordered << url;
            defaults.removeAll(url);
        }
    }
    return defaults + ordered;
}

void QZORHelpEngine::saveRootUrls(const QStringList &urls)
{
    const QString file = QZORUserHelpConfigFile();
    QDir().mkpath(QFileInfo(file).absolutePath());
    QSettings settings(file, QSettings::IniFormat);
    // Read before writeHelpConfiguration, which clears the whole file and would lose the switch.
    const bool offline = settings.value(kHelpGroup + QLatin1Char('/') + kOfflineKey, false).toBool();
    writeHelpConfiguration(settings, urls, offline);
}

void QZORHelpEngine::writeHelpConfiguration(QSettings &settings, const QStringList &urls, bool offline)
{
    // Clearing first removes the entries of a longer earlier list, along with every other key in
    // the file.
    settings.clear();
    settings.beginGroup(kHelpGroup);
    settings.beginWriteArray(kUrlArray, urls.size());
    for (int i = 0; i < urls.size(); ++i) {
        settings.setArrayIndex(i);
        settings.setValue(kUrlKey, urls.at(i));
    }
    settings.endArray();
    settings.setValue(kOfflineKey, offline);
    settings.endGroup();
    settings.sync();
}

QString QZORHelpEngine::cachedDatabasePath(const QString &databaseUrl)
{
    // Encoding turns the slashes and colons of a URL into escapes, so the whole URL becomes one
    // flat file name: "a/b/help_system.db" is stored as "a%2Fb%2Fhelp_system.db".
    return QFileInfo(QZORUserHelpConfigFile()).absolutePath() + QLatin1Char('/')
           + QString::fromLatin1(databaseUrl.toUtf8().toPercentEncoding());
}

QString QZORHelpEngine::cachedDatabaseOf(const QString &helpUrl)
{
    return cachedDatabasePath(helpUrl + QStringLiteral("/help_system.db"));
}

QString QZORHelpEngine::searchIndexDatabase()
{
    return QZORZorHome() + QStringLiteral("transformers/yrxsearchindex.db");
}

QZORHelpEngine::QZORHelpEngine() : QObject(QCoreApplication::instance())
{
    updateTimer_ = new QTimer(this);
    tester_ = new HelpUrlTester(this);
    tester_->setTimeout(30000);
    // The connection type is automatic, so a signal emitted in the tester's thread is delivered
    // through this object's event loop and the lists change in the GUI thread only.
    connect(tester_, &HelpUrlTester::doneUpdating, this, &QZORHelpEngine::setActiveUrls);
    // A list changed while a test ran is tested as soon as that test ends.
    connect(tester_, &QThread::finished, this, [this] {
        if (retest_) {
            retest_ = false;
            updateActiveUrlList();
        }
    });
    offline_ = LSSettingsMgr::GetUseOfflineHelp();
    rootUrls_ = rootUrls();
    // Writes the merged list back, so the user's file also names URLs that the installation has
    // added and no longer names those it has dropped.
    saveRootUrls(rootUrls_);
    // Until a test ends, every configured URL counts as active, which lets isHelpUrl recognise
    // help pages from the start. Page lookups still find nothing in that time, because urlToDb_ is
    // empty.
    activeUrls_ = rootUrls_;
    updateActiveUrlList();
    connect(updateTimer_, &QTimer::timeout, this, &QZORHelpEngine::updateActiveUrlList);
    updateTimer_->start(LSSettingsMgr::GetHelpUrlUpdateInterval());
}

QZORHelpEngine::~QZORHelpEngine()
{
    savedActiveUrls() = activeUrls_;
    // Destroying a QThread that is still running aborts the process. The tester is therefore
    // deleted here only when stop() succeeds; otherwise it must lose its parent, or the QObject
    // destructor would delete it as a child.
    if (tester_->stop(kTesterStopWaitMs)) {
        delete tester_;
    } else {
        // Left to end on its own rather than holding the host's exit.
        tester_->setParent(nullptr);
        connect(tester_, &QThread::finished, tester_, &QObject::deleteLater);
    }
    tester_ = nullptr;
    for (const QString &name : qAsConst(engineConnections())) {
        // The temporary handle is gone at the end of this statement, as removeDatabase requires
        // that no handle to the connection is left in use.
        QSqlDatabase::database(name, false).close();
        QSqlDatabase::removeDatabase(name);
    }
    engineConnections().clear();
}

bool QZORHelpEngine::isLocalFile(const QString &url)
{
    return url.startsWith(QLatin1String("file://"));
}

bool QZORHelpEngine::takesPart(const QString &url) const
{
    return !offline_ || isLocalFile(url);
}

void QZORHelpEngine::setRootUrls(const QStringList &urls)
{
    rootUrls_ = urls;
    updateActiveUrlList();
}

void QZORHelpEngine::setUseOfflineHelp(bool offline)
{
    if (offline == offline_)
        return;
    offline_ = offline;
    updateUrlToDbDict();
}

void QZORHelpEngine::updateActiveUrlList()
{
    if (!savedActiveUrls().isEmpty()) {
        initializing_ = false;
        activeUrls_ = savedActiveUrls();
        updateUrlToDbDict();
        Q_EMIT helpInitialized(!urlToDb_.isEmpty());
        return;
    }
    // The list of a running test is left alone; the flag makes the handler of the finished signal
    // call this method again, with the root URLs and offline switch of that moment. Several
    // requests during one test lead to a single repeat.
    if (tester_->isRunning()) {
        retest_ = true;
        return;
    }
    QStringList urls;
    for (const QString &url : qAsConst(rootUrls_)) {
        if (!offline_ || hasFileScheme(url))
            urls << url;
    }
    tester_->setUrls(urls);
    tester_->setTimeout(LSSettingsMgr::GetHelpUrlTesterTimeoutInterval());
    tester_->start(QThread::InheritPriority);
}

void QZORHelpEngine::setActiveUrls(const QStringList &urls)
{
    // The flag and the map are settled before the signal goes out, so receivers that query the
    // engine from their slots see the new state. The signal carries false when no active URL has a
    // usable cached database.
    initializing_ = false;
    activeUrls_ = urls;
    updateUrlToDbDict();
    Q_EMIT helpInitialized(!urlToDb_.isEmpty());
}

void QZORHelpEngine::updateUrlToDbDict()
{
    urlToDb_.clear();
    for (const QString &url : qAsConst(activeUrls_)) {
        if (offline_ && !hasFileScheme(url))
            continue;
        const QString path = cachedDatabaseOf(url);
        // A URL without a cached copy gets no entry, and docPath then answers "" for it, so
        // lookups move on to the next URL.
        if (!QFileInfo(path).isFile())
            continue;
        // The direct path column is the starting value and stays in place unless the table turns
        // out to have the help pane column.
        HelpDatabaseInfo info{path, QString(), QString(), kDirectPath};
        // A download may have replaced the file under an open connection: read the new one.
        QSqlDatabase::database(path, false).close();
        QSqlDatabase db = getDatabase(path);
        HelpStatementLimit limit(db);
        QSqlQuery settings(db);
        // A failed query is tolerated: the index page and skin stay empty, and the database still
        // serves keywords.
        if (settings.exec(QStringLiteral("SELECT key,value FROM help_settings"))) {
            while (settings.next()) {
                const QString key = settings.value(0).toString();
                if (key == QLatin1String("IndexPage"))
                    info.indexPage = settings.value(1).toString();
                else if (key == QLatin1String("EmbeddedHelpSkin"))
                    info.embeddedHelpSkin = settings.value(1).toString();
            }
        }
        QSqlQuery columns(db);
        // The columns are listed first because a SELECT naming a column that the table lacks would
        // fail, and every help pane lookup in that database with it.
        if (columns.exec(QStringLiteral("PRAGMA table_info(doc_aliases)"))) {
            while (columns.next()) {
                if (columns.value(QStringLiteral("name")).toString() == kHelpPanePath) {
                    info.pathColumn = kHelpPanePath;
                    break;
                }
            }
        }
        urlToDb_.insert(url, info);
    }
}

QString QZORHelpEngine::docPath(const QString &keyword, const QString &url, bool useHelpPanePath,
                                bool fallBackToIndex) const
{
    const auto entry = urlToDb_.constFind(url);
    if (entry == urlToDb_.constEnd())
        return QString();
    // A column name cannot be bound as a parameter, so it is put into the statement text; it is
    // one of the two constants and does not come from a caller. The keyword is bound.
    const QString column = useHelpPanePath ? entry->pathColumn : kDirectPath;
    QString path;
    {
        // The inner block ends the query before the fallback below can run another one on the same
        // connection.
        const QSqlDatabase db = getDatabase(entry->databasePath);
        HelpStatementLimit limit(db);
        QSqlQuery query(db);
        query.prepare(QStringLiteral("SELECT %1 FROM doc_aliases WHERE alias_name = ?").arg(column));
        query.addBindValue(keyword);
        if (query.exec() && query.next())
            path = query.value(0).toString();
    }
    // A path that would leave the help URL is treated as if the database had none, so the index
    // fallback can still apply.
    if (!path.isEmpty() && !isContainedPath(path))
        path.clear();
    // The recursion is at most one level deep, because the second call asks for the index keyword
    // itself. It applies only where the help pane column exists; a direct path lookup does not
    // fall back.
    if (useHelpPanePath && fallBackToIndex && path.isEmpty() && column != kDirectPath && keyword != kIndexKeyword)
        return docPath(kIndexKeyword, url, true, true);
    return path;
}

QString QZORHelpEngine::keywordData(const QString &keyword, bool useHelpPanePath, bool fallBackToIndex)
{
    // Sources are asked in a fixed order: registered HTML, then installed packages, then the
    // cached databases. A keyword found early hides the same keyword further on.
    if (htmlKeywords_.contains(keyword))
        return htmlKeywords_.value(keyword);
    const QZORPackageManager *packages = QZORPackageManager::instance();
    if (packages->helpKeywordExists(keyword))
        return packages->helpKeywordData(keyword);
    const bool offline = LSSettingsMgr::GetUseOfflineHelp();
    // The setting can change outside setUseOfflineHelp, so it is read again here, and the map is
    // rebuilt before the loop relies on it.
    if (offline != offline_) {
        offline_ = offline;
        updateUrlToDbDict();
    }
    for (const QString &url : qAsConst(activeUrls_)) {
        if (!takesPart(url))
            continue;
        const QString path = docPath(keyword, url, useHelpPanePath, fallBackToIndex);
        if (!path.isEmpty())
            return url + QLatin1Char('/') + path;
    }
    return QString();
}

bool QZORHelpEngine::keywordExists(const QString &keyword) const
{
    if (keyword.isEmpty())
        return false;
    if (htmlKeywords_.contains(keyword) || QZORPackageManager::instance()->helpKeywordExists(keyword))
        return true;
    if (urlToDb_.isEmpty() && initializing_)
        return true;
    for (const QString &url : qAsConst(activeUrls_)) {
        // With false for the help pane flag, docPath ignores the fallback flag. A fallback to the
        // index would make unknown keywords count as known.
        if (takesPart(url) && !docPath(keyword, url, false, true).isEmpty())
            return true;
    }
    return false;
}

void QZORHelpEngine::addKeywordForHtml(const QString &keyword, const QString &html)
{
    // A second registration of the same keyword replaces the earlier HTML.
    htmlKeywords_.insert(keyword, html);
}

bool QZORHelpEngine::isKeywordForHtml(const QString &keyword) const
{
    return htmlKeywords_.contains(keyword);
}

QString QZORHelpEngine::htmlData(const QString &keyword) const
{
    return htmlKeywords_.value(keyword);
}

bool QZORHelpEngine::searchAvailable() const
{
    return !urlToDb_.isEmpty() || QFileInfo(searchIndexDatabase()).isFile();
}

void QZORHelpEngine::search(const QString &text)
{
    searchResults_.clear();
    // Shared by all the databases of one search, so a transformer listed in several of them
    // appears once, at the place where it was first found.
    QSet<QString> found;
    for (const QString &url : qAsConst(activeUrls_)) {
        const auto entry = urlToDb_.constFind(url);
        if (entry != urlToDb_.constEnd())
            populateSearchResults(getDatabase(entry->databasePath), text, found);
    }
    if (activeUrls_.isEmpty() && QFileInfo(searchIndexDatabase()).isFile())
        populateSearchResults(getDatabase(searchIndexDatabase()), text, found);
    // Emitted even when nothing was found, so that waiting receivers also learn of an empty
    // result.
    Q_EMIT searchingFinished();
}

void QZORHelpEngine::populateSearchResults(QSqlDatabase database, const QString &text, QSet<QString> &found)
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    QString trimmed = text;
    // Quotes around the whole input are dropped, so a quoted phrase is searched as separate words.
    while (trimmed.startsWith(QLatin1Char('"')) || trimmed.startsWith(QLatin1Char('\'')))
        trimmed.remove(0, 1);
    while (trimmed.endsWith(QLatin1Char('"')) || trimmed.endsWith(QLatin1Char('\'')))
        trimmed.chop(1);
    if (trimmed.isEmpty()) {
        searchResults_.clear();
        return;
    }
    // Each word is one quoted phrase, so that no typed text is read as a search operator. The
    // full-text tables' query language has no escape for a quote inside a phrase; the tokenizer
    // splits words at quotes anyway, so a blank stands in for each. A word of punctuation only
    // would be an empty phrase, which matches nothing.
    static const QRegularExpression wordCharacter(QStringLiteral("[\\p{L}\\p{N}]"));
    QStringList phrases;
    for (QString word : trimmed.split(blanks, Qt::SkipEmptyParts)) {
        // Typing read - csv gives the two phrases "read" and "csv", as the dash has no letter or
        // digit; a"b becomes the phrase "a b".
        if (word.contains(wordCharacter))
            phrases << QLatin1Char('"') + word.replace(QLatin1Char('"'), QLatin1Char(' ')) + QLatin1Char('"');
    }
    if (phrases.isEmpty())
        return;
    HelpStatementLimit limit(database);
    QSqlQuery query(database);
    query.prepare(QStringLiteral("SELECT transformer_alias FROM transformer_texts WHERE doc_text MATCH ?"));
    // Phrases separated by a blank must all occur in a text for it to match.
    query.addBindValue(phrases.join(QLatin1Char(' ')));
    if (!query.exec())
        return;
    while (query.next()) {
        // Drops the first four characters of the alias and turns underscores into dots:
        // "pre_My_Reader" becomes "My.Reader".
        const QString name = query.value(0).toString().mid(4).replace(QLatin1Char('_'), QLatin1Char('.'));
        if (!found.contains(name)) {
            found.insert(name);
            searchResults_ << name;
        }
    }
}
