/*
 * Turns geometries and attributes into GeoJSON values and writes features as one
 * FeatureCollection. Calls go open(), write() for each feature, then close(); they share the save
 * file and the flag that says whether a comma is due. write() works on a copy, reprojects it where
 * needed and passes its geometry to geometryToGeoJson(). The static object at the end registers
 * the format with its reader and writer.
 */
#include <zor/readers/zorgeojson.h>

#include <zor/geometry/zorgeometryimpl.h>
#include <zor/readers/zorformatregistry.h>
#include <zor/store/zorsearch.h>
#include <zor/zorsession.h>
#include <zor/zorstring.h>

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <charconv>
#include <cmath>

namespace zor {

namespace {

// JSON has no NaN, so an unset z in a 3D geometry is written as 0: (1, 2, NaN) becomes [1,2,0].
QJsonArray positionJson(double x, double y, double z, bool threeD)
{
    QJsonArray a{x, y};
    if (threeD)
        a.append(std::isnan(z) ? 0.0 : z);
    return a;
}

// Whether z is written is decided for the whole geometry, so the positions of one line have the
// same length.
QJsonArray strokeJson(const IZORGeometry &g)
{
    QJsonArray out;
    core(&g)->extentCoords([&](double &x, double &y, double &z) { out.append(positionJson(x, y, z, g.is3D())); });
    return out;
}

// Appends the outer ring first and the holes after it, as a Polygon needs them. The donut case
// must come before the plain one, which would stroke the area as a single ring. When it fails,
// `rings` may be partly filled and the callers drop it.
bool ringsJson(const IZORArea &area, QJsonArray &rings, QString &error)
{
    if (const auto *d = dynamic_cast<const IZORDonut *>(&area)) {
        if (!d->getOuterBoundary() || !ringsJson(*d->getOuterBoundary(), rings, error))
            return false;
        for (ZOR_UInt32 i = 0; i < d->numInnerBoundaries(); ++i) {
            QJsonArray hole;
            if (!ringsJson(*d->getInnerBoundaryAt(i), hole, error))
                return false;
            // A hole is converted into an array of its own, and just its outer ring is taken:
            // GeoJSON has no holes within holes.
            rings.append(hole.first());
        }
        return true;
    }
    QJsonArray ring = strokeJson(area);
    if (ring.size() < 4) {
        error = QStringLiteral("an area with fewer than four vertices");
        return false;
    }
    // The comparison includes z, so a ring that ends at its start but at another height gets one
    // more position.
    if (ring.first() != ring.last())
        ring.append(ring.first());
    rings.append(ring);
    return true;
}

// Null is tested before the list and the list before the type. List items are written as strings,
// whatever they hold.
QJsonValue attributeJson(const FeatureAttribute &a)
{
    if (a.isNull)
        return QJsonValue::Null;
    if (a.isList) {
        QJsonArray list;
        for (const QByteArray &item : a.list)
            list.append(QString::fromUtf8(item));
        return list;
    }
    switch (a.type) {
    case ZOR_ATTR_BOOLEAN:
        return a.num.u != 0;
    case ZOR_ATTR_INT8:
    case ZOR_ATTR_INT16:
    case ZOR_ATTR_INT32:
        return double(a.num.i);
    case ZOR_ATTR_UINT8:
    case ZOR_ATTR_UINT16:
    case ZOR_ATTR_UINT32:
        return double(a.num.u);
    // JSON numbers are doubles to most readers: 64-bit integers beyond 2^53 travel as text.
    case ZOR_ATTR_INT64:
        // 9007199254740992 (2^53) is still written as a number, while 9007199254740993 becomes the
        // string "9007199254740993", since a double cannot hold it.
        return std::llabs(a.num.i) <= (1LL << 53) ? QJsonValue(double(a.num.i)) : QJsonValue(QString::number(a.num.i));
    case ZOR_ATTR_UINT64:
        return a.num.u <= (1ULL << 53) ? QJsonValue(double(a.num.u)) : QJsonValue(QString::number(a.num.u));
    case ZOR_ATTR_REAL32: {
        // The float's shortest text read as a double, so "0.1" stays 0.1.
        char buf[32];
        const auto r = std::to_chars(buf, buf + sizeof buf, float(a.num.d));
        return QByteArray(buf, int(r.ptr - buf)).toDouble();
    }
    case ZOR_ATTR_REAL64:
        return a.num.d;
    default: {
        QByteArray t;
        attributeText(a, t);
        // A temporary feature serves as the converter to UTF-8. If the conversion fails, the
        // stored bytes are read as UTF-8 as they are.
        if (a.type == ZOR_ATTR_ENCODED_STRING && !a.encoding.isEmpty()) {
            ZORString utf8;
            FeatureImpl tmp;
            tmp.setEncodedAttribute("v", t.constData(), ZOR_UInt32(t.size()), a.encoding.constData());
            if (tmp.getAttributeInEncoding("v", utf8, "utf-8"))
                t = utf8.bytes();
        }
        return QString::fromUtf8(t);
    }
    }
}

} // namespace

// `out` is set only on success. Text keeps just its location, as a Point.
bool geometryToGeoJson(const IZORGeometry *g, QJsonValue &out, QString &error)
{
    if (!g || g->isGeometryKind(ZOR_GEOM_NULL)) {
        out = QJsonValue::Null;
        return true;
    }
    QJsonObject o;
    if (const auto *p = dynamic_cast<const IZORPoint *>(g)) {
        o["type"] = "Point";
        o["coordinates"] = positionJson(p->getX(), p->getY(), p->getZ(), g->is3D());
    } else if (const auto *t = dynamic_cast<const IZORText *>(g)) {
        std::unique_ptr<IZORPoint> at(t->getLocationAsPoint());
        o["type"] = "Point";
        o["coordinates"] = positionJson(at->getX(), at->getY(), at->getZ(), g->is3D());
    } else if (dynamic_cast<const IZORCurve *>(g)) {
        o["type"] = "LineString";
        o["coordinates"] = strokeJson(*g);
    } else if (const auto *a = dynamic_cast<const IZORArea *>(g)) {
        QJsonArray rings;
        if (!ringsJson(*a, rings, error))
            return false;
        o["type"] = "Polygon";
        o["coordinates"] = rings;
    } else if (const auto *mp = dynamic_cast<const IZORMultiPoint *>(g)) {
        QJsonArray pts;
        for (ZOR_UInt32 i = 0; i < mp->numParts(); ++i) {
            const IZORPoint *p = mp->getPartAt(i);
            pts.append(positionJson(p->getX(), p->getY(), p->getZ(), g->is3D()));
        }
        o["type"] = "MultiPoint";
        o["coordinates"] = pts;
    } else if (const auto *mc = dynamic_cast<const IZORMultiCurve *>(g)) {
        QJsonArray lines;
        for (ZOR_UInt32 i = 0; i < mc->numParts(); ++i)
            lines.append(strokeJson(*mc->getPartAt(i)));
        o["type"] = "MultiLineString";
        o["coordinates"] = lines;
    } else if (const auto *ma = dynamic_cast<const IZORMultiArea *>(g)) {
        QJsonArray polys;
        for (ZOR_UInt32 i = 0; i < ma->numParts(); ++i) {
            QJsonArray rings;
            if (!ringsJson(*ma->getPartAt(i), rings, error))
                return false;
            polys.append(rings);
        }
        o["type"] = "MultiPolygon";
        o["coordinates"] = polys;
    } else if (dynamic_cast<const IZORAggregate *>(g) || dynamic_cast<const IZORMultiText *>(g)) {
        QJsonArray parts;
        bool ok = true;
        // The callback cannot stop the walk, so `ok` skips the conversion of later parts after a
        // failure and `error` keeps the first reason. Nested aggregates recurse into nested
        // GeometryCollections.
        const_cast<GeometryCore *>(core(g))->eachPart([&](IZORGeometry &part) {
            QJsonValue v;
            ok = ok && geometryToGeoJson(&part, v, error);
            parts.append(v);
        });
        if (!ok)
            return false;
        o["type"] = "GeometryCollection";
        o["geometries"] = parts;
    } else {
        error = QStringLiteral("a geometry of kind %1 has no GeoJSON form").arg(int(g->geometryKind()));
        return false;
    }
    out = o;
    return true;
}

GeoJsonWriter::GeoJsonWriter(ZORSession &session) : WriterBase(session, kGeoJsonFormat) {}

// A writer destroyed before close() drops its output and leaves an existing target as it was.
GeoJsonWriter::~GeoJsonWriter()
{
    abort();
}

ZOR_Status GeoJsonWriter::open(const char *dataset, const IZORStringArray &)
{
    if (file_)
        return fail(QStringLiteral("a dataset is already open"));
    const QString name = QString::fromUtf8(dataset ? dataset : "");
    if (name.isEmpty() || QFileInfo(name).isDir())
        return fail(QStringLiteral("'%1' is not a file name").arg(name));
    // QSaveFile writes beside the target and renames at commit: never a half file.
    file_.reset(new QSaveFile(name));
    if (!file_->open(QIODevice::WriteOnly)) {
        const QString e = file_->errorString();
        // Without this reset the next open() would be refused as already open.
        file_.reset();
        return fail(QStringLiteral("cannot write '%1': %2").arg(name, e));
    }
    file_->write("{\"type\":\"FeatureCollection\",\"features\":[\n");
    first_ = true;
    return ZOR_SUCCESS;
}

// The checks that can refuse a feature come before the first byte is written, so a refused feature
// leaves neither a stray comma nor half an object in the file.
ZOR_Status GeoJsonWriter::write(const IZORFeature &feature)
{
    const FeatureImpl *in = writable(feature, file_ != nullptr);
    if (!in)
        return ZOR_FAILURE;
    FeatureImpl f(*in);
    const QByteArray cs = f.coordSysBytes();
    // A feature without a coordinate system is written with its coordinates unchanged, and one
    // without geometry needs no reprojection.
    if (!cs.isEmpty() && cs != kWgs84 && f.hasGeometry() && f.reproject(kWgs84) != ZOR_SUCCESS)
        return fail(QStringLiteral("GeoJSON holds WGS 84 coordinates and '%1' cannot be reprojected to it")
                        .arg(QString::fromUtf8(cs)));
    QJsonObject o{{"type", "Feature"}, {"zor_feature_type", QString::fromUtf8(f.typeBytes())}};
    QJsonObject props;
    for (const FeatureAttribute &a : f.attributes()) {
        // The reader keeps a feature's "id" member in this attribute; here it becomes a member
        // again instead of a property.
        if (a.name == kGeoJsonIdAttribute)
            o["id"] = attributeJson(a);
        else
            props.insert(QString::fromUtf8(a.name), attributeJson(a));
    }
    o["properties"] = props;
    QJsonValue g;
    QString error;
    if (!geometryToGeoJson(f.getGeometry(), g, error))
        return fail(error);
    o["geometry"] = g;
    if (!first_)
        file_->write(",\n");
    first_ = false;
    file_->write(QJsonDocument(o).toJson(QJsonDocument::Compact));
    return ZOR_SUCCESS;
}

ZOR_Status GeoJsonWriter::close()
{
    if (!file_)
        return fail(QStringLiteral("no dataset is open"));
    file_->write("\n]}\n");
    // QSaveFile remembers earlier write errors and commit() then fails, which is why the write()
    // results are not checked one by one.
    const bool ok = file_->commit();
    // The text is fetched before reset() destroys the object that holds it.
    const QString e = file_->errorString();
    file_.reset();
    return ok ? ZOR_SUCCESS : fail(e);
}

// Succeeds with no dataset open too, which the destructor relies on after a normal close().
ZOR_Status GeoJsonWriter::abort()
{
    if (file_)
        file_->cancelWriting();
    file_.reset();
    return ZOR_SUCCESS;
}

namespace {
const FormatRegistration gGeoJson(fileFormat(kGeoJsonFormat, "GeoJSON (Geographic JavaScript Object Notation)",
                                             "GeoJSON Files|*.geojson;*.json", false, readerMaker<GeoJsonReader>(),
                                             writerMaker<GeoJsonWriter>()));
}

} // namespace zor
