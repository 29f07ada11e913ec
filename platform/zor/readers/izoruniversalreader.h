#pragma once

#include <zor/izorstringarray.h>
#include <zor/zortypes.h>

class IZORFeature;

// Reads one dataset of its format. A search is a constraints feature whose
// "zor_search_type" names it; the searches a format offers are listed in its catalogue.
class IZORUniversalReader
{
public:
    virtual ~IZORUniversalReader() = default;

    virtual const char *getFormatName() const = 0;
    // parameters: name/value pairs. A failure leaves a text in the session's last error.
    virtual ZOR_Status open(const char *dataset, const IZORStringArray &parameters) = 0;
    virtual ZOR_Status close() = 0;
    // Fills the feature with the next one; at the end sets endOfData and leaves it as it was.
    virtual ZOR_Status read(IZORFeature &feature, ZOR_Boolean &endOfData) = 0;
    // One schema feature per feature type.
    virtual ZOR_Status readSchema(IZORFeature &feature, ZOR_Boolean &endOfData) = 0;
    // Replaces the current search and starts reading from its first answer.
    virtual ZOR_Status setConstraints(const IZORFeature &constraints) = 0;
    virtual ZOR_Status flushCachedGeometries() = 0;
    // Called every frequency features (never with frequency 0); a null callback removes it.
    virtual void setProgressCallback(ZOR_ProgressCallback callback, ZOR_UInt64 frequency) = 0;
};
