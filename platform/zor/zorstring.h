#pragma once

#include <zor/izorstring.h>
#include <zor/izorstringarray.h>
#include <zor/zor_export.h>

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// Plain engine texts over QByteArray, for the engine's own use and for callers that need no
// codec.
class ZOR_EXPORT ZORString : public IZORString
{
public:
    ZORString() = default;
    explicit ZORString(const QByteArray &bytes) : bytes_(bytes) {}
    explicit ZORString(const char *cstring) : bytes_(cstring) {}

    const char *data() const override { return bytes_.constData(); }
    ZOR_UInt32 length() const override { return ZOR_UInt32(bytes_.size()); }
    void set(const char *bytes, ZOR_UInt32 length) override;
    void clear() override { bytes_.clear(); }
    using IZORString::set;

    const QByteArray &bytes() const { return bytes_; }
    QString toUtf8String() const { return QString::fromUtf8(bytes_); }

private:
    QByteArray bytes_;
};

class ZOR_EXPORT ZORStringArray : public IZORStringArray
{
public:
    ZORStringArray() = default;
    explicit ZORStringArray(const QList<QByteArray> &items) : items_(items) {}
    static ZORStringArray fromUtf8List(const QStringList &list);

    ZOR_UInt32 entries() const override { return ZOR_UInt32(items_.size()); }
    const char *elementAt(ZOR_UInt32 index) const override;
    ZOR_UInt32 elementLength(ZOR_UInt32 index) const override;
    void append(const char *bytes, ZOR_UInt32 length) override;
    void clear() override { items_.clear(); }
    using IZORStringArray::append;

    const QList<QByteArray> &items() const { return items_; }
    QStringList toUtf8List() const;

private:
    QList<QByteArray> items_;
};

namespace zor {
// Every element of an engine list, decoded as UTF-8.
ZOR_EXPORT QStringList toStringList(const IZORStringArray &array);
// Fills an engine list with the UTF-8 bytes of each text.
ZOR_EXPORT void fillStringArray(IZORStringArray &array, const QStringList &list);
} // namespace zor
