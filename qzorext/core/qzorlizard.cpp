/*
 * Encodes text as Base64, rotates the letters by 13 and applies Base64 again; decoding undoes
 * these steps in reverse order.
 */
#include "core/qzorlizard.h"

namespace {

QByteArray rot13Bytes(QByteArray bytes)
{
    for (char &c : bytes) {
        // 'a' becomes 'n' and 'n' becomes 'a', so one function serves both directions; digits and
        // signs stay.
        if ((c >= 'a' && c <= 'm') || (c >= 'A' && c <= 'M'))
            c = char(c + 13);
        else if ((c >= 'n' && c <= 'z') || (c >= 'N' && c <= 'Z'))
            c = char(c - 13);
    }
    return bytes;
}

} // namespace

QByteArray QZORLizardEncode(const QString &text)
{
    return rot13Bytes(text.toLatin1().toBase64()).toBase64();
}

QString QZORLizardDecode(const QByteArray &bytes)
{
    return QString::fromUtf8(QByteArray::fromBase64(rot13Bytes(QByteArray::fromBase64(bytes))));
}
