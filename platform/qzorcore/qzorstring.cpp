/*
 * Implements the engine's string and string-array interfaces over byte arrays, converting to and
 * from QString with a codec. The engine sees the raw bytes; text is encoded on the way in and
 * decoded on the way out, so both directions must use the same codec.
 */
#include "qzorcore/qzorstring.h"

#include "qzorcore/qzorstringcodecs.h"

#include <algorithm>

#include <QTextCodec>

namespace {
QTextCodec *orDefault(QTextCodec *codec)
{
    // A null codec is kept as null and resolved at each use, so such strings follow the locale
    // codec of the moment.
    return codec ? codec : QTextCodec::codecForLocale();
}
} // namespace

QTextCodec *QZORString::utf8Codec()
{
    static QTextCodec *codec = QTextCodec::codecForName("UTF-8");
    return codec;
}

QZORString::QZORString(QTextCodec *codec) : codec_(codec) {}

QZORString::QZORString(const QString &text, QTextCodec *codec)
    : bytes_(orDefault(codec)->fromUnicode(text))
    , codec_(codec)
{}

QZORString::QZORString(const QByteArray &bytes, QTextCodec *codec) : bytes_(bytes), codec_(codec) {}

QZORString::QZORString(const char *cstring, QTextCodec *codec) : bytes_(cstring), codec_(codec) {}

QZORString::QZORString(const IZORString &other, QTextCodec *codec)
    : bytes_(other.data(), int(other.length()))
    , codec_(codec)
{}

void QZORString::set(const char *bytes, ZOR_UInt32 length)
{
    bytes_ = QByteArray(bytes, int(length));
}

QString QZORString::toQString() const
{
    return orDefault(codec_)->toUnicode(bytes_);
}

QTextCodec *QZORString::codec() const
{
    return orDefault(codec_);
}

void QZORString::convertToEncoding(QTextCodec *codec)
{
    // Decoded before codec_ changes, because the old bytes make sense only in the old encoding.
    // Going from UTF-8 to Latin-1, "é" shrinks from two bytes to one, so length() may change;
    // characters the new codec lacks are lost.
    const QString text = toQString();
    codec_ = codec;
    bytes_ = orDefault(codec_)->fromUnicode(text);
}

QZORStringArray::QZORStringArray(QTextCodec *codec) : codec_(codec) {}

QZORStringArray::QZORStringArray(const QStringList &list, QTextCodec *codec) : codec_(codec)
{
    for (const QString &text : list)
        append(text);
}

const char *QZORStringArray::elementAt(ZOR_UInt32 index) const
{
    // The pointer refers to the array's own bytes and must not be kept across a change to the
    // array. With three entries, index 3 gives null.
    return index < ZOR_UInt32(items_.size()) ? items_.at(int(index)).constData() : nullptr;
}

ZOR_UInt32 QZORStringArray::elementLength(ZOR_UInt32 index) const
{
    // A length of 0 can mean an empty entry or an index out of range; elementAt() tells them apart
    // by its null.
    return index < ZOR_UInt32(items_.size()) ? ZOR_UInt32(items_.at(int(index)).size()) : 0;
}

void QZORStringArray::append(const char *bytes, ZOR_UInt32 length)
{
    // The bytes are copied as they are and must already be in the array's encoding, unlike the
    // QString overload, which encodes.
    items_.append(QByteArray(bytes, int(length)));
}

void QZORStringArray::append(const QString &text)
{
    items_.append(orDefault(codec_)->fromUnicode(text));
}

QStringList QZORStringArray::toStringList() const
{
    QStringList list;
    list.reserve(items_.size());
    for (const QByteArray &item : items_)
        list.append(orDefault(codec_)->toUnicode(item));
    return list;
}

QStringList QZORStringArray::toSortedStringList() const
{
    QStringList list = toStringList();
    // Sorting works on the decoded text, so the order does not depend on the codec's byte values;
    // the stored entries keep theirs.
    std::sort(list.begin(), list.end(), QZORAttributeStringCompare);
    return list;
}
