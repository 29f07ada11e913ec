/*
 * load() fills features_ once, open() derives the metadata of each type from them, and everything
 * after that is answered from memory. startSearch() prepares the current request in one of two
 * forms: positions in order_, or finished features in answers_, with answerMode_ telling read()
 * which to use. A successful open() or setConstraints() restarts the search from its beginning.
 * The schema walk of readSchema() has its own position, which new constraints leave alone and
 * close() resets.
 */
#include <zor/readers/zormemoryreader.h>

#include <zor/readers/zorformatregistry.h>
#include <zor/geometry/zorgeometryimpl.h>
#include <zor/store/zorpvq.h>
#include <zor/zorsession.h>
#include <zor/zorstring.h>

#include <QFileInfo>

#include <cmath>

namespace zor {

namespace {

// boundingBox() gives min x, max x, min y, max y, with NaN when there are no coordinates, and such
// a feature meets nothing. Edges are inclusive: an extent of x 2 to 4 and y 1 to 3 meets the query
// (4, 3) to (9, 9).
bool boxMeets(const FeatureImpl &f, double minX, double minY, double maxX, double maxY)
{
    double a, b, c, d;
    f.boundingBox(a, b, c, d);
    return !std::isnan(a) && !std::isnan(c) && b >= minX && a <= maxX && d >= minY && c <= maxY;
}

} // namespace

MemoryReader::MemoryReader(ZORSession &session, const char *formatName) : session_(session), format_(formatName) {}

MemoryReader::~MemoryReader() = default;

// Returns ZOR_FAILURE so that callers can report and leave in one statement.
ZOR_Status MemoryReader::fail(const QString &text)
{
    session_.setLastError(QStringLiteral("%1 reader: %2").arg(QString::fromLatin1(format_), text));
    return ZOR_FAILURE;
}

ZOR_Status MemoryReader::open(const char *dataset, const IZORStringArray &parameters)
{
    close();
    dataset_ = QString::fromUtf8(dataset ? dataset : "");
    const QFileInfo info(dataset_);
    if (!info.exists())
        return fail(QStringLiteral("the dataset '%1' does not exist").arg(dataset_));
    if (!info.isFile())
        return fail(QStringLiteral("the dataset '%1' is not a file").arg(dataset_));
    // From here the path no longer depends on the working directory; it appears in later error
    // messages and is passed to metadata answers.
    dataset_ = info.absoluteFilePath();
    QString error;
    // load() may have added some features before failing, and they must not outlive the failed
    // open.
    if (!load(dataset_, toStringList(parameters), error)) {
        features_.clear();
        return fail(QStringLiteral("cannot read '%1': %2").arg(dataset_, error));
    }
    // Groups the features by type name in the order the types are first met, which is also the
    // order readSchema() reports them in.
    for (const FeatureImpl &f : features_) {
        TypeMetadata *m = nullptr;
        for (TypeMetadata &t : types_)
            if (t.name == f.typeBytes())
                m = &t;
        if (!m) {
            types_.append(TypeMetadata());
            // The pointer is taken after the append, since growing the vector can move its
            // elements.
            m = &types_.last();
            m->name = f.typeBytes();
        }
        m->grow(f);
    }
    open_ = true;
    // close() leaves the last request in place, so it is reset here; otherwise constraints set on
    // the previous dataset would carry over to this one.
    request_ = SearchRequest();
    startSearch();
    return ZOR_SUCCESS;
}

// The search flags and counters are left as they are: read() refuses to run while open_ is false,
// and startSearch() resets them on the next open.
ZOR_Status MemoryReader::close()
{
    open_ = false;
    features_.clear();
    types_.clear();
    answers_.clear();
    order_.clear();
    schemaPos_ = 0;
    return ZOR_SUCCESS;
}

void MemoryReader::setProgressCallback(ZOR_ProgressCallback callback, ZOR_UInt64 frequency)
{
    // A frequency of 0 drops the callback, which also keeps read() from taking a remainder by
    // zero.
    progress_ = frequency > 0 ? callback : nullptr;
    frequency_ = frequency;
}

// The pointers refer into types_ and hold only until that vector changes; startSearch() uses them
// at once.
QVector<const TypeMetadata *> MemoryReader::wantedTypes() const
{
    QVector<const TypeMetadata *> out;
    for (const TypeMetadata &t : types_)
        if (request_.wantsType(t.name))
            out.append(&t);
    return out;
}

// Rebuilds the whole read state from request_, so that must be set first. Clearing stopped_ lets
// reading resume after a progress callback ended the previous search.
void MemoryReader::startSearch()
{
    order_.clear();
    answers_.clear();
    next_ = 0;
    readCount_ = 0;
    stopped_ = false;
    answerMode_ = false;
    const QByteArray &type = request_.type;
    const qint64 n = qint64(features_.size());
    auto eachWanted = [&](const std::function<void(qint64)> &fn) {
        for (qint64 i = 0; i < n; ++i)
            if (request_.wantsType(features_[size_t(i)].typeBytes()))
                fn(i);
    };
    if (type == search::kAllFeatures) {
        eachWanted([&](qint64 i) { order_.append(i); });
        return;
    }
    // With 3 features, the indexes 2, 5, 0 become 2, -6, 0: the second read fails naming index 5,
    // and the one after it gives feature 0. The type filter drops a valid index silently.
    if (type == search::kSpecifiedFeatureList) {
        // An index past the end stays in the order as -1 - index, so the read fails when it
        // gets there, as the store's reader does.
        for (qint64 i : request_.indexes)
            if (i >= n)
                order_.append(-1 - i);
            else if (request_.wantsType(features_[size_t(i)].typeBytes()))
                order_.append(i);
        return;
    }
    // A closest search takes (x0, y0) as its point and ignores the other corner.
    const double x0 = request_.minX, y0 = request_.minY, x1 = request_.maxX, y1 = request_.maxY;
    if (type == search::kEnvelopeIntersects) {
        eachWanted([&](qint64 i) {
            if (boxMeets(features_[size_t(i)], x0, y0, x1, y1))
                order_.append(i);
        });
        return;
    }
    // The remaining searches give at most one answer feature for each wanted type instead of the
    // features themselves.
    answerMode_ = true;
    for (const TypeMetadata *t : wantedTypes()) {
        QVector<qint64> ids;
        const char *attribute = "zor_envelope_id_list";
        if (type == search::kMetadata) {
            answers_.emplace_back(&session_);
            makeMetadataAnswer(answers_.back(), *t, dataset_);
            continue;
        }
        // Declared inside the loop over types, so each type gets its own closest feature.
        double best = std::numeric_limits<double>::infinity();
        for (qint64 i = 0; i < n; ++i) {
            const FeatureImpl &f = features_[size_t(i)];
            if (f.typeBytes() != t->name)
                continue;
            if (type == search::kEnvelopeIds) {
                if (boxMeets(f, x0, y0, x1, y1))
                    ids.append(i);
            } else if (type == search::kClosestId) {
                const double d = f.getGeometry() ? distanceTo(*f.getGeometry(), x0, y0)
                                                 : std::numeric_limits<double>::infinity();
                // Infinity is never less than best, so a feature without geometry cannot win. With
                // a limit of 10 and distances 12, 7, 7, the first is over the limit, the second is
                // taken, and the third is not strictly less, so the earlier of the two stays.
                if (d < best && (request_.maxDistance < 0 || d <= request_.maxDistance)) {
                    best = d;
                    ids = {i};
                }
            } else if (type == search::kFeatureTypeIds) {
                attribute = "zor_feature_type_id_list";
                ids.append(i);
            } else if (type == search::kNonSpatialIds) {
                attribute = "zor_nonspatial_id_list";
                if (!f.getGeometry() || f.getGeometry()->isGeometryKind(ZOR_GEOM_NULL))
                    ids.append(i);
            }
        }
        // Types without a matching id give no answer feature, whereas a metadata search answers
        // for every wanted type.
        if (ids.isEmpty())
            continue;
        answers_.emplace_back(&session_);
        makeIdAnswer(answers_.back(), t->name, attribute, ids);
    }
}

ZOR_Status MemoryReader::setConstraints(const IZORFeature &constraints)
{
    if (!open_)
        return fail(QStringLiteral("no dataset is open"));
    // Parsed into a local request, so rejected constraints leave the current search and its
    // position untouched.
    SearchRequest r;
    QString error;
    ZORFormatDescription format;
    findFormat(QString::fromLatin1(format_), format);
    if (!r.parse(constraints, format.searches, error))
        return fail(error);
    request_ = r;
    startSearch();
    return ZOR_SUCCESS;
}

ZOR_Status MemoryReader::read(IZORFeature &feature, ZOR_Boolean &endOfData)
{
    endOfData = ZOR_FALSE;
    if (!open_)
        return fail(QStringLiteral("no dataset is open"));
    // Once the callback has asked to stop, every read reports the end until a new search starts.
    if (stopped_) {
        endOfData = ZOR_TRUE;
        return ZOR_SUCCESS;
    }
    if (answerMode_) {
        if (answers_.empty()) {
            endOfData = ZOR_TRUE;
            return ZOR_SUCCESS;
        }
        const ZOR_Status s = answers_.front().copyInto(feature);
        answers_.pop_front();
        return s;
    }
    while (next_ < order_.size()) {
        // Advancing first means that neither a failed nor a filtered position is tried again in
        // this search.
        const qint64 position = order_[next_++];
        if (position < 0)
            return fail(QStringLiteral("the feature index %1 is past the end of '%2'").arg(-1 - position).arg(dataset_));
        FeatureImpl &f = features_[size_t(position)];
        bool passes = true;
        QString error;
        if (passesFilters(f, request_, passes, error) != ZOR_SUCCESS)
            return fail(error);
        if (!passes)
            continue;
        // The feature is copied out and stays in features_, because later searches and
        // readSchema() go through the same features again.
        if (f.copyInto(feature) != ZOR_SUCCESS)
            return fail(QStringLiteral("the feature was not made by this engine"));
        ++readCount_;
        // Features that the filters reject are not counted. With a frequency of 100 the callback
        // runs after the 100th and 200th feature delivered; if it returns false, this feature is
        // still delivered and the next read reports the end.
        if (progress_ && readCount_ % frequency_ == 0 && !progress_(readCount_))
            stopped_ = true;
        return ZOR_SUCCESS;
    }
    endOfData = ZOR_TRUE;
    return ZOR_SUCCESS;
}

// Gathers the schema of one type per call by going through all features, so it costs a full pass
// each time.
ZOR_Status MemoryReader::readSchema(IZORFeature &feature, ZOR_Boolean &endOfData)
{
    endOfData = ZOR_FALSE;
    if (!open_)
        return fail(QStringLiteral("no dataset is open"));
    auto *target = dynamic_cast<FeatureImpl *>(&feature);
    if (!target)
        return fail(QStringLiteral("the feature was not made by this engine"));
    if (schemaPos_ >= types_.size()) {
        endOfData = ZOR_TRUE;
        return ZOR_SUCCESS;
    }
    const TypeMetadata &t = types_[schemaPos_++];
    QVector<SchemaAttribute> attributes;
    QVector<qint32> kinds;
    for (const FeatureImpl &f : features_) {
        if (f.typeBytes() != t.name)
            continue;
        for (const FeatureAttribute &a : f.attributes()) {
            bool known = false;
            // Attributes are matched by name alone: if a later feature has the same name with
            // another type or encoding, the first one met stands.
            for (const SchemaAttribute &s : attributes)
                known = known || s.name == a.name;
            if (!known)
                attributes.append({a.name, a.type, a.encoding, a.isList});
        }
        // A feature without geometry adds the null kind, so a type with mixed features lists it
        // beside the real kinds.
        const qint32 kind = f.getGeometry() ? qint32(f.getGeometry()->geometryKind()) : qint32(ZOR_GEOM_NULL);
        if (!kinds.contains(kind))
            kinds.append(kind);
    }
    makeSchemaFeature(*target, t.name, t.coordSystems.value(0), attributes, kinds);
    return ZOR_SUCCESS;
}

} // namespace zor
