#pragma once

#include <zor/geometry/izorcurve.h>
#include <zor/geometry/izorsolid.h>

// A tube around a spine curve.
class IZORPipe : public IZORSolid
{
public:
    ~IZORPipe() override = default;

    virtual const IZORCurve *getSpine() const = 0;
    virtual ZOR_Real64 getOuterRadius() const = 0;
    virtual ZOR_Real64 getInnerRadius() const = 0;
    // A 4x4 row-major matrix into the feature's system; the identity when there is none. Null
    // removes it.
    virtual ZOR_Boolean hasTransformation() const = 0;
    virtual void getTransformation(ZOR_Real64 matrix[16]) const = 0;
    virtual void setTransformation(const ZOR_Real64 matrix[16]) = 0;
};
