#pragma once

#include <zor/zortypes.h>

class IZORStringArray;
class IZORTileVisitorConst;

// A block of raster cells of one interpretation, row by row, components of a cell side by side
// (RGB24: three bytes per cell). The tile has a current cell that the tile visitors read; it
// starts at (0, 0). Bands and palettes own the tiles they hand out.
class IZORTile
{
public:
    virtual ~IZORTile() = default;

    virtual ZOR_UInt32 numRows() const = 0;
    virtual ZOR_UInt32 numColumns() const = 0;
    virtual ZOR_Interpretation getInterpretation() const = 0;
    // The texts of the cells of a block, row by row, replacing out's; cells past the tile are
    // left out. Numbers in decimal (reals in the shortest exact form), colours as "r,g,b[,a]".
    virtual void getCellsAsStrings(ZOR_UInt32 firstRow, ZOR_UInt32 firstColumn, ZOR_UInt32 rowCount,
                                   ZOR_UInt32 columnCount, IZORStringArray &out) const = 0;
    // The cells in the tile's layout; null for a string tile.
    virtual const void *getData() const = 0;
    // A position past the tile is ignored.
    virtual void setCurrentCell(ZOR_UInt32 row, ZOR_UInt32 column) = 0;
    // The current cell's value in the tile's layout (a string cell: its characters, not
    // NUL-terminated); null in an empty tile.
    virtual const void *getCurrentCellValue() const = 0;
    // The number of characters of the current string cell; 0 for other tiles.
    virtual ZOR_UInt32 getCurrentCellLength() const = 0;
    virtual IZORTile *clone() const = 0;
    // Calls the visitor's operation of the tile's interpretation and answers its status.
    virtual ZOR_Status acceptTileVisitorConst(IZORTileVisitorConst &visitor) const = 0;
};

// The kind interfaces of the tile visitor: one per interpretation, no operations of their own.
template <ZOR_Interpretation I>
class IZORTileOf : public IZORTile
{};

typedef IZORTileOf<ZOR_INTERPRETATION_REAL64> IZORReal64Tile;
typedef IZORTileOf<ZOR_INTERPRETATION_REAL32> IZORReal32Tile;
typedef IZORTileOf<ZOR_INTERPRETATION_UINT64> IZORUInt64Tile;
typedef IZORTileOf<ZOR_INTERPRETATION_INT64> IZORInt64Tile;
typedef IZORTileOf<ZOR_INTERPRETATION_UINT32> IZORUInt32Tile;
typedef IZORTileOf<ZOR_INTERPRETATION_INT32> IZORInt32Tile;
typedef IZORTileOf<ZOR_INTERPRETATION_UINT16> IZORUInt16Tile;
typedef IZORTileOf<ZOR_INTERPRETATION_INT16> IZORInt16Tile;
typedef IZORTileOf<ZOR_INTERPRETATION_UINT8> IZORUInt8Tile;
typedef IZORTileOf<ZOR_INTERPRETATION_INT8> IZORInt8Tile;
typedef IZORTileOf<ZOR_INTERPRETATION_RGB24> IZORRGB24Tile;
typedef IZORTileOf<ZOR_INTERPRETATION_RGBA32> IZORRGBA32Tile;
typedef IZORTileOf<ZOR_INTERPRETATION_RGB48> IZORRGB48Tile;
typedef IZORTileOf<ZOR_INTERPRETATION_RGBA64> IZORRGBA64Tile;
typedef IZORTileOf<ZOR_INTERPRETATION_GRAY8> IZORGray8Tile;
typedef IZORTileOf<ZOR_INTERPRETATION_GRAY16> IZORGray16Tile;
typedef IZORTileOf<ZOR_INTERPRETATION_RED8> IZORRed8Tile;
typedef IZORTileOf<ZOR_INTERPRETATION_RED16> IZORRed16Tile;
typedef IZORTileOf<ZOR_INTERPRETATION_GREEN8> IZORGreen8Tile;
typedef IZORTileOf<ZOR_INTERPRETATION_GREEN16> IZORGreen16Tile;
typedef IZORTileOf<ZOR_INTERPRETATION_BLUE8> IZORBlue8Tile;
typedef IZORTileOf<ZOR_INTERPRETATION_BLUE16> IZORBlue16Tile;
typedef IZORTileOf<ZOR_INTERPRETATION_ALPHA8> IZORAlpha8Tile;
typedef IZORTileOf<ZOR_INTERPRETATION_ALPHA16> IZORAlpha16Tile;
typedef IZORTileOf<ZOR_INTERPRETATION_STRING> IZORStringTile;

// Visits one tile by its interpretation without changing it.
class IZORTileVisitorConst
{
public:
    virtual ~IZORTileVisitorConst() = default;

    virtual ZOR_UInt32 getVersion() const = 0;
    virtual ZOR_Status visitRGB24Tile(const IZORRGB24Tile &tile) = 0;
    virtual ZOR_Status visitRGB48Tile(const IZORRGB48Tile &tile) = 0;
    virtual ZOR_Status visitRGBA32Tile(const IZORRGBA32Tile &tile) = 0;
    virtual ZOR_Status visitRGBA64Tile(const IZORRGBA64Tile &tile) = 0;
    virtual ZOR_Status visitGray8Tile(const IZORGray8Tile &tile) = 0;
    virtual ZOR_Status visitGray16Tile(const IZORGray16Tile &tile) = 0;
    virtual ZOR_Status visitRed8Tile(const IZORRed8Tile &tile) = 0;
    virtual ZOR_Status visitRed16Tile(const IZORRed16Tile &tile) = 0;
    virtual ZOR_Status visitGreen8Tile(const IZORGreen8Tile &tile) = 0;
    virtual ZOR_Status visitGreen16Tile(const IZORGreen16Tile &tile) = 0;
    virtual ZOR_Status visitBlue8Tile(const IZORBlue8Tile &tile) = 0;
    virtual ZOR_Status visitBlue16Tile(const IZORBlue16Tile &tile) = 0;
    virtual ZOR_Status visitAlpha8Tile(const IZORAlpha8Tile &tile) = 0;
    virtual ZOR_Status visitAlpha16Tile(const IZORAlpha16Tile &tile) = 0;
    virtual ZOR_Status visitInt8Tile(const IZORInt8Tile &tile) = 0;
    virtual ZOR_Status visitUInt8Tile(const IZORUInt8Tile &tile) = 0;
    virtual ZOR_Status visitInt16Tile(const IZORInt16Tile &tile) = 0;
    virtual ZOR_Status visitUInt16Tile(const IZORUInt16Tile &tile) = 0;
    virtual ZOR_Status visitInt32Tile(const IZORInt32Tile &tile) = 0;
    virtual ZOR_Status visitUInt32Tile(const IZORUInt32Tile &tile) = 0;
    virtual ZOR_Status visitInt64Tile(const IZORInt64Tile &tile) = 0;
    virtual ZOR_Status visitUInt64Tile(const IZORUInt64Tile &tile) = 0;
    virtual ZOR_Status visitReal32Tile(const IZORReal32Tile &tile) = 0;
    virtual ZOR_Status visitReal64Tile(const IZORReal64Tile &tile) = 0;
    virtual ZOR_Status visitStringTile(const IZORStringTile &tile) = 0;
};
