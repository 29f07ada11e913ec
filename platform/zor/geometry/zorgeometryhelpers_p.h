#pragma once

// Helpers the geometry kinds share among their sources.

#include <zor/geometry/zorpointsandlines.h>

namespace zor {

constexpr double kPi = 3.14159265358979323846;
constexpr double kDeg = kPi / 180.0;

inline void ioPoint(GeometryIO &io, PointImpl &p, const char *key)
{
    double x = p.getX(), y = p.getY(), z = p.getZ();
    const QByteArray k(key);
    io.real((k + "X").constData(), x);
    io.real((k + "Y").constData(), y);
    io.real((k + "Z").constData(), z);
    if (io.reading())
        p.setXYZ(x, y, z);
}

template <class T>
inline const T *as(const GeomPtr &p)
{
    return geometryAs<T>(p.get());
}

inline void eachCore(GeomPtr &p, const CoordFn &fn)
{
    if (p)
        core(p.get())->eachCoord(fn);
}

inline void extentCore(const GeomPtr &p, const CoordFn &fn)
{
    if (p)
        core(p.get())->extentCoords(fn);
}

inline void to16(const double m[12], double out[16])
{
    for (int i = 0; i < 12; ++i)
        out[i] = m[i];
    out[12] = out[13] = out[14] = 0;
    out[15] = 1;
}

} // namespace zor
