#pragma once

#include <zor/izorstring.h>
#include <zor/izorstringarray.h>
#include <zor/zortypes.h>

class IZORGeometry;

// One feature: a type, typed attributes in the order they were first set, a coordinate
// system and an optional geometry. Text values are bytes in UTF-8 unless the attribute
// carries an encoding (type ZOR_ATTR_ENCODED_STRING). Getters convert between numeric types
// and text where the value fits, and answer ZOR_FALSE when the attribute is missing, null or
// does not convert.
class IZORFeature
{
public:
    virtual ~IZORFeature() = default;

    virtual const char *getFeatureType() const = 0;
    virtual void setFeatureType(const char *type) = 0;

    virtual ZOR_Boolean attributeExists(const char *name) const = 0;
    virtual ZOR_AttributeType getAttributeType(const char *name) const = 0;
    // isMissing: no such attribute; isNull: present without a value. Answers ZOR_TRUE when present.
    virtual ZOR_Boolean getAttributeNullMissingAndType(const char *name, ZOR_Boolean &isNull, ZOR_Boolean &isMissing,
                                                       ZOR_AttributeType &type) const = 0;
    // The encoding of an encoded text attribute; ZOR_FALSE when the attribute has none.
    virtual ZOR_Boolean getAttributeEncoding(const char *name, IZORString &encoding) const = 0;
    // User attributes only: names starting with "zor_" or "*" are the format's.
    virtual void getAttributeList(IZORStringArray &names) const = 0;
    // Every attribute, list attributes included, in order.
    virtual void getAllAttributeNames(IZORStringArray &names) const = 0;
    virtual ZOR_Boolean removeAttribute(const char *name) = 0;

    // Any attribute as text: numbers in the shortest exact form, booleans "true"/"false".
    virtual ZOR_Boolean getAttribute(const char *name, IZORString &value) const = 0;
    virtual ZOR_Boolean getAttributeInEncoding(const char *name, IZORString &value, const char *encoding) const = 0;
    virtual ZOR_Boolean getBooleanAttribute(const char *name, ZOR_Boolean &value) const = 0;
    virtual ZOR_Boolean getAttribute(const char *name, qint8 &value) const = 0;
    virtual ZOR_Boolean getAttribute(const char *name, quint8 &value) const = 0;
    virtual ZOR_Boolean getAttribute(const char *name, qint16 &value) const = 0;
    virtual ZOR_Boolean getAttribute(const char *name, quint16 &value) const = 0;
    virtual ZOR_Boolean getAttribute(const char *name, ZOR_Int32 &value) const = 0;
    virtual ZOR_Boolean getAttribute(const char *name, ZOR_UInt32 &value) const = 0;
    virtual ZOR_Boolean getAttribute(const char *name, ZOR_Int64 &value) const = 0;
    virtual ZOR_Boolean getAttribute(const char *name, ZOR_UInt64 &value) const = 0;
    virtual ZOR_Boolean getAttribute(const char *name, ZOR_Real32 &value) const = 0;
    virtual ZOR_Boolean getAttribute(const char *name, ZOR_Real64 &value) const = 0;
    virtual ZOR_Boolean getListAttribute(const char *name, IZORStringArray &values) const = 0;
    virtual ZOR_Boolean getListAttributeInEncoding(const char *name, IZORStringArray &values,
                                                   const char *encoding) const = 0;

    // The attribute becomes null (present, no value).
    virtual void setAttributeNull(const char *name) = 0;
    virtual void setAttribute(const char *name, const char *value) = 0;
    virtual void setAttribute(const char *name, const char *bytes, ZOR_UInt32 length) = 0;
    virtual void setEncodedAttribute(const char *name, const char *bytes, ZOR_UInt32 length, const char *encoding) = 0;
    virtual void setBooleanAttribute(const char *name, ZOR_Boolean value) = 0;
    virtual void setAttribute(const char *name, qint8 value) = 0;
    virtual void setAttribute(const char *name, quint8 value) = 0;
    virtual void setAttribute(const char *name, qint16 value) = 0;
    virtual void setAttribute(const char *name, quint16 value) = 0;
    virtual void setAttribute(const char *name, ZOR_Int32 value) = 0;
    virtual void setAttribute(const char *name, ZOR_UInt32 value) = 0;
    virtual void setAttribute(const char *name, ZOR_Int64 value) = 0;
    virtual void setAttribute(const char *name, ZOR_UInt64 value) = 0;
    virtual void setAttribute(const char *name, ZOR_Real32 value) = 0;
    virtual void setAttribute(const char *name, ZOR_Real64 value) = 0;
    virtual void setListAttribute(const char *name, const IZORStringArray &values) = 0;
    virtual void setListAttributeInEncoding(const char *name, const IZORStringArray &values, const char *encoding) = 0;

    // Empty when the feature has none.
    virtual const char *getCoordSys() const = 0;
    virtual void setCoordSys(const char *name) = 0;

    // 2 or 3; setting it changes the geometry's dimension too.
    virtual ZOR_Int32 getDimension() const = 0;
    virtual void setDimension(ZOR_Int32 dimension) = 0;
    // Grows the geometry: none becomes a point, a point a line, a line gains a vertex.
    // A NaN z adds a 2D coordinate.
    virtual void addCoordinate(ZOR_Real64 x, ZOR_Real64 y, ZOR_Real64 z) = 0;
    virtual ZOR_UInt32 numCoords() const = 0;
    virtual void boundingBox(ZOR_Real64 &minX, ZOR_Real64 &maxX, ZOR_Real64 &minY, ZOR_Real64 &maxY) const = 0;
    virtual void boundingCube(ZOR_Real64 &minX, ZOR_Real64 &maxX, ZOR_Real64 &minY, ZOR_Real64 &maxY, ZOR_Real64 &minZ,
                              ZOR_Real64 &maxZ) const = 0;

    // Empties the feature: no type, attributes, coordinate system or geometry.
    virtual void reset() = 0;
    // Replaces everything in the other feature by a copy of this one.
    virtual ZOR_Status copyInto(IZORFeature &other) const = 0;

    // Evaluates a function text (an @-expression) against this feature.
    virtual ZOR_Status performFunction(const char *function, IZORString &result) = 0;
    // Reprojects the geometry into the coordinate system and sets it as the feature's.
    virtual ZOR_Status reproject(const char *coordSys) = 0;

    virtual ZOR_Boolean hasGeometry() const = 0;
    virtual const IZORGeometry *getGeometry() const = 0;
    // Takes the geometry over; the previous one is destroyed.
    virtual void setGeometry(IZORGeometry *geometry) = 0;
    // The geometry leaves the feature and belongs to the caller; null when there is none.
    virtual IZORGeometry *takeGeometry() = 0;
    virtual void removeGeometry() = 0;
};
