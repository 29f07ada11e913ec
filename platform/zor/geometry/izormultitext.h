#pragma once

#include <zor/geometry/izorgeometry.h>
#include <zor/geometry/izortext.h>

// Texts.
class IZORMultiText : public IZORGeometry
{
public:
    ~IZORMultiText() override = default;

    virtual ZOR_UInt32 numParts() const = 0;
    virtual const IZORText *getPartAt(ZOR_UInt32 index) const = 0;
    // Takes the part over; refuses a part of the wrong kind.
    virtual ZOR_Status appendPart(IZORText *part) = 0;
};
