#pragma once

#include <zor/geometry/izorgeometry.h>
#include <zor/geometry/izorsolid.h>

// Solids.
class IZORMultiSolid : public IZORGeometry
{
public:
    ~IZORMultiSolid() override = default;

    virtual ZOR_UInt32 numParts() const = 0;
    virtual const IZORSolid *getPartAt(ZOR_UInt32 index) const = 0;
    // Takes the part over; refuses a part of the wrong kind.
    virtual ZOR_Status appendPart(IZORSolid *part) = 0;
};
