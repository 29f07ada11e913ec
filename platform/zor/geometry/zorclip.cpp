#include <zor/geometry/zorclip.h>

#include <zor/geometry/zorgeometryimpl.h>

#include <cmath>

namespace zor {

namespace {

typedef QVector<ZORCoord3D> Ring;

struct HalfPlane
{
    double ax, ay, bx, by; // the edge; inside is on its left
    bool negated;
    double side(const ZORCoord3D &p) const
    {
        const double s = (bx - ax) * (p.y - ay) - (by - ay) * (p.x - ax);
        return negated ? -s : s;
    }
};

typedef std::vector<HalfPlane> Region;

ZORCoord3D cut(const ZORCoord3D &p, const ZORCoord3D &q, double sp, double sq)
{
    const double t = sp / (sp - sq);
    ZORCoord3D c;
    c.x = p.x + t * (q.x - p.x);
    c.y = p.y + t * (q.y - p.y);
    c.z = p.z + t * (q.z - p.z);
    return c;
}

// Sutherland–Hodgman against each half-plane in turn; the ring is open (no repeated vertex).
Ring clipRing(Ring ring, const Region &region)
{
    for (const HalfPlane &h : region) {
        if (ring.isEmpty())
            break;
        Ring out;
        for (int i = 0; i < ring.size(); ++i) {
            const ZORCoord3D &p = ring[i], &q = ring[(i + 1) % ring.size()];
            const double sp = h.side(p), sq = h.side(q);
            if (sp >= 0)
                out.append(p);
            if ((sp >= 0) != (sq >= 0))
                out.append(cut(p, q, sp, sq));
        }
        ring = out;
    }
    return ring;
}

// The runs of a polyline that lie in the region.
std::vector<Ring> clipPolyline(const Ring &line, const Region &region)
{
    std::vector<Ring> runs{line};
    for (const HalfPlane &h : region) {
        std::vector<Ring> next;
        for (const Ring &run : runs) {
            Ring current;
            for (int i = 0; i < run.size(); ++i) {
                const double s = h.side(run[i]);
                if (i > 0) {
                    const double sp = h.side(run[i - 1]);
                    if ((sp >= 0) != (s >= 0)) {
                        const ZORCoord3D c = cut(run[i - 1], run[i], sp, s);
                        current.append(c);
                        if (sp >= 0) {
                            next.push_back(current);
                            current.clear();
                        }
                    }
                }
                if (s >= 0)
                    current.append(run[i]);
            }
            if (current.size() >= 2)
                next.push_back(current);
        }
        runs.swap(next);
    }
    std::vector<Ring> out;
    for (Ring &r : runs)
        if (r.size() >= 2)
            out.push_back(r);
    return out;
}

bool inRegion(const ZORCoord3D &p, const Region &region)
{
    for (const HalfPlane &h : region)
        if (h.side(p) < 0)
            return false;
    return true;
}

Ring openRing(const IZORArea &area)
{
    Ring r;
    strokeArea(area, r);
    if (r.size() > 1 && r.first().x == r.last().x && r.first().y == r.last().y)
        r.removeLast();
    return r;
}

LineImpl *lineOf(const Ring &pts, bool threeD, bool close)
{
    auto *line = new LineImpl;
    line->threeD = threeD;
    for (const ZORCoord3D &c : pts)
        line->appendPoint(c.x, c.y, threeD ? c.z : kNaN);
    if (close && !pts.isEmpty())
        line->appendPoint(pts.first().x, pts.first().y, threeD ? pts.first().z : kNaN);
    return line;
}

struct Clipper
{
    std::vector<Region> regions; // [0] is the inside; the rest tile the outside
    bool areasAsAreas;
    std::vector<std::vector<IZORGeometry *>> pieces; // per region
    QString error;

    bool clip(const IZORGeometry &g)
    {
        if (const auto *p = dynamic_cast<const IZORPoint *>(&g)) {
            ZORCoord3D c;
            p->getXYZ(c.x, c.y, c.z);
            for (size_t r = 0; r < regions.size(); ++r)
                if (inRegion(c, regions[r])) {
                    pieces[r].push_back(g.clone());
                    break;
                }
            return true;
        }
        if (const auto *c = dynamic_cast<const IZORCurve *>(&g)) {
            Ring pts;
            strokeOf(*c, pts);
            for (size_t r = 0; r < regions.size(); ++r)
                for (const Ring &run : clipPolyline(pts, regions[r]))
                    pieces[r].push_back(lineOf(run, g.is3D(), false));
            return true;
        }
        if (const auto *a = dynamic_cast<const IZORArea *>(&g)) {
            if (dynamic_cast<const IZORMultiArea *>(&g))
                return parts(g);
            const IZORArea *outer = a;
            std::vector<const IZORArea *> holes;
            if (const auto *d = dynamic_cast<const IZORDonut *>(a)) {
                outer = d->getOuterBoundary();
                for (ZOR_UInt32 i = 0; i < d->numInnerBoundaries(); ++i)
                    holes.push_back(d->getInnerBoundaryAt(i));
            }
            const Ring ring = openRing(*outer);
            for (size_t r = 0; r < regions.size(); ++r) {
                const Ring piece = clipRing(ring, regions[r]);
                if (piece.size() < 3 || ringArea(piece) <= 0)
                    continue;
                IZORArea *result = new PolygonImpl(lineOf(piece, g.is3D(), true));
                core(result)->threeD = g.is3D();
                for (const IZORArea *h : holes) {
                    const Ring hole = clipRing(openRing(*h), regions[r]);
                    if (hole.size() < 3 || ringArea(hole) <= 0)
                        continue;
                    if (!dynamic_cast<DonutImpl *>(result))
                        result = new DonutImpl(result);
                    static_cast<DonutImpl *>(result)->addInnerBoundary(new PolygonImpl(lineOf(hole, g.is3D(), true)));
                }
                if (areasAsAreas) {
                    pieces[r].push_back(result);
                } else {
                    const Ring outline = piece;
                    delete result;
                    pieces[r].push_back(lineOf(outline, g.is3D(), true));
                }
            }
            return true;
        }
        if (dynamic_cast<const IZORAggregate *>(&g) || dynamic_cast<const IZORMultiPoint *>(&g) ||
            dynamic_cast<const IZORMultiCurve *>(&g) || dynamic_cast<const IZORMultiText *>(&g))
            return parts(g);
        error = QStringLiteral("a geometry of kind %1 cannot be clipped").arg(int(g.geometryKind()));
        return false;
    }
    bool parts(const IZORGeometry &g)
    {
        bool ok = true;
        const_cast<GeometryCore *>(core(&g))->eachPart([&](IZORGeometry &part) { ok = ok && clip(part); });
        return ok;
    }
};

IZORGeometry *gather(std::vector<IZORGeometry *> &items)
{
    bool points = true, curves = true, areas = true;
    for (IZORGeometry *g : items) {
        points = points && dynamic_cast<IZORPoint *>(g);
        curves = curves && dynamic_cast<IZORCurve *>(g);
        areas = areas && dynamic_cast<IZORArea *>(g);
    }
    IZORGeometry *out = points ? static_cast<IZORGeometry *>(new MultiPointImpl)
                        : curves ? static_cast<IZORGeometry *>(new MultiCurveImpl)
                        : areas  ? static_cast<IZORGeometry *>(new MultiAreaImpl)
                                 : static_cast<IZORGeometry *>(new AggregateImpl);
    for (IZORGeometry *g : items) {
        if (auto *mp = dynamic_cast<MultiPointImpl *>(out))
            mp->appendPart(dynamic_cast<IZORPoint *>(g));
        else if (auto *mc = dynamic_cast<MultiCurveImpl *>(out))
            mc->appendPart(dynamic_cast<IZORCurve *>(g));
        else if (auto *ma = dynamic_cast<MultiAreaImpl *>(out))
            ma->appendPart(dynamic_cast<IZORArea *>(g));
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
    const auto *simple = dynamic_cast<const IZORSimpleArea *>(&area);
    if (!simple) {
        error = QStringLiteral("the clip area must be a polygon or an ellipse");
        return false;
    }
    Ring ring = openRing(*simple);
    if (ring.size() < 3 || ringArea(ring) <= 0) {
        error = QStringLiteral("the clip area is empty");
        return false;
    }
    // Counter-clockwise, so that inside is on the left of every edge.
    double signedArea = 0;
    for (int i = 0; i < ring.size(); ++i) {
        const ZORCoord3D &p = ring[i], &q = ring[(i + 1) % ring.size()];
        signedArea += p.x * q.y - q.x * p.y;
    }
    if (signedArea < 0)
        std::reverse(ring.begin(), ring.end());
    Region all;
    for (int i = 0; i < ring.size(); ++i) {
        const ZORCoord3D &p = ring[i], &q = ring[(i + 1) % ring.size()];
        if (p.x == q.x && p.y == q.y)
            continue;
        all.push_back({p.x, p.y, q.x, q.y, false});
    }
    for (int i = 0; i < ring.size(); ++i)
        for (const HalfPlane &h : all)
            if (h.side(ring[i]) < -1e-9 * (1 + std::fabs(ring[i].x) + std::fabs(ring[i].y))) {
                error = QStringLiteral("the clip area must be convex");
                return false;
            }
    Clipper c;
    c.areasAsAreas = areasAsAreas;
    c.regions.push_back(all);
    // Outside of a convex area: the parts beyond edge i that are within edges 0 .. i-1, which
    // tile the rest of the plane without overlap.
    for (size_t i = 0; i < all.size(); ++i) {
        Region r(all.begin(), all.begin() + long(i));
        HalfPlane beyond = all[i];
        beyond.negated = true;
        r.push_back(beyond);
        c.regions.push_back(r);
    }
    c.pieces.resize(c.regions.size());
    if (!c.clip(geometry)) {
        for (auto &list : c.pieces)
            for (IZORGeometry *g : list)
                delete g;
        error = c.error;
        return false;
    }
    std::vector<IZORGeometry *> in = c.pieces[0], out;
    for (size_t r = 1; r < c.pieces.size(); ++r)
        out.insert(out.end(), c.pieces[r].begin(), c.pieces[r].end());
    if (merge) {
        if (!in.empty())
            in = {gather(in)};
        if (!out.empty())
            out = {gather(out)};
    }
    inside.insert(inside.end(), in.begin(), in.end());
    outside.insert(outside.end(), out.begin(), out.end());
    return true;
}

} // namespace zor
