#pragma once

#include <zor/geometry/izorgeometry.h>

// The empty geometry: a feature with no shape.
class IZORNull : public IZORGeometry
{
public:
    ~IZORNull() override = default;
};
