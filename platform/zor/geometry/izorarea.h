#pragma once

#include <zor/geometry/izorgeometry.h>

// Base of the two-dimensional kinds.
class IZORArea : public IZORGeometry
{
public:
    ~IZORArea() override = default;

    virtual ZOR_Real64 getArea() const = 0;
};
