#include <zor/geometry/zorrasters.h>

namespace zor {

// ---- the rest ----

void RasterImpl::getOrigin(ZOR_Real64 &x, ZOR_Real64 &y) const
{
    x = origin[0];
    y = origin[1];
}

void RasterImpl::getCellSize(ZOR_Real64 &x, ZOR_Real64 &y) const
{
    x = cell[0];
    y = cell[1];
}

ZOR_Boolean RasterImpl::getCellValue(ZOR_UInt32 band, ZOR_UInt32 row, ZOR_UInt32 column, ZOR_Real64 &value) const
{
    if (band >= ZOR_UInt32(bands) || row >= ZOR_UInt32(rows) || column >= ZOR_UInt32(columns))
        return ZOR_FALSE;
    const qint64 i = (qint64(band) * rows + row) * columns + column;
    if (i >= values.size())
        return ZOR_FALSE;
    value = values[int(i)];
    return ZOR_TRUE;
}

void RasterImpl::io(GeometryIO &io)
{
    io.integer("rows", rows);
    io.integer("columns", columns);
    io.integer("bands", bands);
    io.real("originX", origin[0]);
    io.real("originY", origin[1]);
    io.real("cellX", cell[0]);
    io.real("cellY", cell[1]);
    io.reals("values", values);
}

void RasterImpl::eachCoord(const CoordFn &fn)
{
    double z = kNaN;
    fn(origin[0], origin[1], z);
}

void RasterImpl::extentCoords(const CoordFn &fn) const
{
    double x0 = origin[0], y0 = origin[1], z = kNaN;
    double x1 = origin[0] + cell[0] * columns, y1 = origin[1] + cell[1] * rows;
    fn(x0, y0, z);
    fn(x1, y1, z);
}

bool RasterImpl::checkValid() const
{
    if (rows < 0 || columns < 0 || bands < 0)
        return false;
    // Two counts multiply within 64 bits, three may not: the third is checked by division.
    const qint64 cells = qint64(rows) * columns;
    return cells == 0 ? values.isEmpty() : values.size() % cells == 0 && values.size() / cells == bands;
}

ZOR_Boolean PointCloudImpl::getPointAt(ZOR_UInt64 i, ZOR_Real64 &x, ZOR_Real64 &y, ZOR_Real64 &z) const
{
    return i < ZOR_UInt64(v.x.size()) && v.get(ZOR_UInt32(i), x, y, z) ? ZOR_TRUE : ZOR_FALSE;
}

void PointCloudImpl::getComponentNames(IZORStringArray &names) const
{
    names.clear();
    for (const char *n : {"x", "y", "z"})
        names.append(n);
}


void VoxelGridImpl::getDimensions(ZOR_UInt32 &columns, ZOR_UInt32 &rows, ZOR_UInt32 &layers) const
{
    columns = ZOR_UInt32(dims[0]);
    rows = ZOR_UInt32(dims[1]);
    layers = ZOR_UInt32(dims[2]);
}

void VoxelGridImpl::getOrigin(ZOR_Real64 &x, ZOR_Real64 &y, ZOR_Real64 &z) const
{
    x = origin[0];
    y = origin[1];
    z = origin[2];
}

void VoxelGridImpl::getCellSize(ZOR_Real64 &x, ZOR_Real64 &y, ZOR_Real64 &z) const
{
    x = cell[0];
    y = cell[1];
    z = cell[2];
}

void VoxelGridImpl::io(GeometryIO &io)
{
    io.integer("columns", dims[0]);
    io.integer("rows", dims[1]);
    io.integer("layers", dims[2]);
    io.real("originX", origin[0]);
    io.real("originY", origin[1]);
    io.real("originZ", origin[2]);
    io.real("cellX", cell[0]);
    io.real("cellY", cell[1]);
    io.real("cellZ", cell[2]);
}

void VoxelGridImpl::eachCoord(const CoordFn &fn)
{
    fn(origin[0], origin[1], origin[2]);
}

void VoxelGridImpl::extentCoords(const CoordFn &fn) const
{
    double a = origin[0], b = origin[1], c = origin[2];
    double d = a + cell[0] * dims[0], e = b + cell[1] * dims[1], f = c + cell[2] * dims[2];
    fn(a, b, c);
    fn(d, e, f);
}

bool VoxelGridImpl::checkValid() const
{
    return dims[0] >= 0 && dims[1] >= 0 && dims[2] >= 0;
}

} // namespace zor
