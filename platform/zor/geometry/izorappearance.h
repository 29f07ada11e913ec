#pragma once

#include <zor/izorstring.h>
#include <zor/zortypes.h>

// A surface material of the session's library: colours as red, green, blue in 0..1, alpha,
// shininess, a texture and the textures that map single properties. Every property read
// answers non-zero when the appearance has the property, its value through the arguments
// (left untouched otherwise).
class IZORAppearance
{
public:
    enum ColorKind : ZOR_Int32 { Ambient = 0, Diffuse = 1, Emissive = 2, Specular = 3 };
    // The mapped properties, each a map and a mask: alpha, ambient, diffuse, emissive,
    // shininess, specular and bump (kinds 0 to 13, map before mask).
    static constexpr ZOR_Int32 kMapperKinds = 14;

    virtual ~IZORAppearance() = default;

    // The name converted into the encoding; false when the appearance has none.
    virtual ZOR_Boolean getName(IZORString &name, const char *encoding) const = 0;
    // What the appearance is for, in a few words; empty when it says nothing.
    virtual void getDescription(IZORString &text) const = 0;
    virtual ZOR_Boolean getAlpha(ZOR_Real64 &alpha) const = 0;
    virtual ZOR_Boolean getColor(ZOR_Int32 kind, ZOR_Real64 &red, ZOR_Real64 &green, ZOR_Real64 &blue) const = 0;
    virtual ZOR_Boolean getShininess(ZOR_Real64 &shininess) const = 0;
    virtual ZOR_Boolean getTextureReference(ZOR_UInt32 &id) const = 0;
    virtual ZOR_Boolean getMapperReference(ZOR_Int32 kind, ZOR_UInt32 &id) const = 0;
};
