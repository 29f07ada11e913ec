#pragma once

#include <zor/geometry/izorarea.h>
#include <zor/geometry/izorsurface.h>

// A planar area in space.
class IZORFace : public IZORSurface
{
public:
    ~IZORFace() override = default;

    // The area, borrowed.
    virtual const IZORArea *getArea() const = 0;
    // A transformation into the feature's system (4x4, row-major); the identity when there is
    // none. Null removes it.
    virtual ZOR_Boolean hasTransformation() const = 0;
    virtual void getTransformation(ZOR_Real64 matrix[16]) const = 0;
    virtual void setTransformation(const ZOR_Real64 matrix[16]) = 0;
};
