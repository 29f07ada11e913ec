/*
 * Turns component type codes and a block's first value into display text.
 */
#include <qzorcore/qzorpointcloudutil.h>

#include <qzorcore/qzorprettynumber.h>

QString QZORPointCloudUtil::getTypeString(ZOR_PCComponentType type)
{
    // The type code is the index here, so the order must follow the enumeration, and the range
    // check has to come before the lookup.
    static const char *const names[] = {"Real64", "Real32", "UInt64", "Int64", "UInt32", "Int32",
                                        "UInt16", "Int16",  "UInt8",  "Int8",  "Text"};
    if (type < ZOR_PC_REAL64 || type > ZOR_PC_TEXT)
        return QStringLiteral("Unknown");
    return QString::fromLatin1(names[type]);
}

QString QZORPointCloudUtil::getFirstValueAsString(const IZORPointCloudComponentBlock *block, double scale,
                                                  double offset)
{
    ZOR_Real64 value = 0;
    // An empty text keeps a missing value distinct from a real 0.
    if (!block || !block->getFirstValue(value))
        return QString();
    return QZORFloatToStringWithPrettyPrecision(value * scale + offset);
}
