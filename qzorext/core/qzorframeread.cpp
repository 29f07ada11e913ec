#include "core/qzorframeread.h"

#include <QIODevice>

namespace {

// Lists inside lists: each level costs the stack a frame, and a forged frame could nest
// millions of them in a few megabytes.
constexpr int kMaxVariantDepth = 16;

template <typename T>
QVariant readAs(QDataStream &stream)
{
    T value{};
    stream >> value;
    return QVariant::fromValue(value);
}

// Qt's stream form of a QVariant: the type id, a null flag, then the value as the type writes it.
void readVariantAt(QDataStream &stream, QVariant &value, int depth)
{
    value = QVariant();
    quint32 typeId = 0;
    qint8 isNull = 0;
    stream >> typeId >> isNull;
    if (stream.status() != QDataStream::Ok)
        return;
    switch (typeId) {
    case QMetaType::UnknownType:
        return;
    case QMetaType::Bool:
        value = readAs<bool>(stream);
        break;
    case QMetaType::Char:
        value = QVariant::fromValue(char(readAs<qint8>(stream).value<qint8>()));
        break;
    case QMetaType::SChar:
        value = readAs<qint8>(stream);
        break;
    case QMetaType::UChar:
        value = readAs<quint8>(stream);
        break;
    case QMetaType::Short:
        value = readAs<qint16>(stream);
        break;
    case QMetaType::UShort:
        value = readAs<quint16>(stream);
        break;
    case QMetaType::Int:
        value = readAs<qint32>(stream);
        break;
    case QMetaType::UInt:
        value = readAs<quint32>(stream);
        break;
    case QMetaType::LongLong:
        value = readAs<qint64>(stream);
        break;
    case QMetaType::ULongLong:
        value = readAs<quint64>(stream);
        break;
    case QMetaType::Float:
        value = readAs<float>(stream);
        break;
    case QMetaType::Double:
        value = readAs<double>(stream);
        break;
    case QMetaType::QString:
        value = readAs<QString>(stream);
        break;
    case QMetaType::QByteArray:
        value = readAs<QByteArray>(stream);
        break;
    case QMetaType::QStringList: {
        QStringList list;
        qzorframe::read(stream, list);
        value = list;
        break;
    }
    case QMetaType::QVariantList: {
        if (depth >= kMaxVariantDepth) {
            stream.setStatus(QDataStream::ReadCorruptData);
            return;
        }
        quint32 count = 0;
        stream >> count;
        if (stream.status() != QDataStream::Ok
            || !qzorframe::countFits(stream, count, qzorframe::Reader<QVariant>::kMinBytes))
            return;
        QVariantList list;
        for (quint32 i = 0; i < count; ++i) {
            QVariant element;
            readVariantAt(stream, element, depth + 1);
            if (stream.status() != QDataStream::Ok)
                return;
            list.append(element);
        }
        value = list;
        break;
    }
    default:
        // Any other registered type, the user types among them: frames carry none, and loading
        // one would run whatever reading that type does.
        stream.setStatus(QDataStream::ReadCorruptData);
        return;
    }
    if (stream.status() != QDataStream::Ok) {
        value = QVariant();
        return;
    }
    // A null value of a type (QVariant(QVariant::Int)) keeps its type but not its value.
    if (isNull && value.userType() != QMetaType::QString && value.userType() != QMetaType::QByteArray)
        value = QVariant(value.type());
}

} // namespace

namespace qzorframe {

bool countFits(QDataStream &stream, quint32 count, qint64 minBytes)
{
    QIODevice *device = stream.device();
    const qint64 left = device ? device->bytesAvailable() : 0;
    if (count == 0 || (minBytes > 0 && qint64(count) <= left / minBytes))
        return true;
    stream.setStatus(QDataStream::ReadCorruptData);
    return false;
}

void readVariant(QDataStream &stream, QVariant &value)
{
    readVariantAt(stream, value, 0);
}

} // namespace qzorframe
