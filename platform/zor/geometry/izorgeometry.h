#pragma once

#include <zor/izorstring.h>
#include <zor/izorstringarray.h>
#include <zor/zortypes.h>

class IZORGeometryVisitorConst;

// Base of every geometry kind. A kind's interface derives from it alone, so one pointer
// serves as both. Geometries are made and destroyed through IZORGeometryTools.
class IZORGeometry
{
public:
    virtual ~IZORGeometry() = default;

    // Runs the visitor's operation for this kind and returns its status.
    virtual ZOR_Status acceptGeometryVisitorConst(IZORGeometryVisitorConst &visitor) const = 0;
    virtual ZOR_GeometryKind geometryKind() const = 0;
    // Non-zero when the geometry is of that kind (a ZOR_GeometryKind code).
    virtual ZOR_Boolean isGeometryKind(ZOR_Int32 kind) const = 0;
    virtual ZOR_Boolean is3D() const = 0;
    // Drops or adds z everywhere (added z is the given value).
    virtual void force2D() = 0;
    virtual void force3D(ZOR_Real64 z) = 0;
    // A new copy owned by the caller.
    virtual IZORGeometry *clone() const = 0;

    // Extent in the order min x, max x, min y, max y, min z, max z; NaN where there is none.
    virtual void boundingCube(ZOR_Real64 &minX, ZOR_Real64 &maxX, ZOR_Real64 &minY, ZOR_Real64 &maxY, ZOR_Real64 &minZ,
                              ZOR_Real64 &maxZ) const = 0;
    virtual ZOR_UInt32 numVertices() const = 0;

    virtual ZOR_Boolean hasName() const = 0;
    // The name converted into the encoding (an empty encoding: as stored).
    virtual ZOR_Boolean getName(IZORString &name, const char *encoding) const = 0;
    // The encoding the name was given in; empty when none.
    virtual void getNameEncoding(IZORString &encoding) const = 0;
    virtual void setName(const char *name, const char *encoding) = 0;

    // Traits are typed values like feature attributes (the type codes of ZOR_AttributeType).
    virtual void getTraitNames(IZORStringArray &names) const = 0;
    // False for a missing trait; isNull and type as the trait is stored.
    virtual ZOR_Boolean getTraitNullAndType(const char *name, ZOR_Boolean &isNull, ZOR_AttributeType &type) const = 0;
    // The encoding of an encoded string trait; false and empty for any other trait.
    virtual ZOR_Boolean getTraitEncoding(const char *name, IZORString &encoding) const = 0;
    // The typed reads answer false for a missing or null trait and for a value the type cannot
    // hold exactly; the string reads give the text of a value of any type but the 80-bit real.
    virtual ZOR_Boolean getTrait(const char *name, IZORString &value) const = 0;
    virtual ZOR_Boolean getTraitInEncoding(const char *name, IZORString &value, const char *encoding) const = 0;
    virtual ZOR_Boolean getBooleanTrait(const char *name, ZOR_Boolean &value) const = 0;
    virtual ZOR_Boolean getTrait(const char *name, quint8 &value) const = 0;
    virtual ZOR_Boolean getTrait(const char *name, qint16 &value) const = 0;
    virtual ZOR_Boolean getTrait(const char *name, quint16 &value) const = 0;
    virtual ZOR_Boolean getTrait(const char *name, ZOR_Int32 &value) const = 0;
    virtual ZOR_Boolean getTrait(const char *name, ZOR_UInt32 &value) const = 0;
    virtual ZOR_Boolean getTrait(const char *name, ZOR_Int64 &value) const = 0;
    virtual ZOR_Boolean getTrait(const char *name, ZOR_UInt64 &value) const = 0;
    virtual ZOR_Boolean getTrait(const char *name, ZOR_Real32 &value) const = 0;
    virtual ZOR_Boolean getTrait(const char *name, ZOR_Real64 &value) const = 0;
    // Each setter replaces the trait of that name, value and type, or appends it.
    virtual void setTrait(const char *name, const char *value) = 0;
    virtual void setEncodedTrait(const char *name, const char *bytes, ZOR_UInt32 length, const char *encoding) = 0;
    virtual void setTraitNull(const char *name) = 0;
    virtual void setBooleanTrait(const char *name, ZOR_Boolean value) = 0;
    virtual void setTrait(const char *name, qint8 value) = 0;
    virtual void setTrait(const char *name, quint8 value) = 0;
    virtual void setTrait(const char *name, qint16 value) = 0;
    virtual void setTrait(const char *name, quint16 value) = 0;
    virtual void setTrait(const char *name, ZOR_Int32 value) = 0;
    virtual void setTrait(const char *name, ZOR_UInt32 value) = 0;
    virtual void setTrait(const char *name, ZOR_Int64 value) = 0;
    virtual void setTrait(const char *name, ZOR_UInt64 value) = 0;
    virtual void setTrait(const char *name, ZOR_Real32 value) = 0;
    virtual void setTrait(const char *name, ZOR_Real64 value) = 0;

    virtual ZOR_Boolean hasMeasures() const = 0;
    // An empty name is the default measure.
    virtual void getMeasureNames(IZORStringArray &names) const = 0;
};
