#pragma once

#include <zor/geometry/izorgeometry.h>

// Base of the surface kinds.
class IZORSurface : public IZORGeometry
{
public:
    ~IZORSurface() override = default;

    // Appearance references into the session's library; 0 is none.
    virtual ZOR_UInt32 getFrontAppearanceReference() const = 0;
    virtual ZOR_UInt32 getBackAppearanceReference() const = 0;
    virtual void setAppearanceReferences(ZOR_UInt32 front, ZOR_UInt32 back) = 0;
    // The number of faces: 1 for a face, the triangles of a strip or fan, the faces of all parts
    // of a composite, the parts of a mesh.
    virtual ZOR_UInt32 numFaces() const = 0;
};
