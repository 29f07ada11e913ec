#pragma once

#include "qzorext_export.h"

#include <zor/zortypes.h>

#include <QDataStream>
#include <QMetaType>
#include <QRectF>

// A three-dimensional extent in which an unset coordinate is a quiet NaN, so that an extent
// that has seen no coordinate yet, or only 2D ones, can still be grown and streamed.
struct QZOREXT_EXPORT QZORBounds
{
    double minX;
    double minY;
    double minZ;
    double maxX;
    double maxY;
    double maxZ;

    QZORBounds();
    QZORBounds(double minX, double minY, double minZ, double maxX, double maxY, double maxZ);

    bool isNull() const;
    bool isPoint(bool ignoreZ) const;
    bool isValid(bool allowNullX, bool allowNullY, bool allowNullZ) const;
    // Grows this extent to enclose the other; a NaN in the other never replaces a number here.
    void expandBy(const QZORBounds &other);
    QRectF rect() const;
    ZORCoord3D minExtents() const;
    ZORCoord3D maxExtents() const;
};

QZOREXT_EXPORT QDataStream &operator<<(QDataStream &out, const QZORBounds &bounds);
QZOREXT_EXPORT QDataStream &operator>>(QDataStream &in, QZORBounds &bounds);

Q_DECLARE_METATYPE(QZORBounds)
