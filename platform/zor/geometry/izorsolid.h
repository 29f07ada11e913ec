#pragma once

#include <zor/geometry/izorgeometry.h>

// Base of the solid kinds.
class IZORSolid : public IZORGeometry
{
public:
    ~IZORSolid() override = default;

    // Appearance references into the session's library; 0 is none.
    virtual ZOR_UInt32 getFrontAppearanceReference() const = 0;
    virtual ZOR_UInt32 getBackAppearanceReference() const = 0;
    virtual void setAppearanceReferences(ZOR_UInt32 front, ZOR_UInt32 back) = 0;
};
