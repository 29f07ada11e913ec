/*
 * Implements the byte-backed text and list, and converts between engine lists and Qt string lists
 * as UTF-8. The two free functions go through the abstract array interface, so they work on any
 * implementation of it.
 */
#include <zor/zorstring.h>

void ZORString::set(const char *bytes, ZOR_UInt32 length)
{
    // A null pointer gives an empty text whatever length says; otherwise length bytes are copied,
    // zero bytes included.
    bytes_ = QByteArray(bytes ? bytes : "", bytes ? int(length) : 0);
}

ZORStringArray ZORStringArray::fromUtf8List(const QStringList &list)
{
    ZORStringArray a;
    for (const QString &s : list)
        a.items_.append(s.toUtf8());
    return a;
}

const char *ZORStringArray::elementAt(ZOR_UInt32 index) const
{
    // An index at or past the end gives a null pointer here and 0 from elementLength, so the two
    // agree: with 2 items, index 2 already misses.
    return index < ZOR_UInt32(items_.size()) ? items_.at(int(index)).constData() : nullptr;
}

ZOR_UInt32 ZORStringArray::elementLength(ZOR_UInt32 index) const
{
    return index < ZOR_UInt32(items_.size()) ? ZOR_UInt32(items_.at(int(index)).size()) : 0;
}

void ZORStringArray::append(const char *bytes, ZOR_UInt32 length)
{
    items_.append(QByteArray(bytes ? bytes : "", bytes ? int(length) : 0));
}

QStringList ZORStringArray::toUtf8List() const
{
    return zor::toStringList(*this);
}

namespace zor {

QStringList toStringList(const IZORStringArray &array)
{
    QStringList out;
    const ZOR_UInt32 n = array.entries();
    out.reserve(int(n));
    for (ZOR_UInt32 i = 0; i < n; ++i)
        out.append(QString::fromUtf8(array.elementAt(i), int(array.elementLength(i))));
    return out;
}

void fillStringArray(IZORStringArray &array, const QStringList &list)
{
    // Whatever the list held before is dropped, not added to.
    array.clear();
    for (const QString &s : list) {
        const QByteArray b = s.toUtf8();
        array.append(b.constData(), ZOR_UInt32(b.size()));
    }
}

} // namespace zor
