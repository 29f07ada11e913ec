#pragma once

#include <qzorcore/qzorcore_export.h>

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <zor/izorstring.h>
#include <zor/izorstringarray.h>

class QTextCodec;

// Engine text bound to a codec: the bytes the engine reads and writes are in that codec's
// encoding. Without a codec the default is the locale's 8-bit encoding (UTF-8 here).
class QZORCORE_EXPORT QZORString : public IZORString
{
public:
    static QTextCodec *utf8Codec();

    explicit QZORString(QTextCodec *codec = nullptr);
    explicit QZORString(const QString &text, QTextCodec *codec = nullptr);
    // Bytes already in the codec's encoding.
    explicit QZORString(const QByteArray &bytes, QTextCodec *codec = nullptr);
    explicit QZORString(const char *cstring, QTextCodec *codec = nullptr);
    explicit QZORString(const IZORString &other, QTextCodec *codec = nullptr);

    const char *data() const override { return bytes_.constData(); }
    ZOR_UInt32 length() const override { return ZOR_UInt32(bytes_.size()); }
    void set(const char *bytes, ZOR_UInt32 length) override;
    void clear() override { bytes_.clear(); }
    using IZORString::set;

    QString toQString() const;
    const QByteArray &bytes() const { return bytes_; }
    QTextCodec *codec() const;
    // Re-encodes the text in the codec and binds the string to it.
    void convertToEncoding(QTextCodec *codec);

private:
    QByteArray bytes_;
    QTextCodec *codec_ = nullptr;
};

class QZORCORE_EXPORT QZORStringArray : public IZORStringArray
{
public:
    explicit QZORStringArray(QTextCodec *codec = nullptr);
    explicit QZORStringArray(const QStringList &list, QTextCodec *codec = nullptr);

    ZOR_UInt32 entries() const override { return ZOR_UInt32(items_.size()); }
    const char *elementAt(ZOR_UInt32 index) const override;
    ZOR_UInt32 elementLength(ZOR_UInt32 index) const override;
    void append(const char *bytes, ZOR_UInt32 length) override;
    void clear() override { items_.clear(); }
    using IZORStringArray::append;

    void append(const QString &text);
    QStringList toStringList() const;
    // In the order attribute views show names (natural order, list indexes by value).
    QStringList toSortedStringList() const;

private:
    QList<QByteArray> items_;
    QTextCodec *codec_ = nullptr;
};
