/*
 * Turns areas into outer rings of vertices and answers shape questions from those rings. A polygon
 * holds one boundary curve, a donut holds an outer area plus inner areas, and an ellipse holds
 * only a centre, radii and a rotation. Convexity and orientation therefore do not depend on how an
 * outline is stored: strokeArea produces the ring and the ring helpers judge it. The donut is the
 * exception for convexity, which it works out itself.
 */
#pragma once

// The area kinds: polygons bounded by a curve, donuts with holes, ellipses.

#include <zor/geometry/zorpointsandlines.h>

namespace zor {

ZOR_EXPORT double ringArea(const QVector<ZORCoord3D> &ring);
// Gives the outer ring only, so code that needs the holes of a donut strokes each inner area
// separately, as polygonOf does.
ZOR_EXPORT void strokeArea(const IZORArea &area, QVector<ZORCoord3D> &outerRing);
// The outer ring turns one way only (collinear steps allowed); false for fewer than three positions.
ZOR_EXPORT bool ringConvex(const QVector<ZORCoord3D> &ring);
// The signed area of the ring: positive counter-clockwise.
ZOR_EXPORT double ringSignedArea(const QVector<ZORCoord3D> &ring);
ZOR_EXPORT ZOR_Boolean areaOriented(const IZORArea &area, ZOR_Int32 rule);

// The convexity and orientation every area kind answers from its outer ring.
#define ZOR_AREA_SHAPE_QUERIES                                                                                         \
    ZOR_Boolean isConvex() const override                                                                              \
    {                                                                                                                  \
        QVector<ZORCoord3D> ring;                                                                                      \
        strokeArea(*this, ring);                                                                                       \
        return ringConvex(ring) ? ZOR_TRUE : ZOR_FALSE;                                                                \
    }                                                                                                                  \
    ZOR_Boolean isOriented(ZOR_Int32 rule) const override                                                              \
    {                                                                                                                  \
        return areaOriented(*this, rule);                                                                              \
    }

class ZOR_EXPORT PolygonImpl
    : public OnePartGeom<Geom<IZORPolygon, ZOR_GEOM_POLYGON, &IZORGeometryVisitorConst::visitPolygon, PolygonImpl>,
                         IZORCurve>
{
public:
    // Leaves the polygon without a boundary until a part is supplied.
    PolygonImpl() = default;
    // The polygon takes the curve over, so callers pass a newly made one and do not delete it.
    explicit PolygonImpl(IZORCurve *boundary);
    const IZORCurve *getBoundary() const override { return part(); }
    ZOR_Real64 getArea() const override;
    ZOR_Boolean isLinearBoundary() const override;
    ZOR_AREA_SHAPE_QUERIES
    void io(GeometryIO &io) override { io.child("boundary", part_); }
    // A polygon reaches as far as its boundary does, so the extent is taken from that curve.
    void extentCoords(const CoordFn &fn) const override { extentCore(part_, fn); }
};

// A donut's outer boundary and holes are simple areas, never donuts themselves.
class ZOR_EXPORT DonutImpl
    : public OuterAndInnerGeom<Geom<IZORDonut, ZOR_GEOM_DONUT, &IZORGeometryVisitorConst::visitDonut, DonutImpl>,
                               IZORArea>
{
public:
    DonutImpl() = default;
    // Takes the outer area over in the same way as a polygon takes its curve; holes follow through
    // addInnerBoundary.
    explicit DonutImpl(IZORArea *outer);
    const IZORArea *getOuterBoundary() const override { return outer(); }
    ZOR_UInt32 numInnerBoundaries() const override { return ZOR_UInt32(inner_.size()); }
    const IZORArea *getInnerBoundaryAt(ZOR_UInt32 i) const override { return innerAt(i); }
    ZOR_Status addInnerBoundary(IZORArea *hole) override;
    ZOR_Real64 getArea() const override;
    ZOR_Boolean isLinearBoundary() const override;
    // Declared apart from ZOR_AREA_SHAPE_QUERIES because that macro looks at the outer ring alone:
    // a square with a hole in it would count as convex.
    ZOR_Boolean isConvex() const override;
    // Orientation is asked of the donut as a whole, through the same helper as the other area
    // kinds.
    ZOR_Boolean isOriented(ZOR_Int32 rule) const override { return areaOriented(*this, rule); }
    // Holes lie within the outer boundary, so they cannot widen the extent and are not visited.
    void extentCoords(const CoordFn &fn) const override { extentCore(outer_, fn); }

protected:
    bool fits(const IZORGeometry *g) const override;
};

class ZOR_EXPORT EllipseImpl
    : public Geom<IZOREllipse, ZOR_GEOM_ELLIPSE, &IZORGeometryVisitorConst::visitEllipse, EllipseImpl>
{
public:
    EllipseImpl() = default;
    EllipseImpl(const PointImpl &center, double r1, double r2, double rotation, bool clockwise);
    const IZORPoint *getCenterPoint() const override { return &center_; }
    // A const call that may still fill boundary_ on first use. The curve stays the property of the
    // ellipse, so callers must not delete it.
    const IZORCurve *getBoundary() const override;
    void getCenter(IZORPoint &center) const override;
    ZOR_Real64 getPrimaryRadius() const override { return r1_; }
    ZOR_Real64 getSecondaryRadius() const override { return r2_; }
    ZOR_Real64 getRotation() const override { return rotation_; }
    ZOR_Int32 getOrientation(ZOR_Int32 plane) const override;
    ZOR_Real64 getArea() const override;
    // An ellipse is curved whatever its radii are, so the answer needs no look at the data.
    ZOR_Boolean isLinearBoundary() const override { return ZOR_FALSE; }
    ZOR_AREA_SHAPE_QUERIES
    void io(GeometryIO &io) override;
    void eachCoord(const CoordFn &fn) override;
    // Kept apart from eachCoord because the centre, the one stored point, does not tell how far
    // the outline reaches.
    void extentCoords(const CoordFn &fn) const override;
    bool checkValid() const override;
    void stroke(QVector<ZORCoord3D> &out) const;

private:
    PointImpl center_;
    double r1_ = 0, r2_ = 0, rotation_ = 0;
    qint32 orientation_ = 1;
    // The outline handed out by getBoundary, made when first asked.
    mutable GeomPtr boundary_;
};

} // namespace zor
