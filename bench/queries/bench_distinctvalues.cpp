// The distinct values of an expression over one feature store of 100,000 features, within the
// limits the data-aware lists use (10000 values, 50000 characters, 100000 features), through the
// engine worker thread, beside a bare SELECT DISTINCT over the same values in SQLite, the two
// taking turns. Each reports features (rows) per second; the bare query is the baseline.
#include "commands/queries/qzorevaluateexpressioncommand.h"
#include "commands/qzorcommanddispatcher.h"

#include "qzorbench.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QTemporaryDir>
#include <chrono>
#include <cmath>
#include <qzorcore/qzorsession.h>
#include <sqlite3.h>
#include <zor/features/izorfeature.h>
#include <zor/izorsession.h>
#include <zor/readers/izoruniversalwriter.h>
#include <zor/zorstring.h>

namespace {

constexpr int kFeatureCount = 100000;
constexpr int kDistinct = 5000;
constexpr int kMaxUniqueValues = 10000;
constexpr int kMaxValueLength = 50000;

QByteArray valueOf(int i)
{
    return QByteArray("value ").append(QByteArray::number(i % kDistinct));
}

// The feature store and the SQLite table, written once with the same values.
class Data
{
public:
    static Data &instance()
    {
        static Data data;
        return data;
    }
    bool isValid() const { return valid_; }
    QString store() const { return dir_.filePath(QStringLiteral("values.pvq")); }
    QString table() const { return dir_.filePath(QStringLiteral("values.sqlite")); }

private:
    Data() { valid_ = dir_.isValid() && writeStore() && writeTable(); }

    bool writeStore()
    {
        IZORSession *session = QZORGetSession();
        IZORUniversalWriter *writer = session ? session->createWriter("PVQ", nullptr) : nullptr;
        if (!writer)
            return false;
        bool ok = writer->open(store().toUtf8().constData(), ZORStringArray()) == ZOR_SUCCESS;
        IZORFeature *feature = session->createFeature();
        for (int i = 0; ok && i < kFeatureCount; ++i) {
            feature->reset();
            feature->setFeatureType("values");
            feature->setAttribute("id", ZOR_Int32(i));
            feature->setAttribute("kind", valueOf(i).constData());
            feature->addCoordinate(i % 400, i / 400, std::nan(""));
            ok = writer->write(*feature) == ZOR_SUCCESS;
        }
        ok = writer->close() == ZOR_SUCCESS && ok;
        session->destroyFeature(feature);
        session->destroyWriter(writer);
        return ok;
    }

    bool writeTable()
    {
        sqlite3 *db = nullptr;
        if (sqlite3_open(table().toUtf8().constData(), &db) != SQLITE_OK)
            return false;
        bool ok =
            sqlite3_exec(db, "CREATE TABLE t(id INTEGER, kind TEXT); BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK;
        sqlite3_stmt *insert = nullptr;
        ok = ok && sqlite3_prepare_v2(db, "INSERT INTO t VALUES(?, ?)", -1, &insert, nullptr) == SQLITE_OK;
        for (int i = 0; ok && i < kFeatureCount; ++i) {
            const QByteArray value = valueOf(i);
            sqlite3_bind_int(insert, 1, i);
            sqlite3_bind_text(insert, 2, value.constData(), value.size(), SQLITE_TRANSIENT);
            ok = sqlite3_step(insert) == SQLITE_DONE && sqlite3_reset(insert) == SQLITE_OK;
        }
        sqlite3_finalize(insert);
        ok = ok && sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
        sqlite3_close(db);
        return ok;
    }

    QTemporaryDir dir_;
    bool valid_ = false;
};

bool dataWritten(benchmark::State &state)
{
    if (Data::instance().isValid())
        return true;
    state.SkipWithError("the data could not be written");
    return false;
}

// The baseline: the distinct values of the same column by a bare SELECT DISTINCT; how many came.
int bareSelectDistinct()
{
    sqlite3 *db = nullptr;
    sqlite3_stmt *query = nullptr;
    sqlite3_open_v2(Data::instance().table().toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_prepare_v2(db, "SELECT DISTINCT kind FROM t", -1, &query, nullptr);
    QStringList values;
    while (sqlite3_step(query) == SQLITE_ROW)
        values << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(query, 0)),
                                    sqlite3_column_bytes(query, 0));
    sqlite3_finalize(query);
    sqlite3_close(db);
    return values.size();
}

// Posts the command and runs the event loop until it has finished, as a host's GUI thread would;
// the batches arrive as queued signals on the way. How many values came, or -1 on a failure.
int distinctThroughTheDispatcher(const QString &expression)
{
    QSharedPointer<QZOREvaluateExpressionCommand> command(new QZOREvaluateExpressionCommand);
    command->setFormatName(QStringLiteral("PVQ"));
    command->setDatasetName(Data::instance().store());
    command->setOneTimeUse();
    command->setExpression(expression);
    command->setMaxUniqueValues(kMaxUniqueValues);
    command->setMaxValueLength(kMaxValueLength);
    command->setMaxNumFeatures(kFeatureCount, false);
    int received = 0;
    QEventLoop loop;
    QObject::connect(command.data(), &QZOREvaluateExpressionCommand::resultsReady, &loop,
                     [&received](const QStringList &batch) { received += batch.size(); });
    QObject::connect(command.data(), &QZORCommand::finished, &loop, &QEventLoop::quit);
    QZORCommandDispatcher::instance()->postCommand(command);
    loop.exec();
    return command->status() == ZOR_SUCCESS ? received : -1;
}

// The command and the bare query take turns in every iteration, so that both meet the same
// load on a shared machine; the ratio of their rates is the figure.
void distinctValues(benchmark::State &state, const QString &expression, qzorbench::Target target, double value)
{
    if (!dataWritten(state))
        return;
    double seconds = 0, bareSeconds = 0;
    qint64 total = 0;
    for (auto _ : state) {
        auto started = std::chrono::steady_clock::now();
        const int values = distinctThroughTheDispatcher(expression);
        auto done = std::chrono::steady_clock::now();
        seconds += std::chrono::duration<double>(done - started).count();
        const int bareValues = bareSelectDistinct();
        bareSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - done).count();
        if (values != kDistinct || bareValues != kDistinct) {
            state.SkipWithError("a read did not give every value");
            return;
        }
        total += kFeatureCount;
    }
    state.counters["features_per_s"] = double(total) / seconds;
    state.counters["bare_features_per_s"] = double(total) / bareSeconds;
    qzorbench::compareCounters(state, "features_per_s", "bare_features_per_s", target, value);
}

void BM_DistinctAttributeValuesOnEngineThread(benchmark::State &state)
{
    distinctValues(state, QStringLiteral("@Value(kind)"), qzorbench::Target::AtLeast, 0.25);
}
BENCHMARK(BM_DistinctAttributeValuesOnEngineThread)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_DistinctExpressionValuesOnEngineThread(benchmark::State &state)
{
    // Each value through the engine's expression evaluator.
    distinctValues(state, QStringLiteral("@UpperCase(@Value(kind))"), qzorbench::Target::AtLeast, 0.25);
}
BENCHMARK(BM_DistinctExpressionValuesOnEngineThread)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    return qzorbench::runBenchmarks(argc, argv);
}
