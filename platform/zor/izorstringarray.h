#pragma once

#include <zor/zortypes.h>

// The engine's list of texts (bytes, as IZORString). Name/value lists keep names at even
// positions.
class IZORStringArray
{
public:
    virtual ~IZORStringArray() = default;
    virtual ZOR_UInt32 entries() const = 0;
    // The element's bytes with a terminating NUL, or null past the end.
    virtual const char *elementAt(ZOR_UInt32 index) const = 0;
    virtual ZOR_UInt32 elementLength(ZOR_UInt32 index) const = 0;
    virtual void append(const char *bytes, ZOR_UInt32 length) = 0;
    virtual void clear() = 0;

    void append(const char *cstring);
};

inline void IZORStringArray::append(const char *cstring)
{
    ZOR_UInt32 n = 0;
    if (cstring)
        while (cstring[n])
            ++n;
    append(cstring ? cstring : "", n);
}
