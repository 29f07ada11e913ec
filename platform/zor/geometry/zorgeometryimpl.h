#pragma once

// The engine's geometry classes. Callers outside the engine see only the interfaces; this
// header is for the engine's own code (tools, store, XML, tests of the engine itself).

#include <zor/zor_export.h>
#include <zor/geometry/zorgeometryio.h>
#include <zor/geometry/zorgeometrykinds.h>

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QVector>

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

namespace zor {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

typedef std::function<void(double &x, double &y, double &z)> CoordFn;

// What every kind holds beside its own fields, and the hooks the generic operations use.
class ZOR_EXPORT GeometryCore
{
public:
    virtual ~GeometryCore();
    // The kind's own fields, for XML and the store.
    virtual void io(GeometryIO &io) = 0;
    // Every stored position, parts included (reprojection, dimension changes).
    virtual void eachCoord(const CoordFn &fn) = 0;
    // Positions that bound the shape (curves stroked); defaults to the stored ones.
    virtual void extentCoords(const CoordFn &fn) const;
    // Part geometries, for dimension changes.
    virtual void eachPart(const std::function<void(IZORGeometry &)> &fn);
    // After reading: false when the fields do not make a geometry of this kind.
    virtual bool checkValid() const { return true; }

    void setDimension(bool threeD, double z);

    bool threeD = false;
    QByteArray name;
    QByteArray nameEncoding;
    QList<QPair<QByteArray, QByteArray>> traits;
    QList<QByteArray> measureNames;
    quint32 frontAppearance = 0;
    quint32 backAppearance = 0;
};

ZOR_EXPORT GeometryCore *core(IZORGeometry *g);
ZOR_EXPORT const GeometryCore *core(const IZORGeometry *g);
// A new, empty geometry of the kind, or null for a code that is no kind; coreOut (when given)
// receives its engine side, without a cast.
ZOR_EXPORT IZORGeometry *createEmptyGeometry(qint32 kind, GeometryCore **coreOut = nullptr);

// Whether a kind code is of an interface, so that parts are checked and reached by their
// code instead of a dynamic cast (which compares type names across libraries).
template <class T>
inline bool kindIs(qint32)
{
    static_assert(sizeof(T) == 0, "kindIs needs the kind codes of this interface");
    return false;
}
template <> inline bool kindIs<IZORGeometry>(qint32) { return true; }
template <> inline bool kindIs<IZORPoint>(qint32 k) { return k == ZOR_GEOM_POINT; }
template <> inline bool kindIs<IZORArc>(qint32 k) { return k == ZOR_GEOM_ARC; }
template <> inline bool kindIs<IZORLine>(qint32 k) { return k == ZOR_GEOM_LINE; }
template <> inline bool kindIs<IZORPath>(qint32 k) { return k == ZOR_GEOM_PATH; }
template <> inline bool kindIs<IZORCurve>(qint32 k)
{
    return k == ZOR_GEOM_PATH || k == ZOR_GEOM_ARC || k == ZOR_GEOM_LINE || k == ZOR_GEOM_ORIENTED_ARC ||
           k == ZOR_GEOM_CLOTHOID;
}
template <> inline bool kindIs<IZORDonut>(qint32 k) { return k == ZOR_GEOM_DONUT; }
template <> inline bool kindIs<IZORArea>(qint32 k)
{
    return k == ZOR_GEOM_DONUT || k == ZOR_GEOM_ELLIPSE || k == ZOR_GEOM_POLYGON;
}
template <> inline bool kindIs<IZORText>(qint32 k) { return k == ZOR_GEOM_TEXT; }
template <> inline bool kindIs<IZORSurface>(qint32 k)
{
    return k == ZOR_GEOM_FACE || k == ZOR_GEOM_TRIANGLE_STRIP || k == ZOR_GEOM_TRIANGLE_FAN ||
           k == ZOR_GEOM_COMPOSITE_SURFACE || k == ZOR_GEOM_RECTANGLE_FACE || k == ZOR_GEOM_MESH;
}
template <> inline bool kindIs<IZORSolid>(qint32 k)
{
    return k == ZOR_GEOM_BOX || k == ZOR_GEOM_EXTRUSION || k == ZOR_GEOM_BREP_SOLID ||
           k == ZOR_GEOM_COMPOSITE_SOLID || k == ZOR_GEOM_CSG_SOLID || k == ZOR_GEOM_PIPE;
}

// The geometry as one of its interfaces, or null when it is not of that kind. Every kind's
// interface derives from IZORGeometry alone, so the cast down is exact once the kind is known.
template <class T>
inline const T *geometryAs(const IZORGeometry *g)
{
    return g && kindIs<T>(g->geometryKind()) ? static_cast<const T *>(g) : nullptr;
}
// The common fields and the kind's own, in the order XML and the store keep them.
ZOR_EXPORT void ioCommon(GeometryIO &io, GeometryCore &c);

// Applies a 3x4 row-major transformation.
ZOR_EXPORT void transformPoint(const double m[12], double &x, double &y, double &z);
ZOR_EXPORT void identity12(double m[12]);

template <class Iface, ZOR_GeometryKind Kind, ZOR_Status (IZORGeometryVisitorConst::*Visit)(const Iface &),
          class Derived>
class Geom : public Iface, public GeometryCore
{
public:
    ZOR_Status acceptGeometryVisitorConst(IZORGeometryVisitorConst &v) const override
    {
        return (v.*Visit)(*this);
    }
    ZOR_GeometryKind geometryKind() const override { return Kind; }
    ZOR_Boolean isGeometryKind(ZOR_Int32 k) const override { return k == Kind ? ZOR_TRUE : ZOR_FALSE; }
    ZOR_Boolean is3D() const override { return threeD ? ZOR_TRUE : ZOR_FALSE; }
    void force2D() override { setDimension(false, kNaN); }
    void force3D(ZOR_Real64 z) override { setDimension(true, z); }
    IZORGeometry *clone() const override { return new Derived(static_cast<const Derived &>(*this)); }
    void boundingCube(ZOR_Real64 &minX, ZOR_Real64 &maxX, ZOR_Real64 &minY, ZOR_Real64 &maxY, ZOR_Real64 &minZ,
                      ZOR_Real64 &maxZ) const override
    {
        minX = maxX = minY = maxY = minZ = maxZ = kNaN;
        extentCoords([&](double &x, double &y, double &z) {
            grow(minX, maxX, x);
            grow(minY, maxY, y);
            grow(minZ, maxZ, z);
        });
    }
    ZOR_UInt32 numVertices() const override
    {
        ZOR_UInt32 n = 0;
        const_cast<Geom *>(this)->eachCoord([&](double &, double &, double &) { ++n; });
        return n;
    }
    ZOR_Boolean hasName() const override { return name.isEmpty() ? ZOR_FALSE : ZOR_TRUE; }
    ZOR_Boolean getName(IZORString &out, const char *encoding) const override;
    void getNameEncoding(IZORString &enc) const override { enc.set(nameEncoding.constData(), ZOR_UInt32(nameEncoding.size())); }
    void setName(const char *n, const char *encoding) override
    {
        name = QByteArray(n ? n : "");
        nameEncoding = QByteArray(encoding ? encoding : "");
    }
    void getTraitNames(IZORStringArray &names) const override
    {
        names.clear();
        for (const auto &t : traits)
            names.append(t.first.constData(), ZOR_UInt32(t.first.size()));
    }
    ZOR_Boolean getTraitAsString(const char *n, IZORString &value) const override
    {
        for (const auto &t : traits)
            if (t.first == n) {
                value.set(t.second.constData(), ZOR_UInt32(t.second.size()));
                return ZOR_TRUE;
            }
        return ZOR_FALSE;
    }
    void setTrait(const char *n, const char *value) override
    {
        for (auto &t : traits)
            if (t.first == n) {
                t.second = value ? value : "";
                return;
            }
        traits.append(qMakePair(QByteArray(n ? n : ""), QByteArray(value ? value : "")));
    }
    ZOR_Boolean hasMeasures() const override { return measureNames.isEmpty() ? ZOR_FALSE : ZOR_TRUE; }
    void getMeasureNames(IZORStringArray &names) const override
    {
        names.clear();
        for (const QByteArray &m : measureNames)
            names.append(m.constData(), ZOR_UInt32(m.size()));
    }

protected:
    static void grow(double &lo, double &hi, double v)
    {
        if (std::isnan(v))
            return;
        if (std::isnan(lo) || v < lo)
            lo = v;
        if (std::isnan(hi) || v > hi)
            hi = v;
    }
};

ZOR_EXPORT ZOR_Boolean convertName(const QByteArray &name, const QByteArray &from, const char *to, IZORString &out);

template <class Iface, ZOR_GeometryKind Kind, ZOR_Status (IZORGeometryVisitorConst::*Visit)(const Iface &), class Derived>
ZOR_Boolean Geom<Iface, Kind, Visit, Derived>::getName(IZORString &out, const char *encoding) const
{
    if (name.isEmpty())
        return ZOR_FALSE;
    return convertName(name, nameEncoding, encoding, out);
}

// ---- points and curves ----

class ZOR_EXPORT PointImpl : public Geom<IZORPoint, ZOR_GEOM_POINT, &IZORGeometryVisitorConst::visitPoint, PointImpl>
{
public:
    PointImpl() = default;
    PointImpl(double x, double y, double z, bool threeD);
    ZOR_Real64 getX() const override { return x_; }
    ZOR_Real64 getY() const override { return y_; }
    ZOR_Real64 getZ() const override { return z_; }
    void getXYZ(ZOR_Real64 &x, ZOR_Real64 &y, ZOR_Real64 &z) const override;
    void setXY(ZOR_Real64 x, ZOR_Real64 y) override;
    void setXYZ(ZOR_Real64 x, ZOR_Real64 y, ZOR_Real64 z) override;
    ZOR_Boolean getMeasure(const char *name, ZOR_Real64 &value) const override;
    void setMeasure(const char *name, ZOR_Real64 value) override;
    void io(GeometryIO &io) override;
    void eachCoord(const CoordFn &fn) override { fn(x_, y_, z_); }

private:
    double x_ = kNaN, y_ = kNaN, z_ = kNaN;
    QVector<double> measures_;
};

ZOR_EXPORT IZORLine *lineFromStroke(const QVector<ZORCoord3D> &pts, bool threeD);

// The curve operations shared by every curve kind, over its stroke.
template <class Iface, ZOR_GeometryKind Kind, ZOR_Status (IZORGeometryVisitorConst::*Visit)(const Iface &), class Derived>
class CurveGeom : public Geom<Iface, Kind, Visit, Derived>
{
public:
    // The shape as vertices (arcs and clothoids are sampled).
    virtual void stroke(QVector<ZORCoord3D> &out) const = 0;
    // The same with curved parts sampled by count vertices; kinds without curves ignore it.
    virtual void strokeWith(QVector<ZORCoord3D> &out, int) const { stroke(out); }
    IZORLine *getAsLine(ZOR_Int32 count) const override
    {
        QVector<ZORCoord3D> pts;
        strokeWith(pts, count);
        return lineFromStroke(pts, this->threeD);
    }
    void getStartPoint(ZOR_Real64 &x, ZOR_Real64 &y, ZOR_Real64 &z) const override { end(true, x, y, z); }
    void getEndPoint(ZOR_Real64 &x, ZOR_Real64 &y, ZOR_Real64 &z) const override { end(false, x, y, z); }
    ZOR_Real64 getLength() const override;
    IZORLine *getAsLine() const override;
    void extentCoords(const CoordFn &fn) const override
    {
        QVector<ZORCoord3D> pts;
        stroke(pts);
        for (ZORCoord3D &c : pts)
            fn(c.x, c.y, c.z);
    }

private:
    void end(bool first, double &x, double &y, double &z) const
    {
        QVector<ZORCoord3D> pts;
        stroke(pts);
        x = y = z = kNaN;
        if (pts.isEmpty())
            return;
        const ZORCoord3D &c = first ? pts.first() : pts.last();
        x = c.x;
        y = c.y;
        z = c.z;
    }
};

ZOR_EXPORT double strokeLength(const QVector<ZORCoord3D> &pts);
ZOR_EXPORT void strokeOf(const IZORCurve &curve, QVector<ZORCoord3D> &out);

template <class I, ZOR_GeometryKind K, ZOR_Status (IZORGeometryVisitorConst::*V)(const I &), class D>
ZOR_Real64 CurveGeom<I, K, V, D>::getLength() const
{
    QVector<ZORCoord3D> pts;
    stroke(pts);
    return strokeLength(pts);
}

template <class I, ZOR_GeometryKind K, ZOR_Status (IZORGeometryVisitorConst::*V)(const I &), class D>
IZORLine *CurveGeom<I, K, V, D>::getAsLine() const
{
    QVector<ZORCoord3D> pts;
    stroke(pts);
    return lineFromStroke(pts, this->threeD);
}

class ZOR_EXPORT LineImpl : public CurveGeom<IZORLine, ZOR_GEOM_LINE, &IZORGeometryVisitorConst::visitLine, LineImpl>
{
public:
    ZOR_UInt32 numPoints() const override { return ZOR_UInt32(x_.size()); }
    ZOR_Boolean getPointAt(ZOR_UInt32 i, ZOR_Real64 &x, ZOR_Real64 &y) const override;
    ZOR_Boolean getPointAt(ZOR_UInt32 i, ZOR_Real64 &x, ZOR_Real64 &y, ZOR_Real64 &z) const override;
    const ZOR_Real64 *getXArray() const override { return x_.constData(); }
    const ZOR_Real64 *getYArray() const override { return y_.constData(); }
    const ZOR_Real64 *getZArray() const override { return z_.constData(); }
    void appendPoint(ZOR_Real64 x, ZOR_Real64 y) override;
    void appendPoint(ZOR_Real64 x, ZOR_Real64 y, ZOR_Real64 z) override;
    ZOR_Boolean getMeasureAt(const char *name, ZOR_UInt32 i, ZOR_Real64 &value) const override;
    void setMeasureAt(const char *name, ZOR_UInt32 i, ZOR_Real64 value) override;
    void stroke(QVector<ZORCoord3D> &out) const override;
    void io(GeometryIO &io) override;
    void eachCoord(const CoordFn &fn) override;
    bool checkValid() const override;
    void reserve(int n);
    // Replaces the vertices by n positions copied from the three arrays (the store's fast path).
    void assignRaw(const char *x, const char *y, const char *z, int n);
    // Overwrites the positions of all numPoints vertices, keeping their measures.
    void setCoordinates(const double *x, const double *y, const double *z);

private:
    QVector<double> x_, y_, z_;
    QVector<QVector<double>> measures_; // parallel to measureNames
};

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
    ZOR_Boolean getByCenterPoint(IZORPoint &center, ZOR_Real64 &rotation, ZOR_Real64 &r1, ZOR_Real64 &r2,
                                 ZOR_Real64 &start, ZOR_Real64 &sweep) const override;
    ZOR_Boolean getByCenterPointWithEnds(IZORPoint &center, ZOR_Real64 &rotation, ZOR_Real64 &r1, ZOR_Real64 &r2,
                                         ZOR_Real64 &start, ZOR_Real64 &sweep, IZORPoint &startPoint,
                                         IZORPoint &endPoint) const override;
    ZOR_Boolean getByBulge(IZORPoint &startPoint, IZORPoint &endPoint, ZOR_Real64 &bulge) const override;
    ZOR_Boolean getByThreePoints(IZORPoint &s, IZORPoint &m, IZORPoint &e) const override;
    void stroke(QVector<ZORCoord3D> &out) const override;
    void strokeWith(QVector<ZORCoord3D> &out, int count) const override;
    void io(GeometryIO &io) override;
    void eachCoord(const CoordFn &fn) override;
    bool checkValid() const override;

    // The position at an angle (degrees) of the arc's ellipse.
    void pointAt(double angle, double &x, double &y, double &z) const;

private:
    qint32 kind_ = ByCenterPoint;
    PointImpl center_;
    double rotation_ = 0, r1_ = 0, r2_ = 0, start_ = 0, sweep_ = 0;
    // The points it was defined by (start, mid/end ...), kept to answer the definition's query.
    QVector<double> defPoints_;
    double bulge_ = 0;
};

class ZOR_EXPORT OrientedArcImpl
    : public CurveGeom<IZOROrientedArc, ZOR_GEOM_ORIENTED_ARC, &IZORGeometryVisitorConst::visitOrientedArc,
                       OrientedArcImpl>
{
public:
    OrientedArcImpl() { identity12(m_); }
    OrientedArcImpl(ArcImpl *arc, const double m[12]);
    const IZORArc *getArc() const override;
    void getTransformation(ZOR_Real64 matrix[16]) const override;
    void stroke(QVector<ZORCoord3D> &out) const override;
    void io(GeometryIO &io) override;
    void eachCoord(const CoordFn &fn) override;
    void eachPart(const std::function<void(IZORGeometry &)> &fn) override;
    bool checkValid() const override;

private:
    GeomPtr arc_;
    double m_[12];
};

class ZOR_EXPORT ClothoidImpl
    : public CurveGeom<IZORClothoid, ZOR_GEOM_CLOTHOID, &IZORGeometryVisitorConst::visitClothoid, ClothoidImpl>
{
public:
    ClothoidImpl() { identity12(m_); }
    void define(const double *m12, double sx, double sy, double sz, double endZ, double direction, double k0,
                double k1, double length);
    void getStartPoint2D(ZOR_Real64 &x, ZOR_Real64 &y) const override;
    void getStartPoint3D(ZOR_Real64 &x, ZOR_Real64 &y, ZOR_Real64 &z) const override;
    ZOR_Real64 getEndElevation() const override { return endZ_; }
    ZOR_Real64 getStartDirection() const override { return direction_; }
    ZOR_Real64 getStartCurvature() const override { return k0_; }
    ZOR_Real64 getEndCurvature() const override { return k1_; }
    ZOR_Real64 getClothoidLength() const override { return length_; }
    ZOR_Boolean hasTransformation() const override { return hasM_ ? ZOR_TRUE : ZOR_FALSE; }
    void getTransformation(ZOR_Real64 matrix[16]) const override;
    void stroke(QVector<ZORCoord3D> &out) const override;
    void io(GeometryIO &io) override;
    void eachCoord(const CoordFn &fn) override;
    bool checkValid() const override;

private:
    double m_[12];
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
    void eachPart(const std::function<void(IZORGeometry &)> &fn) override;
    bool checkValid() const override;

private:
    std::vector<GeomPtr> parts_;
};

// ---- areas ----

ZOR_EXPORT double ringArea(const QVector<ZORCoord3D> &ring);
ZOR_EXPORT void strokeArea(const IZORArea &area, QVector<ZORCoord3D> &outerRing);

class ZOR_EXPORT PolygonImpl
    : public Geom<IZORPolygon, ZOR_GEOM_POLYGON, &IZORGeometryVisitorConst::visitPolygon, PolygonImpl>
{
public:
    PolygonImpl() = default;
    explicit PolygonImpl(IZORCurve *boundary);
    const IZORCurve *getBoundary() const override;
    ZOR_Real64 getArea() const override;
    void io(GeometryIO &io) override;
    void eachCoord(const CoordFn &fn) override;
    void extentCoords(const CoordFn &fn) const override;
    void eachPart(const std::function<void(IZORGeometry &)> &fn) override;
    bool checkValid() const override;

private:
    GeomPtr boundary_;
};

class ZOR_EXPORT DonutImpl : public Geom<IZORDonut, ZOR_GEOM_DONUT, &IZORGeometryVisitorConst::visitDonut, DonutImpl>
{
public:
    DonutImpl() = default;
    explicit DonutImpl(IZORArea *outer);
    const IZORArea *getOuterBoundary() const override;
    ZOR_UInt32 numInnerBoundaries() const override { return ZOR_UInt32(inner_.size()); }
    const IZORArea *getInnerBoundaryAt(ZOR_UInt32 i) const override;
    ZOR_Status addInnerBoundary(IZORArea *hole) override;
    ZOR_Real64 getArea() const override;
    void io(GeometryIO &io) override;
    void eachCoord(const CoordFn &fn) override;
    void extentCoords(const CoordFn &fn) const override;
    void eachPart(const std::function<void(IZORGeometry &)> &fn) override;
    bool checkValid() const override;

private:
    GeomPtr outer_;
    std::vector<GeomPtr> inner_;
};

class ZOR_EXPORT EllipseImpl
    : public Geom<IZOREllipse, ZOR_GEOM_ELLIPSE, &IZORGeometryVisitorConst::visitEllipse, EllipseImpl>
{
public:
    EllipseImpl() = default;
    EllipseImpl(const PointImpl &center, double r1, double r2, double rotation, bool clockwise);
    const IZORPoint *getCenterPoint() const override { return &center_; }
    const IZORCurve *getBoundary() const override;
    void getCenter(IZORPoint &center) const override;
    ZOR_Real64 getPrimaryRadius() const override { return r1_; }
    ZOR_Real64 getSecondaryRadius() const override { return r2_; }
    ZOR_Real64 getRotation() const override { return rotation_; }
    ZOR_Int32 getOrientation(ZOR_Int32 plane) const override;
    ZOR_Real64 getArea() const override;
    void io(GeometryIO &io) override;
    void eachCoord(const CoordFn &fn) override;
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

class ZOR_EXPORT TextImpl : public Geom<IZORText, ZOR_GEOM_TEXT, &IZORGeometryVisitorConst::visitText, TextImpl>
{
public:
    TextImpl() = default;
    TextImpl(const PointImpl &location, const QByteArray &text, const QByteArray &encoding, double height,
             double rotation);
    IZORPoint *getLocationAsPoint() const override { return new PointImpl(location_); }
    ZOR_Real64 getHeight() const override { return height_; }
    ZOR_Real64 getRotation() const override { return rotation_; }
    void getEncodingName(IZORString &encoding) const override;
    ZOR_Boolean getStringInEncoding(const char *encoding, IZORString &text) const override;
    const char *getString() const override { return text_.constData(); }
    void io(GeometryIO &io) override;
    void eachCoord(const CoordFn &fn) override { location_.eachCoord(fn); }

private:
    PointImpl location_;
    QByteArray text_;
    QByteArray encoding_;
    double height_ = 0, rotation_ = 0;
};

// ---- collections ----

template <class Iface, class Part, ZOR_GeometryKind Kind, ZOR_Status (IZORGeometryVisitorConst::*Visit)(const Iface &),
          class Derived>
class CollectionGeom : public Geom<Iface, Kind, Visit, Derived>
{
public:
    ZOR_UInt32 numParts() const override { return ZOR_UInt32(parts_.size()); }
    const Part *getPartAt(ZOR_UInt32 i) const override
    {
        return i < parts_.size() ? geometryAs<Part>(parts_[i].get()) : nullptr;
    }
    ZOR_Status appendPart(Part *part) override
    {
        if (!part)
            return ZOR_FAILURE;
        parts_.emplace_back(part);
        return ZOR_SUCCESS;
    }
    void io(GeometryIO &io) override { io.children("part", parts_); }
    void eachCoord(const CoordFn &fn) override
    {
        for (GeomPtr &p : parts_)
            core(p.get())->eachCoord(fn);
    }
    void extentCoords(const CoordFn &fn) const override
    {
        for (const GeomPtr &p : parts_)
            core(p.get())->extentCoords(fn);
    }
    void eachPart(const std::function<void(IZORGeometry &)> &fn) override
    {
        for (GeomPtr &p : parts_)
            fn(*p);
    }
    bool checkValid() const override
    {
        for (const GeomPtr &p : parts_)
            if (!geometryAs<Part>(p.get()))
                return false;
        return true;
    }

protected:
    std::vector<GeomPtr> parts_;
};

#define ZOR_COLLECTION(Name, Iface, Part, Kind, Visit)                                                        \
    class ZOR_EXPORT Name : public CollectionGeom<Iface, Part, Kind, &IZORGeometryVisitorConst::Visit, Name> \
    {                                                                                                          \
    };

ZOR_COLLECTION(AggregateImpl, IZORAggregate, IZORGeometry, ZOR_GEOM_AGGREGATE, visitAggregate)
ZOR_COLLECTION(MultiPointImpl, IZORMultiPoint, IZORPoint, ZOR_GEOM_MULTI_POINT, visitMultiPoint)
ZOR_COLLECTION(MultiCurveImpl, IZORMultiCurve, IZORCurve, ZOR_GEOM_MULTI_CURVE, visitMultiCurve)
ZOR_COLLECTION(MultiAreaImpl, IZORMultiArea, IZORArea, ZOR_GEOM_MULTI_AREA, visitMultiArea)
ZOR_COLLECTION(MultiTextImpl, IZORMultiText, IZORText, ZOR_GEOM_MULTI_TEXT, visitMultiText)
ZOR_COLLECTION(MultiSurfaceImpl, IZORMultiSurface, IZORSurface, ZOR_GEOM_MULTI_SURFACE, visitMultiSurface)
ZOR_COLLECTION(MultiSolidImpl, IZORMultiSolid, IZORSolid, ZOR_GEOM_MULTI_SOLID, visitMultiSolid)
ZOR_COLLECTION(CompositeSolidImpl, IZORCompositeSolid, IZORSolid, ZOR_GEOM_COMPOSITE_SOLID, visitCompositeSolid)

// ---- surfaces ----

template <class Iface, ZOR_GeometryKind Kind, ZOR_Status (IZORGeometryVisitorConst::*Visit)(const Iface &), class Derived>
class SurfaceGeom : public Geom<Iface, Kind, Visit, Derived>
{
public:
    SurfaceGeom() { this->threeD = true; }
    ZOR_UInt32 getFrontAppearanceReference() const override { return this->frontAppearance; }
    ZOR_UInt32 getBackAppearanceReference() const override { return this->backAppearance; }
    void setAppearanceReferences(ZOR_UInt32 front, ZOR_UInt32 back) override
    {
        this->frontAppearance = front;
        this->backAppearance = back;
    }
};

class ZOR_EXPORT CompositeSurfaceImpl
    : public SurfaceGeom<IZORCompositeSurface, ZOR_GEOM_COMPOSITE_SURFACE,
                         &IZORGeometryVisitorConst::visitCompositeSurface, CompositeSurfaceImpl>
{
public:
    ZOR_UInt32 numParts() const override { return ZOR_UInt32(parts_.size()); }
    const IZORSurface *getPartAt(ZOR_UInt32 i) const override;
    ZOR_Status appendPart(IZORSurface *part) override;
    void io(GeometryIO &io) override { io.children("part", parts_); }
    void eachCoord(const CoordFn &fn) override;
    void extentCoords(const CoordFn &fn) const override;
    void eachPart(const std::function<void(IZORGeometry &)> &fn) override;
    bool checkValid() const override;

private:
    std::vector<GeomPtr> parts_;
};

class ZOR_EXPORT FaceImpl : public SurfaceGeom<IZORFace, ZOR_GEOM_FACE, &IZORGeometryVisitorConst::visitFace, FaceImpl>
{
public:
    FaceImpl() = default;
    explicit FaceImpl(IZORArea *area);
    const IZORArea *getArea() const override;
    void io(GeometryIO &io) override { io.child("area", area_); }
    void eachCoord(const CoordFn &fn) override;
    void extentCoords(const CoordFn &fn) const override;
    void eachPart(const std::function<void(IZORGeometry &)> &fn) override;
    bool checkValid() const override;

private:
    GeomPtr area_;
};

class ZOR_EXPORT RectangleFaceImpl
    : public SurfaceGeom<IZORRectangleFace, ZOR_GEOM_RECTANGLE_FACE, &IZORGeometryVisitorConst::visitRectangleFace,
                         RectangleFaceImpl>
{
public:
    RectangleFaceImpl() = default;
    RectangleFaceImpl(double x1, double y1, double z1, double x2, double y2, double z2);
    void getFirstCorner(ZOR_Real64 &x, ZOR_Real64 &y, ZOR_Real64 &z) const override;
    void getSecondCorner(ZOR_Real64 &x, ZOR_Real64 &y, ZOR_Real64 &z) const override;
    void io(GeometryIO &io) override;
    void eachCoord(const CoordFn &fn) override;

private:
    double c_[6] = {0, 0, 0, 0, 0, 0};
};

// Vertex lists of the triangle kinds and meshes.
struct ZOR_EXPORT Vertices
{
    QVector<double> x, y, z;
    void io(GeometryIO &io);
    void each(const CoordFn &fn);
    bool get(ZOR_UInt32 i, double &vx, double &vy, double &vz) const;
    bool consistent() const { return x.size() == y.size() && x.size() == z.size(); }
};

class ZOR_EXPORT TriangleStripImpl
    : public SurfaceGeom<IZORTriangleStrip, ZOR_GEOM_TRIANGLE_STRIP, &IZORGeometryVisitorConst::visitTriangleStrip,
                         TriangleStripImpl>
{
public:
    ZOR_UInt32 numVertices3D() const override { return ZOR_UInt32(v.x.size()); }
    ZOR_Boolean getVertexAt(ZOR_UInt32 i, ZOR_Real64 &x, ZOR_Real64 &y, ZOR_Real64 &z) const override
    {
        return v.get(i, x, y, z) ? ZOR_TRUE : ZOR_FALSE;
    }
    void io(GeometryIO &io) override { v.io(io); }
    void eachCoord(const CoordFn &fn) override { v.each(fn); }
    bool checkValid() const override { return v.consistent(); }
    Vertices v;
};

class ZOR_EXPORT TriangleFanImpl
    : public SurfaceGeom<IZORTriangleFan, ZOR_GEOM_TRIANGLE_FAN, &IZORGeometryVisitorConst::visitTriangleFan,
                         TriangleFanImpl>
{
public:
    ZOR_UInt32 numVertices3D() const override { return ZOR_UInt32(v.x.size()); }
    ZOR_Boolean getVertexAt(ZOR_UInt32 i, ZOR_Real64 &x, ZOR_Real64 &y, ZOR_Real64 &z) const override
    {
        return v.get(i, x, y, z) ? ZOR_TRUE : ZOR_FALSE;
    }
    void io(GeometryIO &io) override { v.io(io); }
    void eachCoord(const CoordFn &fn) override { v.each(fn); }
    bool checkValid() const override { return v.consistent(); }
    Vertices v;
};

class ZOR_EXPORT MeshImpl : public SurfaceGeom<IZORMesh, ZOR_GEOM_MESH, &IZORGeometryVisitorConst::visitMesh, MeshImpl>
{
public:
    ZOR_UInt32 numMeshVertices() const override { return ZOR_UInt32(v.x.size()); }
    ZOR_Boolean getMeshVertexAt(ZOR_UInt32 i, ZOR_Real64 &x, ZOR_Real64 &y, ZOR_Real64 &z) const override
    {
        return v.get(i, x, y, z) ? ZOR_TRUE : ZOR_FALSE;
    }
    ZOR_UInt32 numMeshParts() const override { return ZOR_UInt32(partSizes.size()); }
    ZOR_UInt32 numMeshPartVertices(ZOR_UInt32 part) const override;
    ZOR_Int32 getMeshPartVertexIndex(ZOR_UInt32 part, ZOR_UInt32 corner) const override;
    void io(GeometryIO &io) override;
    void eachCoord(const CoordFn &fn) override { v.each(fn); }
    bool checkValid() const override;
    Vertices v;
    QVector<qint32> partSizes;
    QVector<qint32> indices;
};

// ---- solids ----

class ZOR_EXPORT BoxImpl : public Geom<IZORBox, ZOR_GEOM_BOX, &IZORGeometryVisitorConst::visitBox, BoxImpl>
{
public:
    BoxImpl() { threeD = true; }
    BoxImpl(double x0, double y0, double z0, double x1, double y1, double z1);
    void getMinPoint(ZOR_Real64 &x, ZOR_Real64 &y, ZOR_Real64 &z) const override;
    void getMaxPoint(ZOR_Real64 &x, ZOR_Real64 &y, ZOR_Real64 &z) const override;
    void io(GeometryIO &io) override;
    void eachCoord(const CoordFn &fn) override;

private:
    double c_[6] = {0, 0, 0, 0, 0, 0};
};

class ZOR_EXPORT ExtrusionImpl
    : public Geom<IZORExtrusion, ZOR_GEOM_EXTRUSION, &IZORGeometryVisitorConst::visitExtrusion, ExtrusionImpl>
{
public:
    ExtrusionImpl() { threeD = true; }
    ExtrusionImpl(IZORSurface *base, double x, double y, double z);
    const IZORSurface *getBaseSurface() const override;
    void getExtrusionVector(ZOR_Real64 &x, ZOR_Real64 &y, ZOR_Real64 &z) const override;
    void io(GeometryIO &io) override;
    void eachCoord(const CoordFn &fn) override;
    void extentCoords(const CoordFn &fn) const override;
    void eachPart(const std::function<void(IZORGeometry &)> &fn) override;
    bool checkValid() const override;

private:
    GeomPtr base_;
    double v_[3] = {0, 0, 0};
};

class ZOR_EXPORT BRepSolidImpl
    : public Geom<IZORBRepSolid, ZOR_GEOM_BREP_SOLID, &IZORGeometryVisitorConst::visitBRepSolid, BRepSolidImpl>
{
public:
    BRepSolidImpl() { threeD = true; }
    explicit BRepSolidImpl(IZORSurface *outer);
    const IZORSurface *getOuterSurface() const override;
    ZOR_UInt32 numInnerSurfaces() const override { return ZOR_UInt32(inner_.size()); }
    const IZORSurface *getInnerSurfaceAt(ZOR_UInt32 i) const override;
    void io(GeometryIO &io) override;
    void eachCoord(const CoordFn &fn) override;
    void eachPart(const std::function<void(IZORGeometry &)> &fn) override;
    bool checkValid() const override;

private:
    GeomPtr outer_;
    std::vector<GeomPtr> inner_;
};

class ZOR_EXPORT CSGSolidImpl
    : public Geom<IZORCSGSolid, ZOR_GEOM_CSG_SOLID, &IZORGeometryVisitorConst::visitCSGSolid, CSGSolidImpl>
{
public:
    CSGSolidImpl() { threeD = true; }
    CSGSolidImpl(qint32 op, IZORGeometry *left, IZORGeometry *right);
    ZOR_Int32 getOperation() const override { return op_; }
    const IZORGeometry *getLeftOperand() const override { return left_.get(); }
    const IZORGeometry *getRightOperand() const override { return right_.get(); }
    void io(GeometryIO &io) override;
    void eachCoord(const CoordFn &fn) override;
    void eachPart(const std::function<void(IZORGeometry &)> &fn) override;
    bool checkValid() const override;

private:
    qint32 op_ = Union;
    GeomPtr left_, right_;
};

class ZOR_EXPORT PipeImpl : public Geom<IZORPipe, ZOR_GEOM_PIPE, &IZORGeometryVisitorConst::visitPipe, PipeImpl>
{
public:
    PipeImpl() { threeD = true; }
    PipeImpl(IZORCurve *spine, double outer, double inner);
    const IZORCurve *getSpine() const override;
    ZOR_Real64 getOuterRadius() const override { return outer_; }
    ZOR_Real64 getInnerRadius() const override { return inner_; }
    void io(GeometryIO &io) override;
    void eachCoord(const CoordFn &fn) override;
    void eachPart(const std::function<void(IZORGeometry &)> &fn) override;
    bool checkValid() const override;

private:
    GeomPtr spine_;
    double outer_ = 0, inner_ = 0;
};

// ---- the rest ----

class ZOR_EXPORT NullImpl : public Geom<IZORNull, ZOR_GEOM_NULL, &IZORGeometryVisitorConst::visitNull, NullImpl>
{
public:
    void io(GeometryIO &) override {}
    void eachCoord(const CoordFn &) override {}
};

class ZOR_EXPORT RasterImpl : public Geom<IZORRaster, ZOR_GEOM_RASTER, &IZORGeometryVisitorConst::visitRaster, RasterImpl>
{
public:
    ZOR_UInt32 numRows() const override { return ZOR_UInt32(rows); }
    ZOR_UInt32 numColumns() const override { return ZOR_UInt32(columns); }
    ZOR_UInt32 numBands() const override { return ZOR_UInt32(bands); }
    void getOrigin(ZOR_Real64 &x, ZOR_Real64 &y) const override;
    void getCellSize(ZOR_Real64 &x, ZOR_Real64 &y) const override;
    ZOR_Boolean getCellValue(ZOR_UInt32 band, ZOR_UInt32 row, ZOR_UInt32 column, ZOR_Real64 &value) const override;
    void io(GeometryIO &io) override;
    void eachCoord(const CoordFn &fn) override;
    void extentCoords(const CoordFn &fn) const override;
    bool checkValid() const override;
    qint32 rows = 0, columns = 0, bands = 0;
    double origin[2] = {0, 0}, cell[2] = {1, 1};
    QVector<double> values;
};

class ZOR_EXPORT PointCloudImpl
    : public Geom<IZORPointCloud, ZOR_GEOM_POINT_CLOUD, &IZORGeometryVisitorConst::visitPointCloud, PointCloudImpl>
{
public:
    PointCloudImpl() { threeD = true; }
    ZOR_UInt64 numPoints() const override { return ZOR_UInt64(v.x.size()); }
    ZOR_Boolean getPointAt(ZOR_UInt64 i, ZOR_Real64 &x, ZOR_Real64 &y, ZOR_Real64 &z) const override;
    void getComponentNames(IZORStringArray &names) const override;
    void io(GeometryIO &io) override { v.io(io); }
    void eachCoord(const CoordFn &fn) override { v.each(fn); }
    bool checkValid() const override { return v.consistent(); }
    Vertices v;
};

class ZOR_EXPORT GeometryReferenceImpl
    : public Geom<IZORGeometryReference, ZOR_GEOM_REFERENCE, &IZORGeometryVisitorConst::visitGeometryReference,
                  GeometryReferenceImpl>
{
public:
    GeometryReferenceImpl() { identity12(m_); }
    GeometryReferenceImpl(quint32 id, const double m[12]);
    ZOR_UInt32 getReferenceId() const override { return ZOR_UInt32(id_); }
    void getTransformation(ZOR_Real64 matrix[16]) const override;
    void io(GeometryIO &io) override;
    void eachCoord(const CoordFn &fn) override;

private:
    qint32 id_ = 0;
    double m_[12];
};

class ZOR_EXPORT VoxelGridImpl
    : public Geom<IZORVoxelGrid, ZOR_GEOM_VOXEL_GRID, &IZORGeometryVisitorConst::visitVoxelGrid, VoxelGridImpl>
{
public:
    VoxelGridImpl() { threeD = true; }
    void getDimensions(ZOR_UInt32 &columns, ZOR_UInt32 &rows, ZOR_UInt32 &layers) const override;
    void getOrigin(ZOR_Real64 &x, ZOR_Real64 &y, ZOR_Real64 &z) const override;
    void getCellSize(ZOR_Real64 &x, ZOR_Real64 &y, ZOR_Real64 &z) const override;
    void io(GeometryIO &io) override;
    void eachCoord(const CoordFn &fn) override;
    void extentCoords(const CoordFn &fn) const override;
    bool checkValid() const override;
    qint32 dims[3] = {0, 0, 0};
    double origin[3] = {0, 0, 0}, cell[3] = {1, 1, 1};
};

} // namespace zor
