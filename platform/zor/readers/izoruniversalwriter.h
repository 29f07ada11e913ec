#pragma once

#include <zor/izorstringarray.h>
#include <zor/zortypes.h>

class IZORFeature;

// Writes one dataset of its format. Nothing appears under the dataset's name until close
// succeeds; abort drops what was written.
class IZORUniversalWriter
{
public:
    virtual ~IZORUniversalWriter() = default;

    virtual const char *getFormatName() const = 0;
    virtual ZOR_Status open(const char *dataset, const IZORStringArray &parameters) = 0;
    virtual ZOR_Status write(const IZORFeature &feature) = 0;
    virtual ZOR_Status close() = 0;
    virtual ZOR_Status abort() = 0;
};
