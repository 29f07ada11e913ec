#pragma once

#include <zor/zortypes.h>

class IZORString;

// The georeferencing of a raster: its grid, where it lies, and its ground control points.
class IZORRasterProperties
{
public:
    virtual ~IZORRasterProperties() = default;

    virtual ZOR_UInt32 getNumRows() const = 0;
    virtual ZOR_UInt32 getNumColumns() const = 0;
    virtual void getSpacing(ZOR_Real64 &x, ZOR_Real64 &y) const = 0;
    virtual void getOrigin(ZOR_Real64 &x, ZOR_Real64 &y) const = 0;
    virtual void getRotation(ZOR_Real64 &x, ZOR_Real64 &y) const = 0;
    virtual void getCellOrigin(ZOR_Real64 &x, ZOR_Real64 &y) const = 0;
    virtual void getMinimum(ZOR_Real64 &x, ZOR_Real64 &y) const = 0;
    virtual void getMaximum(ZOR_Real64 &x, ZOR_Real64 &y) const = 0;
    // The six coefficients A..F of x' = Ax + By + C, y' = Dx + Ey + F, or null when the raster
    // has none. Lives as long as the raster.
    virtual const ZOR_Real64 *getAffineCoefficients() const = 0;
    virtual ZOR_UInt32 getNumGCPs() const = 0;
    virtual void getGCPCoordSysName(IZORString &name) const = 0;
    // Five values per point (row, column, x, y, z), or null when there are none.
    virtual const ZOR_Real64 *getGCPValues() const = 0;
};
