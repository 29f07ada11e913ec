/*
 * Pairs a base surface with a sweep vector; this interface only reads them, since both are given
 * to IZORGeometryTools::createExtrusion.
 */
#pragma once

#include <zor/geometry/izorsolid.h>
#include <zor/geometry/izorsurface.h>

// A face swept along a vector.
class IZORExtrusion : public IZORSolid
{
public:
    ~IZORExtrusion() override = default;

    virtual const IZORSurface *getBaseSurface() const = 0;
    virtual void getExtrusionVector(ZOR_Real64 &x, ZOR_Real64 &y, ZOR_Real64 &z) const = 0;
};
