#pragma once

#include <zor/geometry/izorgeometry.h>
#include <zor/geometry/izorsurface.h>

// Surfaces.
class IZORMultiSurface : public IZORGeometry
{
public:
    ~IZORMultiSurface() override = default;

    virtual ZOR_UInt32 numParts() const = 0;
    virtual const IZORSurface *getPartAt(ZOR_UInt32 index) const = 0;
    // Takes the part over; refuses a part of the wrong kind.
    virtual ZOR_Status appendPart(IZORSurface *part) = 0;
    // Appearance references into the session's library; 0 is none.
    virtual ZOR_UInt32 getFrontAppearanceReference() const = 0;
    virtual ZOR_UInt32 getBackAppearanceReference() const = 0;
    virtual void setAppearanceReferences(ZOR_UInt32 front, ZOR_UInt32 back) = 0;
};
