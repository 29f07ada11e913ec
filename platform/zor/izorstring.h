#pragma once

#include <zor/zortypes.h>

// The engine's text: bytes in an encoding the caller knows (UTF-8 unless told otherwise),
// always terminated by a NUL so data() is a C string.
class IZORString
{
public:
    virtual ~IZORString() = default;
    virtual const char *data() const = 0;
    virtual ZOR_UInt32 length() const = 0;
    virtual void set(const char *bytes, ZOR_UInt32 length) = 0;
    virtual void clear() = 0;

    void set(const char *cstring);
    bool isEmpty() const { return length() == 0; }
};

inline void IZORString::set(const char *cstring)
{
    ZOR_UInt32 n = 0;
    if (cstring)
        while (cstring[n])
            ++n;
    set(cstring ? cstring : "", n);
}
