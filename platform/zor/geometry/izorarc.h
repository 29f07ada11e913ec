#pragma once

#include <zor/geometry/izorcurve.h>
#include <zor/geometry/izorpoint.h>

// An elliptical arc. Angles are degrees, counter-clockwise from the x axis. A sweep of more
// than a turn is drawn, stroked and bounded as one turn and what is left over past the whole
// turns; its length counts every turn.
class IZORArc : public IZORCurve
{
public:
    ~IZORArc() override = default;

    enum DefinitionKind : ZOR_Int32 { ByCenterPoint = 0, ByCenterPointWithEnds = 1, ByBulge = 2, ByThreePoints = 3 };
    virtual ZOR_Int32 getDefinitionKind() const = 0;
    virtual const IZORPoint *getCenterPoint() const = 0;
    virtual ZOR_Real64 getPrimaryRadius() const = 0;
    virtual ZOR_Real64 getSecondaryRadius() const = 0;
    virtual ZOR_Real64 getRotation() const = 0;
    virtual ZOR_Real64 getStartAngle() const = 0;
    virtual ZOR_Real64 getSweepAngle() const = 0;
    // Both radii equal.
    virtual ZOR_Boolean isCircular() const = 0;
    // The sweep runs clockwise (a negative sweep angle).
    virtual ZOR_Boolean isClockwise() const = 0;
    // A measure's values at the start, the middle and the end of the arc; non-zero when the arc
    // holds no values for the name.
    virtual ZOR_Status getMeasureAtEnds(const char *name, ZOR_Real64 &start, ZOR_Real64 &end) const = 0;
    virtual ZOR_Status getMeasureAtThreePoints(const char *name, ZOR_Real64 &start, ZOR_Real64 &mid,
                                               ZOR_Real64 &end) const = 0;
    virtual void setMeasureAtThreePoints(const char *name, ZOR_Real64 start, ZOR_Real64 mid, ZOR_Real64 end) = 0;
    // Parameter queries of each definition kind; each fills the caller's points.
    virtual ZOR_Boolean getByCenterPoint(IZORPoint &center, ZOR_Real64 &rotation, ZOR_Real64 &primaryRadius,
                                         ZOR_Real64 &secondaryRadius, ZOR_Real64 &startAngle,
                                         ZOR_Real64 &sweepAngle) const = 0;
    virtual ZOR_Boolean getByCenterPointWithEnds(IZORPoint &center, ZOR_Real64 &rotation, ZOR_Real64 &primaryRadius,
                                                 ZOR_Real64 &secondaryRadius, ZOR_Real64 &startAngle,
                                                 ZOR_Real64 &sweepAngle, IZORPoint &startPoint,
                                                 IZORPoint &endPoint) const = 0;
    virtual ZOR_Boolean getByBulge(IZORPoint &startPoint, IZORPoint &endPoint, ZOR_Real64 &bulge) const = 0;
    virtual ZOR_Boolean getByThreePoints(IZORPoint &startPoint, IZORPoint &midPoint, IZORPoint &endPoint) const = 0;
};
