/*
 * Interprets search constraints and provides the tests and answers that go with them.
 * SearchRequest::parse() turns a constraints feature into plain fields, which wantsType() and
 * passesFilters() then apply to types and features. distanceTo() measures in the x/y plane from a
 * point to a geometry, going down into donuts and collections. TypeMetadata gathers count, bounds,
 * geometry classes and coordinate systems one feature at a time, and makeMetadataAnswer() turns
 * the result into an answer feature.
 */
#include <zor/store/zorsearch.h>

#include <zor/expressions/zorexpression.h>
#include <zor/features/zorfeaturecodec.h>
#include <zor/features/zorfeatureimpl.h>
#include <zor/geometry/zorgeometryimpl.h>
#include <zor/zorstring.h>

#include <algorithm>
#include <cmath>

namespace zor {

QStringList search::all()
{
    return {kAllFeatures, kSpecifiedFeatureList, kEnvelopeIntersects, kEnvelopeIds,
            kClosestId,   kFeatureTypeIds,       kNonSpatialIds,      kMetadata};
}

// Expects a fresh request: attributes that are absent keep their defaults, and indexes are
// appended to what is there. On false, error is set and the fields read so far stay filled.
bool SearchRequest::parse(const IZORFeature &c, const QStringList &supported, QString &error)
{
    ZORString value;
    if (c.getAttribute("zor_search_type", value))
        type = value.bytes();
    if (!supported.contains(QString::fromUtf8(type))) {
        error = QStringLiteral("The search '%1' is not supported by this format").arg(QString::fromUtf8(type));
        return false;
    }
    ZORStringArray list;
    if (c.getListAttribute("zor_feature_type", list))
        featureTypes = list.items();
    if (c.getListAttribute("zor_type", list))
        geometryTypes = list.items();
    if (c.getAttribute("zor_where", value))
        where = value.toUtf8String();
    if (c.getAttribute("zor_index_list", value)) {
        // Runs of spaces give empty parts, which are skipped, so "3  17 42" yields 3, 17 and 42. A
        // negative or non-numeric part rejects the whole request.
        for (const QByteArray &part : value.bytes().split(' ')) {
            if (part.isEmpty())
                continue;
            bool ok = false;
            const qint64 i = part.toLongLong(&ok);
            if (!ok || i < 0) {
                error = QStringLiteral("The feature index '%1' is not a number").arg(QString::fromUtf8(part));
                return false;
            }
            indexes.append(i);
        }
    }
    // Absent and unreadable are told apart: without the attribute maxDistance stays at -1, meaning
    // no limit, while a value that cannot be read as a number is an error.
    if (c.attributeExists("zor_max_distance") && !c.getAttribute("zor_max_distance", maxDistance)) {
        error = QStringLiteral("The search distance is not a number");
        return false;
    }
    if (const IZORGeometry *g = c.getGeometry()) {
        double minZ, maxZ;
        g->boundingCube(minX, maxX, minY, maxY, minZ, maxZ);
        // A geometry with no extent reports NaN bounds, which counts as having no coordinates.
        hasCoordinates = !std::isnan(minX) && !std::isnan(minY);
    }
    const bool needsCoordinates =
        type == search::kEnvelopeIntersects || type == search::kEnvelopeIds || type == search::kClosestId;
    if (needsCoordinates && !hasCoordinates) {
        error = QStringLiteral("The search '%1' needs coordinates").arg(QString::fromUtf8(type));
        return false;
    }
    return true;
}

bool SearchRequest::wantsType(const QByteArray &featureType) const
{
    return featureTypes.isEmpty() || featureTypes.contains(featureType);
}

// Multi kinds share the word of their simple kind, so a filter on zor_point also accepts
// multipoints. Any kind without a case falls through to zor_solid, so a new kind that is not a
// solid needs its own case.
QByteArray geometryTypeWord(const IZORGeometry *g)
{
    if (!g || g->isGeometryKind(ZOR_GEOM_NULL))
        return "zor_no_geom";
    switch (g->geometryKind()) {
    case ZOR_GEOM_POINT:
    case ZOR_GEOM_MULTI_POINT:
        return "zor_point";
    case ZOR_GEOM_LINE:
    case ZOR_GEOM_ARC:
    case ZOR_GEOM_PATH:
    case ZOR_GEOM_MULTI_CURVE:
    case ZOR_GEOM_ORIENTED_ARC:
    case ZOR_GEOM_CLOTHOID:
        return "zor_line";
    case ZOR_GEOM_POLYGON:
    case ZOR_GEOM_DONUT:
    case ZOR_GEOM_ELLIPSE:
    case ZOR_GEOM_MULTI_AREA:
        return "zor_area";
    case ZOR_GEOM_TEXT:
    case ZOR_GEOM_MULTI_TEXT:
        return "zor_text";
    case ZOR_GEOM_AGGREGATE:
        return "zor_aggregate";
    case ZOR_GEOM_RASTER:
        return "zor_raster";
    case ZOR_GEOM_POINT_CLOUD:
        return "zor_point_cloud";
    case ZOR_GEOM_FACE:
    case ZOR_GEOM_RECTANGLE_FACE:
    case ZOR_GEOM_TRIANGLE_STRIP:
    case ZOR_GEOM_TRIANGLE_FAN:
    case ZOR_GEOM_COMPOSITE_SURFACE:
    case ZOR_GEOM_MULTI_SURFACE:
    case ZOR_GEOM_MESH:
        return "zor_surface";
    default:
        return "zor_solid";
    }
}

// The geometry test comes first and ends the check when it fails, so the where clause is evaluated
// only for features that pass it. A non-success status can come only from that evaluation.
ZOR_Status passesFilters(IZORFeature &feature, const SearchRequest &request, bool &passes, QString &error)
{
    passes = true;
    if (!request.geometryTypes.isEmpty() && !request.geometryTypes.contains(geometryTypeWord(feature.getGeometry()))) {
        passes = false;
        return ZOR_SUCCESS;
    }
    if (!request.where.isEmpty())
        return testWhere(feature, request.where, passes, error);
    return ZOR_SUCCESS;
}

namespace {

// Projects the point onto the segment and clamps to its ends. From (13, 4) to the segment (0,
// 0)-(10, 0), t is 1.3 and clamps to 1, giving the distance 5 to the end point. A segment of zero
// length uses t = 0 and so measures to a.
double segmentDistance(double px, double py, const ZORCoord3D &a, const ZORCoord3D &b)
{
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double len2 = dx * dx + dy * dy;
    double t = len2 > 0 ? ((px - a.x) * dx + (py - a.y) * dy) / len2 : 0;
    t = std::max(0.0, std::min(1.0, t));
    return std::hypot(px - (a.x + t * dx), py - (a.y + t * dy));
}

// Measures only the segments listed, so a ring must repeat its first point for its closing edge to
// count. No points give infinity, which loses every comparison with a real distance.
double polylineDistance(const QVector<ZORCoord3D> &pts, double x, double y)
{
    double best = std::numeric_limits<double>::infinity();
    if (pts.size() == 1)
        return std::hypot(x - pts[0].x, y - pts[0].y);
    for (int i = 1; i < pts.size(); ++i)
        best = std::min(best, segmentDistance(x, y, pts[i - 1], pts[i]));
    return best;
}

// Even-odd test: counts the edges crossed by a ray going towards larger x. For the square 0 to 10
// and the point (5, 5), only the edge at x = 10 is crossed, so the point is inside.
bool insideRing(const QVector<ZORCoord3D> &ring, double x, double y)
{
    bool inside = false;
    for (int i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
        // Comparing with > on both ends counts a shared vertex once and skips horizontal edges,
        // which also keeps the division below from dividing by zero.
        if ((ring[i].y > y) != (ring[j].y > y)
            && x < (ring[j].x - ring[i].x) * (y - ring[i].y) / (ring[j].y - ring[i].y) + ring[i].x)
            inside = !inside;
    }
    return inside;
}

// Gives 0 inside the area, otherwise the distance to its boundary. A donut starts from the
// distance to its outer boundary and corrects it for holes: with an outer square 0 to 10 and a
// hole 4 to 6, the point (5, 5) first gets 0 and then 1, the distance to the hole's edge.
double areaDistance(const IZORArea &area, double x, double y)
{
    if (const auto *d = dynamic_cast<const IZORDonut *>(&area)) {
        const IZORArea *outer = d->getOuterBoundary();
        double best = outer ? areaDistance(*outer, x, y) : std::numeric_limits<double>::infinity();
        for (ZOR_UInt32 i = 0; i < d->numInnerBoundaries(); ++i) {
            QVector<ZORCoord3D> hole;
            strokeArea(*d->getInnerBoundaryAt(i), hole);
            // Only a point inside the outer boundary can be in a hole, and once one hole has set a
            // distance above 0 the others are not tested.
            if (best == 0 && insideRing(hole, x, y))
                best = polylineDistance(hole, x, y);
        }
        return best;
    }
    QVector<ZORCoord3D> ring;
    strokeArea(area, ring);
    if (ring.isEmpty())
        return std::numeric_limits<double>::infinity();
    return insideRing(ring, x, y) ? 0.0 : polylineDistance(ring, x, y);
}

} // namespace

// The order of the tests matters: points and areas have exact rules, collections take the nearest
// of their parts, curves are measured along their points, and the rest fall back to a box.
// Geometries with nothing to measure give infinity.
double distanceTo(const IZORGeometry &g, double x, double y)
{
    if (const auto *p = dynamic_cast<const IZORPoint *>(&g))
        return std::hypot(x - p->getX(), y - p->getY());
    if (const auto *a = dynamic_cast<const IZORArea *>(&g))
        return areaDistance(*a, x, y);
    const GeometryCore *c = core(&g);
    if (!c)
        return std::numeric_limits<double>::infinity();
    bool hasParts = false;
    double best = std::numeric_limits<double>::infinity();
    if (dynamic_cast<const IZORAggregate *>(&g) || dynamic_cast<const IZORMultiPoint *>(&g)
        || dynamic_cast<const IZORMultiCurve *>(&g) || dynamic_cast<const IZORMultiArea *>(&g)
        || dynamic_cast<const IZORMultiText *>(&g)) {
        // The cast is needed to call eachPart() on a const geometry; the callback only reads the
        // parts.
        const_cast<GeometryCore *>(c)->eachPart([&](IZORGeometry &part) {
            hasParts = true;
            best = std::min(best, distanceTo(part, x, y));
        });
        return best;
    }
    QVector<ZORCoord3D> pts;
    extentPoints(*c, pts);
    if (pts.isEmpty())
        return std::numeric_limits<double>::infinity();
    if (dynamic_cast<const IZORCurve *>(&g))
        return polylineDistance(pts, x, y);
    // Anything else: the distance to its extent.
    double minX, maxX, minY, maxY, minZ, maxZ;
    g.boundingCube(minX, maxX, minY, maxY, minZ, maxZ);
    // Each term is 0 within the box's range on that axis. With x from 0 to 10, a point at x = 13
    // gives dx = 3 and one at x = 4 gives 0.
    const double dx = std::max({minX - x, 0.0, x - maxX}), dy = std::max({minY - y, 0.0, y - maxY});
    return std::hypot(dx, dy);
}

// Recurses through the parts, so a multi-area holding a polygon and a donut sets three bits. A
// null geometry sets the null class bit, so the result can record features without geometry too.
quint64 geometryClassMask(const IZORGeometry *g)
{
    if (!g)
        return geometryClassBit(ZOR_GEOM_NULL);
    quint64 mask = geometryClassBit(g->geometryKind());
    switch (g->geometryKind()) {
    case ZOR_GEOM_MULTI_POINT:
        // Set without visiting the parts, so even an empty multipoint carries the point bit.
        mask |= geometryClassBit(ZOR_GEOM_POINT);
        break;
    case ZOR_GEOM_MULTI_TEXT:
        mask |= geometryClassBit(ZOR_GEOM_TEXT);
        break;
    case ZOR_GEOM_PATH:
    case ZOR_GEOM_AGGREGATE:
    case ZOR_GEOM_MULTI_AREA:
    case ZOR_GEOM_MULTI_CURVE:
    case ZOR_GEOM_MULTI_SURFACE:
    case ZOR_GEOM_MULTI_SOLID:
    case ZOR_GEOM_COMPOSITE_SURFACE:
    case ZOR_GEOM_COMPOSITE_SOLID:
    case ZOR_GEOM_CSG_SOLID:
        const_cast<GeometryCore *>(core(g))->eachPart([&](IZORGeometry &part) { mask |= geometryClassMask(&part); });
        break;
    default:
        break;
    }
    return mask;
}

// Ids are joined by single spaces, the form that parse() reads from zor_index_list. An empty list
// still sets the attribute, with empty text.
void makeIdAnswer(FeatureImpl &answer, const QByteArray &featureType, const char *attribute, const QVector<qint64> &ids)
{
    answer.reset();
    answer.assignType(featureType);
    QByteArray text;
    text.reserve(ids.size() * 8);
    for (int i = 0; i < ids.size(); ++i) {
        if (i)
            text += ' ';
        text += QByteArray::number(ids[i]);
    }
    answer.setAttribute(attribute, text.constData(), ZOR_UInt32(text.size()));
}

TypeMetadata::TypeMetadata()
{
    // NaN lets grow() tell an unset bound from a real 0.
    std::fill(bounds, bounds + 6, kNaN);
}

// Widens each bound on its own: x ranges of 2 to 5 and then 4 to 9 give 2 to 9. NaN values from a
// feature without extent, or without z, change nothing, but the feature is still counted.
void TypeMetadata::grow(const IZORFeature &f)
{
    ++count;
    double b[6];
    f.boundingCube(b[0], b[1], b[2], b[3], b[4], b[5]);
    for (int i = 0; i < 6; i += 2) {
        if (!std::isnan(b[i]) && (std::isnan(bounds[i]) || b[i] < bounds[i]))
            bounds[i] = b[i];
        if (!std::isnan(b[i + 1]) && (std::isnan(bounds[i + 1]) || b[i + 1] > bounds[i + 1]))
            bounds[i + 1] = b[i + 1];
    }
    geometryClasses |= geometryClassMask(f.getGeometry());
    // Kept in the order first met, without duplicates.
    const QByteArray cs(f.getCoordSys());
    if (!coordSystems.contains(cs))
        coordSystems.append(cs);
}

// Bounds that are still NaN and an empty display name are left out of the answer instead of being
// sent as placeholders.
void makeMetadataAnswer(FeatureImpl &answer, const TypeMetadata &m, const QString &cacheFileName)
{
    answer.reset();
    answer.assignType(m.name);
    const QByteArray file = cacheFileName.toUtf8();
    answer.setAttribute("zor_cache_file_name", file.constData(), ZOR_UInt32(file.size()));
    if (!m.displayName.isEmpty())
        answer.setAttribute("zor_feature_type_displayname", m.displayName.constData(),
                            ZOR_UInt32(m.displayName.size()));
    const char *names[6] = {"zor_min_x", "zor_max_x", "zor_min_y", "zor_max_y", "zor_min_z", "zor_max_z"};
    for (int i = 0; i < 6; ++i)
        if (!std::isnan(m.bounds[i]))
            answer.setAttribute(names[i], ZOR_Real64(m.bounds[i]));
    // The attribute is a signed 32-bit number, so a larger count is capped: 3000000000 is reported
    // as 2147483647.
    answer.setAttribute("zor_num_entries", ZOR_Int32(std::min<qint64>(m.count, 0x7fffffff)));
    answer.setAttribute("zor_geometry_class", ZOR_UInt64(m.geometryClasses));
    ZORStringArray cs(m.coordSystems);
    answer.setListAttribute("zor_coordinate_system", cs);
}

} // namespace zor
