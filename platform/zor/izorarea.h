#pragma once

#include <zor/izorgeometry.h>

// Base of the two-dimensional kinds.
class IZORArea : public IZORGeometry
{
public:
    ~IZORArea() override = default;

    virtual ZOR_Real64 getArea() const = 0;
};
