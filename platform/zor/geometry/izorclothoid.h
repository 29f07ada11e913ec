#pragma once

#include <zor/geometry/izorcurve.h>

// A curve whose curvature changes linearly with its length.
class IZORClothoid : public IZORCurve
{
public:
    ~IZORClothoid() override = default;

    virtual void getStartPoint2D(ZOR_Real64 &x, ZOR_Real64 &y) const = 0;
    virtual void getStartPoint3D(ZOR_Real64 &x, ZOR_Real64 &y, ZOR_Real64 &z) const = 0;
    virtual ZOR_Real64 getEndElevation() const = 0;
    // Degrees, counter-clockwise from the x axis.
    virtual ZOR_Real64 getStartDirection() const = 0;
    virtual ZOR_Real64 getStartCurvature() const = 0;
    virtual ZOR_Real64 getEndCurvature() const = 0;
    virtual ZOR_Real64 getClothoidLength() const = 0;
    virtual ZOR_Boolean hasTransformation() const = 0;
    virtual void getTransformation(ZOR_Real64 matrix[16]) const = 0;
    // A measure's values at the start and the end; non-zero when the clothoid holds none for the name.
    virtual ZOR_Status getMeasureAtEnds(const char *name, ZOR_Real64 &start, ZOR_Real64 &end) const = 0;
    virtual void setMeasureAtEnds(const char *name, ZOR_Real64 start, ZOR_Real64 end) = 0;
};
