/*
 * Holds parts typed as IZORSurface, so faces, meshes and nested composites fit the signature;
 * appendPart reports its outcome as a status.
 */
#pragma once

#include <zor/geometry/izorsurface.h>

// Surfaces joined along their edges.
class IZORCompositeSurface : public IZORSurface
{
public:
    ~IZORCompositeSurface() override = default;

    virtual ZOR_UInt32 numParts() const = 0;
    virtual const IZORSurface *getPartAt(ZOR_UInt32 index) const = 0;
    virtual ZOR_Status appendPart(IZORSurface *part) = 0;
};
