#pragma once

#include <zor/geometry/izorgeometry.h>

// Many points with per-point components.
class IZORPointCloud : public IZORGeometry
{
public:
    ~IZORPointCloud() override = default;

    virtual ZOR_UInt64 numPoints() const = 0;
    virtual ZOR_Boolean getPointAt(ZOR_UInt64 index, ZOR_Real64 &x, ZOR_Real64 &y, ZOR_Real64 &z) const = 0;
    virtual void getComponentNames(IZORStringArray &names) const = 0;
};
