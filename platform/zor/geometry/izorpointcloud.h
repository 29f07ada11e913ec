#pragma once

#include <zor/geometry/izorcomponents.h>
#include <zor/geometry/izorgeometry.h>

// Many points with per-point components. Its extents are those of boundingCube. The layout and
// blocks it hands out live as long as the point cloud.
class IZORPointCloud : public IZORGeometry
{
public:
    ~IZORPointCloud() override = default;

    virtual ZOR_UInt64 numPoints() const = 0;
    virtual ZOR_Boolean getPointAt(ZOR_UInt64 index, ZOR_Real64 &x, ZOR_Real64 &y, ZOR_Real64 &z) const = 0;
    virtual void getComponentNames(IZORStringArray &names) const = 0;
    // x, y and z (REAL64) and every component added.
    virtual const IZORPointCloudComponentLayout &getComponentLayout() const = 0;
    virtual ZOR_Boolean hasTransformationMatrix() const = 0;
    // Fills 16 values, row-major; leaves them alone and answers false without a matrix.
    virtual ZOR_Boolean getTransformationMatrix(ZOR_Real64 *matrix) const = 0;
    virtual ZOR_Boolean hasComponentMinimum(const char *name) const = 0;
    virtual ZOR_Boolean hasComponentMaximum(const char *name) const = 0;
    // Null when the bound is not known.
    virtual const IZORPointCloudComponentBlock *getComponentMinimum(const char *name) const = 0;
    virtual const IZORPointCloudComponentBlock *getComponentMaximum(const char *name) const = 0;

    // A component of that name is replaced. encoding only for TEXT components (may be null).
    virtual void addComponent(const char *name, ZOR_PCComponentType type, ZOR_Real64 scale, ZOR_Real64 offset,
                              const char *encoding) = 0;
    // Stored values; ignored for a name without component.
    virtual void setComponentRange(const char *name, ZOR_Real64 minimum, ZOR_Real64 maximum) = 0;
    // 16 values, or null to have none.
    virtual void setTransformationMatrix(const ZOR_Real64 *matrix) = 0;
};
