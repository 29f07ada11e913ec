#pragma once

#include <zor/geometry/izorgeometry.h>

// A grid of cells in bands, placed by its origin and cell size.
class IZORRaster : public IZORGeometry
{
public:
    ~IZORRaster() override = default;

    virtual ZOR_UInt32 numRows() const = 0;
    virtual ZOR_UInt32 numColumns() const = 0;
    virtual ZOR_UInt32 numBands() const = 0;
    virtual void getOrigin(ZOR_Real64 &x, ZOR_Real64 &y) const = 0;
    virtual void getCellSize(ZOR_Real64 &x, ZOR_Real64 &y) const = 0;
    virtual ZOR_Boolean getCellValue(ZOR_UInt32 band, ZOR_UInt32 row, ZOR_UInt32 column, ZOR_Real64 &value) const = 0;
};
