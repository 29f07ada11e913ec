#pragma once

#include <zor/geometry/izorsolid.h>

// Two solids combined by a set operation.
class IZORCSGSolid : public IZORSolid
{
public:
    ~IZORCSGSolid() override = default;

    enum Operation : ZOR_Int32 { Union = 0, Intersection = 1, Difference = 2 };
    virtual ZOR_Int32 getOperation() const = 0;
    virtual const IZORGeometry *getLeftOperand() const = 0;
    virtual const IZORGeometry *getRightOperand() const = 0;
};
