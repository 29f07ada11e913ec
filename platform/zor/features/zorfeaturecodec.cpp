#include <zor/features/zorfeaturecodec.h>

#include <zor/features/zorfeatureimpl.h>
#include <zor/geometry/zorgeometryxml.h>

#include <algorithm>
#include <atomic>
#include <cstring>

namespace zor {

namespace {

enum Flags : quint8 { IsNull = 1, IsList = 2, HasEncoding = 4 };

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

// Names, layouts and most texts are a few bytes, and mostly the same as the previous
// record's: up to 32 bytes are compared as two overlapping words in place, the shortest lengths
// first (a loop would go byte by byte, a call to memcmp costs more than the comparison).
Q_ALWAYS_INLINE bool sameRun(const char *own, const char *bytes, size_t length)
{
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
        return load64(own) == load64(bytes) && load64(own + 8) == load64(bytes + 8)
               && load64(own + length - 16) == load64(bytes + length - 16)
               && load64(own + length - 8) == load64(bytes + length - 8);
    return std::memcmp(own, bytes, length) == 0;
}

Q_ALWAYS_INLINE bool sameBytes(const QByteArray &b, const char *bytes, int length)
{
    return b.size() == length && sameRun(b.constData(), bytes, size_t(length));
}

// A field's layout holds at least its name's length, its type and its flags: six bytes.
Q_ALWAYS_INLINE bool sameLayout(const char *own, const char *bytes, size_t length)
{
    if (length <= 8)
        return load32(own) == load32(bytes) && load32(own + length - 4) == load32(bytes + length - 4);
    if (length <= 16)
        return load64(own) == load64(bytes) && load64(own + length - 8) == load64(bytes + length - 8);
    return sameRun(own, bytes, length);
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
    appendAttributes(feature, out);
}

namespace {

// The size of encodeAttributes' record of these attributes.
size_t attributesSize(const std::vector<FeatureAttribute> &attrs)
{
    size_t total = 4;
    for (const FeatureAttribute &a : attrs) {
        total += 4 + size_t(a.name.size()) + 2;
        if (!a.encoding.isEmpty())
            total += 4 + size_t(a.encoding.size());
        if (a.isNull)
            continue;
        if (a.isList) {
            total += 4;
            for (const QByteArray &item : a.list)
                total += 4 + size_t(item.size());
        } else if (isText(a.type)) {
            total += 4 + size_t(a.text.size());
        } else {
            total += sizeof a.num.u;
        }
    }
    return total;
}

Q_ALWAYS_INLINE void put32(char *&p, quint32 v)
{
    std::memcpy(p, &v, sizeof v);
    p += sizeof v;
}

// Names and most texts are a few bytes: up to 16 are copied as two overlapping words in
// place, where a call to memcpy costs more than the copy (the ranges never overlap).
Q_ALWAYS_INLINE void copyShort(char *to, const char *from, size_t n)
{
    if (n > 16) {
        std::memcpy(to, from, n);
    } else if (n >= 8) {
        const quint64 head = load64(from), tail = load64(from + n - 8);
        std::memcpy(to, &head, 8);
        std::memcpy(to + n - 8, &tail, 8);
    } else if (n >= 4) {
        const quint32 head = load32(from), tail = load32(from + n - 4);
        std::memcpy(to, &head, 4);
        std::memcpy(to + n - 4, &tail, 4);
    } else {
        for (size_t i = 0; i < n; ++i)
            to[i] = from[i];
    }
}

Q_ALWAYS_INLINE void putRun(char *&p, const QByteArray &b)
{
    put32(p, quint32(b.size()));
    copyShort(p, b.constData(), size_t(b.size()));
    p += b.size();
}

// The record written at p, which has attributesSize(attrs) bytes of room; answers its end.
char *writeAttributes(const std::vector<FeatureAttribute> &attrs, char *p)
{
    put32(p, quint32(attrs.size()));
    for (const FeatureAttribute &a : attrs) {
        putRun(p, a.name);
        *p++ = char(qint8(a.type));
        const quint8 flags =
            (a.isNull ? IsNull : 0) | (a.isList ? IsList : 0) | (a.encoding.isEmpty() ? 0 : HasEncoding);
        *p++ = char(flags);
        if (flags & HasEncoding)
            putRun(p, a.encoding);
        if (a.isNull)
            continue;
        if (a.isList) {
            put32(p, quint32(a.list.size()));
            for (const QByteArray &item : a.list)
                putRun(p, item);
        } else if (isText(a.type)) {
            putRun(p, a.text);
        } else {
            std::memcpy(p, &a.num.u, sizeof a.num.u);
            p += sizeof a.num.u;
        }
    }
    return p;
}

} // namespace

void appendAttributes(const FeatureImpl &feature, QByteArray &out)
{
    // Measured first and written in place: this runs for every feature that leaves a process,
    // and an append per field cost more than the fields.
    const auto &attrs = feature.attributes();
    const size_t total = attributesSize(attrs);
    const int start = out.size();
    out.resize(start + int(total));
    char *const end = writeAttributes(attrs, out.data() + start);
    Q_ASSERT(end == out.constData() + out.size());
    Q_UNUSED(end);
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

// What follows a field's layout: a field whose layout is undescribed (a list) is always read
// field by field.
enum Value : quint8 { Undescribed, NoValue, Number, Bytes };

// Numbers the decoders, so that a feature's refill mark names the one that left it.
std::atomic<quint64> gDecoders{0};

} // namespace

AttributeRecordCache::AttributeRecordCache()
{
    refill_.decoder = ++gDecoders;
}

// One pass over the record with a bounds test per field, refilling the slots in place: this
// runs for every attribute of every feature read. A field whose bytes up to its value are
// those of the last record at its position, in a slot that record's refill left, has only its
// value read: its name, type, flags and encoding are already the slot's, and they passed every
// test when they were read. Records of one type mostly share their layout, so once a field
// differs the rest of the record is read field by field.
Q_ALWAYS_INLINE bool AttributeRecordCache::refill(const char *data, int size, std::vector<FeatureAttribute> &attrs,
                                                  bool asLeft, bool &renamed)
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
    quint32 i = 0;
    if (asLeft) {
        // The fields that keep the last record's layout, in slots that record's refill left,
        // have only their values read.
        const quint32 described = quint32(std::min(slots, described_));
        const Position *at = positions_.data();
        FeatureAttribute *a = attrs.data();
        for (; i < described; ++i, ++at, ++a) {
            // A value cut short is left to the field-by-field read, which rejects it.
            const size_t n = at->layout.size();
            const size_t least = n + (at->value == Number ? 8 : at->value == Bytes ? 4 : 0);
            if (at->value == Undescribed || size_t(end - p) < least || !sameLayout(at->layout.data(), p, n))
                break;
            p += n;
            if (at->value == Number) {
                a->num.u = load64(p);
                p += 8;
            } else if (at->value == Bytes && !takeBytes(p, end, a->text)) {
                return false;
            }
        }
    }
    for (; i < count; ++i) {
        const char *const field = p;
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
        if (i >= positions_.size())
            positions_.resize(size_t(i) + 1);
        Position &at = positions_[i];
        FeatureAttribute &a = attrs[i];
        // A slot that already holds the name keeps it; otherwise the name is shared with the
        // slots of earlier records at that position.
        if (!sameBytes(a.name, name, int(nameLength))) {
            if (!sameBytes(at.name, name, int(nameLength)))
                at.name = QByteArray(name, int(nameLength));
            a.name = at.name;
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
        const size_t layout = size_t(p - field);
        if (at.layout.size() != layout || !sameRun(at.layout.data(), field, layout))
            at.layout.assign(field, layout);
        if (isNull) {
            at.value = NoValue;
            clear(a.text);
        } else if (isList) {
            at.value = Undescribed;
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
            at.value = Bytes;
            if (!takeBytes(p, end, a.text))
                return false;
        } else {
            at.value = Number;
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
    described_ = count;
    return true;
}

bool decodeAttributes(const char *data, int size, FeatureImpl &feature, AttributeRecordCache &cache)
{
    return feature.refillAttributes(cache.refill_,
                                    [&](std::vector<FeatureAttribute> &attrs, bool asLeft, bool &renamed) {
                                        return cache.refill(data, size, attrs, asLeft, renamed);
                                    });
}

namespace {

enum BatchFlags : quint8 { NewType = 1, NewCoordSys = 2, HasGeometry = 4 };

// Fills the length kept at `at` with the size of everything appended after it.
void fillLength(QByteArray &out, int at)
{
    const quint32 n = quint32(out.size() - at - 4);
    std::memcpy(out.data() + at, &n, sizeof n);
}

// A length and that many bytes at p, left in place; false when the batch ends first.
bool takeRun(const char *&p, const char *end, const char *&run, quint32 &n)
{
    if (end - p < 4)
        return false;
    n = load32(p);
    p += 4;
    if (quint64(end - p) < n)
        return false;
    run = p;
    p += n;
    return true;
}

bool sameText(const char *own, const char *bytes, quint32 n)
{
    return std::strlen(own) == n && std::memcmp(own, bytes, n) == 0;
}

} // namespace

FeatureBatchWriter::FeatureBatchWriter() = default;

void FeatureBatchWriter::clear()
{
    // Kept at its size: the next batch is about as large.
    bytes_.resize(0);
    count_ = 0;
}

bool FeatureBatchWriter::sameName(const QByteArray &own, const QByteArray &source, const QByteArray &last)
{
    // The feature's name shares its bytes with the last one's when a reader refilled it from
    // the same run: then the C strings are equal without comparing them.
    return source.isSharedWith(last) || qstrcmp(own.constData(), source.constData()) == 0;
}

void FeatureBatchWriter::append(const FeatureImpl &feature)
{
    if (!bytes_.capacity())
        bytes_.reserve(64 * 1024);
    // The names as C strings (up to a first zero byte), as the interface hands them out.
    const QByteArray &typeSource = feature.typeBytes();
    const QByteArray &coordSysSource = feature.coordSysBytes();
    const bool newType = count_ == 0 || !sameName(type_, typeSource, typeSource_);
    const bool newCoordSys = count_ == 0 || !sameName(coordSys_, coordSysSource, coordSysSource_);
    if (newType) {
        type_ = feature.getFeatureType();
        typeSource_ = typeSource;
    }
    if (newCoordSys) {
        coordSys_ = feature.getCoordSys();
        coordSysSource_ = coordSysSource;
    }
    const IZORGeometry *geometry = feature.getGeometry();
    const auto &attrs = feature.attributes();
    const size_t record = attributesSize(attrs);
    // Everything up to the geometry in one resize, written in place; the geometry's length
    // is filled in once it has been appended.
    const size_t head = 1 + (newType ? 4 + size_t(type_.size()) : 0) + (newCoordSys ? 4 + size_t(coordSys_.size()) : 0)
                        + 4 + record + (geometry ? 4 : 0);
    const int start = bytes_.size();
    bytes_.resize(start + int(head));
    char *p = bytes_.data() + start;
    *p++ = char(quint8((newType ? NewType : 0) | (newCoordSys ? NewCoordSys : 0) | (geometry ? HasGeometry : 0)));
    if (newType)
        putRun(p, type_);
    if (newCoordSys)
        putRun(p, coordSys_);
    put32(p, quint32(record));
    p = writeAttributes(attrs, p);
    if (geometry) {
        const int at = int(p - bytes_.constData());
        Q_ASSERT(at + 4 == bytes_.size());
        appendGeometryBinary(*geometry, bytes_);
        fillLength(bytes_, at);
    } else {
        Q_ASSERT(p == bytes_.constData() + bytes_.size());
    }
    ++count_;
}

FeatureBatchReader::FeatureBatchReader(const char *data, int size) : p_(data), end_(data + qMax(0, size)) {}

bool FeatureBatchReader::next(FeatureImpl &feature)
{
    if (failed_ || p_ == end_)
        return false;
    failed_ = true;
    const char *p = p_;
    const quint8 flags = quint8(*p++);
    if (flags & ~7)
        return false;
    const char *run = nullptr;
    quint32 n = 0;
    if (flags & NewType) {
        if (!takeRun(p, end_, run, n))
            return false;
        type_ = QByteArray(run, int(n));
    } else if (!hasType_) {
        return false;
    }
    if (flags & NewCoordSys) {
        if (!takeRun(p, end_, run, n))
            return false;
        coordSys_ = QByteArray(run, int(n));
    } else if (!hasType_) {
        return false;
    }
    hasType_ = true;
    // Set only when they differ from what the feature holds: each set copies the name.
    if (!sameText(feature.getFeatureType(), type_.constData(), quint32(type_.size())))
        feature.setFeatureType(type_.constData());
    if (!sameText(feature.getCoordSys(), coordSys_.constData(), quint32(coordSys_.size())))
        feature.setCoordSys(coordSys_.constData());
    if (!takeRun(p, end_, run, n) || !decodeAttributes(run, int(n), feature, records_))
        return false;
    if (flags & HasGeometry) {
        if (!takeRun(p, end_, run, n))
            return false;
        IZORGeometry *shape = feature.takeGeometry();
        if (!shape || !refillFromBinary(*shape, run, int(n))) {
            delete shape;
            shape = geometryFromBinary(run, int(n));
            if (!shape)
                return false;
        }
        feature.setGeometry(shape);
    } else {
        feature.setGeometry(nullptr);
    }
    p_ = p;
    failed_ = false;
    return true;
}

quint64 geometryClassBit(qint32 kind)
{
    switch (kind) {
    case ZOR_GEOM_DONUT:
        return 1ull << 0;
    case ZOR_GEOM_ELLIPSE:
        return 1ull << 1;
    case ZOR_GEOM_POLYGON:
        return 1ull << 2;
    case ZOR_GEOM_PATH:
        return 1ull << 3;
    case ZOR_GEOM_ARC:
        return 1ull << 4;
    case ZOR_GEOM_LINE:
        return 1ull << 5;
    case ZOR_GEOM_MULTI_AREA:
        return 1ull << 6;
    case ZOR_GEOM_MULTI_CURVE:
        return 1ull << 7;
    case ZOR_GEOM_MULTI_POINT:
        return 1ull << 8;
    case ZOR_GEOM_MULTI_TEXT:
        return 1ull << 9;
    case ZOR_GEOM_NULL:
        return 1ull << 10;
    case ZOR_GEOM_POINT:
        return 1ull << 11;
    case ZOR_GEOM_RASTER:
        return 1ull << 12;
    case ZOR_GEOM_TEXT:
        return 1ull << 13;
    case ZOR_GEOM_AGGREGATE:
        return 1ull << 14;
    case ZOR_GEOM_FACE:
        return 1ull << 15;
    case ZOR_GEOM_TRIANGLE_FAN:
        return 1ull << 16;
    case ZOR_GEOM_TRIANGLE_STRIP:
        return 1ull << 17;
    case ZOR_GEOM_COMPOSITE_SURFACE:
        return 1ull << 18;
    case ZOR_GEOM_BOX:
        return 1ull << 19;
    case ZOR_GEOM_EXTRUSION:
        return 1ull << 20;
    case ZOR_GEOM_BREP_SOLID:
        return 1ull << 21;
    case ZOR_GEOM_RECTANGLE_FACE:
        return 1ull << 22;
    case ZOR_GEOM_MULTI_SURFACE:
        return 1ull << 23;
    case ZOR_GEOM_MULTI_SOLID:
        return 1ull << 24;
    case ZOR_GEOM_COMPOSITE_SOLID:
        return 1ull << 25;
    case ZOR_GEOM_CSG_SOLID:
        return 1ull << 26;
    case ZOR_GEOM_MESH:
        return 1ull << 27;
    case ZOR_GEOM_POINT_CLOUD:
        return 1ull << 28;
    case ZOR_GEOM_REFERENCE:
        return 1ull << 29;
    case ZOR_GEOM_ORIENTED_ARC:
        return 1ull << 31;
    case ZOR_GEOM_CLOTHOID:
        return 1ull << 32;
    case ZOR_GEOM_VOXEL_GRID:
        return 1ull << 33;
    case ZOR_GEOM_PIPE:
        return 1ull << 34;
    default:
        return 0;
    }
}

} // namespace zor
