#pragma once

#include <zor/features/zorfeatureimpl.h>
#include <zor/zor_export.h>

#include <QByteArray>

#include <string>
#include <vector>

namespace zor {

// The store's attribute record: every attribute of a feature in order, with type, null and
// list flags, encoding and value. Little-endian; every length is checked on reading.
ZOR_EXPORT void encodeAttributes(const FeatureImpl &feature, QByteArray &out);
// encodeAttributes' record appended to out.
ZOR_EXPORT void appendAttributes(const FeatureImpl &feature, QByteArray &out);

class AttributeRecordCache;

// Replaces the feature's attributes by the record's (reusing the feature's attribute slots);
// false when the record is malformed.
ZOR_EXPORT bool decodeAttributes(const char *data, int size, FeatureImpl &feature, AttributeRecordCache &cache);

// Remembers the layout of the last record decoded through it (per position: the name, type,
// flags and encoding as stored), so that features of one type share their name strings
// instead of allocating them per feature, and so that a feature refilled from records of one
// layout has only its values rewritten. One per reader; not for use on two threads at once.
class ZOR_EXPORT AttributeRecordCache
{
public:
    AttributeRecordCache();

private:
    friend bool decodeAttributes(const char *data, int size, FeatureImpl &feature, AttributeRecordCache &cache);
    bool refill(const char *data, int size, std::vector<FeatureAttribute> &attrs, bool asLeft, bool &renamed);

    // A position of the last record: its name, and its field's bytes from the name's length
    // to the flags or encoding, with the kind of value that follows them.
    struct Position
    {
        QByteArray name;
        std::string layout;
        quint8 value = 0;
    };
    std::vector<Position> positions_;
    // The positions of the last record decoded without fault, which its refill left in the slots.
    size_t described_ = 0;
    FeatureImpl::RefillMark refill_;
};

// Whole features one after the other in one buffer, to carry many of them in one message: per
// feature a flags byte, its type and coordinate system where they differ from the feature
// before it, its attribute record (encodeAttributes' form) and its geometry (geometryToBinary's
// form), each behind its length. Little-endian.
class ZOR_EXPORT FeatureBatchWriter
{
public:
    FeatureBatchWriter();
    // Empties the batch, keeping its memory for the next one.
    void clear();
    void append(const FeatureImpl &feature);
    int count() const { return count_; }
    const QByteArray &bytes() const { return bytes_; }

private:
    static bool sameName(const QByteArray &own, const QByteArray &source, const QByteArray &last);

    QByteArray bytes_;
    // The type and coordinate system written last, and the feature's own bytes they came from.
    QByteArray type_;
    QByteArray coordSys_;
    QByteArray typeSource_;
    QByteArray coordSysSource_;
    int count_ = 0;
};

// Reads a FeatureBatchWriter's bytes back, refilling one feature with each in turn (its
// attribute slots and geometry reused where the layout allows). Every length is checked
// against the bytes left; the bytes must outlive the reader. One per batch and thread.
class ZOR_EXPORT FeatureBatchReader
{
public:
    FeatureBatchReader(const char *data, int size);
    // The next feature into `feature`; false at the end of the batch, or when the rest is
    // malformed (failed() then says so, and the feature may hold part of it).
    bool next(FeatureImpl &feature);
    bool failed() const { return failed_; }

private:
    const char *p_;
    const char *end_;
    QByteArray type_;
    QByteArray coordSys_;
    bool hasType_ = false;
    bool failed_ = false;
    AttributeRecordCache records_;
};

// The geometry class mask bit of a kind (one bit per class, the layout feature caches keep).
ZOR_EXPORT quint64 geometryClassBit(qint32 kind);

} // namespace zor
