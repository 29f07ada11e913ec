#pragma once

#include <zor/geometry/izorarc.h>
#include <zor/geometry/izorcurve.h>

// An arc placed in space by a 3x4 transformation.
class IZOROrientedArc : public IZORCurve
{
public:
    ~IZOROrientedArc() override = default;

    virtual const IZORArc *getArc() const = 0;
    // Row-major 4x4; the last row is 0 0 0 1.
    virtual void getTransformation(ZOR_Real64 matrix[16]) const = 0;
    // False when the placement is the identity.
    virtual ZOR_Boolean hasTransformation() const = 0;
    // The internal arc's measure values at its ends.
    virtual ZOR_Status getMeasureAtEnds(const char *name, ZOR_Real64 &start, ZOR_Real64 &end) const = 0;
};
