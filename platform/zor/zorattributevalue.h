#pragma once

// A typed engine value as features keep their attributes and geometries their traits: numbers
// in their own type, text with its bytes and encoding, and the conversions the typed reads make.

#include <zor/zor_export.h>
#include <zor/zortypes.h>

#include <QByteArray>
#include <QList>

#include <cmath>
#include <limits>

namespace zor {

// One stored attribute or trait. Numbers keep their own type; text keeps its bytes and encoding.
struct ZOR_EXPORT FeatureAttribute
{
    QByteArray name;
    qint32 type = ZOR_ATTR_UNDEFINED;
    bool isNull = false;
    bool isList = false;
    union
    {
        qint64 i;
        quint64 u;
        double d;
    } num{};
    QByteArray text;
    QByteArray encoding;
    QList<QByteArray> list;
};

// The value as a signed 64-bit, unsigned 64-bit or double, whichever it holds or its text parses
// as ("true"/"yes" and "false"/"no" are 1 and 0); None for null, lists and other text.
struct ZOR_EXPORT AttributeNumber
{
    enum Kind { None, Signed, Unsigned, Real } kind = None;
    qint64 i = 0;
    quint64 u = 0;
    double d = 0;
};

ZOR_EXPORT AttributeNumber attributeNumber(const FeatureAttribute &a);

// The value in T when it is a number that T holds exactly; false otherwise.
template <class T>
bool attributeInteger(const FeatureAttribute &a, T &out)
{
    const AttributeNumber n = attributeNumber(a);
    switch (n.kind) {
    case AttributeNumber::Signed:
        if (n.i < qint64(std::numeric_limits<T>::min())
            || (n.i > 0 && quint64(n.i) > quint64(std::numeric_limits<T>::max())))
            return false;
        out = T(n.i);
        return true;
    case AttributeNumber::Unsigned:
        if (n.u > quint64(std::numeric_limits<T>::max()))
            return false;
        out = T(n.u);
        return true;
    case AttributeNumber::Real:
        if (!std::isfinite(n.d) || n.d != std::trunc(n.d) || n.d < double(std::numeric_limits<T>::min())
            || n.d > double(std::numeric_limits<T>::max()))
            return false;
        out = T(n.d);
        return true;
    default:
        return false;
    }
}

ZOR_EXPORT bool attributeReal(const FeatureAttribute &a, double &out);
// Any number: non-zero is true.
ZOR_EXPORT bool attributeBoolean(const FeatureAttribute &a, bool &out);
// Text of a stored value as the string reads answer it; false for null and lists.
ZOR_EXPORT bool attributeText(const FeatureAttribute &a, QByteArray &out);
// The bytes from one encoding into another (an empty source is UTF-8, an empty target keeps
// them); ok is false when either encoding is unknown.
ZOR_EXPORT QByteArray convertEncoding(const QByteArray &bytes, const QByteArray &from, const char *to, bool &ok);
// Stores a number of the type: i for the signed types, u for the unsigned and boolean ones, d
// for the reals.
ZOR_EXPORT void setAttributeNumber(FeatureAttribute &a, qint32 type, qint64 i, quint64 u, double d);

} // namespace zor
