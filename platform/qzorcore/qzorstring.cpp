#include "qzorstring.h"

#include "qzorstringcodecs.h"

#include <QTextCodec>

#include <algorithm>

namespace {

QByteArray encode(const QString &text, QTextCodec *codec)
{
    return codec ? codec->fromUnicode(text) : text.toUtf8();
}

QString decode(const QByteArray &bytes, QTextCodec *codec)
{
    return codec ? codec->toUnicode(bytes) : QString::fromUtf8(bytes);
}

} // namespace

QTextCodec *QZORString::utf8Codec()
{
    static QTextCodec *codec = QTextCodec::codecForName("UTF-8");
    return codec;
}

QZORString::QZORString(QTextCodec *codec) : codec_(codec) {}

QZORString::QZORString(const QString &text, QTextCodec *codec) : bytes_(encode(text, codec)), codec_(codec) {}

QZORString::QZORString(const QByteArray &bytes, QTextCodec *codec) : bytes_(bytes), codec_(codec) {}

QZORString::QZORString(const char *cstring, QTextCodec *codec) : bytes_(cstring ? cstring : ""), codec_(codec) {}

QZORString::QZORString(const IZORString &other, QTextCodec *codec)
    : bytes_(other.data(), int(other.length())), codec_(codec)
{
}

QZORString::~QZORString() = default;

void QZORString::set(const char *bytes, ZOR_UInt32 length)
{
    bytes_ = QByteArray(bytes ? bytes : "", bytes ? int(length) : 0);
}

QString QZORString::toQString() const
{
    return decode(bytes_, codec_);
}

void QZORString::convertToEncoding(QTextCodec *codec)
{
    if (codec == codec_)
        return;
    bytes_ = encode(decode(bytes_, codec_), codec);
    codec_ = codec;
}

QZORStringArray::QZORStringArray(QTextCodec *codec) : codec_(codec) {}

QZORStringArray::QZORStringArray(const QStringList &list, QTextCodec *codec) : codec_(codec)
{
    for (const QString &s : list)
        items_.append(encode(s, codec));
}

QZORStringArray::QZORStringArray(const IZORStringArray &other, QTextCodec *codec) : codec_(codec)
{
    for (ZOR_UInt32 i = 0; i < other.entries(); ++i)
        items_.append(QByteArray(other.elementAt(i), int(other.elementLength(i))));
}

QZORStringArray::~QZORStringArray() = default;

const char *QZORStringArray::elementAt(ZOR_UInt32 index) const
{
    return index < ZOR_UInt32(items_.size()) ? items_.at(int(index)).constData() : nullptr;
}

ZOR_UInt32 QZORStringArray::elementLength(ZOR_UInt32 index) const
{
    return index < ZOR_UInt32(items_.size()) ? ZOR_UInt32(items_.at(int(index)).size()) : 0;
}

void QZORStringArray::append(const char *bytes, ZOR_UInt32 length)
{
    items_.append(QByteArray(bytes ? bytes : "", bytes ? int(length) : 0));
}

void QZORStringArray::append(const QString &text)
{
    items_.append(encode(text, codec_));
}

QStringList QZORStringArray::toStringList() const
{
    QStringList out;
    out.reserve(items_.size());
    for (const QByteArray &b : items_)
        out.append(decode(b, codec_));
    return out;
}

QStringList QZORStringArray::toSortedStringList() const
{
    QStringList l = toStringList();
    std::sort(l.begin(), l.end(), QZORAttributeStringCompare);
    return l;
}
