/*
 * Reads a feature store through a read-only SQLite connection and answers searches with SQL over
 * its tables and R*tree indexes. open() checks the file header, the application id, the shape of
 * the tables and then that of the indexes, keeps coordinate systems and type metadata in memory,
 * and ends by starting a search. startSearch() either prepares what readFeature() steps through, a
 * row statement or the list of requested indexes, or queues finished answers such as id lists and
 * metadata. All statements share one connection whose progress handler counts their work, so the
 * counters are restarted at the start of a search and of each feature read. Statements must be
 * finalized before the connection closes, and error texts fetched before that too.
 */
#include <zor/store/zorpvq.h>
#include <zor/store/zorsqlite_p.h>

#include <zor/geometry/zorgeometryimpl.h>
#include <zor/geometry/zorgeometryxml.h>
#include <zor/readers/zorformatregistry.h>
#include <zor/zorsession.h>
#include <zor/zorstring.h>

#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#include <algorithm>
#include <cmath>

namespace zor {

namespace {

// rowToFeature() reads these columns by position: 1 is type_id, 2 cs_id, 3 attrs and 4 geom.
// Reordering them here means changing it there. Callers append their own WHERE and ORDER BY.
const char *kRowColumns = "SELECT fid, type_id, cs_id, attrs, geom FROM pvq_features";

// A hostile store may hold views or tables of other shapes under the store's names; the
// reader reads only the tables the writer makes, column for column.
struct Column
{
    const char *name;
    // Compared with the declared type after that is put in capitals, so it must be written in
    // capitals here.
    const char *type;
    // The column's place in the primary key as SQLite reports it: 1 for a single key column, 0 for
    // a column outside the key.
    int primaryKey;
};

struct Table
{
    const char *name;
    std::initializer_list<Column> columns;
};

// Columns stand in declaration order, because sameColumns() walks both lists side by side. A
// column added here makes open() refuse every store that lacks it.
const Table kTables[] = {
    {"pvq_info", {{"key", "TEXT", 1}, {"value", "TEXT", 0}}},
    {"pvq_coordsys", {{"cs_id", "INTEGER", 1}, {"name", "TEXT", 0}}},
    {"pvq_types",
     {{"type_id", "INTEGER", 1},
      {"name", "BLOB", 0},
      {"display_name", "BLOB", 0},
      {"count", "INTEGER", 0},
      {"min_x", "REAL", 0},
      {"max_x", "REAL", 0},
      {"min_y", "REAL", 0},
      {"max_y", "REAL", 0},
      {"min_z", "REAL", 0},
      {"max_z", "REAL", 0},
      {"geometry_mask", "INTEGER", 0},
      {"coord_systems", "BLOB", 0},
      {"schema", "BLOB", 0}}},
    {"pvq_features",
     {{"fid", "INTEGER", 1},
      {"type_id", "INTEGER", 0},
      {"cs_id", "INTEGER", 0},
      {"spatial", "INTEGER", 0},
      {"attrs", "BLOB", 0},
      {"geom", "BLOB", 0}}},
};

// What the spatial index of a type is made with; its shadow tables hold its nodes.
const char *kRtreeDefinition = " USING rtree(fid, min_x, max_x, min_y, max_y)";
// SQLite's rtree module keeps its data in three ordinary tables named after the index: pvq_rtree_3
// has pvq_rtree_3_node, pvq_rtree_3_parent and pvq_rtree_3_rowid.
const char *kRtreeShadows[] = {"_node", "_parent", "_rowid"};

// Our statements touch each row of our own tables a bounded number of times, so the work of
// one reader call is linear in the file's size: this many virtual-machine steps per byte
// (and a floor for small files) is far more than any needs, and stops anything else.
constexpr qint64 kStepsPerByte = 256;
// The floor applies to files of up to 390625 bytes (100000000 / 256); beyond that the size
// decides. A file of 1 MiB gets 268435456 steps.
constexpr qint64 kMinimumSteps = 100000000;
// How often SQLite calls checkWork(). A smaller number stops a runaway statement sooner but
// interrupts every statement more often.
constexpr int kStepsPerCheck = 10000;
// Temporary tables and sorts stay in memory, and may grow this far beyond what SQLite held
// when the call began.
constexpr qint64 kTemporaryMemory = 512 * 1024 * 1024;

// Values reach SQL only as bound parameters ?1, ?2, ...: never as text.
void bindAll(sqlite3_stmt *s, const QVector<QVariant> &parameters)
{
    // SQLite counts parameters from 1 and the vector from 0. Whatever is not a double is bound as
    // a 64-bit integer, which fits the callers here: they pass type ids and coordinates. A text
    // value would need a branch of its own.
    for (int i = 0; i < parameters.size(); ++i) {
        const QVariant &v = parameters.at(i);
        if (v.userType() == QMetaType::Double)
            sqlite3_bind_double(s, i + 1, v.toDouble());
        else
            sqlite3_bind_int64(s, i + 1, v.toLongLong());
    }
}

// sqlite3_column_double() gives 0 for NULL, which is a real coordinate, so a missing bound becomes
// NaN instead. answerClosest() relies on that to skip types without an extent.
double columnReal(sqlite3_stmt *s, int i)
{
    return sqlite3_column_type(s, i) == SQLITE_NULL ? kNaN : sqlite3_column_double(s, i);
}

// Copies the value, since SQLite's buffer lasts only until the statement is stepped, reset or
// finalized. The blob is fetched before its size because fetching may convert the value. NULL
// gives an empty array.
QByteArray columnBytes(sqlite3_stmt *s, int i)
{
    const void *b = sqlite3_column_blob(s, i);
    return QByteArray(static_cast<const char *>(b), sqlite3_column_bytes(s, i));
}

// Reads up to four bytes; the caller makes sure they exist. The quint8 cast keeps bytes above 0x7F
// from being sign-extended. Bytes 0x10 0x00 give 4096.
quint32 bigEndian(const QByteArray &bytes, int at, int size)
{
    quint32 v = 0;
    for (int i = 0; i < size; ++i)
        v = (v << 8) | quint8(bytes.at(at + i));
    return v;
}

// Why a file that starts as a SQLite database cannot be one whole: empty when its header
// agrees with its size. The header's page count is trusted only where its own stamp says so.
QString headerDamage(const QByteArray &header, qint64 fileSize)
{
    if (header.size() < 100)
        return QStringLiteral("it is damaged or truncated: the file ends inside its header");
    const quint32 rawPageSize = bigEndian(header, 16, 2);
    // The field has two bytes, too few for 65536, so the SQLite format stores that page size as 1.
    const qint64 pageSize = rawPageSize == 1 ? 65536 : rawPageSize;
    // Clearing the lowest set bit leaves zero only for a power of two: 4096 & 4095 is 0. This test
    // must come before the modulo below, which would otherwise divide by zero for a page size of
    // 0.
    if (pageSize < 512 || (pageSize & (pageSize - 1)) != 0)
        return QStringLiteral("it is damaged or truncated: its header names no valid page size");
    if (fileSize % pageSize != 0)
        return QStringLiteral("it is damaged or truncated: it ends inside a page");
    // Bytes 24 to 27 hold the change counter, bytes 92 to 95 the counter value for which the page
    // count at byte 28 was written. When they differ the count may be stale and is not used.
    const bool countValid = bigEndian(header, 24, 4) == bigEndian(header, 92, 4);
    const qint64 claimed = qint64(bigEndian(header, 28, 4)) * pageSize;
    // Catches a file cut exactly between pages, which the modulo cannot see: a header claiming 10
    // pages of 4096 bytes, 40960 in all, over a file of 36864. A file longer than claimed passes.
    if (countValid && claimed > fileSize)
        return QStringLiteral("it is damaged or truncated: its header claims %1 bytes, the file holds %2")
            .arg(claimed)
            .arg(fileSize);
    return QString();
}

} // namespace

PvqReader::PvqReader(ZORSession &session) : SearchingReader(session, kPvqFormat) {}

PvqReader::~PvqReader()
{
    close();
}

// Ends the current search only. byFid_ and geomByFid_ stay prepared until close(), as every search
// on this store can use them again.
void PvqReader::finishStatement()
{
    sqlite3_finalize(rows_);
    rows_ = nullptr;
    listMode_ = false;
    listPos_ = 0;
    finished_ = false;
}

// Also runs when nothing is open, from the destructor and at the start of open(). dataset_ keeps
// its value, so messages made afterwards can still name the file.
ZOR_Status PvqReader::close()
{
    // The row statement goes before the connection, because SQLite does not fully close a
    // connection that still has prepared statements.
    finishStatement();
    closeDatabase(db_, {&byFid_, &geomByFid_});
    types_.clear();
    typeIndex_.clear();
    coordSys_.clear();
    resetSearch();
    return ZOR_SUCCESS;
}

// Static because SQLite takes a plain function; the reader arrives as the context pointer set in
// open(). A non-zero result makes the running sqlite3_step() fail as interrupted, and runaway_
// lets sqlError() tell the real reason. With the minimum budget the 10001st call is the first to
// stop a statement.
int PvqReader::checkWork(void *reader)
{
    auto *r = static_cast<PvqReader *>(reader);
    r->steps_ += kStepsPerCheck;
    // sqlite3_memory_used() counts for the whole process, which is why it is compared with an
    // earlier reading and not with a fixed size.
    r->runaway_ = r->steps_ > r->stepBudget_ || sqlite3_memory_used() > r->memoryAtStart_ + kTemporaryMemory;
    return r->runaway_ ? 1 : 0;
}

// Resets the count but neither the budget, fixed per file in open(), nor the memory base, which
// belongs to the whole search.
void PvqReader::startWork()
{
    steps_ = 0;
    runaway_ = false;
}

void PvqReader::startMemoryBound()
{
    memoryAtStart_ = sqlite3_memory_used();
}

// Needs the open connection, so it must be called before close(). The runaway case comes first
// because SQLite's own message would only say that the statement was interrupted.
QString PvqReader::sqlError() const
{
    if (runaway_)
        return QStringLiteral("it asks for far more work or memory than a store of its size needs, and was stopped");
    return QString::fromUtf8(sqlite3_errmsg(db_));
}

namespace {

// The one object of that name in the store, matched as SQLite resolves names (without
// regard to case): false when there is none or more than one.
bool oneObject(sqlite3 *db, const QByteArray &name, QByteArray &type, QByteArray &sql)
{
    sqlite3_stmt *s = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT type, sql FROM sqlite_master WHERE name = ?1 COLLATE NOCASE", -1, &s, nullptr)
        != SQLITE_OK)
        return false;
    // SQLITE_STATIC makes SQLite use the caller's bytes without copying them; name outlives the
    // statement, which is finalized below.
    sqlite3_bind_text(s, 1, name.constData(), name.size(), SQLITE_STATIC);
    int rows = 0;
    // Only the first row is copied out. A second match raises rows to 2 and ends the loop, so the
    // result is false, and a lookup that fails at once leaves rows at 0.
    while (sqlite3_step(s) == SQLITE_ROW && ++rows == 1) {
        type = columnBytes(s, 0);
        sql = columnBytes(s, 1);
    }
    sqlite3_finalize(s);
    return rows == 1;
}

bool sameColumns(sqlite3 *db, const Table &table)
{
    sqlite3_stmt *s = nullptr;
    // table_xinfo, unlike table_info, also lists hidden and generated columns. Their non-zero
    // hidden value makes the comparison fail.
    if (sqlite3_prepare_v2(db, "SELECT name, type, pk, hidden FROM pragma_table_xinfo(?1)", -1, &s, nullptr)
        != SQLITE_OK)
        return false;
    sqlite3_bind_text(s, 1, table.name, -1, SQLITE_STATIC);
    auto expected = table.columns.begin();
    bool same = true;
    // An extra column fails inside the loop, as expected is already at the end. A missing column
    // ends the loop early and is caught by the final test: pvq_coordsys with cs_id alone stops
    // with expected on name.
    while (same && sqlite3_step(s) == SQLITE_ROW) {
        same = expected != table.columns.end() && columnBytes(s, 0) == expected->name
               && columnBytes(s, 1).toUpper() == expected->type && sqlite3_column_int(s, 2) == expected->primaryKey
               && sqlite3_column_int(s, 3) == 0;
        ++expected;
    }
    sqlite3_finalize(s);
    return same && expected == table.columns.end();
}

// Empty when the store's own tables are plain tables of their columns.
QString tablesDamage(sqlite3 *db)
{
    QByteArray type, sql;
    for (const Table &t : kTables) {
        // sqlite_master lists virtual tables with type "table" too, so only their SQL text tells
        // them apart. A view already fails on its type.
        if (!oneObject(db, t.name, type, sql) || type != "table" || sql.startsWith("CREATE VIRTUAL"))
            return QStringLiteral("%1 is not a table of the store").arg(QString::fromLatin1(t.name));
        if (!sameColumns(db, t))
            return QStringLiteral("the columns of %1 are not the store's").arg(QString::fromLatin1(t.name));
    }
    return QString();
}

// Empty when the spatial index of the type is one the writer makes, over plain tables.
QString indexDamage(sqlite3 *db, qint64 typeId)
{
    // The SQL text must match to the letter. For type 3 it is CREATE VIRTUAL TABLE pvq_rtree_3
    // followed by kRtreeDefinition, which also fixes the column names that envelopeQuery() uses.
    const QByteArray name = "pvq_rtree_" + QByteArray::number(typeId);
    QByteArray type, sql;
    bool ok =
        oneObject(db, name, type, sql) && type == "table" && sql == "CREATE VIRTUAL TABLE " + name + kRtreeDefinition;
    for (const char *shadow : kRtreeShadows)
        ok = ok && oneObject(db, name + shadow, type, sql) && type == "table" && !sql.startsWith("CREATE VIRTUAL");
    return ok ? QString() : QStringLiteral("%1 is not a spatial index of the store").arg(QString::fromLatin1(name));
}

} // namespace

// Each step relies on the one before: the header is checked before SQLite opens the file, the
// tables before they are queried, and the indexes once the type ids are known. A failure after the
// connection is opened closes it again. The parameters are not used.
ZOR_Status PvqReader::open(const char *dataset, const IZORStringArray &)
{
    close();
    if (checkDatasetFile(dataset, dataset_) != ZOR_SUCCESS)
        return ZOR_FAILURE;
    const QFileInfo info(dataset_);
    QByteArray header;
    {
        // The inner block closes this handle before SQLite opens the same file.
        QFile f(dataset_);
        if (!f.open(QIODevice::ReadOnly))
            return fail(QStringLiteral("cannot read '%1'").arg(dataset_));
        header = f.read(100);
        // The signature is 16 bytes with its closing zero, so the length is given explicitly;
        // without it the array would end before that zero.
        if (!header.startsWith(QByteArray("SQLite format 3\0", 16)))
            return fail(QStringLiteral("'%1' is not a PVQ feature store").arg(dataset_));
    }
    // The reason must be a finished string when it comes in, because sqlError() needs the
    // connection that is closed here.
    auto damaged = [&](const QString &why) {
        const QString path = dataset_;
        close();
        return fail(QStringLiteral("'%1' is not a readable PVQ feature store: %2").arg(path, why));
    };
    const QString headerWrong = headerDamage(header, info.size());
    if (!headerWrong.isEmpty())
        return damaged(headerWrong);
    // Read-only: reading never changes the file, not even to roll back a journal.
    if (sqlite3_open_v2(QFile::encodeName(dataset_).constData(), &db_, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        // A failed open usually still yields a handle, which holds the error text and has to be
        // closed. The text is therefore copied first.
        const QString e = QString::fromUtf8(sqlite3_errmsg(db_));
        close();
        return fail(QStringLiteral("cannot open '%1': %2").arg(dataset_, e));
    }
    stepBudget_ = std::max(kMinimumSteps, kStepsPerByte * info.size());
    // Installed before the first statement, so the checks below are bounded as well. They share
    // one step count, which startSearch() restarts at the end.
    sqlite3_progress_handler(db_, kStepsPerCheck, &PvqReader::checkWork, this);
    startWork();
    startMemoryBound();
    sqlite3_stmt *s = nullptr;
    qint64 appId = 0;
    if (sqlite3_exec(db_, "PRAGMA temp_store = MEMORY", nullptr, nullptr, nullptr) != SQLITE_OK
        || sqlite3_prepare_v2(db_, "PRAGMA application_id", -1, &s, nullptr) != SQLITE_OK)
        return damaged(QStringLiteral("it is damaged or truncated: %1").arg(sqlError()));
    int rc = sqlite3_step(s);
    if (rc == SQLITE_ROW)
        appId = sqlite3_column_int64(s, 0);
    // Finalized before any return, since damaged() closes the connection and does not know this
    // local statement. The loops below keep the same order.
    sqlite3_finalize(s);
    if (rc != SQLITE_ROW)
        return damaged(QStringLiteral("it is damaged or truncated: %1").arg(sqlError()));
    if (appId != kPvqApplicationId)
        return damaged(QStringLiteral("it is a SQLite database of another kind"));
    // The tables are checked before any is read.
    const QString notOurs = tablesDamage(db_);
    if (!notOurs.isEmpty())
        return damaged(notOurs);
    QHash<QByteArray, QByteArray> infoRows;
    if (sqlite3_prepare_v2(db_, "SELECT key, value FROM pvq_info", -1, &s, nullptr) != SQLITE_OK)
        return damaged(sqlError());
    while ((rc = sqlite3_step(s)) == SQLITE_ROW)
        infoRows.insert(columnBytes(s, 0), columnBytes(s, 1));
    sqlite3_finalize(s);
    if (rc != SQLITE_DONE)
        return damaged(sqlError());
    // A missing key reads as an empty value, so it is refused like a wrong one.
    if (infoRows.value("format") != "PVQ" || infoRows.value("version") != "1")
        return damaged(QStringLiteral("unknown format version '%1'").arg(QString::fromUtf8(infoRows.value("version"))));

    if (sqlite3_prepare_v2(db_, "SELECT cs_id, name FROM pvq_coordsys ORDER BY cs_id", -1, &s, nullptr) != SQLITE_OK)
        return damaged(sqlError());
    // Entry 0 is the empty name that stands for no coordinate system, so a cs_id is directly an
    // index into this vector.
    coordSys_ = {QByteArray()};
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        // Ids must therefore run 1, 2, 3 without gaps. With ids 1, 2, 4 the vector holds three
        // entries when 4 arrives; the loop stops with rc still SQLITE_ROW, which the test below
        // tells from an SQLite error.
        if (sqlite3_column_int64(s, 0) != coordSys_.size())
            break;
        coordSys_.append(columnBytes(s, 1));
    }
    sqlite3_finalize(s);
    if (rc != SQLITE_DONE)
        return damaged(rc == SQLITE_ROW ? QStringLiteral("coordinate systems out of order") : sqlError());

    if (sqlite3_prepare_v2(db_,
                           "SELECT type_id, name, display_name, count, min_x, max_x, min_y, max_y, min_z, max_z,"
                           " geometry_mask, coord_systems, schema FROM pvq_types ORDER BY type_id",
                           -1, &s, nullptr)
        != SQLITE_OK)
        return damaged(sqlError());
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        Type t;
        t.id = sqlite3_column_int64(s, 0);
        t.meta.name = columnBytes(s, 1);
        t.meta.displayName = columnBytes(s, 2);
        t.meta.count = sqlite3_column_int64(s, 3);
        // Columns 4 to 9 fill the bounds as min x, max x, min y, max y, min z, max z, the order
        // answerClosest() counts on.
        for (int i = 0; i < 6; ++i)
            t.meta.bounds[i] = columnReal(s, 4 + i);
        t.meta.geometryClasses = quint64(sqlite3_column_int64(s, 10));
        t.meta.coordSystems = columnBytes(s, 11).split('\n');
        t.schema = columnBytes(s, 12);
        // Inserted before the append, while the size is still the position the type is about to
        // take.
        typeIndex_.insert(t.id, types_.size());
        types_.append(t);
    }
    sqlite3_finalize(s);
    if (rc != SQLITE_DONE)
        return damaged(sqlError());
    // Later searches build index names from these ids, so each index has to be checked before the
    // first search runs.
    for (const Type &t : types_) {
        const QString wrong = indexDamage(db_, t.id);
        if (!wrong.isEmpty())
            return damaged(wrong);
    }
    const QByteArray byFid = QByteArray(kRowColumns) + " WHERE fid = ?";
    if (sqlite3_prepare_v2(db_, byFid.constData(), -1, &byFid_, nullptr) != SQLITE_OK
        || sqlite3_prepare_v2(db_, "SELECT geom FROM pvq_features WHERE fid = ?", -1, &geomByFid_, nullptr)
               != SQLITE_OK)
        return damaged(sqlError());
    // Runs the request that is current at this moment. If it cannot start, the store is closed
    // again and the search's own error is returned.
    const ZOR_Status st = startSearch();
    if (st != ZOR_SUCCESS)
        close();
    return st;
}

// The pointers lead into types_, which is filled in open() and emptied in close(); they must not
// be kept beyond a search. The order is that of the type ids.
QVector<const PvqReader::Type *> PvqReader::wantedTypes() const
{
    QVector<const Type *> out;
    for (const Type &t : types_)
        if (request().wantsType(t.meta.name))
            out.append(&t);
    return out;
}

// Expects rows_ to be null, as finishStatement() leaves it; a statement still there would be lost
// without being finalized. Nothing is stepped yet, so errors while running show up in
// readFeature().
ZOR_Status PvqReader::prepareRows(const QByteArray &sql, const Parameters &parameters)
{
    if (sqlite3_prepare_v2(db_, sql.constData(), -1, &rows_, nullptr) != SQLITE_OK)
        return fail(sqlError());
    bindAll(rows_, parameters);
    return ZOR_SUCCESS;
}

// Appends to out without clearing it. On false, out may hold the ids read before the error.
bool PvqReader::fids(const QByteArray &sql, const Parameters &parameters, QVector<qint64> &out)
{
    sqlite3_stmt *s = nullptr;
    if (sqlite3_prepare_v2(db_, sql.constData(), -1, &s, nullptr) != SQLITE_OK)
        return false;
    bindAll(s, parameters);
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW)
        out.append(sqlite3_column_int64(s, 0));
    sqlite3_finalize(s);
    return rc == SQLITE_DONE;
}

// Two boxes meet when neither lies wholly beside the other. Touching edges count: a window from x
// 10 to 20 finds a box from 20 to 25. The numbered parameters let startSearch() join this query
// for several types and bind the envelope once. The R*tree keeps 32-bit coordinates rounded
// outwards, so a box may match slightly early but is not missed.
QByteArray PvqReader::envelopeQuery(qint64 typeId)
{
    // The table name is the store's own type number; the envelope is ?1 to ?4 (envelope()).
    return "SELECT fid FROM pvq_rtree_" + QByteArray::number(typeId)
           + " WHERE max_x >= ?1 AND min_x <= ?3 AND max_y >= ?2 AND min_y <= ?4";
}

PvqReader::Parameters PvqReader::envelope(double minX, double minY, double maxX, double maxY)
{
    return {minX, minY, maxX, maxY};
}

// Queues one answer for each wanted type that has matching features, ids ascending. The condition
// becomes part of the SQL text, so it has to be a constant from the code, as in both calls below.
ZOR_Status PvqReader::answerIds(const char *attribute, const QByteArray &condition)
{
    for (const Type *t : wantedTypes()) {
        QVector<qint64> ids;
        const QByteArray sql = "SELECT fid FROM pvq_features WHERE type_id = ?1" + condition + " ORDER BY fid";
        if (!fids(sql, {t->id}, ids))
            return fail(sqlError());
        if (ids.isEmpty())
            continue;
        makeIdAnswer(queueAnswer(), t->meta.name, attribute, ids);
    }
    return ZOR_SUCCESS;
}

// A row with a NULL geometry is a success with an empty pointer. False means that the row is
// absent or cannot be read, or that its bytes do not decode.
bool PvqReader::loadGeometry(qint64 fid, GeomPtr &geometry)
{
    sqlite3_bind_int64(geomByFid_, 1, fid);
    geometry.reset();
    bool ok = sqlite3_step(geomByFid_) == SQLITE_ROW;
    if (ok && sqlite3_column_type(geomByFid_, 0) != SQLITE_NULL) {
        geometry.reset(geometryFromBinary(static_cast<const char *>(sqlite3_column_blob(geomByFid_, 0)),
                                          sqlite3_column_bytes(geomByFid_, 0)));
        ok = bool(geometry);
    }
    // Needed on every path: SQLite refuses to bind new values to a statement that has been stepped
    // and not reset.
    sqlite3_reset(geomByFid_);
    return ok;
}

// Finds the nearest feature of each wanted type separately, so several types can each give an
// answer of one id. A negative limit means no limit.
ZOR_Status PvqReader::answerClosest()
{
    const double x = request().minX, y = request().minY, limit = request().maxDistance;
    for (const Type *t : wantedTypes()) {
        const double *b = t->meta.bounds;
        if (std::isnan(b[0]))
            continue;
        // Widen a window around the point until it holds a candidate, then look again within
        // the best distance found: a box can hold a farther feature than one just outside it.
        double r = limit >= 0 ? limit : std::max(1e-9, std::max(b[1] - b[0], b[3] - b[2]) / 1000);
        // The distance from the point to the farthest corner of the type's bounds. Once r exceeds
        // it the window covers them all, so finding nothing is final. For bounds 0 to 10 on both
        // axes and the point (13, 14) it is hypot(13, 14), about 19.1.
        const double reach = std::hypot(std::max(std::fabs(x - b[0]), std::fabs(x - b[1])),
                                        std::max(std::fabs(y - b[2]), std::fabs(y - b[3])));
        QVector<qint64> candidates;
        for (;;) {
            candidates.clear();
            if (!fids(envelopeQuery(t->id), envelope(x - r, y - r, x + r, y + r), candidates))
                return fail(sqlError());
            // Unbounded extents make the window infinite at once, or after a few widenings.
            if (!candidates.isEmpty() || limit >= 0 || r > reach || std::isinf(r))
                break;
            // In that example r starts at 0.01 and runs 0.04, 0.16, 0.64, 2.56, 10.24, 40.96; the
            // last is past the reach and ends the loop whatever it finds.
            r *= 4;
        }
        qint64 best = -1;
        double bestDistance = std::numeric_limits<double>::infinity();
        auto consider = [&](const QVector<qint64> &ids) -> bool {
            for (qint64 fid : ids) {
                GeomPtr g;
                if (!loadGeometry(fid, g))
                    return false;
                const double d = g ? distanceTo(*g, x, y) : std::numeric_limits<double>::infinity();
                // The id queries here have no ORDER BY, so an equal distance goes to the lowest
                // fid to keep the answer stable. A feature without a geometry counts as infinitely
                // far and is not chosen.
                if (d < bestDistance || (d == bestDistance && fid < best)) {
                    bestDistance = d;
                    best = fid;
                }
            }
            return true;
        };
        if (!consider(candidates))
            return fail(QStringLiteral("a geometry of '%1' is damaged").arg(dataset_));
        // With r = 5 around (0, 0), a point at (4.9, 4.9) is found at distance 6.93 while one at
        // (6, 0) lies outside the window, though nearer. The second query uses 6.93 as its half
        // width and finds it. A limited search needs no second look, because its window already
        // holds everything within the limit.
        if (best >= 0 && limit < 0 && bestDistance > r) {
            QVector<qint64> more;
            const double d = bestDistance;
            if (!fids(envelopeQuery(t->id), envelope(x - d, y - d, x + d, y + d), more) || !consider(more))
                return fail(sqlError());
        }
        // The window is square and the limit is a radius: with limit 5 a point at (4, 4) is a
        // candidate, but at distance 5.66 it is dropped.
        if (best < 0 || (limit >= 0 && bestDistance > limit))
            continue;
        makeIdAnswer(queueAnswer(), t->meta.name, "zor_envelope_id_list", {best});
    }
    return ZOR_SUCCESS;
}

// Feature searches return before answerOnly(), leaving rows_ or the list mode for readFeature().
// The searches after it do all their work here and queue the answers.
ZOR_Status PvqReader::startSearch()
{
    finishStatement();
    startWork();
    startMemoryBound();
    const SearchRequest &r = request();
    const QByteArray &type = r.type;
    if (type == search::kAllFeatures) {
        if (r.featureTypes.isEmpty())
            return prepareRows(QByteArray(kRowColumns) + " ORDER BY fid", {});
        QByteArray placeholders;
        Parameters typeIds;
        // Three wanted types give the list ?1,?2,?3. If none of the names is in the store the list
        // is empty, which SQLite accepts and matches with no row.
        for (const Type *t : wantedTypes()) {
            typeIds.append(t->id);
            placeholders += (placeholders.isEmpty() ? "?" : ",?") + QByteArray::number(typeIds.size());
        }
        return prepareRows(QByteArray(kRowColumns) + " WHERE type_id IN (" + placeholders + ") ORDER BY fid", typeIds);
    }
    if (type == search::kSpecifiedFeatureList) {
        // No statement is prepared: readFeature() looks up each index through byFid_, in the order
        // of the request and with its repeats.
        listMode_ = true;
        return ZOR_SUCCESS;
    }
    if (type == search::kEnvelopeIntersects) {
        QByteArray union_;
        for (const Type *t : wantedTypes())
            union_ += (union_.isEmpty() ? "" : " UNION ALL ") + envelopeQuery(t->id);
        // A statement that yields no rows lets readFeature() reach its normal end of data without
        // a special case.
        if (union_.isEmpty())
            return prepareRows(QByteArray(kRowColumns) + " WHERE 0", {});
        return prepareRows(QByteArray(kRowColumns) + " WHERE fid IN (" + union_ + ") ORDER BY fid",
                           envelope(r.minX, r.minY, r.maxX, r.maxY));
    }
    answerOnly();
    if (type == search::kEnvelopeIds) {
        for (const Type *t : wantedTypes()) {
            QVector<qint64> ids;
            if (!fids(envelopeQuery(t->id) + " ORDER BY fid", envelope(r.minX, r.minY, r.maxX, r.maxY), ids))
                return fail(sqlError());
            if (ids.isEmpty())
                continue;
            makeIdAnswer(queueAnswer(), t->meta.name, "zor_envelope_id_list", ids);
        }
        return ZOR_SUCCESS;
    }
    if (type == search::kClosestId)
        return answerClosest();
    if (type == search::kFeatureTypeIds)
        return answerIds("zor_feature_type_id_list", QByteArray());
    if (type == search::kNonSpatialIds)
        return answerIds("zor_nonspatial_id_list", " AND spatial = 0");
    // Answered from what open() loaded, without running a statement.
    if (type == search::kMetadata) {
        for (const Type *t : wantedTypes()) {
            makeMetadataAnswer(queueAnswer(), t->meta, dataset_);
        }
        return ZOR_SUCCESS;
    }
    return fail(QStringLiteral("the search '%1' is not supported").arg(QString::fromUtf8(type)));
}

// The row must be one that sqlite3_step() has just delivered. On false the feature may be partly
// filled and the caller has to report the row as damaged.
bool PvqReader::rowToFeature(sqlite3_stmt *row, FeatureImpl &f)
{
    // Type 3 is normally at position 2. In a store with types 1, 2 and 5, type 5 fails the size
    // test and is found through typeIndex_.
    const qint64 typeId = sqlite3_column_int64(row, 1);
    const qint64 cs = sqlite3_column_int64(row, 2);
    // The writer numbers types from 1 in order, so the position is tried before the lookup.
    const int type = typeId > 0 && typeId <= types_.size() && types_.at(int(typeId - 1)).id == typeId
                         ? int(typeId - 1)
                         : typeIndex_.value(typeId, -1);
    if (type < 0 || cs < 0 || cs >= coordSys_.size())
        return false;
    f.refillAs(types_.at(type).meta.name, coordSys_.at(int(cs)));
    // Each sqlite3_column_ call takes and frees the connection's mutex, which costs more than
    // reading the blob: one call fetches the value, whose bytes and size are then read without
    // it. The connection is the reader's own and used on one thread at a time, so nothing else
    // can touch the value meanwhile.
    sqlite3_value *attrs = sqlite3_column_value(row, 3);
    // Past this point a damaged row leaves the feature without a geometry.
    if (!decodeAttributes(static_cast<const char *>(sqlite3_value_blob(attrs)), sqlite3_value_bytes(attrs), f,
                          records_)) {
        // The feature may have been used for an earlier row, whose geometry would otherwise remain
        // under the new type and attributes.
        f.removeGeometry();
        return false;
    }
    sqlite3_value *geom = sqlite3_column_value(row, 4);
    const char *blob = static_cast<const char *>(sqlite3_value_blob(geom));
    // No bytes are either no geometry (NULL) or an empty blob, which no geometry is written as.
    if (!blob) {
        f.removeGeometry();
        return sqlite3_value_type(geom) == SQLITE_NULL;
    }
    const int size = sqlite3_value_bytes(geom);
    // The previous geometry is refilled in place when the new one has its shape.
    if (IZORGeometry *previous = f.refillableGeometry()) {
        // A refusal is no error yet: the bytes are then decoded into a new geometry, and only if
        // that fails too is the row damaged.
        if (refillFromBinary(*previous, blob, size)) {
            f.geometryRefilled();
            return true;
        }
    }
    IZORGeometry *g = geometryFromBinary(blob, size);
    if (!g) {
        f.removeGeometry();
        return false;
    }
    f.setGeometry(g);
    return true;
}

ZOR_Status PvqReader::readFeature(FeatureImpl &feature, ZOR_Boolean &endOfData)
{
    // Called once per read, outside the loop, so all rows skipped by a filter count against the
    // same budget.
    startWork();
    if (finished_) {
        endOfData = ZOR_TRUE;
        return ZOR_SUCCESS;
    }
    const SearchRequest &r = request();
    // The type names matter only in list mode; the other feature searches have already limited the
    // types in their SQL.
    const bool filtered = !r.where.isEmpty() || !r.geometryTypes.isEmpty() || (listMode_ && !r.featureTypes.isEmpty());
    // Filtered reads fill a scratch feature, so the caller's stays as it was at the end.
    FeatureImpl &into = filtered ? scratch_ : feature;
    for (;;) {
        sqlite3_stmt *row = rows_;
        if (listMode_) {
            if (listPos_ >= r.indexes.size()) {
                endOfData = ZOR_TRUE;
                return ZOR_SUCCESS;
            }
            sqlite3_reset(byFid_);
            // An index is the fid itself, counted from 0. The position moves on before the row is
            // read, which is why the message below looks at listPos_ - 1, and a read after an
            // error goes on with the next index.
            sqlite3_bind_int64(byFid_, 1, r.indexes[listPos_++]);
            row = byFid_;
        }
        const int rc = sqlite3_step(row);
        if (rc == SQLITE_DONE) {
            if (listMode_) // a listed index that names no feature is the caller's mistake, not an end
                return fail(QStringLiteral("the feature index %1 is past the end of '%2'")
                                .arg(r.indexes[listPos_ - 1])
                                .arg(dataset_));
            finished_ = true;
            endOfData = ZOR_TRUE;
            return ZOR_SUCCESS;
        }
        // Also reached when checkWork() stopped the statement; sqlError() then gives that reason.
        if (rc != SQLITE_ROW)
            return fail(QStringLiteral("'%1' is damaged: %2").arg(dataset_, sqlError()));
        if (!rowToFeature(row, into))
            return fail(QStringLiteral("'%1' holds a damaged feature").arg(dataset_));
        if (!filtered)
            return ZOR_SUCCESS;
        // The type test comes first because it only compares names, before passesFilters() is run.
        if (listMode_ && !r.wantsType(into.typeBytes()))
            continue;
        bool passes = true;
        QString error;
        if (passesFilters(into, r, passes, error) != ZOR_SUCCESS)
            return fail(error);
        if (passes) {
            feature = into;
            return ZOR_SUCCESS;
        }
    }
}

// Running past the last type is reported through past with success, so a caller can count up until
// it is set. A type with several coordinate systems gives the first one to its schema feature.
ZOR_Status PvqReader::readTypeSchema(int index, FeatureImpl &feature, bool &past)
{
    past = index >= types_.size();
    if (past)
        return ZOR_SUCCESS;
    const Type &t = types_[index];
    QVector<SchemaAttribute> attributes;
    QVector<qint32> kinds;
    if (!decodeSchema(t.schema, attributes, kinds))
        return fail(QStringLiteral("'%1' holds a damaged schema").arg(dataset_));
    makeSchemaFeature(feature, t.meta.name, t.meta.coordSystems.value(0), attributes, kinds);
    return ZOR_SUCCESS;
}

namespace {
// Built during static initialization. It ties the same format name that the reader hands to its
// base class to both the reader and the writer.
const FormatRegistration gPvq(fileFormat(kPvqFormat, "ZOR Feature Store (PVQ)", "PVQ Files|*.pvq", true,
                                         readerMaker<PvqReader>(), writerMaker<PvqWriter>()));
}

} // namespace zor
