#pragma once

#include <zor/geometry/izorgeometry.h>

// A geometry kept in the session's library, placed by a transformation.
class IZORGeometryReference : public IZORGeometry
{
public:
    ~IZORGeometryReference() override = default;

    virtual ZOR_UInt32 getReferenceId() const = 0;
    virtual void getTransformation(ZOR_Real64 matrix[16]) const = 0;
};
