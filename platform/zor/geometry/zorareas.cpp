/*
 * Measures and classifies areas by turning their outlines into rings of points. strokeArea picks
 * the outline for the kind of area, and the ring functions then work out size, direction and
 * convexity from x and y, ignoring z. Polygons get their area from such a ring, donuts subtract
 * their holes from the outer area, and ellipses use the exact formula. An ellipse also builds its
 * boundary arc on demand and drops it when its values may have changed.
 */
#include <zor/geometry/zorareas.h>

#include <zor/geometry/zorcurves.h>
#include <zor/geometry/zorgeometryhelpers_p.h>

namespace zor {

// ---- areas ----

double ringArea(const QVector<ZORCoord3D> &ring)
{
    // Shoelace sum, with the closing edge added after the loop; for a ring that repeats its first
    // point that edge adds zero. The corners (0,0), (4,0), (4,3) sum to 0 + 12 + 0, so the area is
    // 6.
    double a = 0;
    for (int i = 0; i + 1 < ring.size(); ++i)
        a += ring[i].x * ring[i + 1].y - ring[i + 1].x * ring[i].y;
    if (ring.size() > 2)
        a += ring.last().x * ring.first().y - ring.first().x * ring.last().y;
    return std::fabs(a) / 2;
}

void strokeArea(const IZORArea &area, QVector<ZORCoord3D> &outer)
{
    // Cleared first, so a missing boundary or an unhandled kind of area gives an empty ring. A
    // donut gives its outer outline only, without the holes.
    outer.clear();
    if (const auto *p = dynamic_cast<const IZORPolygon *>(&area)) {
        if (p->getBoundary())
            strokeOf(*p->getBoundary(), outer);
    } else if (const auto *e = dynamic_cast<const EllipseImpl *>(&area)) {
        e->stroke(outer);
    } else if (const auto *d = dynamic_cast<const IZORDonut *>(&area)) {
        if (d->getOuterBoundary())
            strokeArea(*d->getOuterBoundary(), outer);
    }
}

double ringSignedArea(const QVector<ZORCoord3D> &ring)
{
    // Positive for a counter-clockwise ring, negative for a clockwise one, 0 for an empty one. The
    // index wraps round, so the ring may be open or closed.
    double a = 0;
    for (int i = 0; i < ring.size(); ++i) {
        const ZORCoord3D &p = ring[i];
        const ZORCoord3D &q = ring[(i + 1) % ring.size()];
        a += p.x * q.y - q.x * p.y;
    }
    return a / 2;
}

bool ringConvex(const QVector<ZORCoord3D> &ring)
{
    int n = ring.size();
    // A repeated closing point is left out: its zero-length edge would give a cross product of 0
    // and hide the turn at the first corner.
    if (n > 1 && ring.first().x == ring.last().x && ring.first().y == ring.last().y)
        --n;
    if (n < 3)
        return false;
    int turn = 0;
    // Each corner must turn the same way as the earlier ones; straight corners are passed over.
    // For (0,0), (4,0), (4,4), (2,1) the first cross products are 16, 8 and -4, so the third ends
    // the search with false.
    for (int i = 0; i < n; ++i) {
        const ZORCoord3D &a = ring[i];
        const ZORCoord3D &b = ring[(i + 1) % n];
        const ZORCoord3D &c = ring[(i + 2) % n];
        const double cross = (b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x);
        // NaN is neither above nor below 0 and would otherwise pass as a straight corner.
        if (!std::isfinite(cross))
            return false;
        const int sign = cross > 0 ? 1 : (cross < 0 ? -1 : 0);
        if (sign != 0 && turn != 0 && sign != turn)
            return false;
        if (sign != 0)
            turn = sign;
    }
    return turn != 0;
}

ZOR_Boolean areaOriented(const IZORArea &area, ZOR_Int32 rule)
{
    QVector<ZORCoord3D> ring;
    strokeArea(area, ring);
    const double a = ringSignedArea(ring);
    // Rule 0 asks for counter-clockwise, rule 1 for clockwise. A ring of zero area meets neither.
    if ((rule == 0 && a > 0) || (rule == 1 && a < 0))
        return ZOR_TRUE;
    return ZOR_FALSE;
}

namespace {

bool curveLinear(const IZORCurve *curve)
{
    if (!curve)
        return false;
    if (curve->geometryKind() == ZOR_GEOM_LINE)
        return true;
    if (const auto *path = geometryAs<IZORPath>(curve)) {
        // Paths may hold paths, so each segment is tested in turn; one arc at some depth makes the
        // whole curve non-linear. A path without segments counts as linear.
        for (ZOR_UInt32 i = 0; i < path->numSegments(); ++i) {
            if (!curveLinear(path->getSegmentAt(i)))
                return false;
        }
        return true;
    }
    return false;
}

} // namespace

ZOR_Boolean PolygonImpl::isLinearBoundary() const
{
    return curveLinear(getBoundary()) ? ZOR_TRUE : ZOR_FALSE;
}

ZOR_Boolean DonutImpl::isLinearBoundary() const
{
    if (!outer() || !outer()->isLinearBoundary())
        return ZOR_FALSE;
    for (ZOR_UInt32 i = 0; i < numInnerBoundaries(); ++i) {
        const IZORArea *hole = innerAt(i);
        if (!hole || !hole->isLinearBoundary())
            return ZOR_FALSE;
    }
    return ZOR_TRUE;
}

ZOR_Boolean DonutImpl::isConvex() const
{
    return inner_.empty() && outer() && outer()->isConvex() ? ZOR_TRUE : ZOR_FALSE;
}

PolygonImpl::PolygonImpl(IZORCurve *boundary) : OnePartGeom(boundary)
{
    threeD = boundary && boundary->is3D();
}

ZOR_Real64 PolygonImpl::getArea() const
{
    QVector<ZORCoord3D> ring;
    strokeArea(*this, ring);
    return ringArea(ring);
}

DonutImpl::DonutImpl(IZORArea *outer)
{
    outer_.reset(outer);
    threeD = outer && outer->is3D();
}

ZOR_Status DonutImpl::addInnerBoundary(IZORArea *hole)
{
    if (!hole)
        return ZOR_FAILURE;
    inner_.emplace_back(hole);
    return ZOR_SUCCESS;
}

ZOR_Real64 DonutImpl::getArea() const
{
    double a = outer() ? outer()->getArea() : 0;
    // Holes are taken off in full, so the result is right only if they lie inside the outer area
    // and do not overlap.
    for (const GeomPtr &h : inner_)
        a -= as<IZORArea>(h)->getArea();
    return a;
}

bool DonutImpl::fits(const IZORGeometry *g) const
{
    // A donut is an area too, but it does not fit as a part of another donut.
    return geometryAs<IZORArea>(g) && !geometryAs<IZORDonut>(g);
}

EllipseImpl::EllipseImpl(const PointImpl &center, double r1, double r2, double rotation, bool clockwise)
    : center_(center)
    , r1_(r1)
    , r2_(r2)
    , rotation_(rotation)
    , orientation_(clockwise ? 2 : 1)
{
    threeD = center.threeD;
}

void EllipseImpl::getCenter(IZORPoint &center) const
{
    center.setXYZ(center_.getX(), center_.getY(), center_.getZ());
}

const IZORCurve *EllipseImpl::getBoundary() const
{
    // Built on the first call and kept by the ellipse. The returned pointer is borrowed and ends
    // when io reads new values or eachCoord runs. Orientation 2 sweeps -360 degrees, so the arc
    // runs clockwise.
    if (!boundary_) {
        auto *arc = new ArcImpl;
        arc->defineByCenter(center_, rotation_, r1_, r2_, 0, orientation_ == 2 ? -360 : 360);
        arc->threeD = threeD;
        boundary_.reset(arc);
    }
    return static_cast<const IZORCurve *>(static_cast<const ArcImpl *>(boundary_.get()));
}

ZOR_Int32 EllipseImpl::getOrientation(ZOR_Int32) const
{
    return orientation_;
}

ZOR_Real64 EllipseImpl::getArea() const
{
    return kPi * r1_ * r2_;
}

void EllipseImpl::stroke(QVector<ZORCoord3D> &out) const
{
    ArcImpl full;
    full.defineByCenter(center_, rotation_, r1_, r2_, 0, 360);
    full.threeD = threeD;
    full.stroke(out);
}

void EllipseImpl::io(GeometryIO &io)
{
    ioPoint(io, center_, "center", threeD);
    io.real("primaryRadius", r1_);
    io.real("secondaryRadius", r2_);
    io.real("rotation", rotation_);
    io.integer("orientation", orientation_);
    if (io.reading())
        boundary_.reset();
}

void EllipseImpl::eachCoord(const CoordFn &fn)
{
    // fn may move the centre, and the kept arc was made from the old one.
    boundary_.reset();
    center_.eachCoord(fn);
}

void EllipseImpl::extentCoords(const CoordFn &fn) const
{
    // The centre alone says nothing of the size, so the extents come from points on the outline.
    QVector<ZORCoord3D> pts;
    stroke(pts);
    for (ZORCoord3D &c : pts)
        fn(c.x, c.y, c.z);
}

bool EllipseImpl::checkValid() const
{
    // Zero radii pass; a NaN radius fails, since its comparison is false.
    return r1_ >= 0 && r2_ >= 0 && (orientation_ == 1 || orientation_ == 2);
}

} // namespace zor
