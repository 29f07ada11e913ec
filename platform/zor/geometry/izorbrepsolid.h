/*
 * Gives read access to a solid's boundary: one outer surface, plus inner surfaces reached by an
 * index below numInnerSurfaces().
 */
#pragma once

#include <zor/geometry/izorsolid.h>
#include <zor/geometry/izorsurface.h>

// A solid given by its bounding surfaces.
class IZORBRepSolid : public IZORSolid
{
public:
    ~IZORBRepSolid() override = default;

    virtual const IZORSurface *getOuterSurface() const = 0;
    virtual ZOR_UInt32 numInnerSurfaces() const = 0;
    virtual const IZORSurface *getInnerSurfaceAt(ZOR_UInt32 index) const = 0;
};
