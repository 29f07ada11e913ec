#pragma once

#include <zor/geometry/izorarea.h>
#include <zor/geometry/izorcurve.h>

// An area bounded by one closed curve (polygons, ellipses): no holes.
class IZORSimpleArea : public IZORArea
{
public:
    ~IZORSimpleArea() override = default;
    // The outline, borrowed: a polygon's curve, an ellipse's full arc.
    virtual const IZORCurve *getBoundary() const = 0;
};
