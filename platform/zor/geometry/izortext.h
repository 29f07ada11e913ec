#pragma once

#include <zor/geometry/izorgeometry.h>
#include <zor/geometry/izorpoint.h>

// A text placed at a point.
class IZORText : public IZORGeometry
{
public:
    ~IZORText() override = default;

    // A new point owned by the caller.
    virtual IZORPoint *getLocationAsPoint() const = 0;
    // The location the text keeps (not a copy).
    virtual const IZORPoint *getLocation() const = 0;
    virtual ZOR_Real64 getHeight() const = 0;
    virtual ZOR_Real64 getRotation() const = 0;
    virtual void getEncodingName(IZORString &encoding) const = 0;
    virtual ZOR_Boolean getStringInEncoding(const char *encoding, IZORString &text) const = 0;
    // The text's bytes as stored.
    virtual const char *getString() const = 0;
};
