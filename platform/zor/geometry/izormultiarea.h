#pragma once

#include <zor/geometry/izorarea.h>
#include <zor/geometry/izorgeometry.h>

// Areas.
class IZORMultiArea : public IZORGeometry
{
public:
    ~IZORMultiArea() override = default;

    virtual ZOR_UInt32 numParts() const = 0;
    virtual const IZORArea *getPartAt(ZOR_UInt32 index) const = 0;
    // Takes the part over; refuses a part of the wrong kind.
    virtual ZOR_Status appendPart(IZORArea *part) = 0;
};
