#pragma once

#include <zor/geometry/izorgeometry.h>

class IZORBand;
class IZORRasterProperties;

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
    // The raster's own objects, living as long as it; a band is null past the end.
    virtual const IZORRasterProperties &getProperties() const = 0;
    virtual const IZORBand *getBand(ZOR_UInt32 index) const = 0;
    virtual IZORBand *getBand(ZOR_UInt32 index) = 0;

    virtual void setRotation(ZOR_Real64 x, ZOR_Real64 y) = 0;
    virtual void setCellOrigin(ZOR_Real64 x, ZOR_Real64 y) = 0;
    // Six values, or null to have none.
    virtual void setAffineCoefficients(const ZOR_Real64 *coefficients) = 0;
    // count points of five values each (row, column, x, y, z); values may be null for none.
    virtual void setGroundControlPoints(ZOR_UInt32 count, const ZOR_Real64 *values, const char *coordSys) = 0;
};
