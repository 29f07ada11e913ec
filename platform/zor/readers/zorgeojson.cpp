#include <zor/readers/zorgeojson.h>

#include <zor/readers/zorformatregistry.h>
#include <zor/geometry/zorgeometryimpl.h>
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

constexpr int kMaxDepth = 64;
const QByteArray kIdAttribute("zor_geojson_id");

bool position(const QJsonValue &v, double &x, double &y, double &z, bool &threeD, QString &error)
{
    const QJsonArray a = v.toArray();
    if (!v.isArray() || a.size() < 2 || !a[0].isDouble() || !a[1].isDouble() || (a.size() > 2 && !a[2].isDouble())) {
        error = QStringLiteral("a position must be an array of two or three numbers");
        return false;
    }
    x = a[0].toDouble();
    y = a[1].toDouble();
    threeD = a.size() > 2;
    z = threeD ? a[2].toDouble() : kNaN;
    return true;
}

LineImpl *lineFrom(const QJsonValue &v, int minimum, QString &error)
{
    if (!v.isArray()) {
        error = QStringLiteral("coordinates must be an array");
        return nullptr;
    }
    const QJsonArray a = v.toArray();
    if (a.size() < minimum) {
        error = QStringLiteral("%1 positions are too few (at least %2)").arg(a.size()).arg(minimum);
        return nullptr;
    }
    std::unique_ptr<LineImpl> line(new LineImpl);
    line->reserve(a.size());
    bool any3D = false;
    for (const QJsonValue &p : a) {
        double x, y, z;
        bool three;
        if (!position(p, x, y, z, three, error))
            return nullptr;
        any3D = any3D || three;
        line->appendPoint(x, y, z);
    }
    line->threeD = any3D;
    return line.release();
}

IZORArea *polygonFrom(const QJsonValue &v, QString &error)
{
    const QJsonArray rings = v.toArray();
    if (!v.isArray() || rings.isEmpty()) {
        error = QStringLiteral("a polygon needs at least one ring");
        return nullptr;
    }
    std::vector<std::unique_ptr<PolygonImpl>> parts;
    for (const QJsonValue &r : rings) {
        std::unique_ptr<LineImpl> ring(lineFrom(r, 4, error));
        if (!ring)
            return nullptr;
        double x0, y0, x1, y1;
        ring->getPointAt(0, x0, y0);
        ring->getPointAt(ring->numPoints() - 1, x1, y1);
        if (x0 != x1 || y0 != y1) {
            error = QStringLiteral("a polygon ring must end where it starts");
            return nullptr;
        }
        const bool three = ring->threeD;
        parts.emplace_back(new PolygonImpl(ring.release()));
        parts.back()->threeD = three;
    }
    if (parts.size() == 1)
        return parts.front().release();
    auto *donut = new DonutImpl(parts.front().release());
    for (size_t i = 1; i < parts.size(); ++i)
        donut->addInnerBoundary(parts[i].release());
    return donut;
}

IZORGeometry *geometryAt(const QJsonValue &value, QString &error, int depth)
{
    if (value.isNull())
        return new NullImpl;
    if (!value.isObject()) {
        error = QStringLiteral("a geometry must be an object or null");
        return nullptr;
    }
    if (depth > kMaxDepth) {
        error = QStringLiteral("geometry collections are nested too deep");
        return nullptr;
    }
    const QJsonObject o = value.toObject();
    const QString type = o.value("type").toString();
    const QJsonValue c = o.value("coordinates");
    if (type == QLatin1String("GeometryCollection")) {
        if (!o.value("geometries").isArray()) {
            error = QStringLiteral("a GeometryCollection needs a \"geometries\" array");
            return nullptr;
        }
        std::unique_ptr<AggregateImpl> agg(new AggregateImpl);
        for (const QJsonValue &g : o.value("geometries").toArray()) {
            IZORGeometry *part = geometryAt(g, error, depth + 1);
            if (!part)
                return nullptr;
            agg->appendPart(part);
        }
        return agg.release();
    }
    if (!c.isArray()) {
        error = type.isEmpty() ? QStringLiteral("a geometry needs a \"type\"")
                               : QStringLiteral("a %1 needs a \"coordinates\" array").arg(type);
        return nullptr;
    }
    if (type == QLatin1String("Point")) {
        double x, y, z;
        bool three;
        if (!position(c, x, y, z, three, error))
            return nullptr;
        return new PointImpl(x, y, z, three);
    }
    if (type == QLatin1String("MultiPoint")) {
        std::unique_ptr<MultiPointImpl> mp(new MultiPointImpl);
        for (const QJsonValue &p : c.toArray()) {
            double x, y, z;
            bool three;
            if (!position(p, x, y, z, three, error))
                return nullptr;
            mp->appendPart(new PointImpl(x, y, z, three));
        }
        return mp.release();
    }
    if (type == QLatin1String("LineString"))
        return lineFrom(c, 2, error);
    if (type == QLatin1String("MultiLineString")) {
        std::unique_ptr<MultiCurveImpl> mc(new MultiCurveImpl);
        for (const QJsonValue &l : c.toArray()) {
            LineImpl *line = lineFrom(l, 2, error);
            if (!line)
                return nullptr;
            mc->appendPart(line);
        }
        return mc.release();
    }
    if (type == QLatin1String("Polygon"))
        return polygonFrom(c, error);
    if (type == QLatin1String("MultiPolygon")) {
        std::unique_ptr<MultiAreaImpl> ma(new MultiAreaImpl);
        for (const QJsonValue &p : c.toArray()) {
            IZORArea *area = polygonFrom(p, error);
            if (!area)
                return nullptr;
            ma->appendPart(area);
        }
        return ma.release();
    }
    error = QStringLiteral("unknown geometry type '%1'").arg(type);
    return nullptr;
}

QJsonArray positionJson(double x, double y, double z, bool threeD)
{
    QJsonArray a{x, y};
    if (threeD)
        a.append(std::isnan(z) ? 0.0 : z);
    return a;
}

QJsonArray strokeJson(const IZORGeometry &g)
{
    QJsonArray out;
    core(&g)->extentCoords([&](double &x, double &y, double &z) { out.append(positionJson(x, y, z, g.is3D())); });
    return out;
}

bool ringsJson(const IZORArea &area, QJsonArray &rings, QString &error)
{
    if (const auto *d = dynamic_cast<const IZORDonut *>(&area)) {
        if (!d->getOuterBoundary() || !ringsJson(*d->getOuterBoundary(), rings, error))
            return false;
        for (ZOR_UInt32 i = 0; i < d->numInnerBoundaries(); ++i) {
            QJsonArray hole;
            if (!ringsJson(*d->getInnerBoundaryAt(i), hole, error))
                return false;
            rings.append(hole.first());
        }
        return true;
    }
    QJsonArray ring = strokeJson(area);
    if (ring.size() < 4) {
        error = QStringLiteral("an area with fewer than four vertices");
        return false;
    }
    if (ring.first() != ring.last())
        ring.append(ring.first());
    rings.append(ring);
    return true;
}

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
    case ZOR_ATTR_BOOLEAN: return a.num.u != 0;
    case ZOR_ATTR_INT8:
    case ZOR_ATTR_INT16:
    case ZOR_ATTR_INT32: return double(a.num.i);
    case ZOR_ATTR_UINT8:
    case ZOR_ATTR_UINT16:
    case ZOR_ATTR_UINT32: return double(a.num.u);
    // JSON numbers are doubles to most readers: 64-bit integers beyond 2^53 travel as text.
    case ZOR_ATTR_INT64:
        return std::llabs(a.num.i) <= (1LL << 53) ? QJsonValue(double(a.num.i))
                                                  : QJsonValue(QString::number(a.num.i));
    case ZOR_ATTR_UINT64:
        return a.num.u <= (1ULL << 53) ? QJsonValue(double(a.num.u)) : QJsonValue(QString::number(a.num.u));
    case ZOR_ATTR_REAL32: {
        // The float's shortest text read as a double, so "0.1" stays 0.1.
        char buf[32];
        const auto r = std::to_chars(buf, buf + sizeof buf, float(a.num.d));
        return QByteArray(buf, int(r.ptr - buf)).toDouble();
    }
    case ZOR_ATTR_REAL64: return a.num.d;
    default: {
        QByteArray t;
        attributeText(a, t);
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

void setFromJson(FeatureImpl &f, const QByteArray &name, const QJsonValue &v)
{
    switch (v.type()) {
    case QJsonValue::Null: f.setAttributeNull(name.constData()); break;
    case QJsonValue::Bool: f.setBooleanAttribute(name.constData(), v.toBool() ? ZOR_TRUE : ZOR_FALSE); break;
    case QJsonValue::Double: {
        const double d = v.toDouble();
        if (d == std::trunc(d) && std::fabs(d) <= 2147483647.0)
            f.setAttribute(name.constData(), ZOR_Int32(d));
        else if (d == std::trunc(d) && std::fabs(d) <= 9007199254740992.0)
            f.setAttribute(name.constData(), ZOR_Int64(d));
        else
            f.setAttribute(name.constData(), ZOR_Real64(d));
        break;
    }
    case QJsonValue::String: {
        const QByteArray s = v.toString().toUtf8();
        f.setAttribute(name.constData(), s.constData(), ZOR_UInt32(s.size()));
        break;
    }
    case QJsonValue::Array: {
        ZORStringArray items;
        for (const QJsonValue &item : v.toArray()) {
            const QByteArray s = item.isString() ? item.toString().toUtf8()
                                                 : QJsonDocument(QJsonArray{item}).toJson(QJsonDocument::Compact).mid(1).chopped(1);
            items.append(s.constData(), ZOR_UInt32(s.size()));
        }
        f.setListAttribute(name.constData(), items);
        break;
    }
    default: {
        const QByteArray s = QJsonDocument(v.toObject()).toJson(QJsonDocument::Compact);
        f.setAttribute(name.constData(), s.constData(), ZOR_UInt32(s.size()));
        break;
    }
    }
}

} // namespace

IZORGeometry *geometryFromGeoJson(const QJsonValue &value, QString &error)
{
    return geometryAt(value, error, 0);
}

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

bool parseGeoJson(const QByteArray &text, const QByteArray &defaultType, ZORSession *session,
                  std::vector<FeatureImpl> &features, QString &error)
{
    QJsonParseError pe;
    const QJsonDocument doc = QJsonDocument::fromJson(text, &pe);
    if (pe.error != QJsonParseError::NoError) {
        error = QStringLiteral("not valid JSON at byte %1: %2").arg(pe.offset).arg(pe.errorString());
        return false;
    }
    if (!doc.isObject()) {
        error = QStringLiteral("a GeoJSON document is an object");
        return false;
    }
    const QJsonObject top = doc.object();
    const QString type = top.value("type").toString();
    QJsonArray list;
    if (type == QLatin1String("FeatureCollection")) {
        if (!top.value("features").isArray()) {
            error = QStringLiteral("a FeatureCollection needs a \"features\" array");
            return false;
        }
        list = top.value("features").toArray();
    } else if (type == QLatin1String("Feature")) {
        list.append(top);
    } else {
        // A bare geometry is one feature without properties.
        list.append(QJsonObject{{"type", "Feature"}, {"geometry", top}, {"properties", QJsonValue::Null}});
    }
    features.reserve(size_t(list.size()));
    for (int i = 0; i < list.size(); ++i) {
        const QJsonObject o = list.at(i).toObject();
        if (o.value("type").toString() != QLatin1String("Feature")) {
            error = QStringLiteral("feature %1 is not a \"Feature\" object").arg(i);
            return false;
        }
        features.emplace_back(session);
        FeatureImpl &f = features.back();
        const QJsonValue ft = o.value("zor_feature_type");
        f.assignType(ft.isString() ? ft.toString().toUtf8() : defaultType);
        f.assignCoordSys(kWgs84);
        const QJsonValue props = o.value("properties");
        if (!props.isNull() && !props.isUndefined() && !props.isObject()) {
            error = QStringLiteral("the properties of feature %1 are not an object").arg(i);
            return false;
        }
        // The feature's "id" member is kept, and written back as a member, not a property.
        const QJsonValue id = o.value("id");
        if (id.isString() || id.isDouble())
            setFromJson(f, kIdAttribute, id);
        const QJsonObject p = props.toObject();
        for (auto it = p.begin(); it != p.end(); ++it)
            setFromJson(f, it.key().toUtf8(), it.value());
        QString geometryError;
        IZORGeometry *g = geometryFromGeoJson(o.value("geometry"), geometryError);
        if (!g) {
            error = QStringLiteral("the geometry of feature %1: %2").arg(i).arg(geometryError);
            return false;
        }
        if (g->isGeometryKind(ZOR_GEOM_NULL))
            delete g;
        else
            f.setGeometry(g);
    }
    return true;
}

GeoJsonReader::GeoJsonReader(ZORSession &session) : MemoryReader(session, kGeoJsonFormat) {}

bool GeoJsonReader::load(const QString &dataset, const QStringList &, QString &error)
{
    QFile file(dataset);
    if (!file.open(QIODevice::ReadOnly)) {
        error = file.errorString();
        return false;
    }
    return parseGeoJson(file.readAll(), QFileInfo(dataset).completeBaseName().toUtf8(), &session(), features(), error);
}

GeoJsonWriter::GeoJsonWriter(ZORSession &session) : session_(session) {}

GeoJsonWriter::~GeoJsonWriter()
{
    abort();
}

ZOR_Status GeoJsonWriter::fail(const QString &text)
{
    session_.setLastError(QStringLiteral("GEOJSON writer: %1").arg(text));
    return ZOR_FAILURE;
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
        file_.reset();
        return fail(QStringLiteral("cannot write '%1': %2").arg(name, e));
    }
    file_->write("{\"type\":\"FeatureCollection\",\"features\":[\n");
    first_ = true;
    return ZOR_SUCCESS;
}

ZOR_Status GeoJsonWriter::write(const IZORFeature &feature)
{
    if (!file_)
        return fail(QStringLiteral("no dataset is open"));
    const auto *in = dynamic_cast<const FeatureImpl *>(&feature);
    if (!in)
        return fail(QStringLiteral("the feature was not made by this engine"));
    FeatureImpl f(*in);
    const QByteArray cs = f.coordSysBytes();
    if (!cs.isEmpty() && cs != kWgs84 && f.hasGeometry() && f.reproject(kWgs84) != ZOR_SUCCESS)
        return fail(QStringLiteral("GeoJSON holds WGS 84 coordinates and '%1' cannot be reprojected to it")
                        .arg(QString::fromUtf8(cs)));
    QJsonObject o{{"type", "Feature"}, {"zor_feature_type", QString::fromUtf8(f.typeBytes())}};
    QJsonObject props;
    for (const FeatureAttribute &a : f.attributes()) {
        if (a.name == kIdAttribute)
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
    const bool ok = file_->commit();
    const QString e = file_->errorString();
    file_.reset();
    return ok ? ZOR_SUCCESS : fail(e);
}

ZOR_Status GeoJsonWriter::abort()
{
    if (file_)
        file_->cancelWriting();
    file_.reset();
    return ZOR_SUCCESS;
}

void registerGeoJsonFormat()
{
    ZORFormatDescription d;
    d.shortName = QString::fromLatin1(kGeoJsonFormat);
    d.properties = {{QStringLiteral("FORMAT_NAME"), QStringLiteral("GEOJSON")},
                    {QStringLiteral("FORMAT_LONG_NAME"), QStringLiteral("GeoJSON (Geographic JavaScript Object Notation)")},
                    {QStringLiteral("INPUT_OUTPUT"), QStringLiteral("BOTH")},
                    {QStringLiteral("FILE_EXTENSIONS"), QStringLiteral("GeoJSON Files|*.geojson;*.json")},
                    {QStringLiteral("COORD_SYSTEM_AWARE"), QStringLiteral("NO")},
                    {QStringLiteral("FORMAT_TYPE"), QStringLiteral("FILE")},
                    {QStringLiteral("DATASET_TYPE"), QStringLiteral("FILE")},
                    {QStringLiteral("GEOGRAPHIC"), QStringLiteral("YES")},
                    {QStringLiteral("VISIBLE"), QStringLiteral("YES")},
                    {QStringLiteral("AUTOMATED_TRANSLATION"), QStringLiteral("BOTH")},
                    {QStringLiteral("READER_DEPENDENCY_MET"), QStringLiteral("YES")},
                    {QStringLiteral("WRITER_DEPENDENCY_MET"), QStringLiteral("YES")}};
    d.searches = search::all();
    d.makeReader = [](ZORSession &s, bool, const QStringList &) { return new GeoJsonReader(s); };
    d.makeWriter = [](ZORSession &s, const QStringList &) { return new GeoJsonWriter(s); };
    registerFormat(d);
}

namespace {
const bool gGeoJsonRegistered = (registerGeoJsonFormat(), true);
}

} // namespace zor
