/*
 * Starts empty from IZORGeometryTools::createCollection and grows through appendPart; parts are
 * read back by index below numParts().
 */
#pragma once

#include <zor/geometry/izorsolid.h>

// Solids joined along their faces.
class IZORCompositeSolid : public IZORSolid
{
public:
    ~IZORCompositeSolid() override = default;

    virtual ZOR_UInt32 numParts() const = 0;
    virtual const IZORSolid *getPartAt(ZOR_UInt32 index) const = 0;
    virtual ZOR_Status appendPart(IZORSolid *part) = 0;
};
