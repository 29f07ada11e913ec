#pragma once

#include <zor/geometry/izorsurface.h>

class IZORMeshPartReader;

// Shared vertices and faces that index them. Beside the vertex pool a mesh may carry pools of
// colours, normals and texture coordinates and a transformation; each face (part) indexes the
// pools through a part reader.
class IZORMesh : public IZORSurface
{
public:
    ~IZORMesh() override = default;

    virtual ZOR_UInt32 numMeshVertices() const = 0;
    virtual ZOR_Boolean getMeshVertexAt(ZOR_UInt32 index, ZOR_Real64 &x, ZOR_Real64 &y, ZOR_Real64 &z) const = 0;
    virtual ZOR_UInt32 numMeshParts() const = 0;
    virtual ZOR_UInt32 numMeshPartVertices(ZOR_UInt32 part) const = 0;
    virtual ZOR_Int32 getMeshPartVertexIndex(ZOR_UInt32 part, ZOR_UInt32 corner) const = 0;

    // A 4x4 row-major matrix from the mesh's local coordinates into the feature's.
    virtual ZOR_Boolean hasTransformation() const = 0;
    virtual void getTransformation(ZOR_Real64 matrix[16]) const = 0;
    virtual void setTransformation(const ZOR_Real64 matrix[16]) = 0;

    virtual ZOR_UInt32 numColors() const = 0;
    virtual ZOR_UInt32 numNormals() const = 0;
    virtual ZOR_UInt32 numTextureCoordinates() const = 0;
    // Vertex and normal i after the transformation; false for an index past the pool.
    virtual ZOR_Boolean getTransformedVertex(ZOR_UInt32 index, ZOR_Real64 &x, ZOR_Real64 &y, ZOR_Real64 &z) const = 0;
    virtual ZOR_Boolean getTransformedNormal(ZOR_UInt32 index, ZOR_Real64 &x, ZOR_Real64 &y, ZOR_Real64 &z) const = 0;
    // The whole pools in local coordinates, into arrays of the pool's size.
    virtual void getVertices(ZOR_Real64 *x, ZOR_Real64 *y, ZOR_Real64 *z) const = 0;
    virtual void getNormals(ZOR_Real64 *x, ZOR_Real64 *y, ZOR_Real64 *z) const = 0;
    virtual ZOR_Boolean getColorAt(ZOR_UInt32 index, ZOR_Real64 &red, ZOR_Real64 &green, ZOR_Real64 &blue) const = 0;
    // Texture components 0 to 3 are u, v, w and q; an absent component's array is passed as null.
    virtual ZOR_Boolean hasTextureComponent(ZOR_Int32 component) const = 0;
    virtual void getTextureCoordinates(ZOR_Real64 *u, ZOR_Real64 *v, ZOR_Real64 *w, ZOR_Real64 *q) const = 0;

    // The pools beside the vertices: count entries (colours as red, green, blue triples); a
    // null texture array leaves that component out.
    virtual void setColors(ZOR_Int32 count, const ZOR_Real64 *rgb) = 0;
    virtual void setNormals(ZOR_Int32 count, const ZOR_Real64 *x, const ZOR_Real64 *y, const ZOR_Real64 *z) = 0;
    virtual void setTextureCoordinates(ZOR_Int32 count, const ZOR_Real64 *u, const ZOR_Real64 *v, const ZOR_Real64 *w,
                                       const ZOR_Real64 *q) = 0;
    // What the faces say beside their vertex indices; appearance id 0 is none. The index lists
    // hold one index per face corner, all faces in order (as the vertex indices); null removes.
    virtual void setPartSidedness(ZOR_UInt32 part, ZOR_Boolean front, ZOR_Boolean back) = 0;
    virtual void setPartAppearances(ZOR_UInt32 part, ZOR_UInt32 front, ZOR_UInt32 back) = 0;
    virtual void setNormalIndices(const ZOR_Int32 *indices) = 0;
    virtual void setTextureCoordinateIndices(ZOR_Boolean front, const ZOR_Int32 *indices) = 0;

    // A reader of one part at a time, owned by the caller until released here; null on failure.
    virtual IZORMeshPartReader *createPartReader() const = 0;
    virtual void releasePartReader(IZORMeshPartReader *reader) const = 0;
};

// Reads the parts of one mesh, the selected one at a time; valid while its mesh lives.
class IZORMeshPartReader
{
public:
    virtual ~IZORMeshPartReader() = default;

    // 1 when the part exists.
    virtual ZOR_Boolean selectPart(ZOR_UInt32 index) = 0;
    // 1 when the selected part is sided on that side (front: 1, back: 0).
    virtual ZOR_Boolean isSided(ZOR_Boolean front) const = 0;
    // 1 when the selected part has an appearance on that side, its id through the argument.
    virtual ZOR_Boolean getAppearanceReference(ZOR_Boolean front, ZOR_UInt32 &id) const = 0;
    virtual ZOR_UInt32 numVertices() const = 0;
    // The lists of the selected part into arrays of numVertices() entries; non-zero on success.
    virtual ZOR_Boolean getVertexIndices(ZOR_UInt32 *indices) const = 0;
    virtual ZOR_Boolean hasNormals() const = 0;
    virtual ZOR_Boolean getNormalIndices(ZOR_UInt32 *indices) const = 0;
    virtual ZOR_Boolean hasTextureCoordinates(ZOR_Boolean front) const = 0;
    virtual ZOR_Boolean getTextureCoordinateIndices(ZOR_Boolean front, ZOR_UInt32 *indices) const = 0;
};
