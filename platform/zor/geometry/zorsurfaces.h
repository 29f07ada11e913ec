#pragma once

// The surface kinds: faces, rectangle faces, triangle strips and fans, meshes, composites.

#include <zor/geometry/zoraggregates.h>

namespace zor {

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

} // namespace zor
