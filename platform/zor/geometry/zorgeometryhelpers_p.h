#pragma once

// Helpers the geometry kinds share among their sources.

#include <zor/geometry/zorpointsandlines.h>

namespace zor {

constexpr double kPi = 3.14159265358979323846;
constexpr double kDeg = kPi / 180.0;

// A point kept inside another kind, as three fields named after key; on reading it takes the
// owner's dimension.
inline void ioPoint(GeometryIO &io, PointImpl &p, const char *key, bool threeD)
{
    double x = p.getX(), y = p.getY(), z = p.getZ();
    const QByteArray k(key);
    io.real((k + "X").constData(), x);
    io.real((k + "Y").constData(), y);
    io.real((k + "Z").constData(), z);
    if (io.reading()) {
        p.setXYZ(x, y, z);
        p.threeD = threeD;
    }
}

template <class T>
inline const T *as(const GeomPtr &p)
{
    return geometryAs<T>(p.get());
}

} // namespace zor
