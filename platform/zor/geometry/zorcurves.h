/*
 * Keeps each curve as the parameters or parts that define it and turns them into vertices when
 * stroke() is called. The classes hand their interface, kind code, visitor method and own type to
 * CurveGeom, and override the io(), coordinate, part and validity hooks that the shared engine
 * code calls. Arcs and clothoids keep their measures in the base's three slots per name: 0 start,
 * 1 middle, 2 end. An oriented arc and a path own other geometries through GeomPtr, so copying or
 * destroying one covers its parts too.
 */
#pragma once

// The curved kinds: arcs, arcs placed in 3D, clothoids, and paths of curve segments.

#include <zor/geometry/zorpointsandlines.h>

namespace zor {

// The getters answer from one set of centre, rotation, radii, start and sweep, whatever definition
// kind_ records. A default-made arc has zero radii and a zero sweep, so it needs a builder or io()
// before it describes a shape.
class ZOR_EXPORT ArcImpl : public CurveGeom<IZORArc, ZOR_GEOM_ARC, &IZORGeometryVisitorConst::visitArc, ArcImpl>
{
public:
    ArcImpl() = default;
    // Builders answer false when the parameters make no arc.
    bool defineByCenter(const PointImpl &center, double rotation, double r1, double r2, double start, double sweep);
    bool defineByCenterWithEnds(const PointImpl &center, double rotation, double r1, double r2, double start,
                                double sweep, const PointImpl &startPoint, const PointImpl &endPoint);
    bool defineByBulge(const PointImpl &startPoint, const PointImpl &endPoint, double bulge);
    bool defineByThreePoints(const PointImpl &s, const PointImpl &m, const PointImpl &e);

    ZOR_Int32 getDefinitionKind() const override { return kind_; }
    const IZORPoint *getCenterPoint() const override { return &center_; }
    ZOR_Real64 getPrimaryRadius() const override { return r1_; }
    ZOR_Real64 getSecondaryRadius() const override { return r2_; }
    ZOR_Real64 getRotation() const override { return rotation_; }
    ZOR_Real64 getStartAngle() const override { return start_; }
    ZOR_Real64 getSweepAngle() const override { return sweep_; }
    // The comparison is exact, so radii of 5 and 5.0000001 do not count as circular, while the two
    // zero radii of a default-made arc do.
    ZOR_Boolean isCircular() const override { return r1_ == r2_ ? ZOR_TRUE : ZOR_FALSE; }
    // Direction lives in the sign of the sweep: -90 is clockwise, while 90 and 0 are not.
    ZOR_Boolean isClockwise() const override { return sweep_ < 0 ? ZOR_TRUE : ZOR_FALSE; }
    ZOR_Status getMeasureAtEnds(const char *name, ZOR_Real64 &start, ZOR_Real64 &end) const override
    {
        // A plain | runs both lookups where || could stop early, so a value that is found is
        // delivered even if the other is missing. A lookup that fails leaves its output as it was.
        return endMeasure(name, 0, start) | endMeasure(name, 2, end);
    }
    ZOR_Status getMeasureAtThreePoints(const char *name, ZOR_Real64 &start, ZOR_Real64 &mid,
                                       ZOR_Real64 &end) const override
    {
        return endMeasure(name, 0, start) | endMeasure(name, 1, mid) | endMeasure(name, 2, end);
    }
    void setMeasureAtThreePoints(const char *name, ZOR_Real64 start, ZOR_Real64 mid, ZOR_Real64 end) override
    {
        setEndMeasures(name, start, mid, end);
    }
    ZOR_Boolean getByCenterPoint(IZORPoint &center, ZOR_Real64 &rotation, ZOR_Real64 &r1, ZOR_Real64 &r2,
                                 ZOR_Real64 &start, ZOR_Real64 &sweep) const override;
    ZOR_Boolean getByCenterPointWithEnds(IZORPoint &center, ZOR_Real64 &rotation, ZOR_Real64 &r1, ZOR_Real64 &r2,
                                         ZOR_Real64 &start, ZOR_Real64 &sweep, IZORPoint &startPoint,
                                         IZORPoint &endPoint) const override;
    ZOR_Boolean getByBulge(IZORPoint &startPoint, IZORPoint &endPoint, ZOR_Real64 &bulge) const override;
    ZOR_Boolean getByThreePoints(IZORPoint &s, IZORPoint &m, IZORPoint &e) const override;
    // Sampled over the drawn sweep: whole turns beyond the first add nothing to the shape, so a
    // sweep of any size gives at most two turns' worth of vertices (and a count asked for is
    // capped), while the end stays where the full sweep puts it.
    void stroke(QVector<ZORCoord3D> &out) const override;
    void strokeWith(QVector<ZORCoord3D> &out, int count) const override;
    // The length of the whole sweep, whole turns included.
    ZOR_Real64 getLength() const override;
    void io(GeometryIO &io) override;
    void eachCoord(const CoordFn &fn) override;
    bool checkValid() const override;

    // The position at an angle (degrees) of the arc's ellipse.
    void pointAt(double angle, double &x, double &y, double &z) const;

private:
    void strokeSweep(double sweep, int count, QVector<ZORCoord3D> &out) const;

    qint32 kind_ = ByCenterPoint;
    PointImpl center_;
    double rotation_ = 0, r1_ = 0, r2_ = 0, start_ = 0, sweep_ = 0;
    // The points it was defined by (start, mid/end ...), kept to answer the definition's query.
    QVector<double> defPoints_;
    double bulge_ = 0;
};

// The arc stays in its own coordinates and placement_ carries it into space. The inherited
// eachCoord() therefore visits the arc's stored positions without the placement applied.
// OnePartGeom owns the arc and counts the object valid only when part() finds an IZORArc.
class ZOR_EXPORT OrientedArcImpl
    : public OnePartGeom<CurveGeom<IZOROrientedArc, ZOR_GEOM_ORIENTED_ARC, &IZORGeometryVisitorConst::visitOrientedArc,
                                   OrientedArcImpl>,
                         IZORArc>
{
public:
    OrientedArcImpl() = default;
    OrientedArcImpl(ArcImpl *arc, const double m[12]);
    const IZORArc *getArc() const override { return part(); }
    void getTransformation(ZOR_Real64 matrix[16]) const override { placement_.get16(matrix); }
    ZOR_Boolean hasTransformation() const override;
    ZOR_Status getMeasureAtEnds(const char *name, ZOR_Real64 &start, ZOR_Real64 &end) const override
    {
        // Measures belong to the arc alone. Without one, the call fails and start and end keep the
        // caller's values.
        return part() ? part()->getMeasureAtEnds(name, start, end) : ZOR_FAILURE;
    }
    void stroke(QVector<ZORCoord3D> &out) const override;
    void io(GeometryIO &io) override;

private:
    Placement placement_;
};

// A curve whose curvature changes evenly from k0_ to k1_ along length_: with 0, 0.01 and a length
// of 50, the curvature halfway is 0.005, a radius of 200.
class ZOR_EXPORT ClothoidImpl
    : public CurveGeom<IZORClothoid, ZOR_GEOM_CLOTHOID, &IZORGeometryVisitorConst::visitClothoid, ClothoidImpl>
{
public:
    ClothoidImpl() = default;
    void define(const double *m12, double sx, double sy, double sz, double endZ, double direction, double k0, double k1,
                double length);
    void getStartPoint2D(ZOR_Real64 &x, ZOR_Real64 &y) const override;
    void getStartPoint3D(ZOR_Real64 &x, ZOR_Real64 &y, ZOR_Real64 &z) const override;
    ZOR_Real64 getEndElevation() const override { return endZ_; }
    ZOR_Real64 getStartDirection() const override { return direction_; }
    ZOR_Real64 getStartCurvature() const override { return k0_; }
    ZOR_Real64 getEndCurvature() const override { return k1_; }
    ZOR_Real64 getClothoidLength() const override { return length_; }
    ZOR_Boolean hasTransformation() const override { return hasM_ ? ZOR_TRUE : ZOR_FALSE; }
    ZOR_Status getMeasureAtEnds(const char *name, ZOR_Real64 &start, ZOR_Real64 &end) const override
    {
        return endMeasure(name, 0, start) | endMeasure(name, 2, end);
    }
    void setMeasureAtEnds(const char *name, ZOR_Real64 start, ZOR_Real64 end) override
    {
        // The middle slot is filled with NaN because storage is always three values per name;
        // leaving it out would shift the values of later names.
        setEndMeasures(name, start, kNaN, end);
    }
    void getTransformation(ZOR_Real64 matrix[16]) const override { placement_.get16(matrix); }
    void stroke(QVector<ZORCoord3D> &out) const override;
    void io(GeometryIO &io) override;
    void eachCoord(const CoordFn &fn) override;
    bool checkValid() const override;

private:
    Placement placement_;
    // Kept apart from placement_, which starts as the identity and so cannot show by itself
    // whether a transformation was given.
    qint32 hasM_ = 0;
    double sx_ = 0, sy_ = 0, sz_ = 0, endZ_ = 0, direction_ = 0, k0_ = 0, k1_ = 0, length_ = 0;
};

class ZOR_EXPORT PathImpl : public CurveGeom<IZORPath, ZOR_GEOM_PATH, &IZORGeometryVisitorConst::visitPath, PathImpl>
{
public:
    ZOR_UInt32 numSegments() const override { return ZOR_UInt32(parts_.size()); }
    const IZORCurve *getSegmentAt(ZOR_UInt32 i) const override;
    ZOR_Status appendSegment(IZORCurve *segment) override;
    void stroke(QVector<ZORCoord3D> &out) const override;
    void io(GeometryIO &io) override;
    void eachCoord(const CoordFn &fn) override;
    // Must report every slot. When a path is copied as a part of another geometry, its copied
    // slots start empty and are filled only through this walk, so a slot left out would lose its
    // segment. Dimension changes reach the segments the same way.
    void eachPartSlot(const std::function<void(GeomPtr &)> &fn) override;
    bool checkValid() const override;

private:
    // The slots are typed as plain geometries, not curves, so a segment's kind has to be checked
    // before it is used as an IZORCurve.
    std::vector<GeomPtr> parts_;
};

} // namespace zor
