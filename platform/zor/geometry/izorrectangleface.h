#pragma once

#include <zor/geometry/izorsurface.h>

// An axis-aligned rectangle given by two corners.
class IZORRectangleFace : public IZORSurface
{
public:
    ~IZORRectangleFace() override = default;

    virtual void getFirstCorner(ZOR_Real64 &x, ZOR_Real64 &y, ZOR_Real64 &z) const = 0;
    virtual void getSecondCorner(ZOR_Real64 &x, ZOR_Real64 &y, ZOR_Real64 &z) const = 0;
    // A transformation into the feature's system (4x4, row-major); the identity when there is
    // none. Null removes it.
    virtual ZOR_Boolean hasTransformation() const = 0;
    virtual void getTransformation(ZOR_Real64 matrix[16]) const = 0;
    virtual void setTransformation(const ZOR_Real64 matrix[16]) = 0;
};
