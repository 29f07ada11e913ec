#pragma once

#include <zor/geometry/izorsolid.h>
#include <zor/geometry/izorcurve.h>

// A tube around a spine curve.
class IZORPipe : public IZORSolid
{
public:
    ~IZORPipe() override = default;

    virtual const IZORCurve *getSpine() const = 0;
    virtual ZOR_Real64 getOuterRadius() const = 0;
    virtual ZOR_Real64 getInnerRadius() const = 0;
};
