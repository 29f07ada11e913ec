#pragma once

// Gridded and sampled kinds: rasters, point clouds and voxel grids.

#include <zor/geometry/zorsurfaces.h>

namespace zor {

class ZOR_EXPORT RasterImpl : public Geom<IZORRaster, ZOR_GEOM_RASTER, &IZORGeometryVisitorConst::visitRaster, RasterImpl>
{
public:
    ZOR_UInt32 numRows() const override { return ZOR_UInt32(rows); }
    ZOR_UInt32 numColumns() const override { return ZOR_UInt32(columns); }
    ZOR_UInt32 numBands() const override { return ZOR_UInt32(bands); }
    void getOrigin(ZOR_Real64 &x, ZOR_Real64 &y) const override;
    void getCellSize(ZOR_Real64 &x, ZOR_Real64 &y) const override;
    ZOR_Boolean getCellValue(ZOR_UInt32 band, ZOR_UInt32 row, ZOR_UInt32 column, ZOR_Real64 &value) const override;
    void io(GeometryIO &io) override;
    void eachCoord(const CoordFn &fn) override;
    void extentCoords(const CoordFn &fn) const override;
    bool checkValid() const override;
    qint32 rows = 0, columns = 0, bands = 0;
    double origin[2] = {0, 0}, cell[2] = {1, 1};
    QVector<double> values;
};

class ZOR_EXPORT PointCloudImpl
    : public Geom<IZORPointCloud, ZOR_GEOM_POINT_CLOUD, &IZORGeometryVisitorConst::visitPointCloud, PointCloudImpl>
{
public:
    PointCloudImpl() { threeD = true; }
    ZOR_UInt64 numPoints() const override { return ZOR_UInt64(v.x.size()); }
    ZOR_Boolean getPointAt(ZOR_UInt64 i, ZOR_Real64 &x, ZOR_Real64 &y, ZOR_Real64 &z) const override;
    void getComponentNames(IZORStringArray &names) const override;
    void io(GeometryIO &io) override { v.io(io); }
    void eachCoord(const CoordFn &fn) override { v.each(fn); }
    bool checkValid() const override { return v.consistent(); }
    Vertices v;
};

class ZOR_EXPORT VoxelGridImpl
    : public Geom<IZORVoxelGrid, ZOR_GEOM_VOXEL_GRID, &IZORGeometryVisitorConst::visitVoxelGrid, VoxelGridImpl>
{
public:
    VoxelGridImpl() { threeD = true; }
    void getDimensions(ZOR_UInt32 &columns, ZOR_UInt32 &rows, ZOR_UInt32 &layers) const override;
    void getOrigin(ZOR_Real64 &x, ZOR_Real64 &y, ZOR_Real64 &z) const override;
    void getCellSize(ZOR_Real64 &x, ZOR_Real64 &y, ZOR_Real64 &z) const override;
    void io(GeometryIO &io) override;
    void eachCoord(const CoordFn &fn) override;
    void extentCoords(const CoordFn &fn) const override;
    bool checkValid() const override;
    qint32 dims[3] = {0, 0, 0};
    double origin[3] = {0, 0, 0}, cell[3] = {1, 1, 1};
};

} // namespace zor
