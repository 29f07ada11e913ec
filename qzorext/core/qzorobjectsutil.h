#pragma once

#include "qzorext_export.h"

#include <QList>
#include <QObject>
#include <QPair>
#include <QSet>
#include <QString>
#include <QVector>
#include <zor/zortypes.h>

namespace qzorobjects {

// Names and conversions of geometry class masks (one bit per primitive class, plus named
// composites of several bits) and of feature index lists. Static only; a QObject so that
// the names are translated under this class's context.
class QZOREXT_EXPORT QZORObjectsUtil : public QObject
{
    Q_OBJECT

public:
    QZORObjectsUtil();

    static ZOR_GeometryTypeMask geometryTypeMask2D();
    static ZOR_GeometryTypeMask geometryTypeMask3D();
    static ZOR_GeometryTypeMask geometryTypeMaskCollection();
    static ZOR_GeometryTypeMask geometryTypeMaskNonSpatial();

    // Exactly one bit set.
    static bool isPrimitiveGeometryClass(ZOR_GeometryTypeMask mask);
    // The translated name of a primitive or named composite class; "Unknown" for any other mask.
    static QString toString(ZOR_GeometryTypeMask mask);
    // Every single bit of the mask, and every composite that shares a bit with it.
    static QSet<ZOR_GeometryTypeMask> toGeometryClassSet(quint64 mask);
    // Both ends of each range included; a range whose first is above its last adds nothing.
    static QList<quint32> toFeatureIndexList(const QVector<QPair<quint32, quint32>> &ranges);
    // Runs of consecutive indexes, sorted; a repeated index starts a new range.
    static QVector<QPair<quint32, quint32>> toFeatureIndexRangeVector(const QList<quint32> &indexes);
};

} // namespace qzorobjects
