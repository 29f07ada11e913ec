#include "core/qzorobjectsutil.h"

#include <algorithm>

namespace qzorobjects {

namespace {

// The named composites, in the order toGeometryClassSet tests them.
const ZOR_GeometryTypeMask kComposites[] = {0x7,    0x180000030, 0x180000038, 0x47,      0x1800000B8, 0x900,
                                            0x2200, 0x406380000, 0x407380000, 0x8478000, 0x8C78000};

} // namespace

QZORObjectsUtil::QZORObjectsUtil() : QObject(nullptr) {}

ZOR_GeometryTypeMask QZORObjectsUtil::geometryTypeMask2D()
{
    return 0x180003BFFull;
}

ZOR_GeometryTypeMask QZORObjectsUtil::geometryTypeMask3D()
{
    return 0x41FFF8000ull;
}

ZOR_GeometryTypeMask QZORObjectsUtil::geometryTypeMaskCollection()
{
    return 0x60004000ull;
}

ZOR_GeometryTypeMask QZORObjectsUtil::geometryTypeMaskNonSpatial()
{
    return 0x400ull;
}

bool QZORObjectsUtil::isPrimitiveGeometryClass(ZOR_GeometryTypeMask mask)
{
    return mask != 0 && (mask & (mask - 1)) == 0;
}

QString QZORObjectsUtil::toString(ZOR_GeometryTypeMask mask)
{
    switch (mask) {
    case 0x0:
        return tr("Undefined");
    case 0x1:
        return tr("Donut");
    case 0x2:
        return tr("Ellipse");
    case 0x4:
        return tr("Polygon");
    case 0x7:
        return tr("Area");
    case 0x8:
        return tr("Path");
    case 0x10:
        return tr("Arc");
    case 0x20:
        return tr("Line");
    case 0x40:
        return tr("Multi-Area");
    case 0x47:
        return tr("Nested Areas");
    case 0x80:
        return tr("Multi-Curve");
    case 0x100:
        return tr("Multi-Point");
    case 0x200:
        return tr("Multi-Text");
    case 0x400:
        return tr("Null");
    case 0x800:
        return tr("Point");
    case 0x900:
        return tr("Nested Points");
    case 0x1000:
        return tr("Raster");
    case 0x2000:
        return tr("Text");
    case 0x2200:
        return tr("Nested Texts");
    case 0x4000:
        return tr("Aggregate");
    case 0x8000:
        return tr("Face");
    case 0x10000:
        return tr("Triangle Fan");
    case 0x20000:
        return tr("Triangle Strip");
    case 0x40000:
        return tr("Composite Surface");
    case 0x80000:
        return tr("Box");
    case 0x100000:
        return tr("Extrusion");
    case 0x200000:
        return tr("BREP Solid");
    case 0x400000:
        return tr("Rectangle Face");
    case 0x800000:
        return tr("Multi-Surface");
    case 0x1000000:
        return tr("Multi-Solid");
    case 0x2000000:
        return tr("Composite Solid");
    case 0x4000000:
        return tr("CSG Solid");
    case 0x8000000:
        return tr("Mesh");
    case 0x8478000:
        return tr("Surface");
    case 0x8C78000:
        return tr("Nested Surfaces");
    case 0x10000000:
        return tr("Point Cloud");
    case 0x20000000:
        return tr("Instance");
    case 0x40000000:
        return tr("Feature Table");
    case 0x180000030:
        return tr("Segment");
    case 0x180000038:
        return tr("Curve");
    case 0x1800000B8:
        return tr("Nested Curves");
    case 0x406380000:
        return tr("Solid");
    case 0x407380000:
        return tr("Nested Solids");
    default:
        return tr("Unknown");
    }
}

QSet<ZOR_GeometryTypeMask> QZORObjectsUtil::toGeometryClassSet(quint64 mask)
{
    QSet<ZOR_GeometryTypeMask> classes;
    for (int bit = 0; bit < 64; ++bit) {
        const ZOR_GeometryTypeMask single = ZOR_GeometryTypeMask(1) << bit;
        if (mask & single)
            classes.insert(single);
    }
    for (ZOR_GeometryTypeMask composite : kComposites) {
        if (mask & composite)
            classes.insert(composite);
    }
    return classes;
}

QList<quint32> QZORObjectsUtil::toFeatureIndexList(const QVector<QPair<quint32, quint32>> &ranges)
{
    QList<quint32> indexes;
    for (const QPair<quint32, quint32> &range : ranges) {
        // A 64-bit counter, so that a range ending at the largest index still ends.
        for (quint64 i = range.first; i <= range.second; ++i)
            indexes.append(quint32(i));
    }
    return indexes;
}

QVector<QPair<quint32, quint32>> QZORObjectsUtil::toFeatureIndexRangeVector(const QList<quint32> &indexes)
{
    QList<quint32> sorted = indexes;
    std::sort(sorted.begin(), sorted.end());
    QVector<QPair<quint32, quint32>> ranges;
    for (quint32 index : qAsConst(sorted)) {
        if (!ranges.isEmpty() && quint64(ranges.last().second) + 1 == index)
            ranges.last().second = index;
        else
            ranges.append({index, index});
    }
    return ranges;
}

} // namespace qzorobjects
