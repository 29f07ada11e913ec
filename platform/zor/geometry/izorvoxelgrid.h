#pragma once

#include <zor/geometry/izorgeometry.h>

// A 3D grid of cells.
class IZORVoxelGrid : public IZORGeometry
{
public:
    ~IZORVoxelGrid() override = default;

    virtual void getDimensions(ZOR_UInt32 &columns, ZOR_UInt32 &rows, ZOR_UInt32 &layers) const = 0;
    virtual void getOrigin(ZOR_Real64 &x, ZOR_Real64 &y, ZOR_Real64 &z) const = 0;
    virtual void getCellSize(ZOR_Real64 &x, ZOR_Real64 &y, ZOR_Real64 &z) const = 0;
};
