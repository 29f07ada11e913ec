#pragma once

#include "qzorext_export.h"

#include <QDataStream>
#include <QHash>
#include <QList>
#include <QMap>
#include <QPair>
#include <QPointF>
#include <QPolygonF>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUuid>
#include <QVariant>
#include <QVector>
#include <type_traits>

// Reading values out of frames that come from another process: a worker's state reply, a
// host's command configuration. Qt's container operators trust the element count they read and
// reserve room for it before the first element arrives, so a few forged bytes make them
// allocate gigabytes, or (past Qt's largest block) write through a null pointer; and Qt's
// QVariant operator builds whatever registered type the bytes name. These readers take exactly
// the form Qt's operators write, but check every count against the bytes left in the stream
// before anything is allocated, and build QVariant values only of the kinds frames carry
// (numbers, texts, byte arrays, and lists of those). A refused count or value leaves the
// container empty and sets the stream's status to QDataStream::ReadCorruptData, so callers see
// it as they see a short frame: check the status once after the reads.
//
// Use qzorframe::read(stream, a, b, ...) for every container or variant taken from a frame;
// scalars and texts may go through either. A type of one's own takes part through a
// specialisation of qzorframe::Reader (see QZOR_FRAME_RECORD).
namespace qzorframe {

// True when count elements of at least minBytes each can still be in the stream; otherwise
// marks the stream corrupt.
QZOREXT_EXPORT bool countFits(QDataStream &stream, quint32 count, qint64 minBytes);

// A QVariant of the kinds frames carry; any other type marks the stream corrupt and leaves
// the value invalid.
QZOREXT_EXPORT void readVariant(QDataStream &stream, QVariant &value);

// A type whose own operator>> is safe on any bytes, at least minBytes long in the stream.
template <typename T, qint64 minBytes>
struct PlainReader
{
    static constexpr qint64 kMinBytes = minBytes;
    static void read(QDataStream &stream, T &value) { stream >> value; }
};

// The reader of a T. kMinBytes is the fewest bytes its stream form can take, which bounds the
// count of a container of them. The primary form serves the types that hold no container and
// have an operator>> of fixed or self-bounded size (numbers, QString, QByteArray, QUuid, ...).
template <typename T, typename Enable = void>
struct Reader : PlainReader<T, 1>
{};

// A floating-point value may be written in single precision.
template <typename T>
struct Reader<T, std::enable_if_t<std::is_arithmetic<T>::value>>
    : PlainReader<T, std::is_floating_point<T>::value ? 4 : qint64(sizeof(T))>
{};

template <typename T>
struct Reader<T, std::enable_if_t<std::is_enum<T>::value>>
{
    static constexpr qint64 kMinBytes = 4;
    static void read(QDataStream &stream, T &value)
    {
        qint32 raw = 0;
        stream >> raw;
        value = static_cast<T>(raw);
    }
};

// Qt reads texts and byte arrays in steps as the bytes arrive, never reserving the length ahead.
template <>
struct Reader<QString> : PlainReader<QString, 4>
{};

template <>
struct Reader<QByteArray> : PlainReader<QByteArray, 4>
{};

template <>
struct Reader<QUuid> : PlainReader<QUuid, 16>
{};

template <>
struct Reader<QPointF> : PlainReader<QPointF, 8>
{};

template <>
struct Reader<QVariant>
{
    static constexpr qint64 kMinBytes = 5;
    static void read(QDataStream &stream, QVariant &value) { readVariant(stream, value); }
};

template <typename T>
void read(QDataStream &stream, T &value)
{
    Reader<T>::read(stream, value);
}

template <typename T, typename... Rest>
void read(QDataStream &stream, T &value, Rest &...rest)
{
    Reader<T>::read(stream, value);
    read(stream, rest...);
}

namespace detail {

// Room is reserved ahead only where the elements in memory are at most a few times their
// smallest stream form, so that the reservation stays within a small multiple of the frame.
template <typename T>
constexpr bool reserveAhead()
{
    return qint64(sizeof(T)) <= 4 * Reader<T>::kMinBytes;
}

template <typename Sequence>
void readSequence(QDataStream &stream, Sequence &sequence)
{
    using T = typename Sequence::value_type;
    sequence.clear();
    quint32 count = 0;
    stream >> count;
    if (stream.status() != QDataStream::Ok || !countFits(stream, count, Reader<T>::kMinBytes))
        return;
    if (reserveAhead<T>())
        sequence.reserve(int(count));
    for (quint32 i = 0; i < count; ++i) {
        T element{};
        Reader<T>::read(stream, element);
        if (stream.status() != QDataStream::Ok) {
            sequence.clear();
            return;
        }
        sequence.append(std::move(element));
    }
}

template <typename Map>
void readMap(QDataStream &stream, Map &map)
{
    using K = typename Map::key_type;
    using V = typename Map::mapped_type;
    map.clear();
    quint32 count = 0;
    stream >> count;
    if (stream.status() != QDataStream::Ok || !countFits(stream, count, Reader<K>::kMinBytes + Reader<V>::kMinBytes))
        return;
    for (quint32 i = 0; i < count; ++i) {
        K key{};
        V value{};
        Reader<K>::read(stream, key);
        Reader<V>::read(stream, value);
        if (stream.status() != QDataStream::Ok) {
            map.clear();
            return;
        }
        // As Qt reads them: a key written more than once (a hash of several values under one key,
        // written newest last) keeps every value, in the order it had.
        QT_WARNING_PUSH
        QT_WARNING_DISABLE_DEPRECATED
        map.insertMulti(key, value);
        QT_WARNING_POP
    }
}

} // namespace detail

template <typename T>
struct Reader<QList<T>>
{
    static constexpr qint64 kMinBytes = 4;
    static void read(QDataStream &stream, QList<T> &value) { detail::readSequence(stream, value); }
};

template <>
struct Reader<QStringList>
{
    static constexpr qint64 kMinBytes = 4;
    static void read(QDataStream &stream, QStringList &value) { detail::readSequence(stream, value); }
};

template <typename T>
struct Reader<QVector<T>>
{
    static constexpr qint64 kMinBytes = 4;
    static void read(QDataStream &stream, QVector<T> &value) { detail::readSequence(stream, value); }
};

template <>
struct Reader<QPolygonF>
{
    static constexpr qint64 kMinBytes = 4;
    static void read(QDataStream &stream, QPolygonF &value) { detail::readSequence(stream, value); }
};

template <typename T>
struct Reader<QSet<T>>
{
    static constexpr qint64 kMinBytes = 4;
    static void read(QDataStream &stream, QSet<T> &value)
    {
        value.clear();
        quint32 count = 0;
        stream >> count;
        if (stream.status() != QDataStream::Ok || !countFits(stream, count, Reader<T>::kMinBytes))
            return;
        for (quint32 i = 0; i < count; ++i) {
            T element{};
            Reader<T>::read(stream, element);
            if (stream.status() != QDataStream::Ok) {
                value.clear();
                return;
            }
            value.insert(element);
        }
    }
};

template <typename K, typename V>
struct Reader<QHash<K, V>>
{
    static constexpr qint64 kMinBytes = 4;
    static void read(QDataStream &stream, QHash<K, V> &value) { detail::readMap(stream, value); }
};

template <typename K, typename V>
struct Reader<QMap<K, V>>
{
    static constexpr qint64 kMinBytes = 4;
    static void read(QDataStream &stream, QMap<K, V> &value) { detail::readMap(stream, value); }
};

template <typename A, typename B>
struct Reader<QPair<A, B>>
{
    static constexpr qint64 kMinBytes = Reader<A>::kMinBytes + Reader<B>::kMinBytes;
    static void read(QDataStream &stream, QPair<A, B> &value)
    {
        Reader<A>::read(stream, value.first);
        Reader<B>::read(stream, value.second);
    }
};

} // namespace qzorframe

// A record of one's own whose operator>> reads its containers through qzorframe::read, and
// whose smallest stream form is minBytes: lets containers of it be read from frames. At
// global scope.
#define QZOR_FRAME_RECORD(Type, minBytes)                                                                              \
    template <>                                                                                                        \
    struct qzorframe::Reader<Type> : qzorframe::PlainReader<Type, (minBytes)>                                          \
    {};
