/*
 * Converts type names between the two spellings by adding or removing one prefix, after trimming
 * surrounding white space.
 */
#include "zortransform/attributetype.h"

namespace {
const QString kEnginePrefix = QStringLiteral("zor_");
} // namespace

QString AttributeType::convertEncodingType(const QString &type, int fromEncoding, int toEncoding)
{
    const QString trimmed = type.trimmed();
    if (fromEncoding == toEncoding || trimmed.isEmpty())
        return trimmed;
    if (fromEncoding == EngineEncoding && toEncoding == UserEncoding)
        return trimmed.startsWith(kEnginePrefix) ? trimmed.mid(kEnginePrefix.size()) : trimmed;
    // The prefix test keeps a repeated conversion from doubling it: "int32" becomes "zor_int32",
    // which then stays as it is.
    if (fromEncoding == UserEncoding && toEncoding == EngineEncoding)
        return trimmed.startsWith(kEnginePrefix) ? trimmed : kEnginePrefix + trimmed;
    return trimmed;
}
