#pragma once

#include <zor/geometry/izorcurve.h>
#include <zor/geometry/izorgeometry.h>

// Curves.
class IZORMultiCurve : public IZORGeometry
{
public:
    ~IZORMultiCurve() override = default;

    virtual ZOR_UInt32 numParts() const = 0;
    virtual const IZORCurve *getPartAt(ZOR_UInt32 index) const = 0;
    // Takes the part over; refuses a part of the wrong kind.
    virtual ZOR_Status appendPart(IZORCurve *part) = 0;
};
