#pragma once

#include <zor/geometry/izorgeometry.h>

// Parts of any kind.
class IZORAggregate : public IZORGeometry
{
public:
    ~IZORAggregate() override = default;

    virtual ZOR_UInt32 numParts() const = 0;
    virtual const IZORGeometry *getPartAt(ZOR_UInt32 index) const = 0;
    // Takes the part over; refuses a part of the wrong kind.
    virtual ZOR_Status appendPart(IZORGeometry *part) = 0;
};
