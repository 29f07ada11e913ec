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
    : public CollectionGeom<SurfaceGeom<IZORCompositeSurface, ZOR_GEOM_COMPOSITE_SURFACE,
                                        &IZORGeometryVisitorConst::visitCompositeSurface, CompositeSurfaceImpl>,
                            IZORSurface>
{
};

class ZOR_EXPORT FaceImpl
    : public OnePartGeom<SurfaceGeom<IZORFace, ZOR_GEOM_FACE, &IZORGeometryVisitorConst::visitFace, FaceImpl>, IZORArea>
{
public:
    FaceImpl() = default;
    explicit FaceImpl(IZORArea *area) : OnePartGeom(area) {}
    const IZORArea *getArea() const override { return part(); }
    void io(GeometryIO &io) override { io.child("area", part_); }
    void extentCoords(const CoordFn &fn) const override { extentCore(part_, fn); }
};

class ZOR_EXPORT RectangleFaceImpl
    : public TwoCornerGeom<SurfaceGeom<IZORRectangleFace, ZOR_GEOM_RECTANGLE_FACE,
                                       &IZORGeometryVisitorConst::visitRectangleFace, RectangleFaceImpl>>
{
public:
    RectangleFaceImpl() = default;
    RectangleFaceImpl(double x1, double y1, double z1, double x2, double y2, double z2)
    {
        corners_ = {{x1, y1, z1, x2, y2, z2}};
    }
    void getFirstCorner(ZOR_Real64 &x, ZOR_Real64 &y, ZOR_Real64 &z) const override { corners_.get(0, x, y, z); }
    void getSecondCorner(ZOR_Real64 &x, ZOR_Real64 &y, ZOR_Real64 &z) const override { corners_.get(1, x, y, z); }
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

// Surfaces given by their vertex list alone: triangle strips and fans.
template <class Iface, ZOR_GeometryKind Kind, ZOR_Status (IZORGeometryVisitorConst::*Visit)(const Iface &), class Derived>
class VertexSurfaceGeom : public SurfaceGeom<Iface, Kind, Visit, Derived>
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

class ZOR_EXPORT TriangleStripImpl
    : public VertexSurfaceGeom<IZORTriangleStrip, ZOR_GEOM_TRIANGLE_STRIP,
                               &IZORGeometryVisitorConst::visitTriangleStrip, TriangleStripImpl>
{
};

class ZOR_EXPORT TriangleFanImpl
    : public VertexSurfaceGeom<IZORTriangleFan, ZOR_GEOM_TRIANGLE_FAN, &IZORGeometryVisitorConst::visitTriangleFan,
                               TriangleFanImpl>
{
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
