#pragma once

#include <zor/zortypes.h>

class IZORGeometry;
class IZORAppearance;
class IZORTexture;
class IZORRaster;

// The session's shared objects, reached by reference id. Everything returned is new and
// belongs to the caller (destroyed through IZORGeometryTools); null when the id is unknown.
class IZORLibrary
{
public:
    virtual ~IZORLibrary() = default;
    virtual IZORGeometry *getGeometryDefinition(ZOR_UInt32 id) const = 0;
    virtual IZORAppearance *getAppearance(ZOR_UInt32 id) const = 0;
    virtual IZORTexture *getTexture(ZOR_UInt32 id) const = 0;
    virtual IZORRaster *getRaster(ZOR_UInt32 id) const = 0;

    // Takes the object over and answers its new id (never 0).
    virtual ZOR_UInt32 addGeometryDefinition(IZORGeometry *geometry) = 0;
    virtual ZOR_UInt32 addAppearance(IZORAppearance *appearance) = 0;
    virtual ZOR_UInt32 addTexture(IZORTexture *texture) = 0;
    virtual ZOR_UInt32 addRaster(IZORRaster *raster) = 0;
};
