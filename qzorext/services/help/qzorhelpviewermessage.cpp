/*
 * Packs command items into one length-prefixed frame and unpacks them again on the receiving side,
 * where takeFrame() can be repeated as more bytes arrive in the buffer.
 */
#include "services/help/qzorhelpviewermessage.h"

#include <QDataStream>
#include <QtEndian>

namespace QZORHelpViewerMessage {

const QString kUrl = QStringLiteral("ZOR_URL");
const QString kHtml = QStringLiteral("text/html");
const QString kHomeUrl = QStringLiteral("ZOR_HOMEURL");
const QString kBringToFront = QStringLiteral("BRING_TO_FRONT");
const QString kTheme = QStringLiteral("ZOR_THEME");
const QString kDarkTheme = QStringLiteral("dark");
const QString kLightTheme = QStringLiteral("light");
const QString kSeparator = QStringLiteral("%%");

QByteArray frame(const QStringList &items)
{
    const QByteArray payload = items.join(kSeparator).toUtf8();
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    // writeBytes() puts the length before the data: ZOR_THEME and dark make the 15 bytes
    // ZOR_THEME%%dark, so the whole frame has 19.
    out.writeBytes(payload.constData(), uint(payload.size()));
    return bytes;
}

bool takeFrame(QByteArray &buffer, QStringList &items, quint32 maxBytes, bool &tooLong)
{
    tooLong = false;
    if (buffer.size() < 4)
        return false;
    const quint32 length = qFromBigEndian<quint32>(buffer.constData());
    if (length > maxBytes) {
        tooLong = true;
        return false;
    }
    // The 4 is subtracted from the size, which is at least 4 here, because adding it to a length
    // near the 32-bit limit would wrap. An incomplete frame stays in the buffer.
    if (quint32(buffer.size()) - 4 < length)
        return false;
    items = QString::fromUtf8(buffer.mid(4, int(length))).split(kSeparator);
    buffer.remove(0, int(length) + 4);
    return true;
}

} // namespace QZORHelpViewerMessage
