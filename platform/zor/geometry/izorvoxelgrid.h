#pragma once

#include <zor/geometry/izorcomponents.h>
#include <zor/geometry/izorgeometry.h>

// A 3D grid of cells. Its extents are those of boundingCube. The layout and blocks it hands
// out live as long as the grid.
class IZORVoxelGrid : public IZORGeometry
{
public:
    ~IZORVoxelGrid() override = default;

    virtual void getDimensions(ZOR_UInt32 &columns, ZOR_UInt32 &rows, ZOR_UInt32 &layers) const = 0;
    virtual void getOrigin(ZOR_Real64 &x, ZOR_Real64 &y, ZOR_Real64 &z) const = 0;
    virtual void getCellSize(ZOR_Real64 &x, ZOR_Real64 &y, ZOR_Real64 &z) const = 0;
    virtual ZOR_UInt64 numVoxels() const = 0;
    virtual const IZORVoxelComponentLayout &getComponentLayout() const = 0;
    virtual ZOR_Boolean hasTransformationMatrix() const = 0;
    // Fills 16 values, row-major; leaves them alone and answers false without a matrix.
    virtual ZOR_Boolean getTransformationMatrix(ZOR_Real64 *matrix) const = 0;
    virtual ZOR_Boolean hasComponentMinimum(const char *name) const = 0;
    virtual ZOR_Boolean hasComponentMaximum(const char *name) const = 0;
    virtual const IZORValueBlock *getComponentMinimum(const char *name) const = 0;
    virtual const IZORValueBlock *getComponentMaximum(const char *name) const = 0;
    // Deletes the grid: the same as destroying it through the geometry tools.
    virtual void release() const = 0;

    virtual void addComponent(const char *name, ZOR_Int32 type, ZOR_Real64 scale, ZOR_Real64 offset) = 0;
    virtual void setComponentRange(const char *name, ZOR_Real64 minimum, ZOR_Real64 maximum) = 0;
    virtual void setTransformationMatrix(const ZOR_Real64 *matrix) = 0;
};
