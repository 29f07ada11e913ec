// Help databases come from the help servers, and a server may be hostile. Any bytes as the rows
// of a downloaded help database (one alias a line: keyword, direct path, help-pane path and help
// text, tab-separated; the first line is the index page): every page the engine answers for a
// keyword must stay at or below the help URL it came from, and the full-text search must answer
// for any typed text (each line's help text is searched for as typed).
#include "services/help/qzorhelpengine.h"

#include <qzorcore/qzorsettingsmgr.h>

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <QVariant>

#include <cstdint>
#include <cstdlib>

namespace {

const QString kWebHelp = QStringLiteral("https://help.example:8443/zor/help");
const QString kLocalHelp = QStringLiteral("file:///opt/zor/help");
constexpr size_t kMaxInput = 64 * 1024;
constexpr int kMaxRows = 64;

void require(bool ok)
{
    if (!ok)
        std::abort();
}

// Started once, away from the network (the default online help points at a closed port), and
// past its first test of the configured URLs, so that no test replaces the URLs set here.
QZORHelpEngine *engine()
{
    static int argc = 1;
    static char name[] = "helpdatabase_fuzzer";
    static char *argv[] = {name, nullptr};
    // The two databases each input writes live in memory: the data folder they go to (the help
    // cache) is moved onto the memory file system, and their journal is kept in memory.
    static const bool inMemory = [] {
        static QTemporaryDir cache(QStringLiteral("/dev/shm/helpdatabase-fuzzer-XXXXXX"));
        if (cache.isValid())
            qputenv("XDG_DATA_HOME", QFile::encodeName(cache.path()));
        return cache.isValid();
    }();
    Q_UNUSED(inMemory);
    static QCoreApplication *app = new QCoreApplication(argc, argv);
    static QZORHelpEngine *started = [] {
        QZORSettingsMgr::instance()->setValue(1, QStringLiteral("Online Documentation Host"),
                                              QStringLiteral("127.0.0.1:9"));
        QZORHelpEngine *help = QZORHelpEngine::instance();
        QEventLoop loop;
        QObject::connect(help, &QZORHelpEngine::helpInitialized, &loop, &QEventLoop::quit);
        QTimer::singleShot(30000, &loop, &QEventLoop::quit);
        if (help->isInitializing())
            loop.exec();
        require(!help->isInitializing());
        return help;
    }();
    Q_UNUSED(app);
    return started;
}

struct Row
{
    QString keyword;
    QVariant direct;
    QVariant pane;
    QString text;
};

QVariant field(const QStringList &fields, int i)
{
    return i < fields.size() ? QVariant(fields.at(i)) : QVariant(QVariant::String);
}

bool writeDatabase(const QString &path, const QString &indexPage, const QList<Row> &rows)
{
    QFile::remove(path);
    bool ok = true;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fuzz-writer"));
        db.setDatabaseName(path);
        ok = db.open();
        QSqlQuery q(db);
        // A scratch file rewritten for every input: no syncing to the disk.
        q.exec(QStringLiteral("PRAGMA synchronous = OFF"));
        q.exec(QStringLiteral("PRAGMA journal_mode = MEMORY"));
        db.transaction();
        const auto run = [&](const QString &sql, const QVariantList &values) {
            q.prepare(sql);
            for (const QVariant &v : values)
                q.addBindValue(v);
            ok = ok && q.exec();
        };
        run(QStringLiteral("CREATE TABLE help_settings (key TEXT, value TEXT)"), {});
        run(QStringLiteral("INSERT INTO help_settings VALUES ('IndexPage', ?)"), {indexPage});
        run(QStringLiteral("CREATE TABLE doc_aliases (alias_name TEXT, doc_direct_path TEXT, doc_helppane_path TEXT)"),
            {});
        run(QStringLiteral("CREATE VIRTUAL TABLE transformer_texts USING fts4(transformer_alias, doc_text)"), {});
        for (const Row &row : rows) {
            run(QStringLiteral("INSERT INTO doc_aliases VALUES (?, ?, ?)"), {row.keyword, row.direct, row.pane});
            run(QStringLiteral("INSERT INTO transformer_texts VALUES (?, ?)"),
                {QStringLiteral("zor_") + row.keyword, row.text});
        }
        ok = db.commit() && ok;
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("fuzz-writer"));
    return ok;
}

// "." or a bare anchor is the help URL's own page.
bool isAtOrBelow(const QString &path, const QString &root)
{
    const QString clean = QDir::cleanPath(path);
    return clean == root || clean.startsWith(root + QLatin1Char('/'));
}

// The address as a browser or a server sees it: its path decoded and its steps resolved.
void requireBelow(const QString &answer, const QString &base)
{
    const QUrl url(answer, QUrl::TolerantMode);
    const QUrl root(base);
    require(url.isValid() && url.scheme() == root.scheme() && url.host() == root.host() && url.port() == root.port()
            && url.userInfo().isEmpty());
    require(isAtOrBelow(url.path(QUrl::FullyDecoded), root.path()));
    if (url.isLocalFile())
        require(isAtOrBelow(url.toLocalFile(), root.path()));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > kMaxInput)
        return 0;
    QZORHelpEngine *help = engine();
    const QStringList lines =
        QString::fromUtf8(reinterpret_cast<const char *>(data), int(size)).split(QLatin1Char('\n'));
    QList<Row> rows;
    for (int i = 1; i < lines.size() && rows.size() < kMaxRows; ++i) {
        const QStringList fields = lines.at(i).split(QLatin1Char('\t'));
        rows.append({fields.at(0), field(fields, 1), field(fields, 2), field(fields, 3).toString()});
    }
    for (const QString &base : {kWebHelp, kLocalHelp}) {
        require(writeDatabase(QZORHelpEngine::cachedDatabasePath(base + QStringLiteral("/help_system.db")), lines.at(0),
                              rows));
        help->setActiveUrls({base});
        for (const Row &row : rows) {
            for (bool pane : {false, true}) {
                const QString answer = help->keywordData(row.keyword, pane, true);
                if (!answer.isEmpty())
                    requireBelow(answer, base);
                if (!pane && !row.keyword.isEmpty())
                    require(help->keywordExists(row.keyword) == !answer.isEmpty());
            }
        }
        for (const Row &row : rows)
            help->search(row.text);
    }
    return 0;
}
