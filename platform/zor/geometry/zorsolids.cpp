#include <zor/geometry/zorsolids.h>

#include <zor/geometry/zorgeometryhelpers_p.h>

#include <algorithm>

namespace zor {

// ---- solids ----

BoxImpl::BoxImpl(double x0, double y0, double z0, double x1, double y1, double z1)
    : c_{std::min(x0, x1), std::min(y0, y1), std::min(z0, z1), std::max(x0, x1), std::max(y0, y1), std::max(z0, z1)}
{
    threeD = true;
}

void BoxImpl::getMinPoint(ZOR_Real64 &x, ZOR_Real64 &y, ZOR_Real64 &z) const
{
    x = c_[0];
    y = c_[1];
    z = c_[2];
}

void BoxImpl::getMaxPoint(ZOR_Real64 &x, ZOR_Real64 &y, ZOR_Real64 &z) const
{
    x = c_[3];
    y = c_[4];
    z = c_[5];
}

void BoxImpl::io(GeometryIO &io)
{
    QVector<double> c(c_, c_ + 6);
    io.reals("corners", c);
    if (io.reading()) {
        if (c.size() != 6) {
            io.failed = true;
            return;
        }
        std::copy(c.begin(), c.end(), c_);
    }
}

void BoxImpl::eachCoord(const CoordFn &fn)
{
    fn(c_[0], c_[1], c_[2]);
    fn(c_[3], c_[4], c_[5]);
}

ExtrusionImpl::ExtrusionImpl(IZORSurface *base, double x, double y, double z) : base_(base), v_{x, y, z}
{
    threeD = true;
}

const IZORSurface *ExtrusionImpl::getBaseSurface() const
{
    return as<IZORSurface>(base_);
}

void ExtrusionImpl::getExtrusionVector(ZOR_Real64 &x, ZOR_Real64 &y, ZOR_Real64 &z) const
{
    x = v_[0];
    y = v_[1];
    z = v_[2];
}

void ExtrusionImpl::io(GeometryIO &io)
{
    io.child("base", base_);
    io.real("vectorX", v_[0]);
    io.real("vectorY", v_[1]);
    io.real("vectorZ", v_[2]);
}

void ExtrusionImpl::eachCoord(const CoordFn &fn)
{
    eachCore(base_, fn);
}

void ExtrusionImpl::extentCoords(const CoordFn &fn) const
{
    // The swept shape spans the base and the base moved by the vector.
    extentCore(base_, [&](double &x, double &y, double &z) {
        double a = x, b = y, c = std::isnan(z) ? 0 : z;
        fn(a, b, c);
        double d = x + v_[0], e = y + v_[1], f = c + v_[2];
        fn(d, e, f);
    });
}

void ExtrusionImpl::eachPart(const std::function<void(IZORGeometry &)> &fn)
{
    if (base_)
        fn(*base_);
}

bool ExtrusionImpl::checkValid() const
{
    return as<IZORSurface>(base_) != nullptr;
}

BRepSolidImpl::BRepSolidImpl(IZORSurface *outer) : outer_(outer)
{
    threeD = true;
}

const IZORSurface *BRepSolidImpl::getOuterSurface() const
{
    return as<IZORSurface>(outer_);
}

const IZORSurface *BRepSolidImpl::getInnerSurfaceAt(ZOR_UInt32 i) const
{
    return i < inner_.size() ? as<IZORSurface>(inner_[i]) : nullptr;
}

void BRepSolidImpl::io(GeometryIO &io)
{
    io.child("outer", outer_);
    io.children("inner", inner_);
}

void BRepSolidImpl::eachCoord(const CoordFn &fn)
{
    eachCore(outer_, fn);
    for (GeomPtr &p : inner_)
        eachCore(p, fn);
}

void BRepSolidImpl::eachPart(const std::function<void(IZORGeometry &)> &fn)
{
    if (outer_)
        fn(*outer_);
    for (GeomPtr &p : inner_)
        fn(*p);
}

bool BRepSolidImpl::checkValid() const
{
    if (!as<IZORSurface>(outer_))
        return false;
    for (const GeomPtr &p : inner_)
        if (!as<IZORSurface>(p))
            return false;
    return true;
}

CSGSolidImpl::CSGSolidImpl(qint32 op, IZORGeometry *left, IZORGeometry *right) : op_(op), left_(left), right_(right)
{
    threeD = true;
}

void CSGSolidImpl::io(GeometryIO &io)
{
    io.integer("operation", op_);
    io.child("left", left_);
    io.child("right", right_);
}

void CSGSolidImpl::eachCoord(const CoordFn &fn)
{
    eachCore(left_, fn);
    eachCore(right_, fn);
}

void CSGSolidImpl::eachPart(const std::function<void(IZORGeometry &)> &fn)
{
    if (left_)
        fn(*left_);
    if (right_)
        fn(*right_);
}

bool CSGSolidImpl::checkValid() const
{
    return op_ >= Union && op_ <= Difference && as<IZORSolid>(left_) && as<IZORSolid>(right_);
}

PipeImpl::PipeImpl(IZORCurve *spine, double outer, double inner) : spine_(spine), outer_(outer), inner_(inner)
{
    threeD = true;
}

const IZORCurve *PipeImpl::getSpine() const
{
    return as<IZORCurve>(spine_);
}

void PipeImpl::io(GeometryIO &io)
{
    io.child("spine", spine_);
    io.real("outerRadius", outer_);
    io.real("innerRadius", inner_);
}

void PipeImpl::eachCoord(const CoordFn &fn)
{
    eachCore(spine_, fn);
}

void PipeImpl::eachPart(const std::function<void(IZORGeometry &)> &fn)
{
    if (spine_)
        fn(*spine_);
}

bool PipeImpl::checkValid() const
{
    return as<IZORCurve>(spine_) && outer_ >= 0 && inner_ >= 0 && inner_ <= outer_;
}

} // namespace zor
