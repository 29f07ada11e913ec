#pragma once

#include <zor/geometry/izorarea.h>

// An area with holes.
class IZORDonut : public IZORArea
{
public:
    ~IZORDonut() override = default;

    virtual const IZORArea *getOuterBoundary() const = 0;
    virtual ZOR_UInt32 numInnerBoundaries() const = 0;
    virtual const IZORArea *getInnerBoundaryAt(ZOR_UInt32 index) const = 0;
    // Takes the area over.
    virtual ZOR_Status addInnerBoundary(IZORArea *hole) = 0;
};
