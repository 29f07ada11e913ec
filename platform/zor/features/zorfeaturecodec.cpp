#include <zor/features/zorfeaturecodec.h>

#include <zor/features/zorfeatureimpl.h>

#include <cstring>

namespace zor {

namespace {

enum Flags : quint8 { IsNull = 1, IsList = 2, HasEncoding = 4 };

template <class T>
void put(QByteArray &out, T v)
{
    out.append(reinterpret_cast<const char *>(&v), sizeof v);
}

void putBytes(QByteArray &out, const QByteArray &b)
{
    put(out, quint32(b.size()));
    out.append(b);
}

inline quint32 load32(const char *p)
{
    quint32 v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

inline quint64 load64(const char *p)
{
    quint64 v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

inline quint16 load16(const char *p)
{
    quint16 v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// Names and most texts are a few bytes, and mostly the same as the previous record's: up to
// 32 bytes are compared as two overlapping words in place, the shortest lengths first (a loop
// would go byte by byte, a call to memcmp costs more than the comparison).
Q_ALWAYS_INLINE bool sameBytes(const QByteArray &b, const char *bytes, int length)
{
    if (b.size() != length)
        return false;
    const char *own = b.constData();
    if (length <= 8) {
        if (length >= 4)
            return load32(own) == load32(bytes) && load32(own + length - 4) == load32(bytes + length - 4);
        if (length >= 2)
            return load16(own) == load16(bytes) && load16(own + length - 2) == load16(bytes + length - 2);
        return length == 0 || own[0] == bytes[0];
    }
    if (length <= 16)
        return load64(own) == load64(bytes) && load64(own + length - 8) == load64(bytes + length - 8);
    if (length <= 32)
        return load64(own) == load64(bytes) && load64(own + 8) == load64(bytes + 8) &&
               load64(own + length - 16) == load64(bytes + length - 16) &&
               load64(own + length - 8) == load64(bytes + length - 8);
    return std::memcmp(own, bytes, size_t(length)) == 0;
}

// Rewrites b with the given bytes, keeping its buffer when it is ours alone and the size fits.
Q_ALWAYS_INLINE void refill(QByteArray &b, const char *bytes, quint32 n)
{
    if (sameBytes(b, bytes, int(n)))
        return;
    b.resize(int(n));
    if (n)
        std::memcpy(b.data(), bytes, n);
}

bool isText(qint32 t)
{
    return t == ZOR_ATTR_STRING || t == ZOR_ATTR_ENCODED_STRING;
}


} // namespace

void encodeAttributes(const FeatureImpl &feature, QByteArray &out)
{
    out.clear();
    const auto &attrs = feature.attributes();
    put(out, quint32(attrs.size()));
    for (const FeatureAttribute &a : attrs) {
        putBytes(out, a.name);
        put(out, qint8(a.type));
        const quint8 flags = (a.isNull ? IsNull : 0) | (a.isList ? IsList : 0) | (a.encoding.isEmpty() ? 0 : HasEncoding);
        put(out, flags);
        if (flags & HasEncoding)
            putBytes(out, a.encoding);
        if (a.isNull)
            continue;
        if (a.isList) {
            put(out, quint32(a.list.size()));
            for (const QByteArray &item : a.list)
                putBytes(out, item);
        } else if (isText(a.type)) {
            putBytes(out, a.text);
        } else {
            put(out, a.num.u);
        }
    }
}

const QByteArray &AttributeNameCache::name(int position, const char *bytes, int length)
{
    if (size_t(position) >= names_.size())
        names_.resize(size_t(position) + 1);
    QByteArray &n = names_[size_t(position)];
    if (!sameBytes(n, bytes, length))
        n = QByteArray(bytes, length);
    return n;
}

namespace {

void clear(QByteArray &b)
{
    if (!b.isEmpty())
        b.clear();
}

// A length and that many bytes at p, refilled into b; false when the record ends first.
Q_ALWAYS_INLINE bool takeBytes(const char *&p, const char *end, QByteArray &b)
{
    if (end - p < 4)
        return false;
    const quint32 n = load32(p);
    p += 4;
    if (quint64(end - p) < n)
        return false;
    refill(b, p, n);
    p += n;
    return true;
}

// One pass over the record with a bounds test per field, refilling the slots in place: this
// runs for every attribute of every feature read.
bool decodeInto(const char *data, int size, std::vector<FeatureAttribute> &attrs, AttributeNameCache &names,
                bool &renamed)
{
    const char *p = data;
    const char *const end = data + size;
    if (size < 4)
        return false;
    const quint32 count = load32(p);
    p += 4;
    // Each attribute takes at least ten bytes, so a count beyond that is a lie.
    if (quint64(count) * 10 > quint64(size))
        return false;
    // Slots are added only as attributes are read, so that a false count costs no memory.
    size_t slots = attrs.size();
    if (slots > count) {
        attrs.resize(count);
        slots = count;
    }
    for (quint32 i = 0; i < count; ++i) {
        if (end - p < 4)
            return false;
        const quint32 nameLength = load32(p);
        p += 4;
        if (quint64(end - p) < quint64(nameLength) + 2)
            return false;
        const char *name = p;
        p += nameLength;
        const qint8 type = qint8(p[0]);
        const quint8 flags = quint8(p[1]);
        p += 2;
        if (type < ZOR_ATTR_UNDEFINED || type > ZOR_ATTR_UINT64 || (flags & ~7))
            return false;
        if (i == slots) {
            attrs.emplace_back();
            ++slots;
        }
        FeatureAttribute &a = attrs[i];
        // A slot that already holds the name keeps it; otherwise the name is shared with the
        // slots of earlier records at that position.
        if (!sameBytes(a.name, name, int(nameLength))) {
            a.name = names.name(int(i), name, int(nameLength));
            renamed = true;
        }
        const bool isNull = flags & IsNull;
        const bool isList = flags & IsList;
        a.type = type;
        a.isNull = isNull;
        a.isList = isList;
        if (!a.list.isEmpty())
            a.list.clear();
        if (!(flags & HasEncoding))
            clear(a.encoding);
        else if (!takeBytes(p, end, a.encoding))
            return false;
        if (isNull) {
            clear(a.text);
        } else if (isList) {
            clear(a.text);
            if (end - p < 4)
                return false;
            const quint32 items = load32(p);
            p += 4;
            if (quint64(items) * 4 > quint64(end - p))
                return false;
            for (quint32 k = 0; k < items; ++k) {
                QByteArray item;
                if (!takeBytes(p, end, item))
                    return false;
                a.list.append(item);
            }
        } else if (isText(type)) {
            if (!takeBytes(p, end, a.text))
                return false;
        } else {
            clear(a.text);
            if (end - p < 8)
                return false;
            std::memcpy(&a.num.u, p, sizeof a.num.u);
            p += sizeof a.num.u;
        }
    }
    if (p != end) {
        attrs.clear();
        return false;
    }
    return true;
}

} // namespace

bool decodeAttributes(const char *data, int size, FeatureImpl &feature, AttributeNameCache &names)
{
    return feature.refillAttributes(
        [&](std::vector<FeatureAttribute> &attrs, bool &renamed) { return decodeInto(data, size, attrs, names, renamed); });
}

quint64 geometryClassBit(qint32 kind)
{
    switch (kind) {
    case ZOR_GEOM_DONUT: return 1ull << 0;
    case ZOR_GEOM_ELLIPSE: return 1ull << 1;
    case ZOR_GEOM_POLYGON: return 1ull << 2;
    case ZOR_GEOM_PATH: return 1ull << 3;
    case ZOR_GEOM_ARC: return 1ull << 4;
    case ZOR_GEOM_LINE: return 1ull << 5;
    case ZOR_GEOM_MULTI_AREA: return 1ull << 6;
    case ZOR_GEOM_MULTI_CURVE: return 1ull << 7;
    case ZOR_GEOM_MULTI_POINT: return 1ull << 8;
    case ZOR_GEOM_MULTI_TEXT: return 1ull << 9;
    case ZOR_GEOM_NULL: return 1ull << 10;
    case ZOR_GEOM_POINT: return 1ull << 11;
    case ZOR_GEOM_RASTER: return 1ull << 12;
    case ZOR_GEOM_TEXT: return 1ull << 13;
    case ZOR_GEOM_AGGREGATE: return 1ull << 14;
    case ZOR_GEOM_FACE: return 1ull << 15;
    case ZOR_GEOM_TRIANGLE_FAN: return 1ull << 16;
    case ZOR_GEOM_TRIANGLE_STRIP: return 1ull << 17;
    case ZOR_GEOM_COMPOSITE_SURFACE: return 1ull << 18;
    case ZOR_GEOM_BOX: return 1ull << 19;
    case ZOR_GEOM_EXTRUSION: return 1ull << 20;
    case ZOR_GEOM_BREP_SOLID: return 1ull << 21;
    case ZOR_GEOM_RECTANGLE_FACE: return 1ull << 22;
    case ZOR_GEOM_MULTI_SURFACE: return 1ull << 23;
    case ZOR_GEOM_MULTI_SOLID: return 1ull << 24;
    case ZOR_GEOM_COMPOSITE_SOLID: return 1ull << 25;
    case ZOR_GEOM_CSG_SOLID: return 1ull << 26;
    case ZOR_GEOM_MESH: return 1ull << 27;
    case ZOR_GEOM_POINT_CLOUD: return 1ull << 28;
    case ZOR_GEOM_REFERENCE: return 1ull << 29;
    case ZOR_GEOM_ORIENTED_ARC: return 1ull << 31;
    case ZOR_GEOM_CLOTHOID: return 1ull << 32;
    case ZOR_GEOM_VOXEL_GRID: return 1ull << 33;
    case ZOR_GEOM_PIPE: return 1ull << 34;
    default: return 0;
    }
}

} // namespace zor
