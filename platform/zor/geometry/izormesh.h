#pragma once

#include <zor/geometry/izorsurface.h>

// Shared vertices and faces that index them.
class IZORMesh : public IZORSurface
{
public:
    ~IZORMesh() override = default;

    virtual ZOR_UInt32 numMeshVertices() const = 0;
    virtual ZOR_Boolean getMeshVertexAt(ZOR_UInt32 index, ZOR_Real64 &x, ZOR_Real64 &y, ZOR_Real64 &z) const = 0;
    virtual ZOR_UInt32 numMeshParts() const = 0;
    virtual ZOR_UInt32 numMeshPartVertices(ZOR_UInt32 part) const = 0;
    virtual ZOR_Int32 getMeshPartVertexIndex(ZOR_UInt32 part, ZOR_UInt32 corner) const = 0;
};
