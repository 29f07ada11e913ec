#pragma once

#include <zor/geometry/izorsolid.h>

// An axis-aligned box.
class IZORBox : public IZORSolid
{
public:
    ~IZORBox() override = default;

    virtual void getMinPoint(ZOR_Real64 &x, ZOR_Real64 &y, ZOR_Real64 &z) const = 0;
    virtual void getMaxPoint(ZOR_Real64 &x, ZOR_Real64 &y, ZOR_Real64 &z) const = 0;
};
