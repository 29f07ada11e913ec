#pragma once

#include <zor/geometry/izorsurface.h>
#include <zor/geometry/izorarea.h>

// A planar area in space.
class IZORFace : public IZORSurface
{
public:
    ~IZORFace() override = default;

    // The area, borrowed.
    virtual const IZORArea *getArea() const = 0;
};
