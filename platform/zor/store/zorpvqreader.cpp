#include <zor/store/zorpvq.h>

#include <zor/readers/zorformatregistry.h>
#include <zor/geometry/zorgeometryimpl.h>
#include <zor/geometry/zorgeometryxml.h>
#include <zor/zorsession.h>
#include <zor/zorstring.h>

#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#include <algorithm>
#include <cmath>

namespace zor {

namespace {

const char *kRowColumns = "SELECT fid, type_id, cs_id, attrs, geom FROM pvq_features";

QByteArray num(double v)
{
    return QByteArray::number(v, 'g', 17);
}

double columnReal(sqlite3_stmt *s, int i)
{
    return sqlite3_column_type(s, i) == SQLITE_NULL ? kNaN : sqlite3_column_double(s, i);
}

QByteArray columnBytes(sqlite3_stmt *s, int i)
{
    const void *b = sqlite3_column_blob(s, i);
    return QByteArray(static_cast<const char *>(b), sqlite3_column_bytes(s, i));
}

} // namespace

PvqReader::PvqReader(ZORSession &session) : session_(session) {}

PvqReader::~PvqReader()
{
    close();
}

ZOR_Status PvqReader::fail(const QString &text)
{
    session_.setLastError(QStringLiteral("PVQ reader: %1").arg(text));
    return ZOR_FAILURE;
}

void PvqReader::finishStatement()
{
    sqlite3_finalize(rows_);
    rows_ = nullptr;
    answers_.clear();
    answerMode_ = false;
    listMode_ = false;
    listPos_ = 0;
    stopped_ = false;
    readCount_ = 0;
}

ZOR_Status PvqReader::close()
{
    finishStatement();
    sqlite3_finalize(byFid_);
    sqlite3_finalize(geomByFid_);
    byFid_ = geomByFid_ = nullptr;
    if (db_) {
        sqlite3_close(db_);
        db_ = nullptr;
    }
    types_.clear();
    typeIndex_.clear();
    coordSys_.clear();
    schemaPos_ = 0;
    return ZOR_SUCCESS;
}

ZOR_Status PvqReader::open(const char *dataset, const IZORStringArray &)
{
    close();
    dataset_ = QString::fromUtf8(dataset ? dataset : "");
    const QFileInfo info(dataset_);
    if (!info.exists())
        return fail(QStringLiteral("the dataset '%1' does not exist").arg(dataset_));
    if (!info.isFile())
        return fail(QStringLiteral("the dataset '%1' is not a file").arg(dataset_));
    {
        QFile f(dataset_);
        if (!f.open(QIODevice::ReadOnly))
            return fail(QStringLiteral("cannot read '%1'").arg(dataset_));
        if (f.read(16) != QByteArray("SQLite format 3\0", 16))
            return fail(QStringLiteral("'%1' is not a PVQ feature store").arg(dataset_));
    }
    dataset_ = info.absoluteFilePath();
    // Read-only: reading never changes the file, not even to roll back a journal.
    if (sqlite3_open_v2(QFile::encodeName(dataset_).constData(), &db_, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        const QString e = QString::fromUtf8(sqlite3_errmsg(db_));
        close();
        return fail(QStringLiteral("cannot open '%1': %2").arg(dataset_, e));
    }
    auto damaged = [&](const QString &what) {
        const QString e = what.isEmpty() ? QString::fromUtf8(sqlite3_errmsg(db_)) : what;
        const QString path = dataset_;
        close();
        return fail(QStringLiteral("'%1' is not a readable PVQ feature store: %2").arg(path, e));
    };
    sqlite3_stmt *s = nullptr;
    qint64 appId = 0;
    if (sqlite3_prepare_v2(db_, "PRAGMA application_id", -1, &s, nullptr) != SQLITE_OK)
        return damaged(QString());
    if (sqlite3_step(s) == SQLITE_ROW)
        appId = sqlite3_column_int64(s, 0);
    sqlite3_finalize(s);
    if (appId != kPvqApplicationId)
        return damaged(QStringLiteral("it is a SQLite database of another kind"));
    QHash<QByteArray, QByteArray> infoRows;
    if (sqlite3_prepare_v2(db_, "SELECT key, value FROM pvq_info", -1, &s, nullptr) != SQLITE_OK)
        return damaged(QString());
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW)
        infoRows.insert(columnBytes(s, 0), columnBytes(s, 1));
    sqlite3_finalize(s);
    if (rc != SQLITE_DONE)
        return damaged(QString());
    if (infoRows.value("format") != "PVQ" || infoRows.value("version") != "1")
        return damaged(QStringLiteral("unknown format version '%1'").arg(QString::fromUtf8(infoRows.value("version"))));

    if (sqlite3_prepare_v2(db_, "SELECT cs_id, name FROM pvq_coordsys ORDER BY cs_id", -1, &s, nullptr) != SQLITE_OK)
        return damaged(QString());
    coordSys_ = {QByteArray()};
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        if (sqlite3_column_int64(s, 0) != coordSys_.size())
            break;
        coordSys_.append(columnBytes(s, 1));
    }
    sqlite3_finalize(s);
    if (rc != SQLITE_DONE)
        return damaged(rc == SQLITE_ROW ? QStringLiteral("coordinate systems out of order") : QString());

    if (sqlite3_prepare_v2(db_,
                           "SELECT type_id, name, display_name, count, min_x, max_x, min_y, max_y, min_z, max_z,"
                           " geometry_mask, coord_systems, schema FROM pvq_types ORDER BY type_id",
                           -1, &s, nullptr) != SQLITE_OK)
        return damaged(QString());
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        Type t;
        t.id = sqlite3_column_int64(s, 0);
        t.meta.name = columnBytes(s, 1);
        t.meta.displayName = columnBytes(s, 2);
        t.meta.count = sqlite3_column_int64(s, 3);
        for (int i = 0; i < 6; ++i)
            t.meta.bounds[i] = columnReal(s, 4 + i);
        t.meta.geometryClasses = quint64(sqlite3_column_int64(s, 10));
        t.meta.coordSystems = columnBytes(s, 11).split('\n');
        t.schema = columnBytes(s, 12);
        typeIndex_.insert(t.id, types_.size());
        types_.append(t);
    }
    sqlite3_finalize(s);
    if (rc != SQLITE_DONE)
        return damaged(QString());
    const QByteArray byFid = QByteArray(kRowColumns) + " WHERE fid = ?";
    if (sqlite3_prepare_v2(db_, byFid.constData(), -1, &byFid_, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(db_, "SELECT geom FROM pvq_features WHERE fid = ?", -1, &geomByFid_, nullptr) != SQLITE_OK)
        return damaged(QString());
    request_ = SearchRequest();
    const ZOR_Status st = startSearch();
    if (st != ZOR_SUCCESS)
        close();
    return st;
}

void PvqReader::setProgressCallback(ZOR_ProgressCallback callback, ZOR_UInt64 frequency)
{
    progress_ = frequency > 0 ? callback : nullptr;
    frequency_ = frequency;
}

QVector<const PvqReader::Type *> PvqReader::wantedTypes() const
{
    QVector<const Type *> out;
    for (const Type &t : types_)
        if (request_.wantsType(t.meta.name))
            out.append(&t);
    return out;
}

ZOR_Status PvqReader::prepareRows(const QByteArray &sql)
{
    if (sqlite3_prepare_v2(db_, sql.constData(), -1, &rows_, nullptr) != SQLITE_OK)
        return fail(QString::fromUtf8(sqlite3_errmsg(db_)));
    return ZOR_SUCCESS;
}

bool PvqReader::fids(const QByteArray &sql, QVector<qint64> &out)
{
    sqlite3_stmt *s = nullptr;
    if (sqlite3_prepare_v2(db_, sql.constData(), -1, &s, nullptr) != SQLITE_OK)
        return false;
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW)
        out.append(sqlite3_column_int64(s, 0));
    sqlite3_finalize(s);
    return rc == SQLITE_DONE;
}

QByteArray PvqReader::envelopeCondition(qint64 typeId, double minX, double minY, double maxX, double maxY) const
{
    // Numbers are formatted by us, never taken as text from the caller.
    return "SELECT fid FROM pvq_rtree_" + QByteArray::number(typeId) + " WHERE max_x >= " + num(minX) +
           " AND min_x <= " + num(maxX) + " AND max_y >= " + num(minY) + " AND min_y <= " + num(maxY);
}

ZOR_Status PvqReader::answerIds(const char *attribute, const QByteArray &condition)
{
    for (const Type *t : wantedTypes()) {
        QVector<qint64> ids;
        QByteArray sql = "SELECT fid FROM pvq_features WHERE type_id = " + QByteArray::number(t->id) + condition +
                         " ORDER BY fid";
        if (!fids(sql, ids))
            return fail(QString::fromUtf8(sqlite3_errmsg(db_)));
        if (ids.isEmpty())
            continue;
        answers_.emplace_back(&session_);
        makeIdAnswer(answers_.back(), t->meta.name, attribute, ids);
    }
    return ZOR_SUCCESS;
}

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
    sqlite3_reset(geomByFid_);
    return ok;
}

ZOR_Status PvqReader::answerClosest()
{
    const double x = request_.minX, y = request_.minY, limit = request_.maxDistance;
    for (const Type *t : wantedTypes()) {
        const double *b = t->meta.bounds;
        if (std::isnan(b[0]))
            continue;
        // Widen a window around the point until it holds a candidate, then look again within
        // the best distance found: a box can hold a farther feature than one just outside it.
        double r = limit >= 0 ? limit : std::max(1e-9, std::max(b[1] - b[0], b[3] - b[2]) / 1000);
        const double reach = std::hypot(std::max(std::fabs(x - b[0]), std::fabs(x - b[1])),
                                        std::max(std::fabs(y - b[2]), std::fabs(y - b[3])));
        QVector<qint64> candidates;
        for (;;) {
            candidates.clear();
            if (!fids(envelopeCondition(t->id, x - r, y - r, x + r, y + r), candidates))
                return fail(QString::fromUtf8(sqlite3_errmsg(db_)));
            if (!candidates.isEmpty() || limit >= 0 || r > reach)
                break;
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
                if (d < bestDistance || (d == bestDistance && fid < best)) {
                    bestDistance = d;
                    best = fid;
                }
            }
            return true;
        };
        if (!consider(candidates))
            return fail(QStringLiteral("a geometry of '%1' is damaged").arg(dataset_));
        if (best >= 0 && limit < 0 && bestDistance > r) {
            QVector<qint64> more;
            const double d = bestDistance;
            if (!fids(envelopeCondition(t->id, x - d, y - d, x + d, y + d), more) || !consider(more))
                return fail(QString::fromUtf8(sqlite3_errmsg(db_)));
        }
        if (best < 0 || (limit >= 0 && bestDistance > limit))
            continue;
        answers_.emplace_back(&session_);
        makeIdAnswer(answers_.back(), t->meta.name, "zor_envelope_id_list", {best});
    }
    return ZOR_SUCCESS;
}

ZOR_Status PvqReader::startSearch()
{
    finishStatement();
    const QByteArray &type = request_.type;
    QByteArray typeIds;
    for (const Type *t : wantedTypes())
        typeIds += (typeIds.isEmpty() ? "" : ",") + QByteArray::number(t->id);
    const QByteArray inTypes = typeIds.isEmpty() ? QByteArray("0") : "type_id IN (" + typeIds + ")";

    if (type == search::kAllFeatures) {
        if (request_.featureTypes.isEmpty())
            return prepareRows(QByteArray(kRowColumns) + " ORDER BY fid");
        return prepareRows(QByteArray(kRowColumns) + " WHERE " + inTypes + " ORDER BY fid");
    }
    if (type == search::kSpecifiedFeatureList) {
        listMode_ = true;
        return ZOR_SUCCESS;
    }
    if (type == search::kEnvelopeIntersects) {
        QByteArray union_;
        for (const Type *t : wantedTypes())
            union_ += (union_.isEmpty() ? "" : " UNION ALL ") +
                      envelopeCondition(t->id, request_.minX, request_.minY, request_.maxX, request_.maxY);
        if (union_.isEmpty())
            union_ = "SELECT -1";
        return prepareRows(QByteArray(kRowColumns) + " WHERE fid IN (" + union_ + ") ORDER BY fid");
    }
    answerMode_ = true;
    if (type == search::kEnvelopeIds) {
        for (const Type *t : wantedTypes()) {
            QVector<qint64> ids;
            if (!fids(envelopeCondition(t->id, request_.minX, request_.minY, request_.maxX, request_.maxY) +
                          " ORDER BY fid",
                      ids))
                return fail(QString::fromUtf8(sqlite3_errmsg(db_)));
            if (ids.isEmpty())
                continue;
            answers_.emplace_back(&session_);
            makeIdAnswer(answers_.back(), t->meta.name, "zor_envelope_id_list", ids);
        }
        return ZOR_SUCCESS;
    }
    if (type == search::kClosestId)
        return answerClosest();
    if (type == search::kFeatureTypeIds)
        return answerIds("zor_feature_type_id_list", QByteArray());
    if (type == search::kNonSpatialIds)
        return answerIds("zor_nonspatial_id_list", " AND spatial = 0");
    if (type == search::kMetadata) {
        for (const Type *t : wantedTypes()) {
            answers_.emplace_back(&session_);
            makeMetadataAnswer(answers_.back(), t->meta, dataset_);
        }
        return ZOR_SUCCESS;
    }
    return fail(QStringLiteral("the search '%1' is not supported").arg(QString::fromUtf8(type)));
}

ZOR_Status PvqReader::setConstraints(const IZORFeature &constraints)
{
    if (!db_)
        return fail(QStringLiteral("no dataset is open"));
    SearchRequest r;
    QString error;
    ZORFormatDescription format;
    findFormat(QString::fromLatin1(kPvqFormat), format);
    if (!r.parse(constraints, format.searches, error))
        return fail(error);
    request_ = r;
    return startSearch();
}

bool PvqReader::rowToFeature(sqlite3_stmt *row, FeatureImpl &f)
{
    const qint64 typeId = sqlite3_column_int64(row, 1);
    const qint64 cs = sqlite3_column_int64(row, 2);
    // The writer numbers types from 0 in order, so the position is tried before the lookup.
    const int type = typeId >= 0 && typeId < types_.size() && types_[int(typeId)].id == typeId
                         ? int(typeId)
                         : typeIndex_.value(typeId, -1);
    if (type < 0 || cs < 0 || cs >= coordSys_.size())
        return false;
    // The previous geometry is refilled in place when the new one has its shape.
    GeomPtr previous(f.takeGeometry());
    f.refillAs(types_[type].meta.name, coordSys_[int(cs)]);
    if (!decodeAttributes(static_cast<const char *>(sqlite3_column_blob(row, 3)), sqlite3_column_bytes(row, 3), f,
                          names_))
        return false;
    const char *blob = static_cast<const char *>(sqlite3_column_blob(row, 4));
    // No bytes are either no geometry (NULL) or an empty blob, which no geometry is written as.
    if (!blob)
        return sqlite3_column_type(row, 4) == SQLITE_NULL;
    const int size = sqlite3_column_bytes(row, 4);
    if (previous && refillFromBinary(*previous, blob, size)) {
        f.setGeometry(previous.release());
        return true;
    }
    IZORGeometry *g = geometryFromBinary(blob, size);
    if (!g)
        return false;
    f.setGeometry(g);
    return true;
}

ZOR_Status PvqReader::read(IZORFeature &feature, ZOR_Boolean &endOfData)
{
    endOfData = ZOR_FALSE;
    if (!db_)
        return fail(QStringLiteral("no dataset is open"));
    auto *target = dynamic_cast<FeatureImpl *>(&feature);
    if (!target)
        return fail(QStringLiteral("the feature was not made by this engine"));
    if (stopped_) {
        endOfData = ZOR_TRUE;
        return ZOR_SUCCESS;
    }
    if (answerMode_) {
        if (answers_.empty()) {
            endOfData = ZOR_TRUE;
            return ZOR_SUCCESS;
        }
        *target = answers_.front();
        answers_.pop_front();
        return ZOR_SUCCESS;
    }
    const bool filtered = !request_.where.isEmpty() || !request_.geometryTypes.isEmpty() ||
                          (listMode_ && !request_.featureTypes.isEmpty());
    // Filtered reads fill a scratch feature, so the caller's stays as it was at the end.
    FeatureImpl &into = filtered ? scratch_ : *target;
    for (;;) {
        sqlite3_stmt *row = rows_;
        if (listMode_) {
            if (listPos_ >= request_.indexes.size()) {
                endOfData = ZOR_TRUE;
                return ZOR_SUCCESS;
            }
            sqlite3_reset(byFid_);
            sqlite3_bind_int64(byFid_, 1, request_.indexes[listPos_++]);
            row = byFid_;
        }
        const int rc = sqlite3_step(row);
        if (rc == SQLITE_DONE) {
            if (listMode_) // a listed index that names no feature is the caller's mistake, not an end
                return fail(QStringLiteral("the feature index %1 is past the end of '%2'")
                                .arg(request_.indexes[listPos_ - 1])
                                .arg(dataset_));
            // A finished statement would start again if stepped once more.
            stopped_ = true;
            endOfData = ZOR_TRUE;
            return ZOR_SUCCESS;
        }
        if (rc != SQLITE_ROW)
            return fail(QStringLiteral("'%1' is damaged: %2").arg(dataset_, QString::fromUtf8(sqlite3_errmsg(db_))));
        if (!rowToFeature(row, into))
            return fail(QStringLiteral("'%1' holds a damaged feature").arg(dataset_));
        if (filtered) {
            if (listMode_ && !request_.wantsType(into.typeBytes()))
                continue;
            bool passes = true;
            QString error;
            if (passesFilters(into, request_, passes, error) != ZOR_SUCCESS)
                return fail(error);
            if (!passes)
                continue;
            *target = into;
        }
        break;
    }
    ++readCount_;
    if (progress_ && readCount_ % frequency_ == 0 && !progress_(readCount_))
        stopped_ = true;
    return ZOR_SUCCESS;
}

ZOR_Status PvqReader::readSchema(IZORFeature &feature, ZOR_Boolean &endOfData)
{
    endOfData = ZOR_FALSE;
    if (!db_)
        return fail(QStringLiteral("no dataset is open"));
    auto *target = dynamic_cast<FeatureImpl *>(&feature);
    if (!target)
        return fail(QStringLiteral("the feature was not made by this engine"));
    if (schemaPos_ >= types_.size()) {
        endOfData = ZOR_TRUE;
        return ZOR_SUCCESS;
    }
    const Type &t = types_[schemaPos_++];
    QVector<SchemaAttribute> attributes;
    QVector<qint32> kinds;
    if (!decodeSchema(t.schema, attributes, kinds))
        return fail(QStringLiteral("'%1' holds a damaged schema").arg(dataset_));
    makeSchemaFeature(*target, t.meta.name, t.meta.coordSystems.value(0), attributes, kinds);
    return ZOR_SUCCESS;
}

void registerPvqFormat()
{
    ZORFormatDescription d;
    d.shortName = QString::fromLatin1(kPvqFormat);
    d.properties = {{QStringLiteral("FORMAT_NAME"), QStringLiteral("PVQ")},
                    {QStringLiteral("FORMAT_LONG_NAME"), QStringLiteral("ZOR Feature Store (PVQ)")},
                    {QStringLiteral("INPUT_OUTPUT"), QStringLiteral("BOTH")},
                    {QStringLiteral("FILE_EXTENSIONS"), QStringLiteral("PVQ Files|*.pvq")},
                    {QStringLiteral("COORD_SYSTEM_AWARE"), QStringLiteral("YES")},
                    {QStringLiteral("FORMAT_TYPE"), QStringLiteral("FILE")},
                    {QStringLiteral("DATASET_TYPE"), QStringLiteral("FILE")},
                    {QStringLiteral("GEOGRAPHIC"), QStringLiteral("YES")},
                    {QStringLiteral("VISIBLE"), QStringLiteral("YES")},
                    {QStringLiteral("AUTOMATED_TRANSLATION"), QStringLiteral("BOTH")},
                    {QStringLiteral("READER_DEPENDENCY_MET"), QStringLiteral("YES")},
                    {QStringLiteral("WRITER_DEPENDENCY_MET"), QStringLiteral("YES")}};
    d.searches = search::all();
    d.makeReader = [](ZORSession &s, bool, const QStringList &) { return new PvqReader(s); };
    d.makeWriter = [](ZORSession &s, const QStringList &) { return new PvqWriter(s); };
    registerFormat(d);
}

namespace {
const bool gPvqRegistered = (registerPvqFormat(), true);
}

} // namespace zor
