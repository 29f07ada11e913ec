/*
 * Declares the surfaces, from single faces to indexed meshes, on top of the shared geometry
 * templates. SurfaceGeom marks them as 3D, and VertexSurfaceGeom adds what strips and fans have in
 * common: a vertex list whose order alone defines the triangles. Vertices keeps coordinates as
 * three parallel lists and serves these classes and the mesh, there for positions and normals
 * alike. The mesh adds parts and index lists, and its public data members are read directly by the
 * part reader.
 */
#pragma once

// The surface kinds: faces, rectangle faces, triangle strips and fans, meshes, composites.

#include <zor/geometry/zoraggregates.h>

namespace zor {

template <class Iface, ZOR_GeometryKind Kind, ZOR_Status (IZORGeometryVisitorConst::*Visit)(const Iface &),
          class Derived>
class SurfaceGeom : public WithAppearances<Geom<Iface, Kind, Visit, Derived>>
{
public:
    // threeD sits in a base that depends on the template arguments, so the name is not found
    // without this->.
    SurfaceGeom() { this->threeD = true; }
};

// Being a surface itself, a composite can hold further composites; numFaces then counts through
// the nesting.
class ZOR_EXPORT CompositeSurfaceImpl
    : public CollectionGeom<SurfaceGeom<IZORCompositeSurface, ZOR_GEOM_COMPOSITE_SURFACE,
                                        &IZORGeometryVisitorConst::visitCompositeSurface, CompositeSurfaceImpl>,
                            IZORSurface>
{
public:
    ZOR_UInt32 numFaces() const override;
};

// A planar area used as a surface. The area is the single part; the face adds a transformation and
// counts as one face whatever the area holds.
class ZOR_EXPORT FaceImpl
    : public OnePartGeom<
          WithTransformation<SurfaceGeom<IZORFace, ZOR_GEOM_FACE, &IZORGeometryVisitorConst::visitFace, FaceImpl>>,
          IZORArea>
{
public:
    FaceImpl() = default;
    explicit FaceImpl(IZORArea *area) : OnePartGeom(area) {}
    const IZORArea *getArea() const override { return part(); }
    ZOR_UInt32 numFaces() const override { return 1; }
    void io(GeometryIO &io) override
    {
        io.child("area", part_);
        ioTransformation(io);
    }
    // Passes on the area's coordinates as they are; the face's own transformation is not applied
    // in this method.
    void extentCoords(const CoordFn &fn) const override { extentCore(part_, fn); }
};

class ZOR_EXPORT RectangleFaceImpl
    : public TwoCornerGeom<
          WithTransformation<SurfaceGeom<IZORRectangleFace, ZOR_GEOM_RECTANGLE_FACE,
                                         &IZORGeometryVisitorConst::visitRectangleFace, RectangleFaceImpl>>>
{
public:
    RectangleFaceImpl() = default;
    RectangleFaceImpl(double x1, double y1, double z1, double x2, double y2, double z2)
    {
        // The corners stay in the order given, unlike those of BoxImpl: (5, 0, 0) and (1, 2, 0)
        // come back from the getters in just that order.
        corners_ = {{x1, y1, z1, x2, y2, z2}};
    }
    void getFirstCorner(ZOR_Real64 &x, ZOR_Real64 &y, ZOR_Real64 &z) const override { corners_.get(0, x, y, z); }
    void getSecondCorner(ZOR_Real64 &x, ZOR_Real64 &y, ZOR_Real64 &z) const override { corners_.get(1, x, y, z); }
    ZOR_UInt32 numFaces() const override { return 1; }
    void io(GeometryIO &io) override
    {
        corners_.io(io);
        ioTransformation(io);
    }
};

// Vertex lists of the triangle kinds and meshes.
struct ZOR_EXPORT Vertices
{
    // Entry i of the three lists together forms vertex i, so they must be changed together.
    // Nothing enforces equal lengths on writing; consistent reports it and get refuses to read
    // otherwise.
    QVector<double> x, y, z;
    void io(GeometryIO &io);
    void each(const CoordFn &fn);
    bool get(ZOR_UInt32 i, double &vx, double &vy, double &vz) const;
    bool consistent() const { return x.size() == y.size() && x.size() == z.size(); }
    // A new 3D line through the vertices.
    IZORLine *asLine() const;
};

// Surfaces given by their vertex list alone: triangle strips and fans.
template <class Iface, ZOR_GeometryKind Kind, ZOR_Status (IZORGeometryVisitorConst::*Visit)(const Iface &),
          class Derived>
class VertexSurfaceGeom : public SurfaceGeom<Iface, Kind, Visit, Derived>
{
public:
    ZOR_UInt32 numVertices3D() const override { return ZOR_UInt32(v.x.size()); }
    ZOR_Boolean getVertexAt(ZOR_UInt32 i, ZOR_Real64 &x, ZOR_Real64 &y, ZOR_Real64 &z) const override
    {
        return v.get(i, x, y, z) ? ZOR_TRUE : ZOR_FALSE;
    }
    // Each vertex after the second adds a triangle, so 5 vertices make 3 faces. The size test is
    // needed because the result is unsigned: a single vertex would otherwise give 4294967295.
    ZOR_UInt32 numFaces() const override { return v.x.size() >= 3 ? ZOR_UInt32(v.x.size() - 2) : 0; }
    // Builds a new line on each call, detached from the vertex list; null when there are no
    // vertices.
    IZORLine *getPointsAsLine() const override { return v.x.isEmpty() ? nullptr : v.asLine(); }
    void io(GeometryIO &io) override { v.io(io); }
    void eachCoord(const CoordFn &fn) override { v.each(fn); }
    // Tests list lengths only. An empty list or two vertices pass, with numFaces 0.
    bool checkValid() const override { return v.consistent(); }
    Vertices v;
};

class ZOR_EXPORT TriangleStripImpl
    : public VertexSurfaceGeom<IZORTriangleStrip, ZOR_GEOM_TRIANGLE_STRIP,
                               &IZORGeometryVisitorConst::visitTriangleStrip, TriangleStripImpl>
{
public:
    ZOR_Boolean isOrientationReversed() const override { return reversed_ != 0 ? ZOR_TRUE : ZOR_FALSE; }
    void setOrientationReversed(ZOR_Boolean reversed) override { reversed_ = reversed ? 1 : 0; }
    // Replaces the inherited io, so it has to pass the vertices itself before adding the flag.
    void io(GeometryIO &io) override
    {
        v.io(io);
        io.integer("reversed", reversed_);
    }

private:
    // An integer rather than a bool because io.integer is given the member itself; any value but 0
    // counts as reversed.
    qint32 reversed_ = 0;
};

// Differs from the strip in kind and visitor method and has no orientation flag; counting and
// vertex access are inherited.
class ZOR_EXPORT TriangleFanImpl
    : public VertexSurfaceGeom<IZORTriangleFan, ZOR_GEOM_TRIANGLE_FAN, &IZORGeometryVisitorConst::visitTriangleFan,
                               TriangleFanImpl>
{};

// Vertices are shared between parts through indices, and optional data hangs either on the pools
// or on the parts. For optional data the setters below keep the shapes right; v, partSizes and
// indices are filled directly, and checkValid tells whether they fit together.
class ZOR_EXPORT MeshImpl
    : public WithTransformation<SurfaceGeom<IZORMesh, ZOR_GEOM_MESH, &IZORGeometryVisitorConst::visitMesh, MeshImpl>>
{
public:
    ZOR_UInt32 numMeshVertices() const override { return ZOR_UInt32(v.x.size()); }
    ZOR_Boolean getMeshVertexAt(ZOR_UInt32 i, ZOR_Real64 &x, ZOR_Real64 &y, ZOR_Real64 &z) const override
    {
        return v.get(i, x, y, z) ? ZOR_TRUE : ZOR_FALSE;
    }
    ZOR_UInt32 numMeshParts() const override { return ZOR_UInt32(partSizes.size()); }
    // One face per part, however many vertices the part has.
    ZOR_UInt32 numFaces() const override { return numMeshParts(); }
    ZOR_UInt32 numMeshPartVertices(ZOR_UInt32 part) const override;
    ZOR_Int32 getMeshPartVertexIndex(ZOR_UInt32 part, ZOR_UInt32 corner) const override;

    ZOR_UInt32 numColors() const override { return ZOR_UInt32(colors.size() / 3); }
    ZOR_UInt32 numNormals() const override { return ZOR_UInt32(normals.x.size()); }
    ZOR_UInt32 numTextureCoordinates() const override;
    ZOR_Boolean getTransformedVertex(ZOR_UInt32 i, ZOR_Real64 &x, ZOR_Real64 &y, ZOR_Real64 &z) const override;
    ZOR_Boolean getTransformedNormal(ZOR_UInt32 i, ZOR_Real64 &x, ZOR_Real64 &y, ZOR_Real64 &z) const override;
    void getVertices(ZOR_Real64 *x, ZOR_Real64 *y, ZOR_Real64 *z) const override;
    void getNormals(ZOR_Real64 *x, ZOR_Real64 *y, ZOR_Real64 *z) const override;
    ZOR_Boolean getColorAt(ZOR_UInt32 i, ZOR_Real64 &red, ZOR_Real64 &green, ZOR_Real64 &blue) const override;
    ZOR_Boolean hasTextureComponent(ZOR_Int32 component) const override;
    void getTextureCoordinates(ZOR_Real64 *u, ZOR_Real64 *v, ZOR_Real64 *w, ZOR_Real64 *q) const override;
    void setColors(ZOR_Int32 count, const ZOR_Real64 *rgb) override;
    void setNormals(ZOR_Int32 count, const ZOR_Real64 *x, const ZOR_Real64 *y, const ZOR_Real64 *z) override;
    void setTextureCoordinates(ZOR_Int32 count, const ZOR_Real64 *u, const ZOR_Real64 *v, const ZOR_Real64 *w,
                               const ZOR_Real64 *q) override;
    void setPartSidedness(ZOR_UInt32 part, ZOR_Boolean front, ZOR_Boolean back) override;
    void setPartAppearances(ZOR_UInt32 part, ZOR_UInt32 front, ZOR_UInt32 back) override;
    void setNormalIndices(const ZOR_Int32 *list) override;
    void setTextureCoordinateIndices(ZOR_Boolean front, const ZOR_Int32 *list) override;
    IZORMeshPartReader *createPartReader() const override;
    // Takes back what createPartReader allocated; the reader must not be used afterwards.
    void releasePartReader(IZORMeshPartReader *reader) const override { delete reader; }

    void io(GeometryIO &io) override;
    // Visits the vertices alone; normals are directions and must not be moved or measured as
    // points.
    void eachCoord(const CoordFn &fn) override { v.each(fn); }
    bool checkValid() const override;
    // Where part i starts in the index lists.
    qint64 partStart(ZOR_UInt32 part) const;

    Vertices v;
    // Number of entries each part takes from indices. Sizes 3 and 4 with 7 indices mean that
    // entries 0 to 2 belong to part 0 and 3 to 6 to part 1.
    QVector<qint32> partSizes;
    QVector<qint32> indices;
    // Red, green, blue in turn, so the size has to be a multiple of 3.
    QVector<double> colors;
    // A pool of its own, whose length need not match that of v; normalIndices ties its entries to
    // part corners.
    Vertices normals;
    // u, v, w, q; an empty list is an absent component.
    QVector<double> texture[4];
    // Two per part: front, back (sidedness as 0/1, appearances as ids).
    QVector<qint32> sidedness;
    // 0 means that the side has no appearance.
    QVector<qint32> appearances;
    // Parallel to indices, or empty.
    QVector<qint32> normalIndices;
    // Entry 0 is for the front, entry 1 for the back.
    QVector<qint32> textureIndices[2];
};

} // namespace zor
