#pragma once

#include <zor/geometry/izorsurface.h>

class IZORLine;

// Triangles each sharing an edge with the previous one.
class IZORTriangleStrip : public IZORSurface
{
public:
    ~IZORTriangleStrip() override = default;

    virtual ZOR_UInt32 numVertices3D() const = 0;
    virtual ZOR_Boolean getVertexAt(ZOR_UInt32 index, ZOR_Real64 &x, ZOR_Real64 &y, ZOR_Real64 &z) const = 0;
    // A new line through the vertices, owned by the caller; null when there are none.
    virtual IZORLine *getPointsAsLine() const = 0;
    // The triangles turn the other way than their vertex order says.
    virtual ZOR_Boolean isOrientationReversed() const = 0;
    virtual void setOrientationReversed(ZOR_Boolean reversed) = 0;
};
