#pragma once

#include <zor/geometry/izorsolid.h>

// An axis-aligned box.
class IZORBox : public IZORSolid
{
public:
    ~IZORBox() override = default;

    virtual void getMinPoint(ZOR_Real64 &x, ZOR_Real64 &y, ZOR_Real64 &z) const = 0;
    virtual void getMaxPoint(ZOR_Real64 &x, ZOR_Real64 &y, ZOR_Real64 &z) const = 0;
    // The extents along x, y and z.
    virtual ZOR_Real64 getLength() const = 0;
    virtual ZOR_Real64 getWidth() const = 0;
    virtual ZOR_Real64 getHeight() const = 0;
    // A 4x4 row-major matrix into the feature's system; the identity when there is none. Null
    // removes it.
    virtual ZOR_Boolean hasTransformation() const = 0;
    virtual void getTransformation(ZOR_Real64 matrix[16]) const = 0;
    virtual void setTransformation(const ZOR_Real64 matrix[16]) = 0;
};
