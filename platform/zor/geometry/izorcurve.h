#pragma once

#include <zor/geometry/izorgeometry.h>

class IZORLine;

// Base of the one-dimensional kinds.
class IZORCurve : public IZORGeometry
{
public:
    ~IZORCurve() override = default;

    virtual void getStartPoint(ZOR_Real64 &x, ZOR_Real64 &y, ZOR_Real64 &z) const = 0;
    virtual void getEndPoint(ZOR_Real64 &x, ZOR_Real64 &y, ZOR_Real64 &z) const = 0;
    virtual ZOR_Real64 getLength() const = 0;
    // Whether the start and the end coincide in x and y, or in x, y and z (a curve of fewer
    // than two positions is open).
    virtual ZOR_Boolean isClosed() const = 0;
    virtual ZOR_Boolean isClosed3D() const = 0;
    // The curve as vertices, a new line owned by the caller (arcs are stroked).
    virtual IZORLine *getAsLine() const = 0;
    // The same with a curved part sampled by count vertices, at most 65,536 (a line is copied
    // as it is).
    virtual IZORLine *getAsLine(ZOR_Int32 count) const = 0;
};
