#pragma once

#include <zor/geometry/izorsurface.h>

// An axis-aligned rectangle given by two corners.
class IZORRectangleFace : public IZORSurface
{
public:
    ~IZORRectangleFace() override = default;

    virtual void getFirstCorner(ZOR_Real64 &x, ZOR_Real64 &y, ZOR_Real64 &z) const = 0;
    virtual void getSecondCorner(ZOR_Real64 &x, ZOR_Real64 &y, ZOR_Real64 &z) const = 0;
};
