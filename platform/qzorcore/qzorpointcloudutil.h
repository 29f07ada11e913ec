#pragma once

#include <qzorcore/qzorcore_export.h>

#include <QString>
#include <zor/geometry/izorcomponents.h>

// Texts of point-cloud components for the views. Static only; any thread.
class QZORCORE_EXPORT QZORPointCloudUtil
{
public:
    // "Real64", "UInt8", "Text" ...; "Unknown" for a code outside the list.
    static QString getTypeString(ZOR_PCComponentType type);
    // The block's first stored value times scale plus offset, in pretty precision; empty for a
    // null or empty block.
    static QString getFirstValueAsString(const IZORPointCloudComponentBlock *block, double scale, double offset);
};
