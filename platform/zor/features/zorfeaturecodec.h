#pragma once

#include <zor/zor_export.h>

#include <QByteArray>

#include <vector>

namespace zor {

class FeatureImpl;

// The store's attribute record: every attribute of a feature in order, with type, null and
// list flags, encoding and value. Little-endian; every length is checked on reading.
ZOR_EXPORT void encodeAttributes(const FeatureImpl &feature, QByteArray &out);

// Remembers the names of the last record so that features of one type share their name
// strings instead of allocating them per feature.
class ZOR_EXPORT AttributeNameCache
{
public:
    const QByteArray &name(int position, const char *bytes, int length);

private:
    std::vector<QByteArray> names_;
};

// Replaces the feature's attributes by the record's (reusing the feature's attribute slots);
// false when the record is malformed.
ZOR_EXPORT bool decodeAttributes(const char *data, int size, FeatureImpl &feature, AttributeNameCache &names);

// The geometry class mask bit of a kind (one bit per class, the layout feature caches keep).
ZOR_EXPORT quint64 geometryClassBit(qint32 kind);

} // namespace zor
