#pragma once

#include <qzorcore/qzorcore_export.h>

#include <zor/izorstring.h>
#include <zor/izorstringarray.h>

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

class QTextCodec;

// An engine string over Qt text: the bytes the engine sees, and the codec that turns them
// into QString and back. Without a codec the bytes are UTF-8 (the engine's own encoding).
class QZORCORE_EXPORT QZORString : public IZORString
{
public:
    static QTextCodec *utf8Codec();

    explicit QZORString(QTextCodec *codec = nullptr);
    QZORString(const QString &text, QTextCodec *codec = nullptr);
    QZORString(const QByteArray &bytes, QTextCodec *codec = nullptr);
    QZORString(const char *cstring, QTextCodec *codec = nullptr);
    QZORString(const IZORString &other, QTextCodec *codec = nullptr);
    QZORString(const QZORString &other) = default;
    QZORString &operator=(const QZORString &other) = default;
    ~QZORString() override;

    const char *data() const override { return bytes_.constData(); }
    ZOR_UInt32 length() const override { return ZOR_UInt32(bytes_.size()); }
    void set(const char *bytes, ZOR_UInt32 length) override;
    void clear() override { bytes_.clear(); }
    using IZORString::set;

    QString toQString() const;
    const QByteArray &bytes() const { return bytes_; }
    QTextCodec *codec() const { return codec_; }
    // Binds the string to another codec; the text it holds is re-encoded, so toQString is unchanged.
    void convertToEncoding(QTextCodec *codec);

private:
    QByteArray bytes_;
    QTextCodec *codec_;
};

// An engine string list over Qt text, with one codec for every element.
class QZORCORE_EXPORT QZORStringArray : public IZORStringArray
{
public:
    explicit QZORStringArray(QTextCodec *codec = nullptr);
    QZORStringArray(const QStringList &list, QTextCodec *codec = nullptr);
    QZORStringArray(const IZORStringArray &other, QTextCodec *codec = nullptr);
    ~QZORStringArray() override;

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
    QTextCodec *codec() const { return codec_; }

private:
    QList<QByteArray> items_;
    QTextCodec *codec_;
};
