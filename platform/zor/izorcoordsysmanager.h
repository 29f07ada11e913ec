#pragma once

#include <zor/izorstring.h>
#include <zor/izorstringarray.h>
#include <zor/zortypes.h>

// The coordinate systems the session knows, by name.
class IZORCoordSysManager
{
public:
    virtual ~IZORCoordSysManager() = default;

    // parameters: name/value pairs. name in: the wanted name (may be empty); out: the name given.
    virtual ZOR_Status defineCoordSys(const IZORStringArray &parameters, IZORString &name) = 0;
    // Alternating parameter names and values; 0 when the system is known.
    virtual ZOR_Status getCoordSysParms(const char *name, IZORStringArray &parameters) = 0;
    // Transforms count positions in place (z may be null).
    virtual ZOR_Status reprojectCoordinates(const char *fromCoordSys, const char *toCoordSys, ZOR_UInt32 count,
                                            ZOR_Real64 *x, ZOR_Real64 *y, ZOR_Real64 *z) = 0;
};
