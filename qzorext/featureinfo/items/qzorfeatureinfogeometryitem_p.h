#pragma once

// The trait texts of the geometry nodes; not installed. GUI thread.

#include "featureinfo/items/qzorfeatureinfogeometryitem.h"
#include "qzorext_export.h"

#include <QString>

// The text of a geometry's trait of the type (ZOR_AttributeType codes): numbers in decimal or
// pretty precision, booleans "true" or "false", strings as they are; "<invalid>" for a type
// outside 1 to 14 and for a value the engine cannot give in the type.
QZOREXT_EXPORT QString traitValueToString(const IZORGeometry *geometry, const QString &traitName, int traitType);
