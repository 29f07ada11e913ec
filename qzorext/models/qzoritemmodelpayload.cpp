/*
 * Walks serialized item-model cells without building a model and accepts or rejects the bytes as a
 * whole. The entry point for mime data hands every format to the per-format check, which picks the
 * walker for one of two Qt layouts. Both walkers share one cell reader and a running record of the
 * row numbers met. The stream position carries the state between them, so fields must be read in
 * exactly the order they were written, and the first failed read or broken limit ends the walk
 * with false.
 */
#include "models/qzoritemmodelpayload_p.h"

#include <QDataStream>
#include <QIODevice>
#include <QMimeData>
#include <QVariant>

namespace {

bool isPlainType(quint32 type)
{
    // UnknownType has to pass because an invalid QVariant is written with it. Lists, maps and user
    // types land in the default branch and are refused.
    switch (type) {
    case QMetaType::UnknownType:
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::QChar:
    case QMetaType::QString:
    case QMetaType::QByteArray:
    case QMetaType::QColor:
    case QMetaType::QSize:
        return true;
    default:
        return false;
    }
}

// Reads one QVariant after looking at its type, so that no container is ever allocated by
// a count the payload claims.
bool readPlainVariant(QDataStream &stream)
{
    QIODevice *device = stream.device();
    const qint64 start = device->pos();
    quint32 type = 0;
    stream >> type;
    if (stream.status() != QDataStream::Ok || !isPlainType(type))
        return false;
    // The type was only peeked at. QVariant's own operator reads it again, so the device must
    // return to the start of the value.
    device->seek(start);
    QVariant value;
    stream >> value;
    return stream.status() == QDataStream::Ok;
}

class Bounds
{
public:
    bool add(qint32 row, qint32 column)
    {
        // Qt's decoder sizes a table by the largest row number, not by the span.
        if (row < 0 || row > QZORItemModelPayload::maxRowNumber || column < 0
            || column >= QZORItemModelPayload::maxColumns)
            return false;
        minRow_ = qMin(minRow_, row);
        maxRow_ = qMax(maxRow_, row);
        // Rows 0 and 99999 differ by 99999 and pass; rows 0 and 100000 do not, although each
        // number alone is allowed.
        return qint64(maxRow_) - minRow_ < QZORItemModelPayload::maxRowSpan;
    }

private:
    // These start values make the first accepted cell set both ends of the range.
    qint32 minRow_ = std::numeric_limits<qint32>::max();
    qint32 maxRow_ = -1;
};

// One cell's position and values, as both formats write them.
bool readCell(QDataStream &stream, Bounds &bounds)
{
    qint32 row = 0;
    qint32 column = 0;
    quint32 values = 0;
    stream >> row >> column >> values;
    if (stream.status() != QDataStream::Ok || !bounds.add(row, column)
        || values > quint32(QZORItemModelPayload::maxRolesPerCell))
        return false;
    for (quint32 i = 0; i < values; ++i) {
        qint32 role = 0;
        stream >> role;
        if (stream.status() != QDataStream::Ok || !readPlainVariant(stream))
            return false;
    }
    return true;
}

bool checkAbstractModelData(QDataStream &stream)
{
    Bounds bounds;
    // Empty bytes pass as zero cells, while a cell cut short fails inside readCell.
    while (!stream.atEnd())
        if (!readCell(stream, bounds))
            return false;
    return true;
}

bool checkStandardModelData(QDataStream &stream)
{
    Bounds bounds;
    while (!stream.atEnd()) {
        if (!readCell(stream, bounds))
            return false;
        // These three fields close each cell in this layout; leaving them unread would make the
        // next cell start at the wrong place.
        qint32 flags = 0;
        qint32 columnCount = 0;
        qint32 childCount = 0;
        stream >> flags >> columnCount >> childCount;
        // A flat table's cells have no children; Qt would allocate whatever these claim.
        if (stream.status() != QDataStream::Ok || columnCount != 0 || childCount != 0)
            return false;
    }
    return true;
}

} // namespace

QString QZORItemModelPayload::abstractModelFormat()
{
    return QStringLiteral("application/x-qabstractitemmodeldatalist");
}

QString QZORItemModelPayload::standardModelFormat()
{
    return QStringLiteral("application/x-qstandarditemmodeldatalist");
}

bool QZORItemModelPayload::isWellFormed(const QString &format, const QByteArray &bytes)
{
    const bool abstractModel = format == abstractModelFormat();
    if (!abstractModel && format != standardModelFormat())
        return true;
    if (bytes.size() > maxBytes)
        return false;
    QDataStream stream(bytes);
    return abstractModel ? checkAbstractModelData(stream) : checkStandardModelData(stream);
}

bool QZORItemModelPayload::isSafe(const QMimeData *data)
{
    if (!data)
        return false;
    qint64 total = 0;
    const QStringList formats = data->formats();
    for (const QString &format : formats) {
        const QByteArray bytes = data->data(format);
        total += bytes.size();
        // Other formats have no limit of their own, so this sum is what bounds them.
        if (total > 2 * qint64(maxBytes) || !isWellFormed(format, bytes))
            return false;
    }
    return true;
}
