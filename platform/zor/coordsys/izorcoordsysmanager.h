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
    // The same for a datum (among them "ELLIPSOID") and an ellipsoid.
    virtual ZOR_Status getDatumParms(const char *datum, IZORStringArray &parameters) = 0;
    virtual ZOR_Status getEllipsoidParms(const char *ellipsoid, IZORStringArray &parameters) = 0;
    // The parameters that define the system again (for defineCoordSys).
    virtual ZOR_Status getCoordSysDefinition(const char *name, IZORStringArray &definition) = 0;
    // In: the flavour ("PrettyWKT", "WKT", "WKT2", "DORV", "PROJ"); out: the definition text.
    virtual ZOR_Status getCoordSysDefinitionText(const char *name, IZORString &flavourInTextOut) = 0;
    // The coordinate-system definition files of the engine, and their folder.
    virtual ZOR_Status getDefinitionFiles(IZORStringArray &files) = 0;
    virtual const char *getCoordSysFolder() const = 0;
    // Transforms count positions in place (z may be null).
    virtual ZOR_Status reprojectCoordinates(const char *fromCoordSys, const char *toCoordSys, ZOR_UInt32 count,
                                            ZOR_Real64 *x, ZOR_Real64 *y, ZOR_Real64 *z) = 0;
};
