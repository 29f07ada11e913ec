#pragma once

#include <zor/izorarea.h>
#include <zor/izorcurve.h>

// An area bounded by one closed curve.
class IZORPolygon : public IZORArea
{
public:
    ~IZORPolygon() override = default;

    // The outline, borrowed.
    virtual const IZORCurve *getBoundary() const = 0;
};
