#pragma once

#include <zor/geometry/izorgeometry.h>

// A position; z is NaN for a 2D point.
class IZORPoint : public IZORGeometry
{
public:
    ~IZORPoint() override = default;

    virtual ZOR_Real64 getX() const = 0;
    virtual ZOR_Real64 getY() const = 0;
    virtual ZOR_Real64 getZ() const = 0;
    virtual void getXYZ(ZOR_Real64 &x, ZOR_Real64 &y, ZOR_Real64 &z) const = 0;
    virtual void setXY(ZOR_Real64 x, ZOR_Real64 y) = 0;
    virtual void setXYZ(ZOR_Real64 x, ZOR_Real64 y, ZOR_Real64 z) = 0;
    virtual ZOR_Boolean getMeasure(const char *name, ZOR_Real64 &value) const = 0;
    virtual void setMeasure(const char *name, ZOR_Real64 value) = 0;
    // The direction (x, y, z) and the rotation about it a point may carry; getOrientation answers
    // non-zero for a point without one.
    virtual ZOR_Boolean hasOrientation() const = 0;
    virtual ZOR_Status getOrientation(ZOR_Real64 &x, ZOR_Real64 &y, ZOR_Real64 &z, ZOR_Real64 &rotation) const = 0;
    virtual void setOrientation(ZOR_Real64 x, ZOR_Real64 y, ZOR_Real64 z, ZOR_Real64 rotation) = 0;
};
