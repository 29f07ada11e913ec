#pragma once

#include <zor/geometry/izorgeometry.h>

// Base of the two-dimensional kinds.
class IZORArea : public IZORGeometry
{
public:
    ~IZORArea() override = default;

    virtual ZOR_Real64 getArea() const = 0;
    // Every boundary is made of straight segments.
    virtual ZOR_Boolean isLinearBoundary() const = 0;
    // The outer boundary turns one way only and there are no holes.
    virtual ZOR_Boolean isConvex() const = 0;
    // Whether the outer boundary runs by the rule: 0 the right-hand rule (counter-clockwise),
    // 1 the left-hand rule (clockwise).
    virtual ZOR_Boolean isOriented(ZOR_Int32 rule) const = 0;
};
