#pragma once

#include <zor/geometry/izorcurve.h>

// A polyline.
class IZORLine : public IZORCurve
{
public:
    ~IZORLine() override = default;

    virtual ZOR_UInt32 numPoints() const = 0;
    virtual ZOR_Boolean getPointAt(ZOR_UInt32 index, ZOR_Real64 &x, ZOR_Real64 &y) const = 0;
    virtual ZOR_Boolean getPointAt(ZOR_UInt32 index, ZOR_Real64 &x, ZOR_Real64 &y, ZOR_Real64 &z) const = 0;
    // The vertex arrays, numPoints long, valid until the line changes; z holds NaN in 2D.
    virtual const ZOR_Real64 *getXArray() const = 0;
    virtual const ZOR_Real64 *getYArray() const = 0;
    virtual const ZOR_Real64 *getZArray() const = 0;
    virtual void appendPoint(ZOR_Real64 x, ZOR_Real64 y) = 0;
    virtual void appendPoint(ZOR_Real64 x, ZOR_Real64 y, ZOR_Real64 z) = 0;
    // Measure value of a vertex; NaN when the measure is unknown.
    virtual ZOR_Boolean getMeasureAt(const char *name, ZOR_UInt32 index, ZOR_Real64 &value) const = 0;
    virtual void setMeasureAt(const char *name, ZOR_UInt32 index, ZOR_Real64 value) = 0;
};
