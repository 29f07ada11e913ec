// Full-text help search over 10,000 help pages through the help engine, beside a LIKE '%word%'
// scan of the same texts in a plain table of the same database. Each reports searches per
// second; the scan is the baseline. Target: the full-text search at least 10 times as fast.
#include "services/help/qzorhelpengine.h"

#include "qzorbench.h"

#include <benchmark/benchmark.h>

#include <qzorcore/qzorsettingsmgr.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

namespace {

constexpr int kPages = 10000;
constexpr int kWordsPerPage = 150;
// One page in a hundred mentions it.
constexpr int kRareEvery = 100;
const QString kUrl = QStringLiteral("https://bench.example/help");
const QString kRareWord = QStringLiteral("orthorectify");

QString pageText(int page, QRandomGenerator &random)
{
    static const QStringList vocabulary = [] {
        QStringList words;
        for (int i = 0; i < 2000; ++i)
            words << QStringLiteral("term%1").arg(i);
        return words;
    }();
    QStringList words;
    for (int i = 0; i < kWordsPerPage; ++i)
        words << vocabulary.at(int(random.bounded(quint32(vocabulary.size()))));
    if (page % kRareEvery == 0)
        words[kWordsPerPage / 2] = kRareWord;
    return words.join(QLatin1Char(' '));
}

// The help database, written once into the engine's cache, with the pages in the full-text
// table and the same texts in a plain one.
bool writeDatabase()
{
    const QString path = QZORHelpEngine::cachedDatabasePath(kUrl + QStringLiteral("/help_system.db"));
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench-writer"));
        db.setDatabaseName(path);
        ok = db.open();
        QSqlQuery q(db);
        ok = ok && q.exec(QStringLiteral("CREATE TABLE help_settings (key TEXT, value TEXT)"))
             && q.exec(QStringLiteral("CREATE TABLE doc_aliases (alias_name TEXT, doc_direct_path TEXT)"))
             && q.exec(QStringLiteral("CREATE VIRTUAL TABLE transformer_texts USING fts4(transformer_alias, doc_text)"))
             && q.exec(QStringLiteral("CREATE TABLE plain_texts (transformer_alias TEXT, doc_text TEXT)"));
        QRandomGenerator random(7);
        db.transaction();
        QSqlQuery fts(db);
        QSqlQuery plain(db);
        fts.prepare(QStringLiteral("INSERT INTO transformer_texts VALUES (?, ?)"));
        plain.prepare(QStringLiteral("INSERT INTO plain_texts VALUES (?, ?)"));
        for (int page = 0; ok && page < kPages; ++page) {
            const QString alias = QStringLiteral("yrx_Transformer%1").arg(page);
            const QString text = pageText(page, random);
            fts.addBindValue(alias);
            fts.addBindValue(text);
            plain.addBindValue(alias);
            plain.addBindValue(text);
            ok = fts.exec() && plain.exec();
        }
        ok = db.commit() && ok;
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bench-writer"));
    return ok;
}

bool ready(benchmark::State &state)
{
    static const bool written = writeDatabase();
    if (!written) {
        state.SkipWithError("the help database could not be written");
        return false;
    }
    QZORHelpEngine::instance()->setActiveUrls({kUrl});
    return true;
}

void setRate(benchmark::State &state, qint64 searches)
{
    state.counters["searches_per_s"] = benchmark::Counter(double(searches), benchmark::Counter::kIsRate);
}

void BM_LikeScan(benchmark::State &state)
{
    if (!ready(state))
        return;
    QSqlDatabase db = QZORHelpEngine::getDatabase(QZORHelpEngine::instance()->databaseInfo(kUrl).databasePath);
    qint64 searches = 0;
    for (auto _ : state) {
        QSqlQuery query(db);
        query.prepare(QStringLiteral("SELECT transformer_alias FROM plain_texts WHERE doc_text LIKE ?"));
        query.addBindValue(QLatin1Char('%') + kRareWord + QLatin1Char('%'));
        int found = 0;
        if (query.exec()) {
            while (query.next())
                ++found;
        }
        if (found != kPages / kRareEvery) {
            state.SkipWithError("the scan did not find every page");
            break;
        }
        ++searches;
    }
    setRate(state, searches);
}
BENCHMARK(BM_LikeScan)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_FullTextSearch(benchmark::State &state)
{
    if (!ready(state))
        return;
    QZORHelpEngine *engine = QZORHelpEngine::instance();
    qint64 searches = 0;
    for (auto _ : state) {
        engine->search(kRareWord);
        if (engine->searchResults().size() != kPages / kRareEvery) {
            state.SkipWithError("the search did not find every page");
            break;
        }
        ++searches;
    }
    setRate(state, searches);
    qzorbench::compareWith(state, "BM_LikeScan", "searches_per_s", qzorbench::Target::AtLeast, 10);
}
BENCHMARK(BM_FullTextSearch)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // The engine's cache and settings go to folders of this run.
    QTemporaryDir home;
    for (const char *name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
        qputenv(name, home.filePath(QString::fromLatin1(name)).toLocal8Bit());
    QCoreApplication app(argc, argv);
    // The default online help would be tested on the network: point it at a closed port, and
    // let the engine take that first (empty) answer before the runs.
    QZORSettingsMgr::instance()->setValue(1, QStringLiteral("Online Documentation Host"),
                                          QStringLiteral("127.0.0.1:9"));
    QZORHelpEngine *engine = QZORHelpEngine::instance();
    QDeadlineTimer deadline(30000);
    while (engine->isInitializing() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    return qzorbench::runBenchmarks(argc, argv);
}
