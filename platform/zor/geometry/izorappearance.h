#pragma once

#include <zor/izorstring.h>
#include <zor/zortypes.h>

// A surface material: colours as red, green, blue in 0..1, and an optional texture.
class IZORAppearance
{
public:
    virtual ~IZORAppearance() = default;
    virtual void getName(IZORString &name) const = 0;
    virtual void getDiffuseColor(ZOR_Real64 &red, ZOR_Real64 &green, ZOR_Real64 &blue) const = 0;
    virtual ZOR_Real64 getAlpha() const = 0;
    // 0 when the appearance has no texture.
    virtual ZOR_UInt32 getTextureReference() const = 0;
};
