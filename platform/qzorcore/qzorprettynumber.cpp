/*
 * Formats floating-point numbers through one template, so that a float is shortened as a float:
 * 0.1f gives "0.1", not the longer digits of its double value.
 */
#include "qzorprettynumber.h"

#include <charconv>
#include <cmath>

namespace {

template <typename T>
QString prettyText(T value)
{
    if (std::isnan(value))
        return QStringLiteral("NaN");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-inf") : QStringLiteral("inf");
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    // to_chars writes no terminating null, so the length is passed.
    return QString::fromLatin1(buffer, int(result.ptr - buffer));
}

} // namespace

QString QZORFloatToStringWithPrettyPrecision(double value)
{
    return prettyText(value);
}

QString QZORFloat32ToStringWithPrettyPrecision(float value)
{
    return prettyText(value);
}
