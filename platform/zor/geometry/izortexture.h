#pragma once

#include <zor/izorstring.h>
#include <zor/zortypes.h>

// An image laid on a surface: a raster of the session's library and how it repeats.
class IZORTexture
{
public:
    virtual ~IZORTexture() = default;
    virtual void getName(IZORString &name) const = 0;
    // 0 when the texture has no raster.
    virtual ZOR_UInt32 getRasterReference() const = 0;
    virtual ZOR_Boolean getRepeat() const = 0;
};
