/*
 * Logs a feature type's metadata record and carries it through a data stream. The two stream
 * operators are a pair: the reader takes the fields in the order and widths the writer used, so a
 * change to one needs the same change in the other.
 */
#include "core/qzormetadata.h"

#include "core/qzorobjectsutil.h"

#include <qzorlog/qzorlogmanager.h>

namespace qzorobjects {

bool QZORMetadata::isValid() const
{
    return !featureType.isEmpty();
}

void QZORMetadata::log(const QZORLogLevel &level) const
{
    QZORLogManager *lm = QZORLogManager::instance();
    const QString context = QStringLiteral("zorobj");
    const QString prefix = QStringLiteral("Metadata (%1): ").arg(featureType);
    auto line = [&](const QString &name, const QString &value) {
        // The two-argument arg fills both places in one pass, and the prefix is joined on
        // afterwards, so a percent sign in a value or in the feature type is left alone.
        lm->log(level, prefix + QStringLiteral("%1 = %2").arg(name, value), context);
    };
    line(QStringLiteral("zor_cache_file_name"), cacheFileName);
    const QPair<const char *, double> extents[] = {{"zor_min_x", bounds.minX}, {"zor_min_y", bounds.minY},
                                                   {"zor_min_z", bounds.minZ}, {"zor_max_x", bounds.maxX},
                                                   {"zor_max_y", bounds.maxY}, {"zor_max_z", bounds.maxZ}};
    // Six significant digits are kept, so 1234567.8 is logged as 1.23457e+06.
    for (const auto &extent : extents)
        line(QString::fromLatin1(extent.first), QString::number(extent.second, 'g', 6));
    line(QStringLiteral("zor_num_entries"), QString::number(numEntries));
    line(QStringLiteral("zor_coordinate_system"), coordinateSystems.join(QLatin1Char(',')));
    // Base 2 shows each class as its own bit: a mask of 5 is logged as 101.
    line(QStringLiteral("zor_geometry_class"), QString::number(geometryClasses, 2));
    for (ZOR_GeometryTypeMask geometryClass : QZORObjectsUtil::toGeometryClassSet(geometryClasses))
        lm->log(level, prefix + QStringLiteral("    %1").arg(QZORObjectsUtil::toString(geometryClass)), context);
}

} // namespace qzorobjects

QDataStream &operator<<(QDataStream &stream, const qzorobjects::QZORMetadata &metadata)
{
    return stream << metadata.featureType << metadata.cacheFileName << metadata.bounds << qint32(metadata.numEntries)
                  << qint64(metadata.geometryClasses) << metadata.coordinateSystems
                  << metadata.coordinateSystemDefinitions;
}

QDataStream &operator>>(QDataStream &stream, qzorobjects::QZORMetadata &metadata)
{
    qint32 entries = 0;
    qint64 classes = 0;
    stream >> metadata.featureType >> metadata.cacheFileName >> metadata.bounds >> entries >> classes;
    qzorframe::read(stream, metadata.coordinateSystems, metadata.coordinateSystemDefinitions);
    // The count travels as a signed number and the cast back restores it: 4294967295 is written as
    // -1 and read as 4294967295 again.
    metadata.numEntries = quint32(entries);
    metadata.geometryClasses = ZOR_GeometryTypeMask(classes);
    return stream;
}
