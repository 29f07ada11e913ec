#pragma once

// The solid kinds: boxes, extrusions, boundary-representation, CSG and composite solids, pipes.

#include <zor/geometry/zoraggregates.h>

namespace zor {

class ZOR_EXPORT BoxImpl : public TwoCornerGeom<Geom<IZORBox, ZOR_GEOM_BOX, &IZORGeometryVisitorConst::visitBox, BoxImpl>>
{
public:
    BoxImpl() { threeD = true; }
    // The corners in any order; the box keeps the smaller and larger of each coordinate.
    BoxImpl(double x0, double y0, double z0, double x1, double y1, double z1);
    void getMinPoint(ZOR_Real64 &x, ZOR_Real64 &y, ZOR_Real64 &z) const override { corners_.get(0, x, y, z); }
    void getMaxPoint(ZOR_Real64 &x, ZOR_Real64 &y, ZOR_Real64 &z) const override { corners_.get(1, x, y, z); }
};

class ZOR_EXPORT ExtrusionImpl
    : public OnePartGeom<Geom<IZORExtrusion, ZOR_GEOM_EXTRUSION, &IZORGeometryVisitorConst::visitExtrusion, ExtrusionImpl>,
                         IZORSurface>
{
public:
    ExtrusionImpl() { threeD = true; }
    ExtrusionImpl(IZORSurface *base, double x, double y, double z);
    const IZORSurface *getBaseSurface() const override { return part(); }
    void getExtrusionVector(ZOR_Real64 &x, ZOR_Real64 &y, ZOR_Real64 &z) const override;
    void io(GeometryIO &io) override;
    void extentCoords(const CoordFn &fn) const override;

private:
    double v_[3] = {0, 0, 0};
};

class ZOR_EXPORT BRepSolidImpl
    : public OuterAndInnerGeom<Geom<IZORBRepSolid, ZOR_GEOM_BREP_SOLID, &IZORGeometryVisitorConst::visitBRepSolid,
                                    BRepSolidImpl>,
                               IZORSurface>
{
public:
    BRepSolidImpl() { threeD = true; }
    explicit BRepSolidImpl(IZORSurface *outer);
    const IZORSurface *getOuterSurface() const override { return outer(); }
    ZOR_UInt32 numInnerSurfaces() const override { return ZOR_UInt32(inner_.size()); }
    const IZORSurface *getInnerSurfaceAt(ZOR_UInt32 i) const override { return innerAt(i); }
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

class ZOR_EXPORT PipeImpl
    : public OnePartGeom<Geom<IZORPipe, ZOR_GEOM_PIPE, &IZORGeometryVisitorConst::visitPipe, PipeImpl>, IZORCurve>
{
public:
    PipeImpl() { threeD = true; }
    PipeImpl(IZORCurve *spine, double outer, double inner);
    const IZORCurve *getSpine() const override { return part(); }
    ZOR_Real64 getOuterRadius() const override { return outer_; }
    ZOR_Real64 getInnerRadius() const override { return inner_; }
    void io(GeometryIO &io) override;
    bool checkValid() const override;

private:
    double outer_ = 0, inner_ = 0;
};

ZOR_COLLECTION(CompositeSolidImpl, IZORCompositeSolid, IZORSolid, ZOR_GEOM_COMPOSITE_SOLID, visitCompositeSolid)

} // namespace zor
