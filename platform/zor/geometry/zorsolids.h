/*
 * Declares the solids as thin classes over shared geometry templates. Geom ties a class to its
 * interface, its kind constant and its visitor method; the layers around it add appearances, a
 * transformation, or storage for corners, a single part, or outer and inner parts. What is left
 * here is the data peculiar to a solid, the getters that read it, and overrides such as io and
 * checkValid through which the shared code reaches that data.
 */
#pragma once

// The solid kinds: boxes, extrusions, boundary-representation, CSG and composite solids, pipes.

#include <zor/geometry/zoraggregates.h>

namespace zor {

// The class passes itself as the last argument of Geom, so the base knows the concrete type. The
// two corners live in corners_ as six numbers, first x, y, z and then the second x, y, z.
class ZOR_EXPORT BoxImpl
    : public TwoCornerGeom<WithTransformation<
          WithAppearances<Geom<IZORBox, ZOR_GEOM_BOX, &IZORGeometryVisitorConst::visitBox, BoxImpl>>>>
{
public:
    BoxImpl() { threeD = true; }
    // The corners in any order; the box keeps the smaller and larger of each coordinate.
    BoxImpl(double x0, double y0, double z0, double x1, double y1, double z1);
    void getMinPoint(ZOR_Real64 &x, ZOR_Real64 &y, ZOR_Real64 &z) const override { corners_.get(0, x, y, z); }
    void getMaxPoint(ZOR_Real64 &x, ZOR_Real64 &y, ZOR_Real64 &z) const override { corners_.get(1, x, y, z); }
    // Sizes are differences of the stored corners, without the transformation. They cannot be
    // negative for finite corners given to the six-number constructor, which sorts them: 1, 0, 0,
    // 5, 2, 3 gives length 4, width 2 and height 3.
    ZOR_Real64 getLength() const override { return corners_.c[3] - corners_.c[0]; }
    ZOR_Real64 getWidth() const override { return corners_.c[4] - corners_.c[1]; }
    ZOR_Real64 getHeight() const override { return corners_.c[5] - corners_.c[2]; }
    void io(GeometryIO &io) override
    {
        corners_.io(io);
        ioTransformation(io);
    }
};

// Has no transformation layer, unlike the box, so io writes none; the position comes from the base
// surface and the vector alone.
class ZOR_EXPORT ExtrusionImpl
    : public OnePartGeom<WithAppearances<Geom<IZORExtrusion, ZOR_GEOM_EXTRUSION,
                                              &IZORGeometryVisitorConst::visitExtrusion, ExtrusionImpl>>,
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
    // With the default zero vector the moved copy falls onto the base, and extentCoords reports
    // the same points twice.
    double v_[3] = {0, 0, 0};
};

// Outer and inner surfaces are held by OuterAndInnerGeom; the getters here only give them the
// names and types of the interface.
class ZOR_EXPORT BRepSolidImpl
    : public OuterAndInnerGeom<WithAppearances<Geom<IZORBRepSolid, ZOR_GEOM_BREP_SOLID,
                                                    &IZORGeometryVisitorConst::visitBRepSolid, BRepSolidImpl>>,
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
    : public WithTransformation<WithAppearances<
          Geom<IZORCSGSolid, ZOR_GEOM_CSG_SOLID, &IZORGeometryVisitorConst::visitCSGSolid, CSGSolidImpl>>>
{
public:
    CSGSolidImpl() { threeD = true; }
    CSGSolidImpl(qint32 op, IZORGeometry *left, IZORGeometry *right);
    ZOR_Int32 getOperation() const override { return op_; }
    const IZORGeometry *getLeftOperand() const override { return left_.get(); }
    const IZORGeometry *getRightOperand() const override { return right_.get(); }
    IZORCSGTreeReader *createTreeReader() const override;
    // Counterpart of createTreeReader, which allocates with new: hand each reader back once and do
    // not use it afterwards. Null does nothing.
    void releaseTreeReader(IZORCSGTreeReader *reader) const override { delete reader; }
    void io(GeometryIO &io) override;
    void eachCoord(const CoordFn &fn) override;
    void eachPartSlot(const std::function<void(GeomPtr &)> &fn) override;
    bool checkValid() const override;

private:
    // Kept as a plain integer, so a value outside the enumeration can be stored; checkValid is
    // what rejects it.
    qint32 op_ = Union;
    GeomPtr left_, right_;
};

// The spine is the single part of OnePartGeom; the class adds the two radii, which checkValid
// tests against each other.
class ZOR_EXPORT PipeImpl
    : public OnePartGeom<WithTransformation<WithAppearances<
                             Geom<IZORPipe, ZOR_GEOM_PIPE, &IZORGeometryVisitorConst::visitPipe, PipeImpl>>>,
                         IZORCurve>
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

// Adds nothing to CollectionGeom but the element type IZORSolid, the kind and the visitor method.
class ZOR_EXPORT CompositeSolidImpl
    : public CollectionGeom<WithAppearances<Geom<IZORCompositeSolid, ZOR_GEOM_COMPOSITE_SOLID,
                                                 &IZORGeometryVisitorConst::visitCompositeSolid, CompositeSolidImpl>>,
                            IZORSolid>
{};

} // namespace zor
