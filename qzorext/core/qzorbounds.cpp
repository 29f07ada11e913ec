/*
 * Maintains an extent whose six coordinates are set or unset independently, with NaN for unset.
 * Ordinary comparisons with NaN are false, so growing and testing check for NaN explicitly before
 * they trust a comparison.
 */
#include "core/qzorbounds.h"

#include <cmath>
#include <limits>

namespace {
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// An unset value takes the other as it is, and a set one changes only for a smaller number: NaN
// with 5 gives 5, 5 with NaN stays 5, 5 with 3 gives 3.
void growMin(double &mine, double other)
{
    if (std::isnan(mine))
        mine = other;
    else if (!std::isnan(other) && other < mine)
        mine = other;
}

void growMax(double &mine, double other)
{
    if (std::isnan(mine))
        mine = other;
    else if (!std::isnan(other) && other > mine)
        mine = other;
}

// Only the presence of both ends counts, not their order, so an axis with its minimum above its
// maximum is still set.
bool axisSet(double a, double b)
{
    return !std::isnan(a) && !std::isnan(b);
}
} // namespace

QZORBounds::QZORBounds() : minX(kNaN), minY(kNaN), minZ(kNaN), maxX(kNaN), maxY(kNaN), maxZ(kNaN) {}

QZORBounds::QZORBounds(double minX_, double minY_, double minZ_, double maxX_, double maxY_, double maxZ_)
    : minX(minX_)
    , minY(minY_)
    , minZ(minZ_)
    , maxX(maxX_)
    , maxY(maxY_)
    , maxZ(maxZ_)
{}

bool QZORBounds::isNull() const
{
    return std::isnan(minX) && std::isnan(minY) && std::isnan(minZ) && std::isnan(maxX) && std::isnan(maxY)
           && std::isnan(maxZ);
}

bool QZORBounds::isPoint(bool ignoreZ) const
{
    if (!axisSet(minX, maxX) || !axisSet(minY, maxY) || minX != maxX || minY != maxY)
        return false;
    if (ignoreZ)
        return true;
    // A 2D point has no Z at all and still counts. With just one Z end set, the comparison below
    // is false because NaN equals nothing.
    if (std::isnan(minZ) && std::isnan(maxZ))
        return true;
    return minZ == maxZ;
}

bool QZORBounds::isValid(bool allowNullX, bool allowNullY, bool allowNullZ) const
{
    // Each flag waives its axis entirely, even when only one end of it is set.
    return (allowNullX || axisSet(minX, maxX)) && (allowNullY || axisSet(minY, maxY))
           && (allowNullZ || axisSet(minZ, maxZ));
}

void QZORBounds::expandBy(const QZORBounds &other)
{
    growMin(minX, other.minX);
    growMax(maxX, other.maxX);
    growMin(minY, other.minY);
    growMax(maxY, other.maxY);
    growMin(minZ, other.minZ);
    growMax(maxZ, other.maxZ);
}

QRectF QZORBounds::rect() const
{
    // The negative size marks a missing X or Y; a real point gives width and height 0 instead.
    if (!axisSet(minX, maxX) || !axisSet(minY, maxY))
        return QRectF(0, 0, -1, -1);
    // Reversed ends are put in order: minX 10 and maxX 4 give a left edge of 4 and a width of 6.
    return QRectF(std::min(minX, maxX), std::min(minY, maxY), std::abs(maxX - minX), std::abs(maxY - minY));
}

ZORCoord3D QZORBounds::minExtents() const
{
    return {minX, minY, minZ};
}

ZORCoord3D QZORBounds::maxExtents() const
{
    return {maxX, maxY, maxZ};
}

QDataStream &operator<<(QDataStream &out, const QZORBounds &b)
{
    // The reading operator relies on this order of the six values, so both must change together.
    return out << b.minX << b.minY << b.minZ << b.maxX << b.maxY << b.maxZ;
}

QDataStream &operator>>(QDataStream &in, QZORBounds &b)
{
    return in >> b.minX >> b.minY >> b.minZ >> b.maxX >> b.maxY >> b.maxZ;
}
