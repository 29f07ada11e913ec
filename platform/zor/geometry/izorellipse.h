#pragma once

#include <zor/geometry/izorpoint.h>
#include <zor/geometry/izorsimplearea.h>

// A full ellipse.
class IZOREllipse : public IZORSimpleArea
{
public:
    ~IZOREllipse() override = default;

    virtual const IZORPoint *getCenterPoint() const = 0;
    virtual void getCenter(IZORPoint &center) const = 0;
    virtual ZOR_Real64 getPrimaryRadius() const = 0;
    virtual ZOR_Real64 getSecondaryRadius() const = 0;
    virtual ZOR_Real64 getRotation() const = 0;
    // 1 for the right-hand rule (counter-clockwise), 2 for the left-hand rule.
    virtual ZOR_Int32 getOrientation(ZOR_Int32 plane) const = 0;
};
