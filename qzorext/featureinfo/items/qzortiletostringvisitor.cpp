/*
 * Turns the current cell of a raster tile into text. The tile calls the visit method of its own
 * type, which fixes how the cell's raw bytes are read: as a row of unsigned values, one signed
 * value, a floating-point number or a string. All of them fetch the bytes through cellBytes() and
 * end in print(), which writes to the string given to init(). That pointer is the only state, so
 * init() has to come before the first visit.
 */
#include "featureinfo/items/qzortiletostringvisitor.h"

#include <QStringList>

#include <cstring>

namespace {

// An empty tile has no current cell: it reads as zeros rather than through a null pointer.
const char *cellBytes(const IZORTile &tile)
{
    // The block is static so that the returned pointer stays valid after the call. It must be at
    // least as large as the widest fixed-size read below, which is 8 bytes, for example four
    // quint16 values or one double.
    static const char zeros[32] = {};
    const void *cell = tile.getCurrentCellValue();
    return cell ? static_cast<const char *>(cell) : zeros;
}

} // namespace

QZORTileToStringVisitor::QZORTileToStringVisitor() : QObject(nullptr) {}

void QZORTileToStringVisitor::init(QString *output)
{
    // Calling it again redirects later visits to another string; a null pointer makes them answer
    // 1.
    output_ = output;
}

ZOR_UInt32 QZORTileToStringVisitor::getVersion() const
{
    return 1;
}

ZOR_Status QZORTileToStringVisitor::print(const QString &text)
{
    // The text is already formatted by the time this is checked, so a missing target costs the
    // work but writes nothing.
    if (!output_)
        return 1;
    *output_ = text;
    return 0;
}

template <class T>
ZOR_Status QZORTileToStringVisitor::printComponents(const IZORTile &tile, int count)
{
    // The values lie one after another in the cell. For three quint16 the offsets are 0, 2 and 4,
    // and a cell holding 10, 20 and 300 prints as "10, 20, 300".
    const char *cell = cellBytes(tile);
    QStringList parts;
    for (int i = 0; i < count; ++i) {
        T value;
        // The cell is plain bytes with no promise of alignment for T, so the value is copied out
        // rather than read through a cast pointer.
        std::memcpy(&value, cell + i * sizeof(T), sizeof(T));
        // A quint8 is promoted to int here, so 65 prints as "65" and not as a letter.
        parts << QString::number(value);
    }
    return print(parts.join(QStringLiteral(", ")));
}

template <class T>
ZOR_Status QZORTileToStringVisitor::printSigned(const IZORTile &tile)
{
    T value;
    std::memcpy(&value, cellBytes(tile), sizeof(T));
    // Widening to qint64 keeps the sign and lets one conversion serve every width.
    return print(QString::number(qint64(value)));
}

ZOR_Status QZORTileToStringVisitor::visitRGB24Tile(const IZORRGB24Tile &tile)
{
    return printComponents<quint8>(tile, 3);
}

ZOR_Status QZORTileToStringVisitor::visitRGB48Tile(const IZORRGB48Tile &tile)
{
    return printComponents<quint16>(tile, 3);
}

ZOR_Status QZORTileToStringVisitor::visitRGBA32Tile(const IZORRGBA32Tile &tile)
{
    return printComponents<quint8>(tile, 4);
}

ZOR_Status QZORTileToStringVisitor::visitRGBA64Tile(const IZORRGBA64Tile &tile)
{
    return printComponents<quint16>(tile, 4);
}

ZOR_Status QZORTileToStringVisitor::visitGray8Tile(const IZORGray8Tile &tile)
{
    return printComponents<quint8>(tile, 1);
}

ZOR_Status QZORTileToStringVisitor::visitGray16Tile(const IZORGray16Tile &tile)
{
    return printComponents<quint16>(tile, 1);
}

ZOR_Status QZORTileToStringVisitor::visitRed8Tile(const IZORRed8Tile &tile)
{
    return printComponents<quint8>(tile, 1);
}

ZOR_Status QZORTileToStringVisitor::visitRed16Tile(const IZORRed16Tile &tile)
{
    return printComponents<quint16>(tile, 1);
}

ZOR_Status QZORTileToStringVisitor::visitGreen8Tile(const IZORGreen8Tile &tile)
{
    return printComponents<quint8>(tile, 1);
}

ZOR_Status QZORTileToStringVisitor::visitGreen16Tile(const IZORGreen16Tile &tile)
{
    return printComponents<quint16>(tile, 1);
}

ZOR_Status QZORTileToStringVisitor::visitBlue8Tile(const IZORBlue8Tile &tile)
{
    return printComponents<quint8>(tile, 1);
}

ZOR_Status QZORTileToStringVisitor::visitBlue16Tile(const IZORBlue16Tile &tile)
{
    return printComponents<quint16>(tile, 1);
}

ZOR_Status QZORTileToStringVisitor::visitAlpha8Tile(const IZORAlpha8Tile &tile)
{
    return printComponents<quint8>(tile, 1);
}

ZOR_Status QZORTileToStringVisitor::visitAlpha16Tile(const IZORAlpha16Tile &tile)
{
    return printComponents<quint16>(tile, 1);
}

// The signed path matters here: the byte 0xC8 prints as -56, while an unsigned 8-bit tile shows it
// as 200.
ZOR_Status QZORTileToStringVisitor::visitInt8Tile(const IZORInt8Tile &tile)
{
    return printSigned<qint8>(tile);
}

ZOR_Status QZORTileToStringVisitor::visitUInt8Tile(const IZORUInt8Tile &tile)
{
    return printComponents<quint8>(tile, 1);
}

ZOR_Status QZORTileToStringVisitor::visitInt16Tile(const IZORInt16Tile &tile)
{
    return printSigned<qint16>(tile);
}

ZOR_Status QZORTileToStringVisitor::visitUInt16Tile(const IZORUInt16Tile &tile)
{
    return printComponents<quint16>(tile, 1);
}

ZOR_Status QZORTileToStringVisitor::visitInt32Tile(const IZORInt32Tile &tile)
{
    return printSigned<qint32>(tile);
}

ZOR_Status QZORTileToStringVisitor::visitUInt32Tile(const IZORUInt32Tile &tile)
{
    return printComponents<quint32>(tile, 1);
}

ZOR_Status QZORTileToStringVisitor::visitInt64Tile(const IZORInt64Tile &tile)
{
    return printSigned<qint64>(tile);
}

ZOR_Status QZORTileToStringVisitor::visitUInt64Tile(const IZORUInt64Tile &tile)
{
    return printComponents<quint64>(tile, 1);
}

ZOR_Status QZORTileToStringVisitor::visitReal32Tile(const IZORReal32Tile &tile)
{
    float value;
    std::memcpy(&value, cellBytes(tile), sizeof value);
    // Six digits are what a float reliably holds; more would show the noise of widening, such as
    // 0.100000001 for 0.1.
    return print(QString::number(double(value), 'g', 6));
}

ZOR_Status QZORTileToStringVisitor::visitReal64Tile(const IZORReal64Tile &tile)
{
    double value;
    std::memcpy(&value, cellBytes(tile), sizeof value);
    // Fifteen digits is the most a double keeps for any decimal number, so 0.1 still prints as
    // 0.1.
    return print(QString::number(value, 'g', 15));
}

ZOR_Status QZORTileToStringVisitor::visitStringTile(const IZORStringTile &tile)
{
    // The length comes from the tile, so the text need not end in a zero byte. The bytes are
    // decoded in the local 8-bit encoding.
    return print(QString::fromLocal8Bit(cellBytes(tile), int(tile.getCurrentCellLength())));
}
