#pragma once

// Points, lines and texts placed at a point, with the curve template every curve kind shares.

#include <zor/geometry/zorgeometrycore.h>

namespace zor {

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
    ZOR_Boolean hasOrientation() const override { return orientation_.isEmpty() ? ZOR_FALSE : ZOR_TRUE; }
    ZOR_Status getOrientation(ZOR_Real64 &x, ZOR_Real64 &y, ZOR_Real64 &z, ZOR_Real64 &rotation) const override;
    void setOrientation(ZOR_Real64 x, ZOR_Real64 y, ZOR_Real64 z, ZOR_Real64 rotation) override;
    // Rewrites the point in place, without orientation, as a store reader refills it for every
    // feature (inline: setXYZ is a call through the interface and decides the dimension itself).
    void refillPlain(double x, double y, double z, bool three)
    {
        orientation_.clear();
        x_ = x;
        y_ = y;
        z_ = z;
        threeD = three;
    }
    void io(GeometryIO &io) override;
    void eachCoord(const CoordFn &fn) override { fn(x_, y_, z_); }
    // Values of measures (which a point may keep beside its names); for the binary writer's
    // plain form, which has none.
    bool hasMeasureValues() const { return !measures_.isEmpty(); }

private:
    double x_ = kNaN, y_ = kNaN, z_ = kNaN;
    QVector<double> measures_;
    // Empty, or x, y, z and the rotation.
    QVector<double> orientation_;
};

ZOR_EXPORT IZORLine *lineFromStroke(const QVector<ZORCoord3D> &pts, bool threeD);

// The curve operations shared by every curve kind, over its stroke.
template <class Iface, ZOR_GeometryKind Kind, ZOR_Status (IZORGeometryVisitorConst::*Visit)(const Iface &),
          class Derived>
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
    ZOR_Boolean isClosed() const override { return closed(false); }
    ZOR_Boolean isClosed3D() const override { return closed(true); }
    void extentCoords(const CoordFn &fn) const override
    {
        QVector<ZORCoord3D> pts;
        stroke(pts);
        for (ZORCoord3D &c : pts)
            fn(c.x, c.y, c.z);
    }

private:
    ZOR_Boolean closed(bool withZ) const
    {
        QVector<ZORCoord3D> pts;
        stroke(pts);
        if (pts.size() < 2)
            return ZOR_FALSE;
        const ZORCoord3D &a = pts.first();
        const ZORCoord3D &b = pts.last();
        const bool sameZ = a.z == b.z || (std::isnan(a.z) && std::isnan(b.z));
        return a.x == b.x && a.y == b.y && (!withZ || sameZ) ? ZOR_TRUE : ZOR_FALSE;
    }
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

class ZOR_EXPORT TextImpl : public Geom<IZORText, ZOR_GEOM_TEXT, &IZORGeometryVisitorConst::visitText, TextImpl>
{
public:
    TextImpl() = default;
    TextImpl(const PointImpl &location, const QByteArray &text, const QByteArray &encoding, double height,
             double rotation);
    IZORPoint *getLocationAsPoint() const override { return new PointImpl(location_); }
    const IZORPoint *getLocation() const override { return &location_; }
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

} // namespace zor
