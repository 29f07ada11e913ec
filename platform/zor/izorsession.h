#pragma once

#include <zor/izorstring.h>
#include <zor/izorstringarray.h>
#include <zor/zortypes.h>

class IZORUniversalReader;
class IZORUniversalWriter;
class IZORFeature;
class IZORLogFile;
class IZORCoordSysManager;
class IZORGeometryTools;
class IZORLibrary;
class IZORFactoryPipeline;
class IZORSessionService;

// Session property names answered by getProperties.
#define ZOR_SESSION_PROP_ALL_FORMATS "zor_session_prop_all_formats"
#define ZOR_SESSION_PROP_WRITERS "zor_session_prop_writers"
#define ZOR_SESSION_PROP_BUILD_INFO "zor_session_prop_build_info"
// Followed by a format short name: that format's catalogue properties as name/value pairs.
#define ZOR_SESSION_PROP_FORMAT_INFO "zor_session_prop_format_info:"

// One engine session. Objects it creates belong to the caller and go back through the
// matching destroy operation. A failing operation leaves its reason in getLastErrorMsg.
class IZORSession
{
public:
    virtual ~IZORSession() = default;

    // directives: name/value pairs (may be null).
    virtual ZOR_Status init(const IZORStringArray *directives) = 0;
    virtual const char *getSessionName() const = 0;
    virtual const char *getLastErrorMsg() const = 0;

    // null and a last error for an unknown format.
    virtual IZORUniversalReader *createReader(const char *formatName, ZOR_Boolean cacheFeatures,
                                              const IZORStringArray *directives) = 0;
    virtual ZOR_Status destroyReader(IZORUniversalReader *&reader) = 0;
    virtual IZORUniversalWriter *createWriter(const char *formatName, const IZORStringArray *directives) = 0;
    virtual ZOR_Status destroyWriter(IZORUniversalWriter *&writer) = 0;

    virtual IZORFeature *createFeature() = 0;
    virtual ZOR_Status destroyFeature(IZORFeature *&feature) = 0;

    // Not owned by the caller; null when the session has none.
    virtual IZORLogFile *logFile() = 0;
    virtual IZORCoordSysManager *coordSysManager() = 0;
    virtual IZORGeometryTools *getGeometryTools() = 0;
    virtual IZORLibrary *getLibrary() = 0;
    virtual IZORSessionService *getSessionService() = 0;

    // A named session property or setting; non-zero when the name is unknown.
    virtual ZOR_Status getProperties(const char *name, IZORStringArray &values) = 0;

    // null and a last error when the pipeline cannot be made.
    virtual IZORFactoryPipeline *createFactoryPipeline(const char *name, const IZORStringArray *directives) = 0;
    virtual ZOR_Status destroyFactoryPipeline(IZORFactoryPipeline *&pipeline) = 0;
};
