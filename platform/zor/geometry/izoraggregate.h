#pragma once

#include <zor/geometry/izorgeometry.h>

// Parts of any kind.
class IZORAggregate : public IZORGeometry
{
public:
    ~IZORAggregate() override = default;

    virtual ZOR_UInt32 numParts() const = 0;
    virtual const IZORGeometry *getPartAt(ZOR_UInt32 index) const = 0;
    // Takes the part over; refuses a part of the wrong kind.
    virtual ZOR_Status appendPart(IZORGeometry *part) = 0;
    // Appearance references into the session's library; 0 is none.
    virtual ZOR_UInt32 getFrontAppearanceReference() const = 0;
    virtual ZOR_UInt32 getBackAppearanceReference() const = 0;
    virtual void setAppearanceReferences(ZOR_UInt32 front, ZOR_UInt32 back) = 0;

    // A geometry instance holds no parts: it places the geometry definition of the session's
    // library with that id at a local origin through an instance matrix (4x4, row-major).
    virtual ZOR_Boolean isGeometryInstance() const = 0;
    // 0 when the aggregate is not an instance.
    virtual ZOR_UInt32 getGeometryDefinitionReference() const = 0;
    // False (and the values untouched) when the aggregate is not an instance.
    virtual ZOR_Boolean getLocalOrigin(ZOR_Real64 &x, ZOR_Real64 &y, ZOR_Real64 &z) const = 0;
    virtual void getInstanceMatrix(ZOR_Real64 matrix[16]) const = 0;
    virtual void setGeometryInstance(ZOR_UInt32 definitionId, ZOR_Real64 x, ZOR_Real64 y, ZOR_Real64 z,
                                     const ZOR_Real64 matrix[16]) = 0;
    // Whether each part is a geometry of its own rather than a piece of one.
    virtual ZOR_Boolean isMultipleGeometry() const = 0;
    virtual void setMultipleGeometry(ZOR_Boolean multiple) = 0;
    // A transformation of the parts (4x4, row-major); the identity when there is none.
    virtual ZOR_Boolean hasTransformation() const = 0;
    virtual void getTransformation(ZOR_Real64 matrix[16]) const = 0;
    // Null removes it.
    virtual void setTransformation(const ZOR_Real64 matrix[16]) = 0;
};
