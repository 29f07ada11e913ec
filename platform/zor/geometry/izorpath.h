#pragma once

#include <zor/geometry/izorcurve.h>

// Curves joined end to start.
class IZORPath : public IZORCurve
{
public:
    ~IZORPath() override = default;

    virtual ZOR_UInt32 numSegments() const = 0;
    virtual const IZORCurve *getSegmentAt(ZOR_UInt32 index) const = 0;
    // Takes the segment over.
    virtual ZOR_Status appendSegment(IZORCurve *segment) = 0;
};
