#pragma once

#include <zor/geometry/izorsurface.h>

class IZORLine;

// Triangles sharing the first vertex.
class IZORTriangleFan : public IZORSurface
{
public:
    ~IZORTriangleFan() override = default;

    virtual ZOR_UInt32 numVertices3D() const = 0;
    virtual ZOR_Boolean getVertexAt(ZOR_UInt32 index, ZOR_Real64 &x, ZOR_Real64 &y, ZOR_Real64 &z) const = 0;
    // A new line through the vertices, owned by the caller; null when there are none.
    virtual IZORLine *getPointsAsLine() const = 0;
};
