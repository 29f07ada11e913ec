#include <zor/geometry/zorsurfaces.h>

#include <zor/geometry/zorpointsandlines.h>

namespace zor {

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

IZORLine *Vertices::asLine() const
{
    QVector<ZORCoord3D> pts;
    pts.reserve(x.size());
    for (int i = 0; i < x.size() && i < y.size() && i < z.size(); ++i) {
        ZORCoord3D c;
        c.x = x[i];
        c.y = y[i];
        c.z = z[i];
        pts.append(c);
    }
    return lineFromStroke(pts, true);
}

ZOR_UInt32 CompositeSurfaceImpl::numFaces() const
{
    ZOR_UInt32 faces = 0;
    for (const GeomPtr &p : parts_) {
        if (const IZORSurface *surface = geometryAs<IZORSurface>(p.get()))
            faces += surface->numFaces();
    }
    return faces;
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
