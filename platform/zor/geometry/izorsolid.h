#pragma once

#include <zor/geometry/izorgeometry.h>

// Base of the solid kinds.
class IZORSolid : public IZORGeometry
{
public:
    ~IZORSolid() override = default;
};
