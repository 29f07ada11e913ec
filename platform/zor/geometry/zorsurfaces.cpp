#include <zor/geometry/zorsurfaces.h>

#include <zor/geometry/zorgeometryhelpers_p.h>

#include <algorithm>

namespace zor {

// ---- surfaces ----

const IZORSurface *CompositeSurfaceImpl::getPartAt(ZOR_UInt32 i) const
{
    return i < parts_.size() ? as<IZORSurface>(parts_[i]) : nullptr;
}

ZOR_Status CompositeSurfaceImpl::appendPart(IZORSurface *part)
{
    if (!part)
        return ZOR_FAILURE;
    parts_.emplace_back(part);
    return ZOR_SUCCESS;
}

void CompositeSurfaceImpl::eachCoord(const CoordFn &fn)
{
    for (GeomPtr &p : parts_)
        eachCore(p, fn);
}

void CompositeSurfaceImpl::extentCoords(const CoordFn &fn) const
{
    for (const GeomPtr &p : parts_)
        extentCore(p, fn);
}

void CompositeSurfaceImpl::eachPart(const std::function<void(IZORGeometry &)> &fn)
{
    for (GeomPtr &p : parts_)
        fn(*p);
}

bool CompositeSurfaceImpl::checkValid() const
{
    for (const GeomPtr &p : parts_)
        if (!as<IZORSurface>(p))
            return false;
    return true;
}

FaceImpl::FaceImpl(IZORArea *area) : area_(area) {}

const IZORArea *FaceImpl::getArea() const
{
    return as<IZORArea>(area_);
}

void FaceImpl::eachCoord(const CoordFn &fn)
{
    eachCore(area_, fn);
}

void FaceImpl::extentCoords(const CoordFn &fn) const
{
    extentCore(area_, fn);
}

void FaceImpl::eachPart(const std::function<void(IZORGeometry &)> &fn)
{
    if (area_)
        fn(*area_);
}

bool FaceImpl::checkValid() const
{
    return as<IZORArea>(area_) != nullptr;
}

RectangleFaceImpl::RectangleFaceImpl(double x1, double y1, double z1, double x2, double y2, double z2)
    : c_{x1, y1, z1, x2, y2, z2}
{
}

void RectangleFaceImpl::getFirstCorner(ZOR_Real64 &x, ZOR_Real64 &y, ZOR_Real64 &z) const
{
    x = c_[0];
    y = c_[1];
    z = c_[2];
}

void RectangleFaceImpl::getSecondCorner(ZOR_Real64 &x, ZOR_Real64 &y, ZOR_Real64 &z) const
{
    x = c_[3];
    y = c_[4];
    z = c_[5];
}

void RectangleFaceImpl::io(GeometryIO &io)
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

void RectangleFaceImpl::eachCoord(const CoordFn &fn)
{
    fn(c_[0], c_[1], c_[2]);
    fn(c_[3], c_[4], c_[5]);
}

void Vertices::io(GeometryIO &io)
{
    io.reals("x", x);
    io.reals("y", y);
    io.reals("z", z);
}

void Vertices::each(const CoordFn &fn)
{
    for (int i = 0; i < x.size() && i < y.size() && i < z.size(); ++i)
        fn(x[i], y[i], z[i]);
}

bool Vertices::get(ZOR_UInt32 i, double &vx, double &vy, double &vz) const
{
    if (i >= ZOR_UInt32(x.size()) || !consistent())
        return false;
    vx = x[int(i)];
    vy = y[int(i)];
    vz = z[int(i)];
    return true;
}

ZOR_UInt32 MeshImpl::numMeshPartVertices(ZOR_UInt32 part) const
{
    return part < ZOR_UInt32(partSizes.size()) ? ZOR_UInt32(partSizes[int(part)]) : 0;
}

ZOR_Int32 MeshImpl::getMeshPartVertexIndex(ZOR_UInt32 part, ZOR_UInt32 corner) const
{
    if (part >= ZOR_UInt32(partSizes.size()) || corner >= ZOR_UInt32(partSizes[int(part)]))
        return -1;
    qint64 offset = 0;
    for (ZOR_UInt32 i = 0; i < part; ++i)
        offset += partSizes[int(i)];
    return indices.value(int(offset + corner), -1);
}

void MeshImpl::io(GeometryIO &io)
{
    v.io(io);
    io.integers("partSizes", partSizes);
    io.integers("indices", indices);
}

bool MeshImpl::checkValid() const
{
    if (!v.consistent())
        return false;
    qint64 total = 0;
    for (qint32 s : partSizes) {
        if (s < 0)
            return false;
        total += s;
    }
    if (total != indices.size())
        return false;
    for (qint32 i : indices)
        if (i < 0 || i >= v.x.size())
            return false;
    return true;
}

} // namespace zor
