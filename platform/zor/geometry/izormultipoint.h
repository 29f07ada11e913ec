#pragma once

#include <zor/geometry/izorgeometry.h>
#include <zor/geometry/izorpoint.h>

// Points.
class IZORMultiPoint : public IZORGeometry
{
public:
    ~IZORMultiPoint() override = default;

    virtual ZOR_UInt32 numParts() const = 0;
    virtual const IZORPoint *getPartAt(ZOR_UInt32 index) const = 0;
    // Takes the part over; refuses a part of the wrong kind.
    virtual ZOR_Status appendPart(IZORPoint *part) = 0;
};
