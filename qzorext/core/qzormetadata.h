#pragma once

#include "core/qzorbounds.h"
#include "core/qzorframeread.h"
#include "qzorext_export.h"

#include <QDataStream>
#include <QHash>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <qzorcore/qzorloglevel.h>
#include <zor/zortypes.h>

namespace qzorobjects {

// What a feature cache says about one of its feature types. A plain value; the metadata
// commands fill one per feature type and stream them back from a worker process.
struct QZOREXT_EXPORT QZORMetadata
{
    QString featureType;
    QString displayName;
    QString cacheFileName;
    QZORBounds bounds;
    quint32 numEntries = 0;
    ZOR_GeometryTypeMask geometryClasses = 0;
    QStringList coordinateSystems;
    // Per coordinate-system name, the alternating parameter names and values of its definition.
    QHash<QString, QStringList> coordinateSystemDefinitions;

    // True when the record names a feature type, whatever else it holds.
    bool isValid() const;
    // One line per field, then one per geometry class, under the context "zorobj".
    void log(const QZORLogLevel &level) const;
};

} // namespace qzorobjects

// The stream form leaves out the display name: reading keeps the record's own.
QZOREXT_EXPORT QDataStream &operator<<(QDataStream &stream, const qzorobjects::QZORMetadata &metadata);
QZOREXT_EXPORT QDataStream &operator>>(QDataStream &stream, qzorobjects::QZORMetadata &metadata);
// Two texts, the bounds (six doubles), two counts and two empty containers at the least.
QZOR_FRAME_RECORD(qzorobjects::QZORMetadata, 52)

Q_DECLARE_METATYPE(qzorobjects::QZORMetadata)
Q_DECLARE_METATYPE(QList<qzorobjects::QZORMetadata>)
