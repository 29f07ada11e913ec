/*
 * Defines arcs, arcs placed in space, clothoids and paths, and turns each into a row of vertices.
 * Every way of defining an arc is reduced to a centre, radii, a rotation, a start angle and a
 * sweep, while the points it was given are kept beside them so that they can be handed back
 * unchanged. Stroking works from the reduced form alone. A path strokes its segments in turn and
 * joins the results. Angles are held in degrees and converted where trigonometry needs them.
 */
#include <zor/geometry/zorcurves.h>

#include <zor/geometry/zorgeometryhelpers_p.h>

#include <algorithm>

namespace zor {

namespace {
// Arcs and ellipses are sampled at this many degrees per vertex for extents and lines.
constexpr double kStrokeStep = 5.0;
// No curve is sampled by more vertices than this, whatever count a caller asks for.
constexpr int kMaxStrokePoints = 65536;

// The part of a sweep (degrees) that is drawn: one turn and what is left over past the whole
// turns, with the sweep's sign. A sweep that is no finite number draws nothing.
double drawnSweep(double sweep)
{
    if (!std::isfinite(sweep))
        return 0;
    // A sweep of 800 leaves 80 past its whole turns and is drawn as 440, so it still covers the
    // full outline and ends at the right place. A sweep of -720 leaves nothing over and becomes
    // -360.
    const double whole = std::fabs(sweep);
    if (whole <= 360)
        return sweep;
    const double rest = std::fmod(whole, 360.0);
    return std::copysign(rest == 0 ? 360.0 : 360.0 + rest, sweep);
}

int defaultStrokeCount(double sweep)
{
    // One vertex more than there are steps: a sweep of 90 gives 18 steps and 19 vertices, and a
    // sweep of 0 still gives 2.
    return std::max(1, int(std::ceil(std::fabs(sweep) / kStrokeStep))) + 1;
}
} // namespace

// ---- arc ----

void ArcImpl::pointAt(double angle, double &x, double &y, double &z) const
{
    // The angle is the ellipse's parameter, measured before rotation. With unequal radii it is not
    // the direction from the centre to the point.
    const double a = angle * kDeg, r = rotation_ * kDeg;
    const double ex = r1_ * std::cos(a), ey = r2_ * std::sin(a);
    x = center_.getX() + ex * std::cos(r) - ey * std::sin(r);
    y = center_.getY() + ex * std::sin(r) + ey * std::cos(r);
    z = center_.getZ();
}

bool ArcImpl::defineByCenter(const PointImpl &c, double rotation, double r1, double r2, double start, double sweep)
{
    // The radius tests are negated so that NaN fails too. Nothing has been stored yet at this
    // point, so a refused definition leaves the arc as it was.
    if (!(r1 >= 0) || !(r2 >= 0) || !std::isfinite(start) || !std::isfinite(sweep) || !std::isfinite(rotation))
        return false;
    kind_ = ByCenterPoint;
    center_ = c;
    threeD = c.threeD;
    rotation_ = rotation;
    r1_ = r1;
    r2_ = r2;
    start_ = start;
    sweep_ = sweep;
    // Points from an earlier definition would not match the new kind. The other define methods
    // call this one first, then set their own kind and points.
    defPoints_.clear();
    return true;
}

bool ArcImpl::defineByCenterWithEnds(const PointImpl &c, double rotation, double r1, double r2, double start,
                                     double sweep, const PointImpl &s, const PointImpl &e)
{
    if (!defineByCenter(c, rotation, r1, r2, start, sweep))
        return false;
    kind_ = ByCenterPointWithEnds;
    threeD = s.threeD || e.threeD;
    // The given ends are kept as they are; they are not checked against the ends that the angles
    // produce.
    defPoints_ = {s.getX(), s.getY(), s.getZ(), e.getX(), e.getY(), e.getZ()};
    return true;
}

bool ArcImpl::defineByBulge(const PointImpl &s, const PointImpl &e, double bulge)
{
    const double dx = e.getX() - s.getX(), dy = e.getY() - s.getY();
    const double chord = std::sqrt(dx * dx + dy * dy);
    // Without a chord there is no direction to build on, and a bulge of 0 is a straight line with
    // no finite radius.
    if (!(chord > 0) || !std::isfinite(bulge) || bulge == 0)
        return false;
    // The bulge is the tangent of a quarter of the sweep. From (0,0) to (2,0) with bulge 1 the
    // sweep is 180 degrees, the radius 1 and the centre (1,0); the start angle is 180, and the arc
    // runs counter-clockwise through (1,-1).
    const double sweep = 4.0 * std::atan(bulge); // radians, signed
    const double radius = chord / (2.0 * std::sin(std::fabs(sweep) / 2.0));
    // The centre lies on the chord's perpendicular bisector, at a signed distance along the
    // chord's left normal of chord / (2 tan(sweep / 2)).
    const double mx = (s.getX() + e.getX()) / 2, my = (s.getY() + e.getY()) / 2;
    // The sign of the sweep carries over into d, which puts the centre on the other side of the
    // chord for a negative bulge.
    const double d = chord / (2.0 * std::tan(sweep / 2.0));
    const double cx = mx - dy / chord * d, cy = my + dx / chord * d;
    const double sz = s.getZ();
    const double start = std::atan2(s.getY() - cy, s.getX() - cx) / kDeg;
    if (!defineByCenter(PointImpl(cx, cy, sz, s.threeD), 0, radius, radius, start, sweep / kDeg))
        return false;
    kind_ = ByBulge;
    threeD = s.threeD || e.threeD;
    defPoints_ = {s.getX(), s.getY(), s.getZ(), e.getX(), e.getY(), e.getZ()};
    bulge_ = bulge;
    return true;
}

bool ArcImpl::defineByThreePoints(const PointImpl &s, const PointImpl &m, const PointImpl &e)
{
    const double ax = s.getX(), ay = s.getY(), bx = m.getX(), by = m.getY(), ex = e.getX(), ey = e.getY();
    // Four times the signed area of the triangle, so it is 0 for points on one line or for two
    // equal points, where no single circle exists.
    const double d = 2 * (ax * (by - ey) + bx * (ey - ay) + ex * (ay - by));
    if (!(std::fabs(d) > 1e-300) || !std::isfinite(d))
        return false;
    const double a2 = ax * ax + ay * ay, b2 = bx * bx + by * by, e2 = ex * ex + ey * ey;
    const double cx = (a2 * (by - ey) + b2 * (ey - ay) + e2 * (ay - by)) / d;
    const double cy = (a2 * (ex - bx) + b2 * (ax - ex) + e2 * (bx - ax)) / d;
    const double r = std::hypot(ax - cx, ay - cy);
    const double a0 = std::atan2(ay - cy, ax - cx) / kDeg;
    // Both angles are measured from the start point and then brought to 0 or above, so they can be
    // compared as distances travelled counter-clockwise.
    double am = std::atan2(by - cy, bx - cx) / kDeg - a0;
    double a1 = std::atan2(ey - cy, ex - cx) / kDeg - a0;
    // Counter-clockwise when the mid point comes first going that way.
    while (am < 0)
        am += 360;
    while (a1 < 0)
        a1 += 360;
    // From (1,0) through (0,1) to (-1,0), am is 90 and a1 is 180, so the sweep is 180. Through
    // (0,-1) instead, am is 270, past a1, and the sweep becomes 180 - 360 = -180.
    const double sweep = am < a1 ? a1 : a1 - 360;
    if (!defineByCenter(PointImpl(cx, cy, s.getZ(), s.threeD), 0, r, r, a0, sweep))
        return false;
    kind_ = ByThreePoints;
    threeD = s.threeD || m.threeD || e.threeD;
    defPoints_ = {ax, ay, s.getZ(), bx, by, m.getZ(), ex, ey, e.getZ()};
    return true;
}

ZOR_Boolean ArcImpl::getByCenterPoint(IZORPoint &center, ZOR_Real64 &rotation, ZOR_Real64 &r1, ZOR_Real64 &r2,
                                      ZOR_Real64 &start, ZOR_Real64 &sweep) const
{
    center.setXYZ(center_.getX(), center_.getY(), center_.getZ());
    rotation = rotation_;
    r1 = r1_;
    r2 = r2_;
    start = start_;
    sweep = sweep_;
    return ZOR_TRUE;
}

ZOR_Boolean ArcImpl::getByCenterPointWithEnds(IZORPoint &center, ZOR_Real64 &rotation, ZOR_Real64 &r1, ZOR_Real64 &r2,
                                              ZOR_Real64 &start, ZOR_Real64 &sweep, IZORPoint &startPoint,
                                              IZORPoint &endPoint) const
{
    getByCenterPoint(center, rotation, r1, r2, start, sweep);
    double x, y, z;
    getStartPoint(x, y, z);
    startPoint.setXYZ(x, y, z);
    getEndPoint(x, y, z);
    endPoint.setXYZ(x, y, z);
    // The computed ends are replaced by the stored ones when the arc was defined that way, so the
    // caller gets back exactly what was given, without rounding.
    if (kind_ == ByCenterPointWithEnds && defPoints_.size() == 6) {
        startPoint.setXYZ(defPoints_[0], defPoints_[1], defPoints_[2]);
        endPoint.setXYZ(defPoints_[3], defPoints_[4], defPoints_[5]);
    }
    return ZOR_TRUE;
}

ZOR_Boolean ArcImpl::getByBulge(IZORPoint &startPoint, IZORPoint &endPoint, ZOR_Real64 &bulge) const
{
    double x, y, z;
    getStartPoint(x, y, z);
    startPoint.setXYZ(x, y, z);
    getEndPoint(x, y, z);
    endPoint.setXYZ(x, y, z);
    // Inverse of the step in defineByBulge: a sweep of 180 gives tan(45 degrees) = 1. An arc
    // defined by a bulge returns its stored value below.
    bulge = std::tan(sweep_ * kDeg / 4.0);
    if (kind_ == ByBulge && defPoints_.size() == 6) {
        startPoint.setXYZ(defPoints_[0], defPoints_[1], defPoints_[2]);
        endPoint.setXYZ(defPoints_[3], defPoints_[4], defPoints_[5]);
        bulge = bulge_;
    }
    return ZOR_TRUE;
}

ZOR_Boolean ArcImpl::getByThreePoints(IZORPoint &s, IZORPoint &m, IZORPoint &e) const
{
    // Other kinds have no stored mid point, so all three points are computed from the angles, the
    // middle one at half the sweep.
    if (kind_ == ByThreePoints && defPoints_.size() == 9) {
        s.setXYZ(defPoints_[0], defPoints_[1], defPoints_[2]);
        m.setXYZ(defPoints_[3], defPoints_[4], defPoints_[5]);
        e.setXYZ(defPoints_[6], defPoints_[7], defPoints_[8]);
        return ZOR_TRUE;
    }
    double x, y, z;
    pointAt(start_, x, y, z);
    s.setXYZ(x, y, z);
    pointAt(start_ + sweep_ / 2, x, y, z);
    m.setXYZ(x, y, z);
    pointAt(start_ + sweep_, x, y, z);
    e.setXYZ(x, y, z);
    return ZOR_TRUE;
}

void ArcImpl::stroke(QVector<ZORCoord3D> &out) const
{
    const double sweep = drawnSweep(sweep_);
    strokeSweep(sweep, defaultStrokeCount(sweep), out);
}

void ArcImpl::strokeWith(QVector<ZORCoord3D> &out, int count) const
{
    strokeSweep(drawnSweep(sweep_), count, out);
}

void ArcImpl::strokeSweep(double sweep, int count, QVector<ZORCoord3D> &out) const
{
    out.clear();
    // Limits the count at both ends: 0 or a negative count still gives one step and two vertices,
    // and the upper limit bounds the memory used.
    const int steps = std::max(1, std::min(count, kMaxStrokePoints) - 1);
    out.resize(steps + 1);
    for (int i = 0; i <= steps; ++i)
        pointAt(start_ + sweep * i / steps, out[i].x, out[i].y, out[i].z);
    // pointAt copies the centre's height, which means nothing on a flat arc, so it is replaced by
    // NaN.
    if (!threeD)
        for (ZORCoord3D &c : out)
            c.z = kNaN;
}

// Adds up the stroked chords, so the result is slightly below the true length of a curved arc.
ZOR_Real64 ArcImpl::getLength() const
{
    QVector<ZORCoord3D> pts;
    stroke(pts);
    const double drawn = strokeLength(pts);
    // The whole turns that drawnSweep left out: a sweep of 1000 is drawn as 640, so one turn is
    // missing and its length is added. Rounding removes the floating-point error of the division.
    const double turns = (std::fabs(sweep_) - std::fabs(drawnSweep(sweep_))) / 360;
    if (!(turns > 0))
        return drawn;
    strokeSweep(360, defaultStrokeCount(360), pts);
    return drawn + std::round(turns) * strokeLength(pts);
}

void ArcImpl::io(GeometryIO &io)
{
    io.integer("definition", kind_);
    ioPoint(io, center_, "center", threeD);
    io.real("rotation", rotation_);
    io.real("primaryRadius", r1_);
    io.real("secondaryRadius", r2_);
    io.real("startAngle", start_);
    io.real("sweepAngle", sweep_);
    io.reals("definitionPoints", defPoints_);
    io.real("bulge", bulge_);
    ioEndMeasures(io);
}

void ArcImpl::eachCoord(const CoordFn &fn)
{
    // Only real positions are passed on; radii, angles and the bulge are not coordinates.
    center_.eachCoord(fn);
    for (int i = 0; i + 2 < defPoints_.size(); i += 3)
        fn(defPoints_[i], defPoints_[i + 1], defPoints_[i + 2]);
}

bool ArcImpl::checkValid() const
{
    // The stored points must fit the kind: three points take 9 numbers, a centre alone 0, and the
    // two kinds with ends 6.
    const int need = kind_ == ByThreePoints ? 9 : (kind_ == ByCenterPoint ? 0 : 6);
    return kind_ >= ByCenterPoint && kind_ <= ByThreePoints && defPoints_.size() == need && r1_ >= 0 && r2_ >= 0;
}

// ---- oriented arc ----

OrientedArcImpl::OrientedArcImpl(ArcImpl *arc, const double m[12]) : placement_(m)
{
    // Takes the arc over. The placement can lift it out of the plane, so the result is marked as
    // having heights even if the arc is flat.
    part_.reset(arc);
    threeD = true;
}

void OrientedArcImpl::stroke(QVector<ZORCoord3D> &out) const
{
    out.clear();
    if (const auto *a = dynamic_cast<const ArcImpl *>(part_.get()))
        a->stroke(out);
    for (ZORCoord3D &c : out) {
        // A flat arc strokes with NaN heights, which would spread through the placement into x and
        // y, so they become 0 first.
        if (threeD && std::isnan(c.z))
            c.z = 0;
        placement_.apply(c.x, c.y, c.z);
    }
}

ZOR_Boolean OrientedArcImpl::hasTransformation() const
{
    const Placement identity;
    // An exact comparison with the default placement; a matrix that differs only by rounding
    // counts as a transformation.
    return std::equal(placement_.m, placement_.m + 12, identity.m) ? ZOR_FALSE : ZOR_TRUE;
}

void OrientedArcImpl::io(GeometryIO &io)
{
    io.child("arc", part_);
    placement_.io(io);
}

// ---- clothoid ----

void ClothoidImpl::define(const double *m12, double sx, double sy, double sz, double endZ, double direction, double k0,
                          double k1, double length)
{
    // Remembers whether a matrix was given at all, so stroke can skip the placement. The values
    // are stored unchecked; checkValid judges the length later.
    hasM_ = m12 ? 1 : 0;
    placement_ = Placement(m12);
    sx_ = sx;
    sy_ = sy;
    sz_ = sz;
    endZ_ = endZ;
    direction_ = direction;
    k0_ = k0;
    k1_ = k1;
    length_ = length;
}

void ClothoidImpl::getStartPoint2D(ZOR_Real64 &x, ZOR_Real64 &y) const
{
    x = sx_;
    y = sy_;
}

void ClothoidImpl::getStartPoint3D(ZOR_Real64 &x, ZOR_Real64 &y, ZOR_Real64 &z) const
{
    x = sx_;
    y = sy_;
    z = sz_;
}

void ClothoidImpl::stroke(QVector<ZORCoord3D> &out) const
{
    // Heading θ(s) = θ0 + k0·s + (k1 − k0)·s² / 2L, integrated with the midpoint rule.
    const int steps = 64;
    out.resize(steps + 1);
    double x = sx_, y = sy_;
    const double h = length_ / steps;
    for (int i = 0; i <= steps; ++i) {
        const double s = i * h;
        out[i].x = x;
        out[i].y = y;
        // The height runs evenly from start to end. The test on the length avoids dividing by
        // zero; a clothoid of length 0 puts all its vertices at the start point.
        out[i].z = threeD ? sz_ + (endZ_ - sz_) * (length_ > 0 ? s / length_ : 0) : kNaN;
        // The heading is taken halfway through the step, which follows the bend better than the
        // heading at its beginning. The curvature terms are in radians: with k0 = 0, k1 = 0.02 and
        // length 100, the heading has turned by 0.02 * 10000 / 200 = 1 radian at the end.
        const double sm = s + h / 2;
        const double theta = direction_ * kDeg + k0_ * sm + (length_ > 0 ? (k1_ - k0_) * sm * sm / (2 * length_) : 0);
        x += h * std::cos(theta);
        y += h * std::sin(theta);
    }
    if (hasM_)
        for (ZORCoord3D &c : out)
            placement_.apply(c.x, c.y, c.z);
}

void ClothoidImpl::io(GeometryIO &io)
{
    placement_.io(io);
    io.integer("hasTransformation", hasM_);
    io.real("startX", sx_);
    io.real("startY", sy_);
    io.real("startZ", sz_);
    io.real("endElevation", endZ_);
    io.real("startDirection", direction_);
    io.real("startCurvature", k0_);
    io.real("endCurvature", k1_);
    io.real("length", length_);
    ioEndMeasures(io);
}

void ClothoidImpl::eachCoord(const CoordFn &fn)
{
    fn(sx_, sy_, sz_);
}

bool ClothoidImpl::checkValid() const
{
    // NaN fails the first comparison, so only a finite length from 0 up to the limit passes.
    return length_ >= 0 && std::isfinite(length_) && length_ < 1e12;
}

// ---- path ----

const IZORCurve *PathImpl::getSegmentAt(ZOR_UInt32 i) const
{
    // An index past the end gives null rather than an error.
    return i < parts_.size() ? as<IZORCurve>(parts_[i]) : nullptr;
}

ZOR_Status PathImpl::appendSegment(IZORCurve *segment)
{
    // A null segment is refused; any other becomes the path's property. Its kind is not tested
    // here but in checkValid.
    if (!segment)
        return ZOR_FAILURE;
    parts_.emplace_back(segment);
    return ZOR_SUCCESS;
}

void PathImpl::stroke(QVector<ZORCoord3D> &out) const
{
    out.clear();
    for (const GeomPtr &p : parts_) {
        QVector<ZORCoord3D> seg;
        if (const auto *c = as<IZORCurve>(p))
            strokeOf(*c, seg);
        // Segments join end to start: the shared vertex appears once.
        const int from = out.isEmpty() ? 0 : 1;
        for (int i = from; i < seg.size(); ++i)
            out.append(seg[i]);
    }
}

void PathImpl::io(GeometryIO &io)
{
    io.children("segment", parts_);
}

void PathImpl::eachCoord(const CoordFn &fn)
{
    for (GeomPtr &p : parts_)
        eachCore(p, fn);
}

void PathImpl::eachPartSlot(const std::function<void(GeomPtr &)> &fn)
{
    // Hands out the owning pointers themselves, so the callback can replace a segment as well as
    // look at it.
    for (GeomPtr &p : parts_)
        fn(p);
}

bool PathImpl::checkValid() const
{
    // Segments must be curves but not paths, so a path cannot be nested in another. A path without
    // segments passes.
    for (const GeomPtr &p : parts_)
        if (!as<IZORCurve>(p) || as<IZORPath>(p))
            return false;
    return true;
}

} // namespace zor
