#pragma once

#include <zor/izorstring.h>
#include <zor/zortypes.h>

// An image laid on a surface: a raster of the session's library, how it is placed and how it
// repeats. Every property read answers non-zero when the texture has the property, its value
// through the arguments (left untouched otherwise).
class IZORTexture
{
public:
    // The ways a texture continues past its edges.
    enum Wrap : ZOR_Int32 {
        RepeatBoth = 0,
        ClampBoth = 1,
        ClampURepeatV = 3,
        RepeatUClampV = 4,
        Mirror = 8,
        BorderFill = 16,
        NoWrap = 32
    };

    virtual ~IZORTexture() = default;

    virtual void getName(IZORString &name) const = 0;
    virtual ZOR_Boolean getRasterReference(ZOR_UInt32 &id) const = 0;
    virtual ZOR_Boolean getBorderColor(ZOR_Real64 &red, ZOR_Real64 &green, ZOR_Real64 &blue) const = 0;
    virtual ZOR_Boolean getCenter(ZOR_Real64 &u, ZOR_Real64 &v) const = 0;
    virtual ZOR_Boolean getOffset(ZOR_Real64 &u, ZOR_Real64 &v) const = 0;
    virtual ZOR_Boolean getScaling(ZOR_Real64 &u, ZOR_Real64 &v) const = 0;
    virtual ZOR_Boolean getShear(ZOR_Real64 &u, ZOR_Real64 &v) const = 0;
    virtual ZOR_Boolean getRotation(ZOR_Real64 &degrees) const = 0;
    virtual ZOR_Boolean getWrap(ZOR_Int32 &wrap) const = 0;
    // A 3x3 row-major matrix of the texture coordinates.
    virtual ZOR_Boolean hasTransformation() const = 0;
    virtual void getTransformation(ZOR_Real64 matrix[9]) const = 0;
};
