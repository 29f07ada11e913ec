#pragma once

#include <zor/zortypes.h>

class IZORFeature;

// A chain of factories a feature passes through; factories are named in their definition
// ("FACTORY_DEF * <FactoryName> ...") and must be registered with the engine.
class IZORFactoryPipeline
{
public:
    virtual ~IZORFactoryPipeline() = default;

    virtual ZOR_Status addFactories(const char *definition, const char *separator) = 0;
    virtual ZOR_Status processFeature(IZORFeature &feature) = 0;
    virtual ZOR_Status allDone() = 0;
    // Moves the next output feature into the given one; non-zero when there is none.
    virtual ZOR_Status getOutputFeature(IZORFeature &feature) = 0;
};
