#pragma once

#include <zortransform/zortransform_export.h>

#include <QString>

// Attribute type names in their two spellings: the engine's own, as schema features carry
// them ("zor_char(20)", "zor_int32"), and the user-facing one that forms and tables show
// ("char(20)", "int32").
class ZORTRANSFORM_EXPORT AttributeType
{
public:
    enum Encoding { EngineEncoding = 0, UserEncoding = 1 };

    // A name that is not in the from-encoding's spelling is returned unchanged.
    static QString convertEncodingType(const QString &type, int fromEncoding, int toEncoding);
};
