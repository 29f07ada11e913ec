#pragma once

#include <zor/izorarea.h>
#include <zor/izorcurve.h>

// An area bounded by one closed curve (polygons, ellipses): no holes.
class IZORSimpleArea : public IZORArea
{
public:
    ~IZORSimpleArea() override = default;
    // The outline, borrowed: a polygon's curve, an ellipse's full arc.
    virtual const IZORCurve *getBoundary() const = 0;
};
