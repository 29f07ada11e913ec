#pragma once

// The text of a typed engine value (an attribute of a feature, a trait of a geometry) by its
// type code. Both answer the same typed reads and differ only in where they read and in how a
// boolean reads, so the reading is left to a reader with these members:
//   template <class T> bool number(T &value) const  - the value in one of the number types
//   bool boolean(QString &text) const               - the boolean's text
//   bool text(QZORString &value) const              - the value as the engine's string
//   bool utf8Text(QZORString &value) const          - the value as a string in UTF-8
// Each answers whether the engine gave the value; a value it does not give, and a type code
// outside 1 to 14, read as `invalid`.

#include <qzorcore/qzorprettynumber.h>
#include <qzorcore/qzorstring.h>
#include <zor/zortypes.h>

#include <QString>

template <class Reader>
QString typedValueText(int type, const Reader &read, const QString &invalid)
{
    auto decimal = [&](auto value) { return read.number(value) ? QString::number(value) : invalid; };
    switch (type) {
    case ZOR_ATTR_BOOLEAN: {
        QString text;
        return read.boolean(text) ? text : invalid;
    }
    case ZOR_ATTR_REAL80:
    case ZOR_ATTR_STRING: {
        QZORString value(QZORString::utf8Codec());
        return read.text(value) ? value.toQString() : invalid;
    }
    case ZOR_ATTR_ENCODED_STRING: {
        QZORString value(QZORString::utf8Codec());
        return read.utf8Text(value) ? QString::fromUtf8(value.bytes()) : invalid;
    }
    case ZOR_ATTR_INT8:
    case ZOR_ATTR_INT16:
        return decimal(qint16(0));
    case ZOR_ATTR_UINT8:
        return decimal(quint8(0));
    case ZOR_ATTR_UINT16:
        return decimal(quint16(0));
    case ZOR_ATTR_INT32:
        return decimal(ZOR_Int32(0));
    case ZOR_ATTR_UINT32:
        return decimal(ZOR_UInt32(0));
    case ZOR_ATTR_INT64:
        return decimal(ZOR_Int64(0));
    case ZOR_ATTR_UINT64:
        return decimal(ZOR_UInt64(0));
    case ZOR_ATTR_REAL32: {
        ZOR_Real32 value = 0;
        return read.number(value) ? QZORFloat32ToStringWithPrettyPrecision(value) : invalid;
    }
    case ZOR_ATTR_REAL64: {
        ZOR_Real64 value = 0;
        return read.number(value) ? QZORFloatToStringWithPrettyPrecision(value) : invalid;
    }
    default:
        return invalid;
    }
}
