#pragma once

#include <zor/geometry/izorsimplearea.h>

// An area bounded by one closed curve.
class IZORPolygon : public IZORSimpleArea
{
public:
    ~IZORPolygon() override = default;
};
