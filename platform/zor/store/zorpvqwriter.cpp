/*
 * Writes features into a single-file SQLite store: rows go to pvq_features, each feature type gets
 * its own R-tree, and per-type metadata and schemas are gathered in memory. open() creates a
 * temporary database and begins one transaction, write() adds features to it, and close() stores
 * the type rows, commits and renames the file to its target. discard() is the shared way back to
 * the empty state after a failed open or close, an abort or destruction. The free functions
 * serialize a type's schema, grow it feature by feature and present it as a schema feature.
 */
#include <zor/store/zorpvq.h>
#include <zor/store/zorsqlite_p.h>

#include <zor/geometry/zorgeometryimpl.h>
#include <zor/geometry/zorgeometryxml.h>
#include <zor/zorsession.h>
#include <zor/zorstring.h>

#include <QAtomicInt>
#include <QCoreApplication>
#include <QDataStream>
#include <QDir>
#include <QFileInfo>

#include <sqlite3.h>

#include <cmath>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace zor {

namespace {

// Run by open() inside its transaction. pvq_types stays empty until close(), because counts,
// bounds and schemas are known only after the last feature. A cs_id of 0 means the empty
// coordinate system name and has no row in pvq_coordsys.
const char *kSchema =
    "PRAGMA application_id = 1347834161;"
    "PRAGMA user_version = 1;"
    "CREATE TABLE pvq_info(key TEXT PRIMARY KEY, value TEXT NOT NULL);"
    "INSERT INTO pvq_info VALUES('format', 'PVQ'), ('version', '1');"
    "CREATE TABLE pvq_coordsys(cs_id INTEGER PRIMARY KEY, name TEXT NOT NULL UNIQUE);"
    "CREATE TABLE pvq_types(type_id INTEGER PRIMARY KEY, name BLOB NOT NULL UNIQUE, display_name BLOB,"
    " count INTEGER NOT NULL, min_x REAL, max_x REAL, min_y REAL, max_y REAL, min_z REAL, max_z REAL,"
    " geometry_mask INTEGER NOT NULL, coord_systems BLOB NOT NULL, schema BLOB NOT NULL);"
    "CREATE TABLE pvq_features(fid INTEGER PRIMARY KEY, type_id INTEGER NOT NULL, cs_id INTEGER NOT NULL,"
    " spatial INTEGER NOT NULL, attrs BLOB NOT NULL, geom BLOB);";

// NaN marks a bound that no feature has set; it is stored as SQL NULL, which the REAL columns of
// pvq_types accept.
void bindReal(sqlite3_stmt *s, int i, double v)
{
    if (std::isnan(v))
        sqlite3_bind_null(s, i);
    else
        sqlite3_bind_double(s, i, v);
}

} // namespace

// The layout is a qint32 attribute count, then name, type, encoding and list flag per attribute,
// then the kinds as QDataStream writes a QVector: a quint32 count followed by the values.
// decodeSchema() relies on this exact order, so both must change together.
QByteArray encodeSchema(const QVector<SchemaAttribute> &attributes, const QVector<qint32> &kinds)
{
    QByteArray out;
    QDataStream s(&out, QIODevice::WriteOnly);
    s << qint32(attributes.size());
    for (const SchemaAttribute &a : attributes)
        s << a.name << a.type << a.encoding << a.isList;
    s << kinds;
    return out;
}

// On false the output vectors may be partly filled, so their contents count only after true. Bytes
// left over behind the kinds do not cause a failure.
bool decodeSchema(const QByteArray &blob, QVector<SchemaAttribute> &attributes, QVector<qint32> &kinds)
{
    QDataStream s(blob);
    qint32 n = 0;
    s >> n;
    // Each attribute takes more than one byte, so a count above the blob size cannot be genuine;
    // the test must come before resize(). An empty blob leaves n at 0 and is caught by the status
    // check below.
    if (n < 0 || n > blob.size())
        return false;
    attributes.resize(n);
    for (SchemaAttribute &a : attributes)
        s >> a.name >> a.type >> a.encoding >> a.isList;
    // The kinds are read by hand: QDataStream would reserve whatever count a damaged blob
    // claims, gigabytes included, before finding the blob too short.
    quint32 count = 0;
    s >> count;
    // Each kind takes 4 bytes: with 12 bytes left, a count of 3 passes and 4 is refused.
    if (s.status() != QDataStream::Ok || count > quint32(s.device()->bytesAvailable() / qint64(sizeof(qint32))))
        return false;
    kinds.resize(int(count));
    for (qint32 &kind : kinds)
        s >> kind;
    return s.status() == QDataStream::Ok;
}

namespace {

// The list flag wins over the type. Strings get only their base word here; makeSchemaFeature()
// appends the encoding.
const char *typeWord(const SchemaAttribute &a)
{
    if (a.isList)
        return "zor_list";
    switch (a.type) {
    case ZOR_ATTR_BOOLEAN:
        return "zor_boolean";
    case ZOR_ATTR_INT8:
        return "zor_int8";
    case ZOR_ATTR_UINT8:
        return "zor_uint8";
    case ZOR_ATTR_INT16:
        return "zor_int16";
    case ZOR_ATTR_UINT16:
        return "zor_uint16";
    case ZOR_ATTR_INT32:
        return "zor_int32";
    case ZOR_ATTR_UINT32:
        return "zor_uint32";
    case ZOR_ATTR_INT64:
        return "zor_int64";
    case ZOR_ATTR_UINT64:
        return "zor_uint64";
    case ZOR_ATTR_REAL32:
        return "zor_real32";
    case ZOR_ATTR_REAL64:
        return "zor_real64";
    case ZOR_ATTR_ENCODED_STRING:
        return "zor_char";
    default:
        return "zor_buffer";
    }
}

// The store's own words for the same types (what "*" attributes of a schema carry).
const char *nativeWord(const SchemaAttribute &a)
{
    if (a.isList)
        return "list";
    switch (a.type) {
    case ZOR_ATTR_BOOLEAN:
        return "logical";
    case ZOR_ATTR_INT8:
    case ZOR_ATTR_INT16:
    case ZOR_ATTR_INT32:
    case ZOR_ATTR_INT64:
        return "integer";
    case ZOR_ATTR_UINT8:
    case ZOR_ATTR_UINT16:
    case ZOR_ATTR_UINT32:
    case ZOR_ATTR_UINT64:
        return "unsigned";
    case ZOR_ATTR_REAL32:
    case ZOR_ATTR_REAL64:
        return "real";
    // Strings and every type without a case above share this word.
    default:
        return "text";
    }
}

} // namespace

// Merges one feature into the schema of its type. With a schema of (a, b) and a feature listing
// (b, c), b misses at position 0 but is found by the scan, and c is appended, giving (a, b, c).
// Existing entries are not reordered or removed.
void growSchema(QVector<SchemaAttribute> &schema, QVector<qint32> &kinds, const FeatureImpl &f)
{
    // The schema keeps the first type met under each name.
    const auto &attrs = f.attributes();
    for (size_t i = 0; i < attrs.size(); ++i) {
        const FeatureAttribute &a = attrs[i];
        // Features of one type mostly list their attributes in the same order.
        if (int(i) < schema.size() && schema[int(i)].name == a.name)
            continue;
        bool known = false;
        for (const SchemaAttribute &s : schema)
            if (s.name == a.name) {
                known = true;
                break;
            }
        if (!known)
            schema.append({a.name, a.type, a.encoding, a.isList});
    }
    const IZORGeometry *g = f.getGeometry();
    // A missing geometry is recorded as a kind of its own, so a type with polygons and features
    // without geometry lists both.
    const qint32 kind = g ? qint32(g->geometryKind()) : qint32(ZOR_GEOM_NULL);
    if (!kinds.contains(kind))
        kinds.append(kind);
}

// Each attribute yields two entries: an int16 named lanes becomes lanes = zor_int16 and *lanes =
// integer. Geometry kinds follow as zor_geometry{0}, zor_geometry{1} and so on, in the order
// growSchema() met them, with the numeric kind under the starred name.
void makeSchemaFeature(FeatureImpl &f, const QByteArray &type, const QByteArray &coordSys,
                       const QVector<SchemaAttribute> &attributes, const QVector<qint32> &kinds)
{
    f.reset();
    f.assignType(type);
    f.assignCoordSys(coordSys);
    for (const SchemaAttribute &a : attributes) {
        QByteArray word = typeWord(a);
        // A plain string attribute with no recorded encoding comes out as zor_char(utf-8).
        if (a.type == ZOR_ATTR_ENCODED_STRING)
            word += "(" + (a.encoding.isEmpty() ? QByteArray("utf-8") : a.encoding) + ")";
        f.setAttribute(a.name.constData(), word.constData());
        f.setAttribute(("*" + a.name).constData(), nativeWord(a));
    }
    for (int i = 0; i < kinds.size(); ++i) {
        const QByteArray key = "zor_geometry{" + QByteArray::number(i) + "}";
        // The empty geometry is built only so that geometryTypeWord() can map its kind to a word.
        // A null pointer is acceptable there and gives zor_no_geom.
        std::unique_ptr<IZORGeometry> g(createEmptyGeometry(kinds[i]));
        f.setAttribute(key.constData(), geometryTypeWord(g.get()).constData());
        f.setAttribute(("*" + key).constData(), QByteArray::number(kinds[i]).constData());
    }
}

// State kept per feature type while the store is open. meta, schema and kinds grow with each
// write() and reach the database only in close().
struct PvqWriter::Type
{
    qint64 id = 0;
    TypeMetadata meta;
    QVector<SchemaAttribute> schema;
    QVector<qint32> kinds;
    // Owned statement that inserts into this type's R-tree. Null means the table or statement
    // could not be made, and write() then refuses features of the type.
    sqlite3_stmt *rtree = nullptr;
};

PvqWriter::PvqWriter(ZORSession &session) : WriterBase(session, kPvqFormat) {}

// A writer destroyed before close() leaves no partial file behind.
PvqWriter::~PvqWriter()
{
    discard();
}

// Works from any stage of open(), write() or close(), since finalizing a null statement does
// nothing. The R-tree statements must be finalized before types_ is cleared and before the
// connection closes, because SQLite refuses to close a connection with live statements.
void PvqWriter::discard()
{
    for (Type &t : types_)
        sqlite3_finalize(t.rtree);
    types_.clear();
    typeByName_.clear();
    coordSys_.clear();
    closeDatabase(db_, {&insert_, &insertCs_});
    // An empty temporary_ means there is no file to delete; close() clears it after the rename for
    // that reason.
    if (!temporary_.isEmpty()) {
        QFile::remove(temporary_);
        temporary_.clear();
    }
    nextFid_ = 0;
}

ZOR_Status PvqWriter::open(const char *dataset, const IZORStringArray &parameters)
{
    if (db_)
        return fail(QStringLiteral("a dataset is already open"));
    dataset_ = QString::fromUtf8(dataset ? dataset : "");
    if (dataset_.isEmpty())
        return fail(QStringLiteral("no dataset name was given"));
    const QFileInfo info(dataset_);
    if (info.isDir())
        return fail(QStringLiteral("'%1' is a folder").arg(dataset_));
    if (!info.absoluteDir().exists())
        return fail(QStringLiteral("the folder of '%1' does not exist").arg(dataset_));
    const QStringList params = toStringList(parameters);
    // Parameters are name and value pairs, and an odd last entry is ignored. The prefix is 13
    // characters long, so DISPLAY_NAME_roads with the value Roads maps roads to Roads.
    for (int i = 0; i + 1 < params.size(); i += 2)
        if (params.at(i).startsWith(QLatin1String("DISPLAY_NAME_")))
            displayNames_.insert(params.at(i).mid(13), params.at(i + 1));

    // Written under a temporary name beside the target and renamed at close, so the real
    // name only ever holds a complete store. SQLite creates it with the usual permissions.
    static QAtomicInt counter;
    // For roads.pvq in process 4711 the first candidate is .roads.pvq.4711-0.partial. The process
    // id separates processes and the shared counter separates writers within one. Staying in the
    // target's folder keeps the later rename on one file system.
    for (int attempt = 0; attempt < 100 && temporary_.isEmpty(); ++attempt) {
        const QString candidate = info.absoluteDir().filePath(QStringLiteral(".%1.%2-%3.partial")
                                                                  .arg(info.fileName())
                                                                  .arg(QCoreApplication::applicationPid())
                                                                  .arg(counter.fetchAndAddRelaxed(1)));
        if (!QFileInfo::exists(candidate))
            temporary_ = candidate;
    }
    if (temporary_.isEmpty())
        return fail(QStringLiteral("cannot write in the folder of '%1'").arg(dataset_));
    if (sqlite3_open_v2(QFile::encodeName(temporary_).constData(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                        nullptr)
        != SQLITE_OK) {
        // SQLite normally hands back a connection even when opening fails. The message belongs to
        // it, so it is copied before discard() closes it.
        const QString e = QString::fromUtf8(sqlite3_errmsg(db_));
        const QString t = temporary_;
        temporary_.clear(); // not ours to remove: it may be someone else's
        discard();
        return fail(QStringLiteral("cannot write '%1': %2").arg(t, e));
    }
    char *err = nullptr;
    // The page size has to be set before the first table is created. With the journal off SQLite
    // cannot roll back, so a failed load is undone by deleting the file. The transaction begun
    // here stays open until the COMMIT in close().
    const QByteArray setup = QByteArray("PRAGMA page_size = 16384; PRAGMA journal_mode = OFF; PRAGMA synchronous = "
                                        "OFF; PRAGMA locking_mode = EXCLUSIVE;"
                                        " PRAGMA cache_size = -65536; BEGIN;")
                             + kSchema;
    if (sqlite3_exec(db_, setup.constData(), nullptr, nullptr, &err) != SQLITE_OK
        || sqlite3_prepare_v2(db_, "INSERT INTO pvq_features VALUES(?,?,?,?,?,?)", -1, &insert_, nullptr) != SQLITE_OK
        || sqlite3_prepare_v2(db_, "INSERT INTO pvq_coordsys VALUES(?,?)", -1, &insertCs_, nullptr) != SQLITE_OK) {
        const QString e = QString::fromUtf8(err ? err : sqlite3_errmsg(db_));
        sqlite3_free(err);
        discard();
        return fail(e);
    }
    // Reserves id 0 for the empty name, so features without a coordinate system need no row and
    // the first named one gets id 1.
    coordSys_.insert(QByteArray(), 0);
    return ZOR_SUCCESS;
}

// Finds or creates the state of a type. typeByName_ keeps pointers to elements of types_, so
// types_ must be a container that does not move its elements as it grows.
PvqWriter::Type &PvqWriter::typeOf(const QByteArray &name)
{
    if (Type *t = typeByName_.value(name))
        return *t;
    types_.emplace_back();
    Type &t = types_.back();
    // Taken after the append, so ids start at 1. The id also names the R-tree table, which keeps
    // arbitrary type names out of the SQL text.
    t.id = qint64(types_.size());
    t.meta.name = name;
    t.meta.displayName = displayNames_.value(QString::fromUtf8(name)).toUtf8();
    typeByName_.insert(name, &t);
    const QByteArray create =
        "CREATE VIRTUAL TABLE pvq_rtree_" + QByteArray::number(t.id) + " USING rtree(fid, min_x, max_x, min_y, max_y)";
    const QByteArray insert = "INSERT INTO pvq_rtree_" + QByteArray::number(t.id) + " VALUES(?,?,?,?,?)";
    if (sqlite3_exec(db_, create.constData(), nullptr, nullptr, nullptr) != SQLITE_OK
        || sqlite3_prepare_v2(db_, insert.constData(), -1, &t.rtree, nullptr) != SQLITE_OK)
        t.rtree = nullptr;
    return t;
}

// Returns the id for a name, inserting a row the first time it is met, or -1 if the insert fails.
// A failed name is not cached.
qint64 PvqWriter::coordSysId(const QByteArray &name)
{
    auto it = coordSys_.constFind(name);
    if (it != coordSys_.constEnd())
        return it.value();
    // Entry 0 is already in the map, so its size is the next free id: 1 for the first named
    // system, 2 for the second.
    const qint64 id = coordSys_.size();
    sqlite3_bind_int64(insertCs_, 1, id);
    sqlite3_bind_blob(insertCs_, 2, name.constData(), name.size(), SQLITE_STATIC);
    const int rc = sqlite3_step(insertCs_);
    sqlite3_reset(insertCs_);
    if (rc != SQLITE_DONE)
        return -1;
    coordSys_.insert(name, id);
    return id;
}

// Stores one feature in two places that share the fid: the row in pvq_features and, when it has a
// complete x/y box, an entry in its type's R-tree.
ZOR_Status PvqWriter::write(const IZORFeature &feature)
{
    const FeatureImpl *f = writable(feature, db_ != nullptr);
    if (!f)
        return ZOR_FAILURE;
    Type &t = typeOf(f->typeBytes());
    if (!t.rtree)
        return fail(QString::fromUtf8(sqlite3_errmsg(db_)));
    const qint64 cs = coordSysId(f->coordSysBytes());
    if (cs < 0)
        return fail(QString::fromUtf8(sqlite3_errmsg(db_)));

    growSchema(t.schema, t.kinds, *f);
    t.meta.grow(*f);

    encodeAttributes(*f, attrs_);
    const IZORGeometry *g = f->getGeometry();
    // A geometry object of the null kind still gets its blob in the geom column, but its spatial
    // flag is 0.
    const bool spatial = g && !g->isGeometryKind(ZOR_GEOM_NULL);
    const qint64 fid = nextFid_++;
    sqlite3_bind_int64(insert_, 1, fid);
    sqlite3_bind_int64(insert_, 2, t.id);
    sqlite3_bind_int64(insert_, 3, cs);
    sqlite3_bind_int(insert_, 4, spatial ? 1 : 0);
    // SQLITE_STATIC makes SQLite read the buffer in place, so attrs_ and geom_ must stay unchanged
    // until the step below has run.
    sqlite3_bind_blob(insert_, 5, attrs_.constData(), attrs_.size(), SQLITE_STATIC);
    if (g) {
        geometryToBinary(*g, geom_);
        sqlite3_bind_blob(insert_, 6, geom_.constData(), geom_.size(), SQLITE_STATIC);
    } else {
        // Resetting a statement keeps its bindings. Without this line the previous feature's
        // geometry would still be bound.
        sqlite3_bind_null(insert_, 6);
    }
    int rc = sqlite3_step(insert_);
    sqlite3_reset(insert_);
    if (rc != SQLITE_DONE)
        return fail(QString::fromUtf8(sqlite3_errmsg(db_)));

    double minX, maxX, minY, maxY;
    f->boundingBox(minX, maxX, minY, maxY);
    // NaN means no extent in that direction. Such features have no R-tree entry and can be found
    // only through pvq_features.
    if (!std::isnan(minX) && !std::isnan(minY) && !std::isnan(maxX) && !std::isnan(maxY)) {
        sqlite3_bind_int64(t.rtree, 1, fid);
        sqlite3_bind_double(t.rtree, 2, minX);
        sqlite3_bind_double(t.rtree, 3, maxX);
        sqlite3_bind_double(t.rtree, 4, minY);
        sqlite3_bind_double(t.rtree, 5, maxY);
        rc = sqlite3_step(t.rtree);
        sqlite3_reset(t.rtree);
        if (rc != SQLITE_DONE)
            return fail(QString::fromUtf8(sqlite3_errmsg(db_)));
    }
    return ZOR_SUCCESS;
}

// Every path past the first check ends in discard(), so the writer is empty afterwards whether or
// not the store was completed.
ZOR_Status PvqWriter::close()
{
    if (!db_)
        return fail(QStringLiteral("no dataset is open"));
    sqlite3_stmt *ins = nullptr;
    if (sqlite3_prepare_v2(db_, "INSERT INTO pvq_types VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?)", -1, &ins, nullptr)
        != SQLITE_OK) {
        const QString e = QString::fromUtf8(sqlite3_errmsg(db_));
        discard();
        return fail(e);
    }
    bool ok = true;
    for (const Type &t : types_) {
        const QByteArray cs = QList<QByteArray>(t.meta.coordSystems).join('\n');
        const QByteArray schema = encodeSchema(t.schema, t.kinds);
        sqlite3_bind_int64(ins, 1, t.id);
        sqlite3_bind_blob(ins, 2, t.meta.name.constData(), t.meta.name.size(), SQLITE_STATIC);
        sqlite3_bind_blob(ins, 3, t.meta.displayName.constData(), t.meta.displayName.size(), SQLITE_STATIC);
        sqlite3_bind_int64(ins, 4, t.meta.count);
        // Parameters 5 to 10 follow the order of bounds: min and max of x, then y, then z.
        for (int i = 0; i < 6; ++i)
            bindReal(ins, 5 + i, t.meta.bounds[i]);
        sqlite3_bind_int64(ins, 11, qint64(t.meta.geometryClasses));
        // Copied by SQLite, because these byte arrays end with the loop pass while the bindings
        // outlive it.
        sqlite3_bind_blob(ins, 12, cs.constData(), cs.size(), SQLITE_TRANSIENT);
        sqlite3_bind_blob(ins, 13, schema.constData(), schema.size(), SQLITE_TRANSIENT);
        // After one failure the remaining types are no longer inserted, and the COMMIT below is
        // skipped.
        ok = ok && sqlite3_step(ins) == SQLITE_DONE;
        sqlite3_reset(ins);
    }
    sqlite3_finalize(ins);
    for (Type &t : types_) {
        sqlite3_finalize(t.rtree);
        t.rtree = nullptr;
    }
    sqlite3_finalize(insert_);
    sqlite3_finalize(insertCs_);
    insert_ = insertCs_ = nullptr;
    // Built once after loading: cheaper than keeping it up to date row by row.
    ok = ok
         && sqlite3_exec(db_, "CREATE INDEX pvq_features_by_type ON pvq_features(type_id, spatial); COMMIT", nullptr,
                         nullptr, nullptr)
                == SQLITE_OK;
    // Read before closing, since the message lives in the connection.
    const QString error = QString::fromUtf8(sqlite3_errmsg(db_));
    // The close call stands first so that it runs even when an earlier step failed.
    ok = sqlite3_close(db_) == SQLITE_OK && ok;
    db_ = nullptr;
    if (ok) {
        // On disk before it takes the real name.
        const int fd = ::open(QFile::encodeName(temporary_).constData(), O_RDONLY);
        ok = fd >= 0 && ::fsync(fd) == 0;
        if (fd >= 0)
            ::close(fd);
    }
    // rename() replaces an existing target in one step, so an older store under that name stays
    // whole until this point.
    if (!ok || std::rename(QFile::encodeName(temporary_).constData(), QFile::encodeName(dataset_).constData()) != 0) {
        discard();
        return fail(QStringLiteral("cannot complete '%1': %2").arg(dataset_, error));
    }
    temporary_.clear();
    discard();
    return ZOR_SUCCESS;
}

ZOR_Status PvqWriter::abort()
{
    discard();
    return ZOR_SUCCESS;
}

} // namespace zor
