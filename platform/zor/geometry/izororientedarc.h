#pragma once

#include <zor/geometry/izorcurve.h>
#include <zor/geometry/izorarc.h>

// An arc placed in space by a 3x4 transformation.
class IZOROrientedArc : public IZORCurve
{
public:
    ~IZOROrientedArc() override = default;

    virtual const IZORArc *getArc() const = 0;
    // Row-major 4x4; the last row is 0 0 0 1.
    virtual void getTransformation(ZOR_Real64 matrix[16]) const = 0;
};
