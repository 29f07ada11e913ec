#pragma once

#include "qzorext_export.h"

#include <QObject>
#include <QString>
#include <zor/zortypes.h>

// Display names of the engine's raster cell types. Static only, translated under this
// class's context.
class QZOREXT_EXPORT QZORRasterUtil : public QObject
{
    Q_OBJECT

public:
    QZORRasterUtil();

    // Empty for a value outside the table.
    static QString getTypeString(ZOR_DataType type);
    // "UNKNOWN" for a value outside the table.
    static QString getTypeString(ZOR_Interpretation interpretation);
};
