/*
 * Cuts a geometry by an area with GEOS and turns both halves back into engine geometries. The clip
 * area is converted and checked first; collections are then walked down to single points, curves
 * and areas, and each of these is converted, intersected with the area and subtracted from it.
 * Curved outlines are stroked on the way in, so results consist of straight segments. All GEOS
 * objects of one call hang on one context, which must outlive them. Finished pieces stay with the
 * Clipper until the whole geometry has succeeded, and only then pass to the caller.
 */
#include <zor/geometry/zorclip.h>

#include <zor/geometry/zorgeometryimpl.h>

#include <geos_c.h>

#include <cmath>

namespace zor {

namespace {

typedef QVector<ZORCoord3D> Ring;

// One GEOS context per clip: its error handler writes into this object alone, so clips on
// different threads share nothing.
class Geos
{
public:
    // The handler is given this object's address, so the object must stay where it is while the
    // handle is in use; that is why copying is disabled.
    Geos() : handle(GEOS_init_r()) { GEOSContext_setErrorMessageHandler_r(handle, &Geos::onError, this); }
    ~Geos() { GEOS_finish_r(handle); }
    Geos(const Geos &) = delete;
    Geos &operator=(const Geos &) = delete;

    GEOSContextHandle_t handle;
    // Holds the latest error text and is not cleared between calls, so read it only directly after
    // a GEOS call has failed.
    QString message;

private:
    static void onError(const char *text, void *self) { static_cast<Geos *>(self)->message = QString::fromUtf8(text); }
};

// A GEOS geometry destroyed with its context's allocator.
struct Owned
{
    Owned(Geos &g, GEOSGeometry *p = nullptr) : geos(g), geometry(p) {}
    ~Owned()
    {
        // A failed GEOS call leaves a null pointer here, which needs no destroying.
        if (geometry)
            GEOSGeom_destroy_r(geos.handle, geometry);
    }
    // A copy would destroy the same geometry twice.
    Owned(const Owned &) = delete;
    Owned &operator=(const Owned &) = delete;
    GEOSGeometry *release()
    {
        GEOSGeometry *g = geometry;
        geometry = nullptr;
        return g;
    }
    Geos &geos;
    GEOSGeometry *geometry;
};

// Whether GEOS can take the vertices: all finite, and at least `least` of them.
bool usable(const Ring &pts, int least, const char *shape, QString &error)
{
    // Only x and y are tested. A height that is NaN is accepted here, since sequenceOf writes it
    // as 0.
    for (const ZORCoord3D &c : pts) {
        if (!std::isfinite(c.x) || !std::isfinite(c.y)) {
            error = QStringLiteral("the geometry has a coordinate that is not a finite number");
            return false;
        }
    }
    if (pts.size() < least) {
        error = QStringLiteral("%1 has fewer than %2 vertices").arg(QLatin1String(shape)).arg(least);
        return false;
    }
    return true;
}

// Builds a coordinate sequence that the caller must pass on to a GEOS constructor, which takes it
// over. With close set, the first vertex is repeated at the end if the ring does not already end
// there.
GEOSCoordSequence *sequenceOf(Geos &geos, const Ring &pts, bool threeD, bool close)
{
    // Closure is judged by x and y alone; a differing height at the seam does not add a vertex.
    const bool closing = close && !pts.isEmpty() && (pts.first().x != pts.last().x || pts.first().y != pts.last().y);
    const unsigned size = unsigned(pts.size()) + (closing ? 1 : 0);
    GEOSCoordSequence *seq = GEOSCoordSeq_create_r(geos.handle, size, threeD ? 3 : 2);
    if (!seq)
        return nullptr;
    for (unsigned i = 0; i < size; ++i) {
        // The modulo supplies the closing vertex: an open square has 4 vertices and a size of 5,
        // so i = 4 reads index 4 % 4 = 0.
        const ZORCoord3D &c = pts[int(i % unsigned(pts.size()))];
        if (threeD)
            GEOSCoordSeq_setXYZ_r(geos.handle, seq, i, c.x, c.y, std::isnan(c.z) ? 0.0 : c.z);
        else
            GEOSCoordSeq_setXY_r(geos.handle, seq, i, c.x, c.y);
    }
    return seq;
}

Ring ringOf(const IZORArea &area)
{
    Ring r;
    strokeArea(area, r);
    return r;
}

GEOSGeometry *linearRing(Geos &geos, const Ring &pts, bool threeD, QString &error)
{
    // Three vertices are enough because closing an open triangle gives the four positions GEOS
    // requires of a ring.
    if (!usable(pts, 3, "an area outline", error))
        return nullptr;
    GEOSCoordSequence *seq = sequenceOf(geos, pts, threeD, true);
    // The ring takes the sequence over, so the sequence is not destroyed here.
    GEOSGeometry *ring = seq ? GEOSGeom_createLinearRing_r(geos.handle, seq) : nullptr;
    if (!ring)
        error = geos.message;
    return ring;
}

// A polygon, an ellipse or a donut as one GEOS polygon.
GEOSGeometry *polygonOf(Geos &geos, const IZORArea &area, QString &error)
{
    // Taken from the whole area and used for shell and holes alike, so that the rings of one
    // polygon have the same number of dimensions.
    const bool threeD = area.is3D();
    const IZORArea *outer = &area;
    std::vector<const IZORArea *> holes;
    // For a donut the outline comes from its outer boundary and the inner areas become holes;
    // other areas are their own outline.
    if (const auto *d = geometryAs<IZORDonut>(&area)) {
        outer = d->getOuterBoundary();
        for (ZOR_UInt32 i = 0; i < d->numInnerBoundaries(); ++i)
            holes.push_back(d->getInnerBoundaryAt(i));
    }
    if (!outer) {
        error = QStringLiteral("an area has no outline");
        return nullptr;
    }
    GEOSGeometry *shell = linearRing(geos, ringOf(*outer), threeD, error);
    if (!shell)
        return nullptr;
    std::vector<GEOSGeometry *> inner;
    for (const IZORArea *h : holes) {
        GEOSGeometry *ring = h ? linearRing(geos, ringOf(*h), threeD, error) : nullptr;
        if (!ring) {
            if (!h)
                error = QStringLiteral("an area has a hole without an outline");
            // No polygon owns the shell or the earlier holes yet, so they are destroyed by hand
            // before giving up.
            GEOSGeom_destroy_r(geos.handle, shell);
            for (GEOSGeometry *r : inner)
                GEOSGeom_destroy_r(geos.handle, r);
            return nullptr;
        }
        inner.push_back(ring);
    }
    // From here the polygon owns the shell and the hole rings. The vector only lends its array of
    // pointers for the call.
    GEOSGeometry *polygon =
        GEOSGeom_createPolygon_r(geos.handle, shell, inner.empty() ? nullptr : inner.data(), unsigned(inner.size()));
    if (!polygon)
        error = geos.message;
    return polygon;
}

bool isValidArea(Geos &geos, const GEOSGeometry *g, const QString &what, QString &error)
{
    // GEOS answers 1 for valid, 0 for invalid and 2 for an exception, so anything but 1 counts as
    // a failure. After an exception there may be no reason text, and the context's message is used
    // instead.
    if (GEOSisValid_r(geos.handle, g) == 1)
        return true;
    char *reason = GEOSisValidReason_r(geos.handle, g);
    error = QStringLiteral("%1 is not a valid area: %2").arg(what, reason ? QString::fromUtf8(reason) : geos.message);
    GEOSFree_r(geos.handle, reason);
    return false;
}

// The clip area: any area kind or a collection of areas.
GEOSGeometry *clipAreaOf(Geos &geos, const IZORGeometry &area, QString &error)
{
    std::vector<GEOSGeometry *> polygons;
    // Once false it stays false: later parts are skipped and the first error text is kept.
    bool ok = true;
    auto add = [&](const IZORGeometry &g) {
        const auto *a = geometryAs<IZORArea>(&g);
        if (!a) {
            error = QStringLiteral("the clip area must be a polygon, an ellipse, a donut or a collection of them");
            ok = false;
            return;
        }
        if (GEOSGeometry *p = polygonOf(geos, *a, error))
            polygons.push_back(p);
        else
            ok = false;
    };
    // eachPart is not const, but the callback here only reads the parts, so the area is left
    // unchanged.
    if (area.geometryKind() == ZOR_GEOM_MULTI_AREA)
        const_cast<GeometryCore *>(core(&area))->eachPart([&](IZORGeometry &part) {
            if (ok)
                add(part);
        });
    else
        add(area);
    GEOSGeometry *result = nullptr;
    if (ok && !polygons.empty()) {
        // A lone polygon is used as it is; several are wrapped in a multipolygon, which then owns
        // them.
        result = polygons.size() == 1 ? polygons.front()
                                      : GEOSGeom_createCollection_r(geos.handle, GEOS_MULTIPOLYGON, polygons.data(),
                                                                    unsigned(polygons.size()));
        // The polygons now belong to the result, or one of them is the result, so the list is
        // emptied to keep the loop below from destroying them.
        if (result)
            polygons.clear();
    } else if (ok) {
        error = QStringLiteral("the clip area is empty");
    }
    for (GEOSGeometry *p : polygons)
        GEOSGeom_destroy_r(geos.handle, p);
    if (!result)
        return nullptr;
    // For several polygons this also tests them against each other: two squares that overlap form
    // an invalid multipolygon even though each is valid alone.
    if (!isValidArea(geos, result, QStringLiteral("the clip area"), error)) {
        GEOSGeom_destroy_r(geos.handle, result);
        return nullptr;
    }
    double measure = 0;
    // Written as a negated comparison so that a NaN area is refused along with zero.
    if (GEOSArea_r(geos.handle, result, &measure) != 1 || !(measure > 0)) {
        error = QStringLiteral("the clip area is empty");
        GEOSGeom_destroy_r(geos.handle, result);
        return nullptr;
    }
    return result;
}

// Copies the vertices of a point, line or ring; a polygon has no sequence of its own, so it must
// be asked ring by ring. The sequence still belongs to g. An unreadable sequence gives an empty
// result.
Ring coordsOf(Geos &geos, const GEOSGeometry *g, bool threeD)
{
    Ring out;
    const GEOSCoordSequence *seq = GEOSGeom_getCoordSeq_r(geos.handle, g);
    unsigned size = 0;
    if (!seq || !GEOSCoordSeq_getSize_r(geos.handle, seq, &size))
        return out;
    out.resize(int(size));
    for (unsigned i = 0; i < size; ++i) {
        ZORCoord3D &c = out[int(i)];
        if (threeD) {
            GEOSCoordSeq_getXYZ_r(geos.handle, seq, i, &c.x, &c.y, &c.z);
        } else {
            GEOSCoordSeq_getXY_r(geos.handle, seq, i, &c.x, &c.y);
            // NaN marks a missing height in the engine's coordinates.
            c.z = kNaN;
        }
    }
    return out;
}

// Returns a new line that the caller must take over or delete.
LineImpl *lineOf(const Ring &pts, bool threeD)
{
    auto *line = new LineImpl;
    line->threeD = threeD;
    line->reserve(pts.size());
    for (const ZORCoord3D &c : pts)
        line->appendPoint(c.x, c.y, threeD ? c.z : kNaN);
    return line;
}

// The pieces of a GEOS result as engine geometries, one per polygon, line or point. Pieces of
// fewer dimensions than the clipped shape (where it only touches the area) are left out.
void piecesOf(Geos &geos, const GEOSGeometry *g, bool threeD, bool areasAsAreas, int dimension,
              std::vector<IZORGeometry *> &out)
{
    if (!g || GEOSisEmpty_r(geos.handle, g) == 1)
        return;
    // The dimension test applies to single shapes only. A collection is opened first and its
    // members are tested one by one, so a mixed result keeps its full-sized pieces.
    const int type = GEOSGeomTypeId_r(geos.handle, g);
    const bool single =
        type == GEOS_POINT || type == GEOS_LINESTRING || type == GEOS_LINEARRING || type == GEOS_POLYGON;
    // When a polygon (dimension 2) shares just an edge with the clip area, the intersection is a
    // line (dimension 1) and is dropped here.
    if (single && GEOSGeom_getDimensions_r(geos.handle, g) < dimension)
        return;
    switch (type) {
    case GEOS_POINT: {
        const Ring c = coordsOf(geos, g, threeD);
        if (!c.isEmpty())
            out.push_back(new PointImpl(c.first().x, c.first().y, c.first().z, threeD));
        break;
    }
    case GEOS_LINESTRING:
    case GEOS_LINEARRING:
        out.push_back(lineOf(coordsOf(geos, g, threeD), threeD));
        break;
    case GEOS_POLYGON: {
        // The rings are borrowed from g, so their vertices are copied and nothing is destroyed.
        const Ring shell = coordsOf(geos, GEOSGetExteriorRing_r(geos.handle, g), threeD);
        std::vector<Ring> holes;
        for (int i = 0; i < GEOSGetNumInteriorRings_r(geos.handle, g); ++i)
            holes.push_back(coordsOf(geos, GEOSGetInteriorRingN_r(geos.handle, g, i), threeD));
        // Each ring becomes its own closed line: a polygon with two holes gives three pieces.
        if (!areasAsAreas) {
            out.push_back(lineOf(shell, threeD));
            for (const Ring &h : holes)
                out.push_back(lineOf(h, threeD));
            break;
        }
        // Starts as a plain polygon and becomes the outer boundary of a donut only if there are
        // holes, so a piece without holes is never wrapped in a donut.
        IZORArea *result = new PolygonImpl(lineOf(shell, threeD));
        if (!holes.empty()) {
            auto *donut = new DonutImpl(result);
            for (const Ring &h : holes)
                donut->addInnerBoundary(new PolygonImpl(lineOf(h, threeD)));
            result = donut;
        }
        core(result)->threeD = threeD;
        out.push_back(result);
        break;
    }
    default:
        // Multi-geometries and collections are unpacked recursively, so nested results end up flat
        // in out.
        for (int i = 0; i < GEOSGetNumGeometries_r(geos.handle, g); ++i)
            piecesOf(geos, GEOSGetGeometryN_r(geos.handle, g, i), threeD, areasAsAreas, dimension, out);
        break;
    }
}

// Holds the pieces of one clip while it runs. The context and the clip area are borrowed and must
// outlive it; the pieces are owned, so an early return deletes those already made.
struct Clipper
{
    Geos &geos;
    const GEOSGeometry *area;
    bool areasAsAreas;
    std::vector<IZORGeometry *> inside, outside;
    QString error;

    ~Clipper()
    {
        for (IZORGeometry *g : inside)
            delete g;
        for (IZORGeometry *g : outside)
            delete g;
    }

    bool clip(const IZORGeometry &g)
    {
        // Collections are split into their parts before GEOS sees them, so each part is measured
        // against its own dimension and a point beside a polygon is not lost.
        switch (g.geometryKind()) {
        case ZOR_GEOM_AGGREGATE:
        case ZOR_GEOM_MULTI_AREA:
        case ZOR_GEOM_MULTI_CURVE:
        case ZOR_GEOM_MULTI_POINT:
        case ZOR_GEOM_MULTI_TEXT:
            return parts(g);
        default:
            break;
        }
        Owned shape(geos, leaf(g));
        if (!shape.geometry)
            return false;
        // Both operations must succeed before either result is turned into pieces, so a shape
        // never adds to one side only.
        Owned in(geos, GEOSIntersection_r(geos.handle, shape.geometry, area));
        Owned out(geos, GEOSDifference_r(geos.handle, shape.geometry, area));
        if (!in.geometry || !out.geometry) {
            error = geos.message;
            return false;
        }
        // Read from the converted shape: 0 for a point, 1 for a curve, 2 for an area.
        const int dimension = GEOSGeom_getDimensions_r(geos.handle, shape.geometry);
        piecesOf(geos, in.geometry, g.is3D(), areasAsAreas, dimension, inside);
        piecesOf(geos, out.geometry, g.is3D(), areasAsAreas, dimension, outside);
        return true;
    }

    // A point, curve or area as a GEOS geometry; null with a reason for any other kind.
    GEOSGeometry *leaf(const IZORGeometry &g)
    {
        const bool threeD = g.is3D();
        if (const auto *p = geometryAs<IZORPoint>(&g)) {
            Ring c(1);
            p->getXYZ(c[0].x, c[0].y, c[0].z);
            if (!usable(c, 1, "a point", error))
                return nullptr;
            GEOSCoordSequence *seq = sequenceOf(geos, c, threeD, false);
            return seq ? GEOSGeom_createPoint_r(geos.handle, seq) : nullptr;
        }
        if (const auto *c = geometryAs<IZORCurve>(&g)) {
            Ring pts;
            // Arcs and other curved kinds are reduced to vertices here, so an arc comes back as
            // straight-segment lines.
            strokeOf(*c, pts);
            if (!usable(pts, 2, "a curve", error))
                return nullptr;
            GEOSCoordSequence *seq = sequenceOf(geos, pts, threeD, false);
            return seq ? GEOSGeom_createLineString_r(geos.handle, seq) : nullptr;
        }
        if (const auto *a = geometryAs<IZORArea>(&g)) {
            GEOSGeometry *polygon = polygonOf(geos, *a, error);
            // The overlay operations expect valid polygons, so a self-crossing outline is turned
            // down with GEOS's reason before it reaches them.
            if (polygon && !isValidArea(geos, polygon, QStringLiteral("the geometry"), error)) {
                GEOSGeom_destroy_r(geos.handle, polygon);
                return nullptr;
            }
            return polygon;
        }
        error = QStringLiteral("a geometry of kind %1 cannot be clipped").arg(int(g.geometryKind()));
        return nullptr;
    }

    bool parts(const IZORGeometry &g)
    {
        bool ok = true;
        // The flag stops further clipping after the first failure, though the walk itself runs on.
        // A collection without parts succeeds and adds no pieces.
        const_cast<GeometryCore *>(core(&g))->eachPart([&](IZORGeometry &part) { ok = ok && clip(part); });
        return ok;
    }
};

// Moves the pieces into the narrowest collection that fits them all, and empties the list because
// the collection now owns them. One point and one line together fit none of the three multi kinds,
// so they go into an aggregate.
IZORGeometry *gather(std::vector<IZORGeometry *> &items)
{
    // All three start true, so an empty list would come out as a multipoint; the caller passes
    // only filled lists.
    bool points = true, curves = true, areas = true;
    for (IZORGeometry *g : items) {
        points = points && geometryAs<IZORPoint>(g);
        curves = curves && geometryAs<IZORCurve>(g);
        areas = areas && geometryAs<IZORArea>(g);
    }
    IZORGeometry *out = points   ? static_cast<IZORGeometry *>(new MultiPointImpl)
                        : curves ? static_cast<IZORGeometry *>(new MultiCurveImpl)
                        : areas  ? static_cast<IZORGeometry *>(new MultiAreaImpl)
                                 : static_cast<IZORGeometry *>(new AggregateImpl);
    for (IZORGeometry *g : items) {
        if (points)
            static_cast<MultiPointImpl *>(out)->appendPart(static_cast<IZORPoint *>(g));
        else if (curves)
            static_cast<MultiCurveImpl *>(out)->appendPart(static_cast<IZORCurve *>(g));
        else if (areas)
            static_cast<MultiAreaImpl *>(out)->appendPart(static_cast<IZORArea *>(g));
        else
            static_cast<AggregateImpl *>(out)->appendPart(g);
    }
    items.clear();
    return out;
}

} // namespace

bool clipGeometry(const IZORGeometry &geometry, const IZORGeometry &area, bool areasAsAreas, bool merge,
                  std::vector<IZORGeometry *> &inside, std::vector<IZORGeometry *> &outside, QString &error)
{
    Geos geos;
    // Declared after the context so that it is destroyed before it; the geometry needs the
    // context's handle to be freed.
    Owned clipArea(geos, clipAreaOf(geos, area, error));
    if (!clipArea.geometry)
        return false;
    Clipper c{geos, clipArea.geometry, areasAsAreas, {}, {}, {}};
    if (!c.clip(geometry)) {
        // Some GEOS failures leave only the context's message, which stands in when the Clipper
        // recorded no reason.
        error = c.error.isEmpty() ? geos.message : c.error;
        return false;
    }
    if (merge) {
        // A side without pieces stays empty instead of receiving an empty collection.
        if (!c.inside.empty())
            c.inside = {gather(c.inside)};
        if (!c.outside.empty())
            c.outside = {gather(c.outside)};
    }
    // The caller's lists are touched only here, after everything has succeeded, and are added to
    // rather than replaced.
    inside.insert(inside.end(), c.inside.begin(), c.inside.end());
    outside.insert(outside.end(), c.outside.begin(), c.outside.end());
    // The pieces belong to the caller now; left in place, the Clipper's destructor would delete
    // them.
    c.inside.clear();
    c.outside.clear();
    return true;
}

} // namespace zor
