#pragma once

#include <qzorcore/qzorcore_export.h>

#include <QString>

// The number texts of the feature views: the shortest text that reads back as the same value
// ("0.1", "1e+20"), "NaN", "inf" and "-inf" for the values without digits. Any thread.
QZORCORE_EXPORT QString QZORFloatToStringWithPrettyPrecision(double value);
// The same for a 32-bit float: the shortest text that reads back as the same float.
QZORCORE_EXPORT QString QZORFloat32ToStringWithPrettyPrecision(float value);
