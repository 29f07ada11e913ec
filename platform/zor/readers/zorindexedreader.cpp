/*
 * Opening a dataset runs the subclass's scan() once, which passes features to addFeature() to
 * build entries_ and types_; later searches work on those and return to the file through fetch()
 * when a feature's content is needed. startSearch() turns the current request either into order_,
 * a list of entry positions that readFeature() walks, or into finished answer features that the
 * base class hands out. An entry's position in entries_ is the feature's id throughout, so ids
 * from one search can be given back as indexes in another. scratch_ is shared by the closest
 * search and by filtered reads, and each fetch into it overwrites the last.
 */
#include <zor/readers/zorindexedreader.h>

#include <zor/geometry/zorgeometryimpl.h>
#include <zor/zorsession.h>
#include <zor/zorstring.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace zor {

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

// The box runs min x, max x, min y, max y, while the arguments run min x, min y, max x, max y.
// Touching edges count: the box {0, 10, 0, 5} meets the query (10, 5) to (20, 20), since 10 >= 10
// and 5 >= 5. A box without coordinates meets nothing.
bool boxMeets(const double *box, double minX, double minY, double maxX, double maxY)
{
    return !std::isnan(box[0]) && !std::isnan(box[2]) && box[1] >= minX && box[0] <= maxX && box[3] >= minY
           && box[2] <= maxY;
}

// No part of a geometry inside the box is nearer the point than this.
double boxDistance(const double *box, double x, double y)
{
    // A NaN distance would compare false with both the best and the limit, so the caller would not
    // skip the entry; infinity is skipped at once.
    if (std::isnan(box[0]) || std::isnan(box[2]))
        return kInfinity;
    // Each axis contributes its gap, or 0 when the point lies within the box on that axis. For the
    // box {0, 10, 0, 5} and the point (13, 9) the gaps are 3 and 4, so the result is 5.
    return std::hypot(std::max({box[0] - x, 0.0, x - box[1]}), std::max({box[2] - y, 0.0, y - box[3]}));
}

} // namespace

IndexedReader::IndexedReader(ZORSession &session, const char *formatName)
    : SearchingReader(session, formatName)
    , scratch_(&session)
{}

IndexedReader::~IndexedReader() = default;

ZOR_Status IndexedReader::open(const char *dataset, const IZORStringArray &parameters)
{
    // Drops the previous dataset first, so its entries cannot mix with the new ones and a failed
    // open leaves the reader closed.
    close();
    if (checkDatasetFile(dataset, dataset_) != ZOR_SUCCESS)
        return ZOR_FAILURE;
    QString error;
    // A scan that fails midway may already have added entries; the close() below discards them and
    // lets the subclass release the file.
    if (!scan(dataset_, toStringList(parameters), error)) {
        const QString path = dataset_;
        close();
        return fail(QStringLiteral("cannot read '%1': %2").arg(path, error));
    }
    open_ = true;
    // close() has reset the request, so this first search covers every feature.
    return startSearch();
}

ZOR_Status IndexedReader::close()
{
    open_ = false;
    // Also reached from open() before any file is open, so the subclass's release() must cope with
    // having nothing to release.
    release();
    entries_.clear();
    entries_.shrink_to_fit();
    types_.clear();
    typeIndex_.clear();
    order_.clear();
    resetSearch();
    return ZOR_SUCCESS;
}

// Types are numbered in the order they are first met, and that number is the index into types_,
// the value in typeIndex_ and the type of each entry.
void IndexedReader::addFeature(qint64 where, const FeatureImpl &feature)
{
    auto it = typeIndex_.constFind(feature.typeBytes());
    if (it == typeIndex_.constEnd()) {
        // The size is read before the append below, so it is the index the new type is about to
        // get.
        it = typeIndex_.insert(feature.typeBytes(), types_.size());
        types_.append(Type());
        types_.last().meta.name = feature.typeBytes();
    }
    Type &t = types_[it.value()];
    t.meta.grow(feature);
    growSchema(t.attributes, t.kinds, feature);
    Entry e;
    e.where = where;
    feature.boundingBox(e.box[0], e.box[1], e.box[2], e.box[3]);
    e.type = it.value();
    const IZORGeometry *g = feature.getGeometry();
    // A geometry of the null kind counts as non-spatial, just like no geometry at all.
    e.spatial = g && !g->isGeometryKind(ZOR_GEOM_NULL);
    entries_.push_back(e);
}

bool IndexedReader::meets(const Entry &e) const
{
    const SearchRequest &r = request();
    return boxMeets(e.box, r.minX, r.minY, r.maxX, r.maxY);
}

// Finds the nearest feature of one type to the point (minX, minY), leaving ids empty when none
// qualifies. A negative maxDistance means no limit.
ZOR_Status IndexedReader::answerClosest(int type, QVector<qint64> &ids)
{
    const double x = request().minX, y = request().minY, limit = request().maxDistance;
    double best = kInfinity;
    // Only features whose box comes nearer than the best so far are read again.
    for (qint64 i = 0; i < qint64(entries_.size()); ++i) {
        const Entry &e = entries_[size_t(i)];
        const double bound = boxDistance(e.box, x, y);
        // With a best of 5 so far, a box at distance 5 or more is skipped without touching the
        // file. Equal distances therefore keep the earlier feature.
        if (e.type != type || !e.spatial || bound >= best || (limit >= 0 && bound > limit))
            continue;
        QString error;
        if (!fetch(e.where, scratch_, error))
            return fail(QStringLiteral("cannot read '%1': %2").arg(dataset_, error));
        const IZORGeometry *g = scratch_.getGeometry();
        const double d = g ? distanceTo(*g, x, y) : kInfinity;
        if (d < best && (limit < 0 || d <= limit)) {
            best = d;
            // Replaces the earlier candidate, so ids holds at most one position.
            ids = {i};
        }
    }
    return ZOR_SUCCESS;
}

ZOR_Status IndexedReader::startSearch()
{
    order_.clear();
    next_ = 0;
    const SearchRequest &r = request();
    const QByteArray &search = r.type;
    const qint64 n = qint64(entries_.size());
    // The request is matched against type names once per type, and the loops over entries then
    // need just an index lookup.
    QVector<bool> wanted(types_.size());
    for (int t = 0; t < types_.size(); ++t)
        wanted[t] = r.wantsType(types_[t].meta.name);
    if (search == search::kAllFeatures || search == search::kEnvelopeIntersects) {
        const bool envelope = search == search::kEnvelopeIntersects;
        for (qint64 i = 0; i < n; ++i) {
            const Entry &e = entries_[size_t(i)];
            if (wanted[e.type] && (!envelope || meets(e)))
                order_.append(i);
        }
        return ZOR_SUCCESS;
    }
    // Indexes keep the requested order and duplicates. With 5 entries, index 7 is stored as -8 and
    // readFeature() recovers it as -1 - (-8) = 7.
    if (search == search::kSpecifiedFeatureList) {
        // An index past the end stays in the order as -1 - index, so the read fails when it
        // gets there, as the store's reader does.
        for (qint64 i : r.indexes)
            if (i >= n)
                order_.append(-1 - i);
            else if (wanted[entries_[size_t(i)].type])
                order_.append(i);
        return ZOR_SUCCESS;
    }
    answerOnly();
    for (int t = 0; t < types_.size(); ++t) {
        if (!wanted[t])
            continue;
        if (search == search::kMetadata) {
            makeMetadataAnswer(queueAnswer(), types_[t].meta, dataset_);
            continue;
        }
        QVector<qint64> ids;
        const char *attribute = "zor_envelope_id_list";
        if (search == search::kClosestId) {
            if (answerClosest(t, ids) != ZOR_SUCCESS)
                return ZOR_FAILURE;
        } else {
            if (search == search::kFeatureTypeIds)
                attribute = "zor_feature_type_id_list";
            else if (search == search::kNonSpatialIds)
                attribute = "zor_nonspatial_id_list";
            for (qint64 i = 0; i < n; ++i) {
                const Entry &e = entries_[size_t(i)];
                if (e.type == t
                    && (search == search::kFeatureTypeIds || (search == search::kNonSpatialIds && !e.spatial)
                        || (search == search::kEnvelopeIds && meets(e))))
                    ids.append(i);
            }
        }
        // A type without a matching id queues no answer, so the search may end at the first read.
        if (!ids.isEmpty())
            makeIdAnswer(queueAnswer(), types_[t].meta.name, attribute, ids);
    }
    return ZOR_SUCCESS;
}

ZOR_Status IndexedReader::readFeature(FeatureImpl &feature, ZOR_Boolean &endOfData)
{
    const SearchRequest &r = request();
    // Filtered reads fill a scratch feature, so the caller's stays as it was at the end.
    const bool filtered = !r.where.isEmpty() || !r.geometryTypes.isEmpty();
    FeatureImpl &into = filtered ? scratch_ : feature;
    while (next_ < order_.size()) {
        // The position advances before the feature is fetched, so after a failure the next call
        // goes on with the following one.
        const qint64 position = order_[next_++];
        if (position < 0)
            return fail(
                QStringLiteral("the feature index %1 is past the end of '%2'").arg(-1 - position).arg(dataset_));
        QString error;
        if (!fetch(entries_[size_t(position)].where, into, error))
            return fail(QStringLiteral("cannot read '%1': %2").arg(dataset_, error));
        bool passes = true;
        if (passesFilters(into, r, passes, error) != ZOR_SUCCESS)
            return fail(error);
        if (!passes)
            continue;
        if (filtered)
            feature = scratch_;
        return ZOR_SUCCESS;
    }
    endOfData = ZOR_TRUE;
    return ZOR_SUCCESS;
}

// Sets past and still succeeds beyond the last type. The coordinate system is the first one met
// for the type, or a default value when there is none.
ZOR_Status IndexedReader::readTypeSchema(int index, FeatureImpl &feature, bool &past)
{
    past = index >= types_.size();
    if (!past) {
        const Type &t = types_[index];
        makeSchemaFeature(feature, t.meta.name, t.meta.coordSystems.value(0), t.attributes, t.kinds);
    }
    return ZOR_SUCCESS;
}

} // namespace zor
