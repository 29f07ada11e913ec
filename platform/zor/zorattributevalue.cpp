/*
 * Reads a stored attribute as a number, boolean, real or text, and converts text bytes between
 * encodings. attributeNumber is the centre: it takes the union member that fits the type, or
 * parses the text, and attributeBoolean and attributeReal convert its answer. attributeText
 * switches on the type itself, because it needs the width of a real. The type alone tells which
 * union member is valid, so setAttributeNumber and attributeNumber rely on the same type tests.
 */
#include <zor/zorattributevalue.h>

#include <QHash>
#include <QTextCodec>

#include <charconv>

namespace zor {

namespace {

bool isSigned(qint32 t)
{
    return t == ZOR_ATTR_INT8 || t == ZOR_ATTR_INT16 || t == ZOR_ATTR_INT32 || t == ZOR_ATTR_INT64;
}

// Booleans belong here because their value is kept in num.u, where attributeText reads it too.
bool isUnsigned(qint32 t)
{
    return t == ZOR_ATTR_UINT8 || t == ZOR_ATTR_UINT16 || t == ZOR_ATTR_UINT32 || t == ZOR_ATTR_UINT64
           || t == ZOR_ATTR_BOOLEAN;
}

bool isReal(qint32 t)
{
    return t == ZOR_ATTR_REAL32 || t == ZOR_ATTR_REAL64;
}

// Gives the fewest digits that read back as the same T. 64 bytes are more than a float or double
// needs in this form, and the length comes from r.ptr because to_chars writes no closing zero.
template <class T>
QByteArray shortest(T v)
{
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return QByteArray(buf, int(r.ptr - buf));
}

} // namespace

AttributeNumber attributeNumber(const FeatureAttribute &a)
{
    AttributeNumber n;
    if (a.isNull || a.isList)
        return n;
    if (isSigned(a.type)) {
        n.kind = AttributeNumber::Signed;
        n.i = a.num.i;
    } else if (isUnsigned(a.type)) {
        n.kind = AttributeNumber::Unsigned;
        n.u = a.num.u;
    } else if (isReal(a.type)) {
        n.kind = AttributeNumber::Real;
        n.d = a.num.d;
    } else if (a.type == ZOR_ATTR_STRING || a.type == ZOR_ATTR_ENCODED_STRING) {
        const QByteArray t = a.text.trimmed();
        if (t.isEmpty())
            return n;
        // A parse counts when it uses up the whole trimmed text, that is when ptr reaches e. "12"
        // becomes Signed 12; "2.5" stops the integer parses at the dot and becomes Real 2.5; "12
        // m" fits none of them and stays None.
        const char *b = t.constData(), *e = b + t.size();
        qint64 i = 0;
        quint64 u = 0;
        double d = 0;
        if (std::from_chars(b, e, i).ptr == e) {
            n.kind = AttributeNumber::Signed;
            n.i = i;
        } else if (std::from_chars(b, e, u).ptr == e) {
            n.kind = AttributeNumber::Unsigned;
            n.u = u;
        } else if (std::from_chars(b, e, d).ptr == e) {
            n.kind = AttributeNumber::Real;
            n.d = d;
        } else if (t == "true" || t == "yes") {
            // The words match in lower case only, so "True" stays None.
            n.kind = AttributeNumber::Unsigned;
            n.u = 1;
        } else if (t == "false" || t == "no") {
            n.kind = AttributeNumber::Unsigned;
            n.u = 0;
        }
    }
    return n;
}

// Leaves out as it was when the value is not a number.
bool attributeBoolean(const FeatureAttribute &a, bool &out)
{
    const AttributeNumber n = attributeNumber(a);
    switch (n.kind) {
    case AttributeNumber::Signed:
        out = n.i != 0;
        return true;
    case AttributeNumber::Unsigned:
        out = n.u != 0;
        return true;
    case AttributeNumber::Real:
        out = n.d != 0;
        return true;
    default:
        return false;
    }
}

bool attributeReal(const FeatureAttribute &a, double &out)
{
    const AttributeNumber n = attributeNumber(a);
    switch (n.kind) {
    case AttributeNumber::Signed:
        // A double holds every integer only up to 2^53, so larger values may be rounded:
        // 9007199254740993 comes back as 9007199254740992.
        out = double(n.i);
        return true;
    case AttributeNumber::Unsigned:
        out = double(n.u);
        return true;
    case AttributeNumber::Real:
        out = n.d;
        return true;
    default:
        return false;
    }
}

namespace {

// Finding a codec by name takes a lock and a search over every alias; text attributes are
// converted for every feature read, so each thread keeps the codecs it has met (Qt keeps the
// codecs themselves until the process ends).
QTextCodec *codecNamed(const QByteArray &name)
{
    thread_local QHash<QByteArray, QTextCodec *> codecs;
    const auto it = codecs.constFind(name);
    if (it != codecs.constEnd())
        return it.value();
    QTextCodec *codec = QTextCodec::codecForName(name);
    // An unknown name is stored as well, with a null codec, so each thread searches for it once.
    codecs.insert(name, codec);
    return codec;
}

} // namespace

QByteArray convertEncoding(const QByteArray &bytes, const QByteArray &from, const char *to, bool &ok)
{
    ok = true;
    const QByteArray target(to ? to : "");
    const QByteArray source = from.isEmpty() ? QByteArray("utf-8") : from;
    // This compares names, not codecs: "UTF-8" and "utf-8" count as equal and the bytes return
    // unchecked, while two aliases of one encoding still go through both codecs.
    if (target.isEmpty() || target.compare(source, Qt::CaseInsensitive) == 0)
        return bytes;
    QTextCodec *src = codecNamed(source);
    QTextCodec *dst = codecNamed(target);
    if (!src || !dst) {
        ok = false;
        return QByteArray();
    }
    return dst->fromUnicode(src->toUnicode(bytes));
}

bool attributeText(const FeatureAttribute &a, QByteArray &out)
{
    if (a.isNull || a.isList)
        return false;
    switch (a.type) {
    case ZOR_ATTR_BOOLEAN:
        out = a.num.u ? "true" : "false";
        return true;
    case ZOR_ATTR_INT8:
    case ZOR_ATTR_INT16:
    case ZOR_ATTR_INT32:
    case ZOR_ATTR_INT64:
        out = QByteArray::number(a.num.i);
        return true;
    case ZOR_ATTR_UINT8:
    case ZOR_ATTR_UINT16:
    case ZOR_ATTR_UINT32:
    case ZOR_ATTR_UINT64:
        out = QByteArray::number(a.num.u);
        return true;
    case ZOR_ATTR_REAL32:
        // The value is held as a double, so it is narrowed first: 0.1f is stored as
        // 0.10000000149..., and only as a float does it print "0.1".
        out = shortest(float(a.num.d));
        return true;
    case ZOR_ATTR_REAL64:
        out = shortest(a.num.d);
        return true;
    case ZOR_ATTR_STRING:
    case ZOR_ATTR_ENCODED_STRING:
        // These are the stored bytes in the attribute's own encoding; a caller that needs another
        // one uses convertEncoding.
        out = a.text;
        return true;
    default:
        return false;
    }
}

// Changes type and num only; isNull, isList, text and list keep their values. A type that is
// neither signed nor unsigned stores d.
void setAttributeNumber(FeatureAttribute &a, qint32 type, qint64 i, quint64 u, double d)
{
    a.type = type;
    if (isSigned(type))
        a.num.i = i;
    else if (isUnsigned(type))
        a.num.u = u;
    else
        a.num.d = d;
}

} // namespace zor
